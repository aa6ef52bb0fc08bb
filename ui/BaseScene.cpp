/*
 * Connects a scene to the keyboard for as long as it is entered. Key events reach the virtual
 * handlers, and a press of the back key is passed on to onkeyBack().
 */
#include "ui/BaseScene.h"

#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"

using namespace engine;

BaseScene* BaseScene::create() {
    return engine::createRef(new BaseScene(), [&](BaseScene* scene) { return scene->init(); });
}

void BaseScene::onEnter() {
    Scene::onEnter();
    // An existing listener is kept, so one key press is not reported twice.
    if (_keyboardListener) {
        return;
    }
    _keyboardListener = EventListenerKeyboard::create();
    _keyboardListener->onKeyPressed = [this](EventKeyboard::KeyCode code, Event* event) { onKeyPressed(code, event); };
    _keyboardListener->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyboardListener, this);
}

void BaseScene::onExit() {
    Scene::onExit();
    if (_keyboardListener) {
        getEventDispatcher()->removeEventListener(_keyboardListener);
        // Cleared so that the next onEnter() creates a new listener instead of returning early.
        _keyboardListener = nullptr;
    }
}

void BaseScene::onKeyPressed(EventKeyboard::KeyCode keyCode, Event*) {
    if (keyCode == EventKeyboard::KeyCode::KEY_BACK) {
        onkeyBack();
    }
}

void BaseScene::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

void BaseScene::onkeyBack() {}
