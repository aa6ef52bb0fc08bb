/*
 * Turns touches into button clicks. A listener that lives from onEnter() to onExit() feeds the
 * touch handlers, which share the pressed and cancelled flags. An accepted touch starts the press
 * effect, a move can cancel it, and a release inside the area leads to activate(), which calls the
 * callback. The look is put back through restoreOrigin(), or directly when the system cancels the
 * touch.
 */
#include "ui/MySprite.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"

using namespace engine;

namespace {
constexpr float kDragLimit = 10.0f;
constexpr float kCallbackDelay = 0.01f;
constexpr float kRestoreDuration = 0.01f;
constexpr float kPressDuration = 0.05f;
constexpr float kPressScale = 0.95f;
const char* const kActivateKey = "MySprite::activate";

// Shared by the factories: the callback is stored first, then init supplies the picture or size,
// and a failure of either makes the whole initialisation fail.
template <typename Init>
MySprite* makeButton(const MySprite::ClickCallback& callback, EClickEffect effect, Init init) {
    return engine::createRef(new MySprite(), [&](MySprite* sprite) {
        if (!sprite->initWithCallback(callback) || !init(sprite)) return false;
        sprite->setClickEffect(effect);
        return true;
    });
}

bool isShrinkEffect(EClickEffect effect) {
    return effect == kClickEffectShrink || effect == kClickEffectShrink2;
}
}  // namespace

MySprite* MySprite::createWithSpriteFrameName(const std::string& name, const ClickCallback& callback,
                                              EClickEffect effect) {
    return makeButton(callback, effect, [&](MySprite* s) { return s->initFrameName(name); });
}

MySprite* MySprite::createEmpty(const Size& size, const ClickCallback& callback, EClickEffect effect) {
    return makeButton(callback, effect, [&](MySprite* s) {
        if (!s->Sprite::init()) {
            return false;
        }
        // There is no picture to take a size from, so both the content and the touch area are set
        // by hand.
        s->setContentSize(size);
        s->setTouchAreaSize(size);
        return true;
    });
}

MySprite* MySprite::createWithFile(const std::string& file, const ClickCallback& callback, EClickEffect effect) {
    return makeButton(callback, effect, [&](MySprite* s) { return s->initWithFile(file); });
}

bool MySprite::initWithFile(const std::string& file) {
    if (!Sprite::initWithFile(file)) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _touchAreaSize = getContentSize();
    return true;
}

bool MySprite::initWithCallback(const ClickCallback& callback) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _callback = callback;
    _enabled = true;
    return true;
}

bool MySprite::initFrameName(const std::string& name) {
    if (!Sprite::initWithSpriteFrameName(name)) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _touchAreaSize = getContentSize();
    return true;
}

// Scales from the content size, not the current touch area, so repeated calls do not add up: 40 x
// 40 with scale 2 gives 80 x 80 each time.
void MySprite::setTouchAreaSizeScale(float scale) {
    const Size& size = getContentSize();
    _touchAreaSize = Size(size.width * scale, size.height * scale);
}

void MySprite::setIsSwallowTouch(bool swallow) {
    _swallowTouch = swallow;
    // A live listener is updated at once; otherwise onEnter() applies the stored flag.
    if (_touchListener) {
        _touchListener->setSwallowTouches(swallow);
    }
}

void MySprite::setVisible(bool visible) {
    Sprite::setVisible(visible);
    // Overwrites whatever setEnabled() set before, so showing a button also enables it.
    _enabled = visible;
}

