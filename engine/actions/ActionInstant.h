/*
 * Actions of duration 0, which change a node or call a function in one go. ActionInstant turns a
 * step() into a single update() and then reports done; the subclasses put their effect in update()
 * and hold only its parameters. Their clone() and, where there is one, reverse() build new objects
 * through create(), so copies do not share the done flag.
 */
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

// Happens at once: on its first step (or when a sequence reaches it).
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInstant* clone() const override = 0;
    // The default for actions with nothing to undo them, such as RemoveSelf and Place; a Sequence
    // or Spawn that holds one has no reverse either.
    ActionInstant* reverse() const override { return nullptr; }

private:
    // Set by step() and cleared by startWithTarget().
    bool _done = false;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override { return create(); }
    // Toggling twice restores the first state, so the action is its own reverse.
    ToggleVisibility* reverse() const override { return create(); }
};

// Removes the target from its parent (with cleanup unless asked otherwise).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override { return create(_cleanup); }

private:
    bool _cleanup = true;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;
    Place* clone() const override { return create(_position); }

private:
    Vec2 _position;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    void update(float t) override;
    CallFunc* clone() const override { return create(_function); }
    // Calls the same function again rather than undoing it, which keeps a Sequence with callbacks
    // reversible.
    CallFunc* reverse() const override { return create(_function); }

private:
    std::function<void()> _function;
};

// Calls the function with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    void update(float t) override;
    CallFuncN* clone() const override { return create(_function); }
    CallFuncN* reverse() const override { return create(_function); }

private:
    std::function<void(Node*)> _function;
};

}  // namespace engine
