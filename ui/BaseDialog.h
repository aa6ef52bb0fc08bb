#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class Scale9Sprite;
class Sprite;
}  // namespace engine
class MySprite;

// A modal pop-up: darkens the window, swallows every touch that its own controls do not take, pops
// its content in, and offers a close button in the top-right corner of its container. Subclasses set
// BgSize, CancelPNG and the callbacks before the dialog enters a scene and add their controls to the
// container in initView (which runs on every enter). The dialog removes itself.
class BaseDialog : public engine::Layer {
public:
    using DialogCallback = std::function<void(engine::Ref* sender)>;

    static BaseDialog* create();
    BaseDialog();
    ~BaseDialog() override;

    void onEnter() override;
    void onExit() override;

    virtual void initView();
    virtual const DialogCallback& getCancelCallback() const { return _cancelCallback; }
    virtual void setCancelCallback(const DialogCallback& callback) { _cancelCallback = callback; }
    virtual const DialogCallback& getConfirmCallback() const { return _confirmCallback; }
    virtual void setConfirmCallback(const DialogCallback& callback) { _confirmCallback = callback; }
    virtual engine::Sprite* getContainer() const { return _container; }
    virtual void setContainer(engine::Sprite* container) { _container = container; }
    virtual engine::Size getBgSize() const { return _bgSize; }
    virtual void setBgSize(const engine::Size& size) { _bgSize = size; }
    virtual std::string getCancelPNG() const { return _cancelPNG; }
    virtual void setCancelPNG(const std::string& name) { _cancelPNG = name; }
    // Runs the cancel callback (if any) and always closes the dialog.
    virtual void onCancelClick(engine::Ref* sender);
    // Only with a confirm callback: runs it and closes the dialog; without one the dialog stays.
    virtual void onConfirmClick(engine::Ref* sender);

    MySprite* getCloseButton() const { return _closeButton; }
    engine::Scale9Sprite* getMask() const { return _mask; }

protected:
    // The pop-in that container and panel share.
    static void runPopIn(engine::Node* node);

    DialogCallback _cancelCallback;
    DialogCallback _confirmCallback;
    engine::Sprite* _container = nullptr;
    engine::Size _bgSize{600, 500};
    std::string _cancelPNG = "dialog_cancel.png";
    MySprite* _closeButton = nullptr;
    engine::Scale9Sprite* _mask = nullptr;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
};