void MySprite::onEnter() {
    Sprite::onEnter();
    if (_touchListener) {
        return;
    }
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(_swallowTouch);
    _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void MySprite::onExit() {
    stopAllActions();
    // Drops a click still waiting for its delay, so it does not fire after the button has left the
    // scene.
    unscheduleAllCallbacks();
    if (_touchListener) {
        getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    Sprite::onExit();
}

bool MySprite::isInTouchArea(const Vec2& local) const {
    const Size& size = getContentSize();
    // Centres the area on the content: 40 x 40 content with an 80 x 80 touch area gives a
    // rectangle from (-20, -20) to (60, 60).
    Rect area((size.width - _touchAreaSize.width) / 2, (size.height - _touchAreaSize.height) / 2,
              _touchAreaSize.width, _touchAreaSize.height);
    return area.containsPoint(local);
}

bool MySprite::onTouchBegan(Touch* touch, Event*) {
    if (!_enabled || !_callback) {
        return false;
    }
    // A one-time button refuses touches once its counter is above 0; resetting the counter makes
    // it usable again. The pressed flag refuses a second finger, and also a new touch while a
    // shrink effect is still being undone.
    if ((_isOnlyOnceClick && _callbackActiveTimes > 0) || _pressed) {
        return false;
    }
    _touchBeganPoint = convertTouchToNodeSpace(touch);
    if (!isInTouchArea(_touchBeganPoint)) {
        return false;
    }
    _cancelled = false;
    _pressed = true;
    if (_clickEffect == kClickEffectGray) {
        setColor(Color3B::GRAY);
    } else if (isShrinkEffect(_clickEffect)) {
        // Remembers the scale from before the press, which restoreOrigin() returns to. A button at
        // 0.8 shrinks to 0.95 * 0.8 = 0.76.
        _originScaleX = getScaleX();
        _originScaleY = getScaleY();
        stopAllActions();
        setScale(1.0f);
        runAction(ScaleTo::create(kPressDuration, kPressScale * _originScaleX, kPressScale * _originScaleY));
    }
    return true;
}

void MySprite::onTouchMoved(Touch* touch, Event*) {
    if (_cancelled) {
        return;
    }
    Vec2 point = convertTouchToNodeSpace(touch);
    if (!isInTouchArea(point)) {
        _cancelled = true;
        restoreOrigin();
        return;
    }
    // The drag check below applies only to buttons that let touches through, such as those over a
    // scrolling list.
    if (_swallowTouch) {
        return;
    }
    // Measured from the starting point on one axis: from y = 12, a move to 22 is still a tap,
    // while 23 cancels it.
    float drag = _isSwallowVertical ? point.y - _touchBeganPoint.y : point.x - _touchBeganPoint.x;
    if (std::fabs(drag) > kDragLimit) {
        _cancelled = true;
        restoreOrigin();
    }
}

void MySprite::onTouchEnded(Touch* touch, Event*) {
    // The move that cancelled the touch has already restored the look.
    if (_cancelled) {
        return;
    }
    restoreOrigin();
    if (!isInTouchArea(convertTouchToNodeSpace(touch))) {
        return;
    }
    // Counts accepted releases, before the callback runs, so a one-time button is blocked even
    // while its click is still waiting.
    ++_callbackActiveTimes;
    if (_clickEffect == kClickEffectGray) {
        activate(0);
    } else {
        scheduleOnce([this](float dt) { activate(dt); }, kCallbackDelay, kActivateKey);
    }
}

void MySprite::onTouchCancelled(Touch*, Event*) {
    // Resets the look without an animation. Stopping the actions also stops a restore whose last
    // step would clear the pressed flag, so the flag is cleared here.
    stopAllActions();
    if (_clickEffect == kClickEffectGray) {
        setColor(Color3B::WHITE);
    } else if (isShrinkEffect(_clickEffect)) {
        setScale(_originScaleX, _originScaleY);
    }
    _cancelled = true;
    _pressed = false;
}

void MySprite::activate(float) {
    // Checked again because the button may have been disabled or hidden during the delay.
    if (_enabled && _callback) {
        // The callback may remove this button; keep it alive until the call returns.
        retain();
        _callback(this);
        release();
    }
}

// With a shrink effect the pressed flag stays set until the short scale action ends in
// onRestoreEnd(); in the other cases it is cleared immediately.
void MySprite::restoreOrigin() {
    if (isShrinkEffect(_clickEffect)) {
        stopAllActions();
        runAction(Sequence::create(ScaleTo::create(kRestoreDuration, _originScaleX, _originScaleY),
                                   CallFunc::create([this] { onRestoreEnd(this); }), nullptr));
    } else if (_clickEffect == kClickEffectGray) {
        setColor(Color3B::WHITE);
        _pressed = false;
    } else {
        _pressed = false;
    }
}

void MySprite::onRestoreEnd(Ref*) { _pressed = false; }
