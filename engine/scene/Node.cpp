/*
 * Keeps a scene's tree of nodes and handles their geometry, inherited colour, life cycle and
 * drawing. A node caches its matrix relative to the parent and recomputes it on demand after a
 * geometry setter; visit combines these matrices on the way down. Children stay sorted by z-order,
 * which drawing relies on. Colour and opacity are instead pushed down to the children as soon as
 * they change. Timers, actions and listeners live in the Director's registries, and entering or
 * leaving the running tree resumes or pauses them.
 */
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"

namespace engine {

Node::Node() = default;

Node::~Node() {
    // The engine's registries hold plain pointers to their targets; drop every entry before the memory goes.
    if (Director::hasInstance()) {
        Director* director = Director::getInstance();
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getActionManager()->dropTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    // A child referenced elsewhere can outlive this node, so its back pointer must not dangle. No
    // exit callbacks run here.
    for (Node* child : _children) child->_parent = nullptr;
    if (_userObject) _userObject->release();
}

Node* Node::create() {
    Node* node = new Node();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Node::init() { return true; }

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// ---- geometry ----

void Node::setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
}

void Node::getPosition(float* x, float* y) const {
    if (x) *x = _position.x;
    if (y) *y = _position.y;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

// The anchor is a fraction of the size: (0.5, 0.5) on a 200x100 node gives (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    // The matrix uses the anchor in points, which changes with the size.
    markTransformDirty();
}

void Node::setScale(float scale) {
    _scaleX = _scaleY = scale;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

// ---- appearance ----

void Node::setOpacity(uint8_t opacity) {
    _opacity = opacity;
    uint8_t parentOpacity = 255;
    // A parent that does not cascade counts as fully opaque, whatever its own opacity is.
    if (_parent && _parent->isCascadeOpacityEnabled()) parentOpacity = _parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under a parent at 128 gives 16384 / 255 = 64.
    _displayedOpacity = static_cast<uint8_t>(_opacity * parentOpacity / 255);
    // With cascading off the walk stops here and the descendants keep their values.
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
    }
}

void Node::setColor(const Color3B& color) {
    _color = color;
    Color3B parentColor = Color3B::WHITE;
    if (_parent && _parent->isCascadeColorEnabled()) parentColor = _parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled by the parent's: 200 under 100 gives 20000 / 255 = 78. A white parent
    // leaves the colour unchanged.
    _displayedColor.r = static_cast<uint8_t>(_color.r * parentColor.r / 255);
    _displayedColor.g = static_cast<uint8_t>(_color.g * parentColor.g / 255);
    _displayedColor.b = static_cast<uint8_t>(_color.b * parentColor.b / 255);
    if (_cascadeColorEnabled) {
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) return;
    _cascadeOpacityEnabled = enabled;
    // Turning cascading off gives the children back their own opacity.
    uint8_t passOn = enabled ? _displayedOpacity : 255;
    for (Node* child : _children) child->updateDisplayedOpacity(passOn);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) return;
    _cascadeColorEnabled = enabled;
    Color3B passOn = enabled ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children) child->updateDisplayedColor(passOn);
}

void Node::setUserObject(Ref* object) {
    // Retaining first keeps the object alive when the one already held is set again; releasing
    // first could destroy it.
    if (object) object->retain();
    if (_userObject) _userObject->release();
    _userObject = object;
}

// ---- tree ----

