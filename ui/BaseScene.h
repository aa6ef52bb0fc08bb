#pragma once

#include "engine/events/EventKeyboard.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class EventListenerKeyboard;
}  // namespace engine

// A scene that turns the device back key (and Escape on the desktop) into onkeyBack().
class BaseScene : public engine::Scene {
public:
    static BaseScene* create();

    void onEnter() override;
    void onExit() override;

    virtual void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);
    virtual void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);
    // Called once per key-down of the back key; the base does nothing.
    virtual void onkeyBack();

protected:
    engine::EventListenerKeyboard* _keyboardListener = nullptr;
};
