#pragma once

#include "engine/base/Types.h"

// Screen adaptation: every screen is laid out for the design device size (720 x 1280 once the
// game has launched); the design resolution handed to the engine keeps that width or height
// exactly and stretches the other one to the screen's shape, so no borders remain.
class GameConfig {
public:
    // Created on first call, which also computes the scales from the GL view's frame size.
    static GameConfig* getInstance();
    // Hands DesignResolutionSize to the GL view (show-all policy).
    static void adpativeScreen();

    static engine::Size getDesignDeviceSize();
    static void setDesignDeviceSize(const engine::Size& size);

    // Fits the design width to the screen, or the design height on screens wider than the
    // design device's shape; recomputes every scale from the current frame size.
    void initData();
    // DesignWScale on tall screens (where DesignHScale is the background scale), else DesignHScale.
    float getDesignScale() const;

    virtual engine::Size getDesignResolutionSize() const { return _designResolutionSize; }
    virtual void setDesignResolutionSize(const engine::Size& size) { _designResolutionSize = size; }
    // Uniform scale that makes a background drawn for the design device cover the design area.
    virtual float getBgScale() const { return _bgScale; }
    virtual void setBgScale(float scale) { _bgScale = scale; }
    virtual float getDesignWScale() const { return _designWScale; }
    virtual void setDesignWScale(float scale) { _designWScale = scale; }
    virtual float getDesignHScale() const { return _designHScale; }
    virtual void setDesignHScale(float scale) { _designHScale = scale; }

    virtual ~GameConfig() = default;

private:
    GameConfig() = default;

    static engine::Size _designDeviceSize;
    static GameConfig* _instance;

    engine::Size _designResolutionSize{0.0f, 0.0f};
    float _bgScale = 1.0f;
    float _designWScale = 1.0f;
    float _designHScale = 1.0f;
};