void Node::setLocalZOrder(int z) {
    if (_parent) {
        // The parent's list is sorted by z-order, so an attached node has to be moved in it, not
        // just renumbered.
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

// Needs _children to be sorted already, since the place is found by binary search. A child of z 1
// going into 0, 1, 1, 2 lands at index 3.
void Node::insertChild(Node* child, int z) {
    child->_localZOrder = z;
    // Last among its equals: that is what keeps insertion order stable for equal z-orders.
    auto pos = std::upper_bound(_children.begin(), _children.end(), z,
                                [](int zz, const Node* n) { return zz < n->_localZOrder; });
    _children.insert(static_cast<size_t>(pos - _children.begin()), child);
}

void Node::reorderChild(Node* child, int localZOrder) {
    long index = _children.getIndex(child);
    if (index < 0) return;
    // The list may hold the last reference, and erase would then free the child before it is
    // inserted again.
    child->retain();
    _children.erase(static_cast<size_t>(index));
    // The child goes behind its equals even when its z-order has not changed, so this call can
    // alter the drawing order among them.
    insertChild(child, localZOrder);
    child->release();
}

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    addChild(child, localZOrder, child->_tag);
}

// The other overloads lead here. A refused child is logged and the tree stays as it was.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child");
        return;
    }
    if (child->_parent) {
        log("Node::addChild: child already has a parent");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    child->_tag = tag;
    insertChild(child, localZOrder);
    // The parent and the displayed colours are set before onEnter, so the child's callbacks
    // already see its final place and look.
    child->setParent(this);
    child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::WHITE);
    // Under a running parent the child has to enter now. Otherwise it enters later, when the
    // parent's own onEnter walks its children.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->_name = name;
    addChild(child, localZOrder, child->_tag);
}

// Searches direct children only; among equal tags the first in drawing order wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* top = this;
    while (top->_parent) top = top->_parent;
    // Null when the topmost ancestor is not a Scene, as in a subtree that has not been attached to
    // one.
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // Also guards the callers: a node that belongs to another parent is left alone without a log
    // line.
    if (!child || child->_parent != this) return;
    // Keep the child alive through its own onExit and cleanup, whoever else lets go of it meanwhile.
    RefPtr<Node> hold(child);
    // The exit callbacks run while the parent is still set, so they can look up the tree.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, timers and actions stay registered but paused by onExit, and resume if the
    // node is added again.
    if (cleanup) child->cleanup();
    // onExit may already have detached it (a node removing itself); only erase what is still ours.
    if (child->_parent == this) {
        child->setParent(nullptr);
        _children.eraseObject(child);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByName: no child named '%s'", name.c_str());
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    Vector<Node*> children;
    // Taking the whole list first leaves _children empty, so nodes added by the callbacks do not
    // disturb this loop. The local list keeps the children referenced until the end.
    children.swap(_children);
    for (Node* child : children) {
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
    }
}

// ---- life cycle ----

