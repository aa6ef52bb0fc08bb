#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/render/Sprite.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Event;
}  // namespace engine

// How a button shows that it is pressed, and when its callback runs after the release.
enum EClickEffect {
    kClickEffectNone = 0,    // no effect; callback 0.01 s after the release
    kClickEffectGray = 1,    // tinted grey; callback at once in the release
    kClickEffectShrink = 2,  // shrinks to 95 %; callback 0.01 s after the release
    kClickEffectShrink2 = 3, // as 2
};

// The game's button: a sprite that takes a tap inside a touch area centred on its content, shows a
// press effect and then calls its callback with itself. A drag of more than 10 points along the watched
// axis, or leaving the area, cancels the tap.
class MySprite : public engine::Sprite {
public:
    using ClickCallback = std::function<void(engine::Ref* sender)>;

    static MySprite* createWithSpriteFrameName(const std::string& name, const ClickCallback& callback,
                                               EClickEffect effect = kClickEffectNone);
    // An invisible hit area of the given size.
    static MySprite* createEmpty(const engine::Size& size, const ClickCallback& callback,
                                 EClickEffect effect = kClickEffectNone);
    // A button from a picture file.
    static MySprite* createWithFile(const std::string& file, const ClickCallback& callback,
                                    EClickEffect effect = kClickEffectNone);

    bool initWithFile(const std::string& file) override;
    // For subclasses: anchor in the middle, callback stored, enabled.
    bool initWithCallback(const ClickCallback& callback);
    // For subclasses: picture from a sprite frame; touch area = content size.
    bool initFrameName(const std::string& name);

    virtual EClickEffect getClickEffect() const { return _clickEffect; }
    virtual void setClickEffect(EClickEffect effect) { _clickEffect = effect; }
    virtual bool getIsClickFinished() const { return _isClickFinished; }
    virtual void setIsClickFinished(bool finished) { _isClickFinished = finished; }
    virtual engine::Size getTouchAreaSize() const { return _touchAreaSize; }
    virtual void setTouchAreaSize(const engine::Size& size) { _touchAreaSize = size; }
    virtual std::string getState() const { return _state; }
    virtual void setState(const std::string& state) { _state = state; }
    virtual bool getIsSwallowVertical() const { return _isSwallowVertical; }
    virtual void setIsSwallowVertical(bool vertical) { _isSwallowVertical = vertical; }
    virtual bool getIsOnlyOnceClick() const { return _isOnlyOnceClick; }
    virtual void setIsOnlyOnceClick(bool once) { _isOnlyOnceClick = once; }
    virtual int getCallbackActiveTimes() const { return _callbackActiveTimes; }
    virtual void setCallbackActiveTimes(int times) { _callbackActiveTimes = times; }

    void setTouchAreaSizeScale(float scale);
    void setIsSwallowTouch(bool swallow);
    bool getIsSwallowTouch() const { return _swallowTouch; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isPressed() const { return _pressed; }
    void setCallback(const ClickCallback& callback) { _callback = callback; }

    // Visibility and enabled follow together, so a hidden button lets touches through.
    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;

    // Runs the callback when enabled and set.
    void activate(float dt);
    void restoreOrigin();
    void onRestoreEnd(engine::Ref* sender);

    // True when a point in this sprite's own coordinates lies in the touch area.
    bool isInTouchArea(const engine::Vec2& local) const;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    EClickEffect _clickEffect = kClickEffectNone;
    bool _isClickFinished = false;
    engine::Size _touchAreaSize;
    std::string _state;
    bool _isSwallowVertical = true;
    bool _isOnlyOnceClick = false;
    int _callbackActiveTimes = 0;
    bool _enabled = false;
    // A button over a scroll list must let drags through, so swallowing is opt-in per button.
    bool _swallowTouch = true;
    bool _pressed = false;
    bool _cancelled = false;
    float _originScaleX = 1.0f;
    float _originScaleY = 1.0f;
    engine::Vec2 _touchBeganPoint;
    ClickCallback _callback;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
};
