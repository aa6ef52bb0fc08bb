/*
 * Places a touch-claiming node under a parent and counts the touches that reach it.
 */
#include "tests/support/TouchCounter.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace enginetest {

void addTouchCounter(engine::Node* parent, int& count) {
    engine::Node* underneath = engine::Node::create();
    parent->addChild(underneath);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The count is captured by reference, so the caller's variable must outlive the listener.
    listener->onTouchBegan = [&count](engine::Touch*, engine::Event*) {
        ++count;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, underneath);
}

}  // namespace enginetest