void Node::onEnter() {
    // Set before the children enter, so that a child added from one of their callbacks is entered
    // by addChild itself.
    _running = true;
    resume();
    // A snapshot that retains: an onEnter may add or remove siblings.
    Vector<Node*> children(_children);
    for (Node* child : children) {
        // An earlier sibling may have removed this child, or removed and added it again so that it
        // already runs; both cases are skipped.
        if (child->_parent == this && !child->_running) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    Vector<Node*> children(_children);
    for (Node* child : children) {
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    Vector<Node*> children(_children);
    for (Node* child : children) {
        if (child->_parent == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so addChild called from their callbacks does not start a
    // new child under a node that is leaving.
    _running = false;
    Vector<Node*> children(_children);
    for (Node* child : children) {
        if (child->_parent == this && child->_running) child->onExit();
    }
}

// Unlike pause, this discards the actions and timers of the whole subtree for good. Event
// listeners are not dropped here but in the destructor.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Vector<Node*> children(_children);
    for (Node* child : children) child->cleanup();
}

// Affects this node alone; onExit reaches the descendants through its own recursion.
void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// ---- transforms ----

const AffineTransform& Node::getNodeToParentTransform() const {
    if (_transformDirty) {
        Vec2 anchor = getAnchorPointInPoints();
        float x = _position.x;
        float y = _position.y;
        // The position then names the bottom-left corner. At scale 1 without rotation this offset
        // cancels the anchor subtracted in tx and ty.
        if (_ignoreAnchorPointForPosition) {
            x += anchor.x;
            y += anchor.y;
        }
        // Clockwise degrees, as the scene graph uses them, are a negative mathematical angle.
        float radians = -_rotation * 3.14159265358979f / 180.0f;
        float c = std::cos(radians);
        float s = std::sin(radians);
        if (_rotation == 0) {
            c = 1;
            s = 0;
        }
        // Translate to the position, rotate, scale, then move the anchor to the origin.
        float a = c * _scaleX;
        // At rotation 90 and scale 1, c is about 0 and s about -1, so the local x axis (1, 0) maps
        // to (0, -1), which is clockwise with y up.
        float b = s * _scaleX;
        float cc = -s * _scaleY;
        float d = c * _scaleY;
        // Chosen so that the anchor lands exactly on (x, y). For a 100x50 node anchored at its
        // middle, at (200, 100) with scale 2: tx = 200 - 2 * 50 = 100 and ty = 100 - 2 * 25 = 50.
        float tx = x - (a * anchor.x + cc * anchor.y);
        float ty = y - (b * anchor.x + d * anchor.y);
        _transform = AffineTransform{a, b, cc, d, tx, ty};
        _transformDirty = false;
    }
    return _transform;
}

AffineTransform Node::getParentToNodeTransform() const { return AffineTransformInvert(getNodeToParentTransform()); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Order matters: the node's own transform applies before its parent's, as in visit. The result
    // is not cached, so the cost grows with depth.
    for (const Node* p = _parent; p; p = p->_parent) t = AffineTransformConcat(t, p->getNodeToParentTransform());
    return t;
}

// Needs non-zero scales all the way up, because a flattened matrix has no inverse.
AffineTransform Node::getWorldToNodeTransform() const { return AffineTransformInvert(getNodeToWorldTransform()); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return PointApplyAffineTransform(worldPoint, getWorldToNodeTransform());
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return PointApplyAffineTransform(nodePoint, getNodeToWorldTransform());
}

// Measures from the anchor instead of the corner: on a 200x100 node anchored at its middle, local
// (100, 50) becomes (0, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// A null touch yields (0, 0), which is also a valid local point.
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

// In the parent's coordinates, and from this node's content size alone; children that stick out
// are not counted.
Rect Node::getBoundingBox() const {
    return RectApplyAffineTransform(Rect(0, 0, _contentSize.width, _contentSize.height), getNodeToParentTransform());
}

Rect Node::getWorldBoundingBox() const {
    return RectApplyAffineTransform(Rect(0, 0, _contentSize.width, _contentSize.height), getNodeToWorldTransform());
}

// ---- timers ----

void Node::update(float) {}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // Scheduling before the node runs registers the timer paused, and resume in onEnter starts it.
    // The lambda holds a plain this, which is why the destructor must unschedule.
    getScheduler()->scheduleUpdate(this, priority, !_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const SchedulerFunc& callback, const std::string& key) {
    schedule(callback, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    getScheduler()->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key) {
    getScheduler()->schedule(callback, this, 0.0f, 0, delay, !_running, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Added paused while the node is not running, so an action given to a detached node waits for
    // onEnter.
    getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return getActionManager()->getNumberOfRunningActionsInTarget(this); }

// ---- drawing ----

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // Hides the whole subtree, whatever the children's own flags say.
    if (!_visible) return;
    AffineTransform world = AffineTransformConcat(getNodeToParentTransform(), parentTransform);
    size_t i = 0;
    // Relies on the sorted list to split it in one pass. Children at -1, 0 and 2 are drawn as -1,
    // this node, 0, 2, so later ones cover earlier ones.
    for (; i < _children.size() && _children.at(i)->_localZOrder < 0; ++i) {
        _children.at(i)->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < _children.size(); ++i) {
        _children.at(i)->visit(renderer, world);
    }
}

void Node::draw(Renderer*, const AffineTransform&) {}

// ---- description ----

std::string Node::getTypeName() const {
    // Dereferencing this yields the dynamic type, so a subclass reports its own name without
    // overriding anything.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler returns a malloc'ed buffer, so it must go to std::free rather than delete. If
    // it fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    // The bare class name: namespaces (the engine's, an anonymous one) say nothing about what is on screen.
    if (name.find('<') == std::string::npos) {
        // "engine::Layer" becomes "Layer". Template names are left whole, because their last "::"
        // may lie inside the arguments.
        size_t colons = name.rfind("::");
        if (colons != std::string::npos) name.erase(0, colons + 2);
    }
    return name;
}

void Node::describe(JsonWriter&) const {}

}  // namespace engine
