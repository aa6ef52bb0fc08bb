#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/events/EventTouch.h"

namespace engine {

class Touch;

enum class ResolutionPolicy {
    // Stretch the design area over the whole frame.
    EXACT_FIT,
    // Fill the frame, cropping what does not fit.
    NO_BORDER,
    // Keep the whole design area visible with its aspect ratio; borders where the ratios differ.
    SHOW_ALL,
};

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

// The drawing surface as the game sees it: a frame in pixels and a design resolution in points, and the
// mapping between them that input goes through.
class GLView : public Ref {
public:
    static GLView* create(const std::string& viewName);
    static GLView* createWithRect(const std::string& viewName, const Rect& rect);

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return _viewName; }
    // The frame in pixels (the window's drawable size, or the device screen).
    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designResolutionSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // The part of the design area that is on screen.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Pixels per design point.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Where the design area lands in the frame, in pixels (origin bottom-left).
    Rect getViewPortRect() const { return _viewPortRect; }

    // Screen pixel (origin top-left, as windows report them) to design point (origin bottom-left).
    Vec2 convertScreenToDesign(const Vec2& pixel) const;
    Vec2 convertDesignToScreen(const Vec2& point) const;

    // Real input enters here, in screen pixels.
    void handleTouch(EventTouch::EventCode phase, int id, float pixelX, float pixelY);
    // The same, already in design points.
    void handleTouchInDesign(EventTouch::EventCode phase, int id, const Vec2& point);
    // Cancels every touch still down (focus lost).
    void cancelAllTouches();
    size_t getActiveTouchCount() const { return _touches.size(); }

    virtual bool isOpenGLReady() const { return true; }
    virtual void end() {}

protected:
    GLView() = default;
    void updateDesignResolution();

    std::string _viewName;
    Size _frameSize;
    Size _designResolutionSize;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    Rect _viewPortRect;
    std::map<int, RefPtr<Touch>> _touches;
};

}  // namespace engine
