/*
 * Keeps one retained list of listeners and, for each event, builds a sorted snapshot of those that
 * can receive it. dispatchEvent picks the touch or keyboard path; both walk the snapshot, check
 * each listener again just before its call, and release the snapshot at the end. Removal clears
 * the registered flag first and then sweeps the list, and that flag is how a running dispatch
 * notices the removal. Touch delivery also depends on claims stored in the listeners: BEGAN
 * records them, later phases consult them.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    for (EventListener* l : _listeners) {
        // Clearing the flag lets a listener that someone else still holds be added to another
        // dispatcher.
        l->setRegistered(false);
        l->release();
    }
}

// Both add methods pass through here before they touch the listener's bookkeeping, so a refused
// listener keeps its current node, priority and place.
bool EventDispatcher::acceptListener(EventListener* listener) {
    if (listener->isRegistered()) {
        log("EventDispatcher: listener already registered; clone it to use it twice");
        return false;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: listener has no callback");
        return false;
    }
    listener->retain();
    listener->setRegistered(true);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: scene-graph listener needs a listener and a node");
        return;
    }
    if (!acceptListener(listener)) return;
    listener->setAssociatedNode(node);
    listener->setFixedPriority(0);
    // A listener added to a node that is not running starts paused, and stays so until
    // resumeEventListenersForTarget reaches it.
    listener->setPaused(!node->isRunning());
    listener->setOrderOfArrival(_nextOrderOfArrival++);
    _listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener || fixedPriority == 0) {
        log("EventDispatcher: fixed-priority listener needs a listener and a priority other than 0");
        return;
    }
    if (!acceptListener(listener)) return;
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(fixedPriority);
    listener->setPaused(false);
    // Both kinds of listener draw from the same counter, which breaks ties when orderedListeners
    // sorts.
    listener->setOrderOfArrival(_nextOrderOfArrival++);
    _listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return;
    listener->setRegistered(false);
    listener->setAssociatedNode(nullptr);
    sweep();
}

// Walks up the parent chain from node; a node counts as part of its own subtree.
static bool isInSubtree(const Node* node, const Node* root) {
    for (const Node* n = node; n; n = n->getParent()) {
        if (n == root) return true;
    }
    return false;
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    bool any = false;
    for (EventListener* l : _listeners) {
        Node* node = l->getAssociatedNode();
        // Fixed-priority listeners have no node and so are passed over here.
        if (!l->isRegistered() || !node) continue;
        if (node == target || (recursive && isInSubtree(node, target))) {
            l->setRegistered(false);
            l->setAssociatedNode(nullptr);
            any = true;
        }
    }
    // Sweeping waits until the loop is done, since erasing from the list inside it would
    // invalidate the iterator.
    if (any) sweep();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* l : _listeners) {
        l->setRegistered(false);
        l->setAssociatedNode(nullptr);
    }
    sweep();
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    for (EventListener* l : _listeners) {
        Node* node = l->getAssociatedNode();
        if (node && (node == target || (recursive && isInSubtree(node, target)))) l->setPaused(true);
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    for (EventListener* l : _listeners) {
        Node* node = l->getAssociatedNode();
        if (node && (node == target || (recursive && isInSubtree(node, target)))) l->setPaused(false);
    }
}

size_t EventDispatcher::getListenerCount() const {
    return static_cast<size_t>(
        std::count_if(_listeners.begin(), _listeners.end(), [](const EventListener* l) { return l->isRegistered(); }));
}

bool EventDispatcher::hasListener(const EventListener* listener) const {
    return listener && listener->isRegistered() &&
           std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end();
}

void EventDispatcher::sweep() {
    // While dispatching, the running loop holds its own retained copy; unregistered listeners are
    // dropped from the master list right away either way.
    auto it = std::stable_partition(_listeners.begin(), _listeners.end(),
                                    [](const EventListener* l) { return l->isRegistered(); });
    // stable_partition keeps the unregistered pointers intact at the tail, where remove_if would
    // leave unspecified values, so they can still be released. They are copied out and erased
    // first, so the list is already consistent if a release destroys a listener.
    std::vector<EventListener*> gone(it, _listeners.end());
    _listeners.erase(it, _listeners.end());
    for (EventListener* l : gone) l->release();
}

// The paused flag and the node's running state are separate conditions, and both must allow
// delivery. A fixed-priority listener has no node and passes on its flags alone.
bool EventDispatcher::isDeliverable(const EventListener* listener) const {
    if (!listener->isRegistered() || !listener->isEnabled() || listener->isPaused()) return false;
    if (Node* node = listener->getAssociatedNode()) return node->isRunning();
    return true;
}

// Drawing order of the running scene: for each node, its negative-z children, then itself, then the rest.
static void collectDrawOrder(Node* node, std::unordered_map<const Node*, size_t>& order, size_t& counter) {
    // Relies on the children being sorted by ascending local z: the first loop stops at the first
    // child that is not negative. With childless children at z -1, 0 and 2, the numbers are 0 for
    // the first child, 1 for the node itself, then 2 and 3. A higher number means drawn later,
    // hence further in front.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        collectDrawOrder(children.at(i), order, counter);
    }
    order[node] = counter++;
    for (; i < children.size(); ++i) collectDrawOrder(children.at(i), order, counter);
}

// Sorts the deliverable listeners into three groups, orders each and joins them. Every pointer in
// the result carries an extra reference that the caller must release.
std::vector<EventListener*> EventDispatcher::orderedListeners(int type) {
    std::vector<EventListener*> fixedBefore;
    std::vector<EventListener*> fixedAfter;
    std::vector<std::pair<size_t, EventListener*>> graph;
    std::unordered_map<const Node*, size_t> order;
    bool orderBuilt = false;
    for (EventListener* l : _listeners) {
        if (static_cast<int>(l->getType()) != type || !isDeliverable(l)) continue;
        if (Node* node = l->getAssociatedNode()) {
            // The tree walk is costly, so it runs at most once per call and only when a
            // scene-graph listener turns up. Without a running scene the map stays empty and all
            // scene-graph listeners are left out.
            if (!orderBuilt) {
                size_t counter = 0;
                if (Scene* scene = Director::getInstance()->getRunningScene()) collectDrawOrder(scene, order, counter);
                orderBuilt = true;
            }
            auto found = order.find(node);
            // Running but outside the running scene (a stray tree): it is not on screen.
            if (found == order.end()) continue;
            graph.emplace_back(found->second, l);
        } else if (l->getFixedPriority() < 0) {
            fixedBefore.push_back(l);
        } else {
            fixedAfter.push_back(l);
        }
    }
    // Lower priority goes first, and equal priorities go in the order they were added: -5 before
    // -1, and of two at -1 the older one. This is the opposite of the tie rule for scene-graph
    // listeners.
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->getFixedPriority() != b->getFixedPriority()) return a->getFixedPriority() < b->getFixedPriority();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    };
    std::stable_sort(fixedBefore.begin(), fixedBefore.end(), byPriority);
    std::stable_sort(fixedAfter.begin(), fixedAfter.end(), byPriority);
    // Front-most first; several listeners on one node: the latest added first.
    std::stable_sort(graph.begin(), graph.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second->getOrderOfArrival() > b.second->getOrderOfArrival();
    });
    std::vector<EventListener*> result;
    result.reserve(fixedBefore.size() + graph.size() + fixedAfter.size());
    result.insert(result.end(), fixedBefore.begin(), fixedBefore.end());
    for (auto& g : graph) result.push_back(g.second);
    result.insert(result.end(), fixedAfter.begin(), fixedAfter.end());
    for (EventListener* l : result) l->retain();
    return result;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !_enabled) return;
    ++_dispatchDepth;
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouch(static_cast<EventTouch*>(event));
    } else if (event->getType() == Event::Type::KEYBOARD) {
        dispatchKeyboard(static_cast<EventKeyboard*>(event));
    }
    --_dispatchDepth;
}

void EventDispatcher::dispatchTouch(EventTouch* event) {
    Touch* touch = event->getTouch();
    if (!touch) return;
    // Keep the touch alive even if a handler ends the scene that owns the last reference to it.
    touch->retain();
    // From here on the loop leaves by break, not return, so that the releases at the end still
    // run.
    std::vector<EventListener*> listeners = orderedListeners(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE));
    const int id = touch->getId();
    const auto code = event->getEventCode();
    for (EventListener* base : listeners) {
        if (event->isStopped()) break;
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        // Re-checked for every listener: an earlier handler may have removed or disabled this one.
        if (!isDeliverable(l)) continue;
        event->setCurrentTarget(l->getAssociatedNode());
        if (code == EventTouch::EventCode::BEGAN) {
            if (!l->onTouchBegan) continue;
            bool claimed = l->onTouchBegan(touch, event);
            // A handler that removes its own listener while claiming leaves no claim and does not
            // swallow, so the touch goes on to the next listener.
            if (claimed && l->isRegistered()) {
                l->addClaimed(id);
                if (l->isSwallowTouches()) break;
            }
        } else {
            // Listeners that did not claim at BEGAN are skipped. Say A in front claims without
            // swallowing and B behind it claims and swallows: C, further back, is not offered the
            // touch, and a later MOVED reaches A, then B, and stops there.
            if (!l->hasClaimed(id)) continue;
            // The claim is dropped before the callback runs, so the handler already finds the
            // touch unclaimed.
            if (code != EventTouch::EventCode::MOVED) l->removeClaimed(id);
            switch (code) {
                case EventTouch::EventCode::MOVED:
                    if (l->onTouchMoved) l->onTouchMoved(touch, event);
                    break;
                case EventTouch::EventCode::ENDED:
                    if (l->onTouchEnded) l->onTouchEnded(touch, event);
                    break;
                case EventTouch::EventCode::CANCELLED:
                    if (l->onTouchCancelled) l->onTouchCancelled(touch, event);
                    break;
                default:
                    break;
            }
            if (l->isSwallowTouches()) break;
        }
    }
    // A touch that ended is forgotten by everyone that claimed it, including listeners skipped above.
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        // Walks the master list and not the snapshot, so listeners that were paused or disabled
        // are covered too. A claim left behind would let a later touch with the same id deliver
        // moves to a listener that had not claimed it.
        for (EventListener* base : _listeners) {
            if (base->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
                static_cast<EventListenerTouchOneByOne*>(base)->removeClaimed(id);
            }
        }
    }
    event->setCurrentTarget(nullptr);
    // For a listener removed during the dispatch this may be the last reference, so it can be
    // destroyed here, after its callback has returned.
    for (EventListener* l : listeners) l->release();
    touch->release();
}

// Keys have no claims or swallowing: each deliverable listener gets the event until one calls
// stopPropagation().
void EventDispatcher::dispatchKeyboard(EventKeyboard* event) {
    std::vector<EventListener*> listeners = orderedListeners(static_cast<int>(EventListener::Type::KEYBOARD));
    for (EventListener* base : listeners) {
        if (event->isStopped()) break;
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!isDeliverable(l)) continue;
        event->setCurrentTarget(l->getAssociatedNode());
        if (event->isPressed()) {
            if (l->onKeyPressed) l->onKeyPressed(event->getKeyCode(), event);
        } else {
            if (l->onKeyReleased) l->onKeyReleased(event->getKeyCode(), event);
        }
    }
    event->setCurrentTarget(nullptr);
    for (EventListener* l : listeners) l->release();
}

}  // namespace engine
