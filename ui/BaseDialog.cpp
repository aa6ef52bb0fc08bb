/*
 * Builds and runs a modal dialog. Entering a scene creates the mask, the container and the close
 * button through initView(), then installs a listener that claims leftover touches; leaving
 * removes that listener. The cancel and confirm handlers run the stored callback first and then
 * take the dialog out of its parent.
 */
#include "ui/BaseDialog.h"

#include "engine/base/Create.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/Scale9Sprite.h"
#include "platform/CPlatformDelegate.h"
#include "ui/MySprite.h"

using namespace engine;

namespace {
constexpr int kMaskOpacity = 180;
constexpr float kCloseMargin = 20.0f;
constexpr float kCloseTouchScale = 2.0f;
}  // namespace

BaseDialog* BaseDialog::create() {
    return engine::createRef(new BaseDialog(), [&](BaseDialog* dialog) { return dialog->init(); });
}

BaseDialog::BaseDialog() { CPlatformDelegate::getInstance()->crashlyticsLog("BaseDialog"); }

BaseDialog::~BaseDialog() { CPlatformDelegate::getInstance()->crashlyticsLog("~BaseDialog"); }

void BaseDialog::onEnter() {
    Layer::onEnter();
    // A virtual call, so a subclass builds its own controls here, before the touch listener is in
    // place.
    initView();
    // A listener left from an earlier enter is replaced, so the dialog never holds two.
    if (_touchListener) {
        getEventDispatcher()->removeEventListener(_touchListener);
    }
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    // Claiming the touch is what lets the listener swallow it and keep it from the nodes below.
    _touchListener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void BaseDialog::onExit() {
    if (_touchListener) {
        getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    if (_container) {
        _container->stopAllActions();
    }
    Layer::onExit();
}

// Grows to 105 % in 0.15 s and settles at 100 % in 0.1 s, 0.25 s in total.
void BaseDialog::runPopIn(Node* node) {
    node->runAction(Sequence::create(ScaleTo::create(0.15f, 1.05f), ScaleTo::create(0.1f, 1.0f), nullptr));
}

void BaseDialog::initView() {
    Size win = Director::getInstance()->getWinSize();
    _mask = Scale9Sprite::createWithSpriteFrameName("mask.9.png", Rect(2, 2, 2, 2));
    if (_mask) {
        _mask->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        _mask->setPreferredSize(win);
        _mask->setPosition(win.width / 2, win.height / 2);
        _mask->setOpacity(kMaskOpacity);
        // Order -1 keeps the mask behind the container, which has order 1, and leaves 0 free for a
        // panel between them.
        addChild(_mask, -1);
    }
    // A zero width or height means no container, and therefore no close button either.
    if (_bgSize.width != 0 && _bgSize.height != 0) {
        _container = Sprite::create();
        _container->setContentSize(_bgSize);
        _container->setPosition(0.5f * win.width, 0.54f * win.height);
        addChild(_container, 1);
        runPopIn(_container);
    }
    if (!_cancelPNG.empty() && _container) {
        _closeButton = MySprite::createWithSpriteFrameName(
            _cancelPNG, [this](Ref* sender) { onCancelClick(sender); }, kClickEffectShrink);
        if (_closeButton) {
            const Size& button = _closeButton->getContentSize();
            // The button is anchored in its middle, so half its size is subtracted as well as the
            // margin: in a 600 x 500 dialog a 60 x 60 button sits at (550, 450).
            _closeButton->setPosition(_bgSize.width - button.width / 2 - kCloseMargin,
                                      _bgSize.height - button.height / 2 - kCloseMargin);
            _closeButton->setTouchAreaSizeScale(kCloseTouchScale);
            _container->addChild(_closeButton, 1);
        }
    }
}

void BaseDialog::onCancelClick(Ref*) {
    // The callback or the removal may drop the last reference while we still run.
    retain();
    if (_cancelCallback) {
        _cancelCallback(this);
    }
    removeFromParent();
    release();
}

void BaseDialog::onConfirmClick(Ref*) {
    if (!_confirmCallback) {
        return;
    }
    // Held across the callback and the removal, as in onCancelClick().
    retain();
    _confirmCallback(this);
    removeFromParent();
    release();
}
