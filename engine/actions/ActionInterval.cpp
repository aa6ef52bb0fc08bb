/*
 * Actions that spread a change over time. ActionInterval::step() adds dt to the elapsed time,
 * turns it into a progress t from 0 to 1 and calls update(t), where the subclasses do their work.
 * The node actions read their starting values in startWithTarget() and compute later values from
 * those, so errors do not add up. Sequence, Spawn and Repeat turn t back into time and drive their
 * parts' update() directly, while RepeatForever steps its inner action. stop() clears the target,
 * which has to be tested during an update because a callback can stop the action that is running
 * it.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Elapsed time is a float sum of 1/60 steps; an action due to end on a frame must not slip to the next.
constexpr float kTimeEpsilon = 1e-5f;

template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// A null pointer ends the list, so callers have to close the arguments with nullptr; a null in the
// middle drops everything after it.
Vector<FiniteTimeAction*> collect(FiniteTimeAction* first, va_list args) {
    Vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* a = first; a; a = va_arg(args, FiniteTimeAction*)) list.pushBack(a);
    return list;
}
}  // namespace

// ---- ActionInterval ----

bool ActionInterval::initWithDuration(float duration) {
    _duration = std::max(0.0f, duration);
    _elapsed = 0;
    _firstTick = true;
    return true;
}

bool ActionInterval::isDone() const { return _elapsed + kTimeEpsilon >= _duration; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    _firstTick = false;
    _elapsed += dt;
    float t = _duration > 0 ? std::min(1.0f, _elapsed / _duration) : 1.0f;
    // isDone() may be true a hair before the full duration: 0.499995 s of 0.5 s gives 0.99999,
    // which has to become 1 or the last update would miss the end value.
    if (isDone()) t = 1.0f;
    update(t);
}

// ---- Sequence ----

Sequence* Sequence::create(FiniteTimeAction* first, ...) {
    va_list args;
    va_start(args, first);
    Vector<FiniteTimeAction*> list = collect(first, args);
    va_end(args);
    return create(list);
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    auto* seq = new Sequence();
    if (!seq->initWithActions(actions)) {
        delete seq;
        return nullptr;
    }
    return autoreleased(seq);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return create(one, two, nullptr);
}

bool Sequence::initWithActions(const Vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        log("Sequence: no actions");
        return false;
    }
    _actions = actions;
    float total = 0;
    _starts.clear();
    for (FiniteTimeAction* a : _actions) {
        // Start time of each part: durations 0.5, 0 and 1 give starts 0, 0.5 and 0.5 and a total
        // of 1.5.
        _starts.push_back(total);
        total += a->getDuration();
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 means that no part has started; the first starts in update(), and each later one only
    // when its turn comes, so it reads the node as the parts before it left it.
    _current = -1;
}

void Sequence::stop() {
    // Only the running part needs stopping: earlier ones were stopped as they finished and later
    // ones never started.
    if (_current >= 0 && static_cast<size_t>(_current) < _actions.size()) _actions.at(static_cast<size_t>(_current))->stop();
    _current = static_cast<int>(_actions.size());
    ActionInterval::stop();
}

// Finishes every part whose end has been reached, then gives the rest of the time to the running
// one. With durations 0.5, 0 and 1, t = 0.4 means time 0.6: the first two parts get update(1) and
// stop(), and the third starts and gets (0.6 - 0.5) / 1 = 0.1.
void Sequence::update(float t) {
    const size_t n = _actions.size();
    if (_current >= static_cast<int>(n)) return;
    const float time = t >= 1.0f ? _duration : t * _duration;
    if (_current < 0) {
        _current = 0;
        _actions.at(0)->startWithTarget(_target);
    }
    for (;;) {
        FiniteTimeAction* part = _actions.at(static_cast<size_t>(_current));
        const float start = _starts[static_cast<size_t>(_current)];
        const float d = part->getDuration();
        const bool finished = t >= 1.0f || time + kTimeEpsilon >= start + d;
        if (!finished) {
            // An easing curve may send t below 0 or move it back; the clamp keeps a part from
            // getting negative progress.
            part->update(d > 0 ? std::max(0.0f, (time - start) / d) : 1.0f);
            return;
        }
        // Each part ends exactly on 1 and the surplus time goes to the parts after it, in this same frame.
        part->update(1.0f);
        part->stop();
        ++_current;
        if (static_cast<size_t>(_current) >= n) return;
        // A part may have stopped the whole sequence (a CallFunc that stops the node's actions).
        if (!_target) return;
        _actions.at(static_cast<size_t>(_current))->startWithTarget(_target);
    }
}

Sequence* Sequence::clone() const {
    Vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : _actions) copies.pushBack(a->clone());
    return create(copies);
}

// Reverses the order and each part, so A, B becomes reversed B, reversed A. One part without a
// reverse makes the whole result nullptr.
Sequence* Sequence::reverse() const {
    Vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.data().rbegin(); it != _actions.data().rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.pushBack(r);
    }
    return create(reversed);
}

// ---- Spawn ----

Spawn* Spawn::create(FiniteTimeAction* first, ...) {
    va_list args;
    va_start(args, first);
    Vector<FiniteTimeAction*> list = collect(first, args);
    va_end(args);
    return create(list);
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    if (!spawn->initWithActions(actions)) {
        delete spawn;
        return nullptr;
    }
    return autoreleased(spawn);
}

bool Spawn::initWithActions(const Vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        log("Spawn: no actions");
        return false;
    }
    _actions = actions;
    float longest = 0;
    for (FiniteTimeAction* a : _actions) longest = std::max(longest, a->getDuration());
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // One flag per part, so that a finished part is not stopped again. update() and stop() index
    // this list, so startWithTarget() has to come first.
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (!_finished[i]) _actions.at(i)->stop();
        _finished[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float time = t >= 1.0f ? _duration : t * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* a = _actions.at(i);
        const float d = a->getDuration();
        if (t >= 1.0f || time + kTimeEpsilon >= d) {
            a->update(1.0f);
            a->stop();
            _finished[i] = true;
        } else {
            a->update(time / d);
        }
    }
}

Spawn* Spawn::clone() const {
    Vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : _actions) copies.pushBack(a->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    Vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* a : _actions) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        reversed.pushBack(r);
    }
    return create(reversed);
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* repeat = new Repeat();
    // Zero times gives duration 0 and isDone() true from the start; the inner action is then
    // neither started nor stopped.
    repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
    repeat->_inner = action;
    action->retain();
    repeat->_times = times;
    return autoreleased(repeat);
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    if (_completed < _times) _inner->stop();
    _completed = _times;
    ActionInterval::stop();
}

// Counts rounds instead of time, so that the action is not done until the last round has been
// finished; >= also holds when a callback's stop() has pushed the count one past _times.
bool Repeat::isDone() const { return _completed >= _times; }

// Runs as many rounds as the time allows. With an inner duration of 0.5 and three rounds, a first
// call with t = 0.8 means time 1.2: two rounds end, and the third gets (1.2 - 1.0) / 0.5 = 0.4.
// With an inner duration of 0 all rounds run in one call.
void Repeat::update(float t) {
    const float d = _inner->getDuration();
    const float time = t >= 1.0f ? _duration : t * _duration;
    while (_completed < _times) {
        const float start = d * static_cast<float>(_completed);
        if (t >= 1.0f || d <= 0 || time + kTimeEpsilon >= start + d) {
            _inner->update(1.0f);
            _inner->stop();
            ++_completed;
            if (_completed < _times && _target) _inner->startWithTarget(_target);
            if (!_target) return;
        } else {
            _inner->update(std::max(0.0f, (time - start) / d));
            return;
        }
    }
}

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = _inner->reverse();
    return r ? create(r, _times) : nullptr;
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* forever = new RepeatForever();
    forever->_inner = action;
    action->retain();
    forever->_duration = action->getDuration();
    return autoreleased(forever);
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

// No overall progress exists here, so the inner action keeps its own clock and is stepped, not
// updated. The guard ends the call after 1000 restarts, however large dt is against the inner
// duration.
void RepeatForever::step(float dt) {
    _inner->step(dt);
    // Restart with the surplus so that every round starts on its nominal time.
    for (int guard = 0; guard < 1000 && _target && _inner->isDone(); ++guard) {
        // Read before startWithTarget() sets the elapsed time to 0. An inner duration of 0.5 with
        // 0.6 elapsed gives 0.1, and the next round begins 0.1 s in.
        float over = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        // A zero-length inner action runs once per frame, never in a loop.
        if (_inner->getDuration() <= 0 || over <= kTimeEpsilon) break;
        _inner->step(over);
    }
}

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = _inner->reverse();
    return r ? create(r) : nullptr;
}

// ---- DelayTime ----

DelayTime* DelayTime::create(float duration) {
    auto* delay = new DelayTime();
    delay->initWithDuration(duration);
    return autoreleased(delay);
}

DelayTime* DelayTime::clone() const { return create(_duration); }
DelayTime* DelayTime::reverse() const { return create(_duration); }

// ---- MoveBy / MoveTo ----

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* move = new MoveBy();
    move->initWithDuration(duration);
    move->_delta = delta;
    return autoreleased(move);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveBy::update(float t) {
    // Sets the position from the recorded start, so any other change to it while the action runs
    // is overwritten.
    if (_target) _target->setPosition(_start + _delta * t);
}

MoveBy* MoveBy::clone() const { return create(_duration, _delta); }
MoveBy* MoveBy::reverse() const { return create(_duration, -_delta); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* move = new MoveTo();
    move->initWithDuration(duration);
    move->_end = position;
    return autoreleased(move);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance is known only now, as the node may have moved since create(); MoveBy::update()
    // then does the rest.
    _delta = _end - _start;
}

MoveTo* MoveTo::clone() const { return create(_duration, _end); }

// ---- ScaleTo / ScaleBy ----

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* scale = new ScaleTo();
    scale->initWithDuration(duration);
    scale->_endX = scaleX;
    scale->_endY = scaleY;
    return autoreleased(scale);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

void ScaleTo::update(float t) {
    if (_target) _target->setScale(_startX + _deltaX * t, _startY + _deltaY * t);
}

ScaleTo* ScaleTo::clone() const { return create(_duration, _endX, _endY); }

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* scale = new ScaleBy();
    scale->initWithDuration(duration);
    scale->_endX = scaleX;
    scale->_endY = scaleY;
    return autoreleased(scale);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    // _endX/_endY hold the factors here.
    _deltaX = _startX * _endX - _startX;
    _deltaY = _startY * _endY - _startY;
}

ScaleBy* ScaleBy::clone() const { return create(_duration, _endX, _endY); }
ScaleBy* ScaleBy::reverse() const {
    // A factor of 2 is undone by 0.5, but a factor of 0 has no inverse.
    if (_endX == 0 || _endY == 0) return nullptr;
    return create(_duration, 1.0f / _endX, 1.0f / _endY);
}

// ---- RotateTo / RotateBy ----

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* rotate = new RotateTo();
    rotate->initWithDuration(duration);
    rotate->_end = degrees;
    return autoreleased(rotate);
}

// Takes the shorter way round. From 350 to 10 the plain difference is -340, which becomes 20, so
// the node turns from 350 through 360 to 370. The final rotation may thus lie outside 0 to 360.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = std::fmod(target->getRotation(), 360.0f);
    _diff = std::fmod(_end - _start, 360.0f);
    if (_diff > 180) _diff -= 360;
    if (_diff < -180) _diff += 360;
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(_start + _diff * t);
}

RotateTo* RotateTo::clone() const { return create(_duration, _end); }

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* rotate = new RotateBy();
    rotate->initWithDuration(duration);
    rotate->_delta = deltaDegrees;
    return autoreleased(rotate);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target) _target->setRotation(_start + _delta * t);
}

RotateBy* RotateBy::clone() const { return create(_duration, _delta); }
RotateBy* RotateBy::reverse() const { return create(_duration, -_delta); }

// ---- fades ----

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* fade = new FadeTo();
    fade->initWithDuration(duration);
    fade->_to = opacity;
    return autoreleased(fade);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The fade begins at whatever opacity the node has, in FadeIn and FadeOut too; FadeIn does not
    // set it to 0 first.
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    float v = static_cast<float>(_from) + (static_cast<float>(_to) - static_cast<float>(_from)) * t;
    // Curves such as EaseBackOut pass t above 1, so a fade from 0 to 255 could reach about 277 and
    // has to be clamped before the cast. Rounding turns 127.5 into 128.
    _target->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))));
}

FadeTo* FadeTo::clone() const { return create(_duration, _to); }

FadeIn* FadeIn::create(float duration) {
    auto* fade = new FadeIn();
    fade->initWithDuration(duration);
    fade->_to = 255;
    return autoreleased(fade);
}

FadeIn* FadeIn::clone() const { return create(_duration); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) {
    auto* fade = new FadeOut();
    fade->initWithDuration(duration);
    fade->_to = 0;
    return autoreleased(fade);
}

FadeOut* FadeOut::clone() const { return create(_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

// ---- TintTo ----

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* tint = new TintTo();
    tint->initWithDuration(duration);
    tint->_to = color;
    return autoreleased(tint);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    auto mix = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
    };
    _target->setColor(Color3B(mix(_from.r, _to.r), mix(_from.g, _to.g), mix(_from.b, _to.b)));
}

TintTo* TintTo::clone() const { return create(_duration, _to); }

// ---- Blink ----

Blink* Blink::create(float duration, int times) {
    auto* blink = new Blink();
    blink->initWithDuration(duration);
    // Negative counts become 0, for which update() leaves the node alone and the division by
    // _times is not reached.
    blink->_times = std::max(0, times);
    return autoreleased(blink);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::stop() {
    // Has to come before ActionInterval::stop(), which clears _target; it restores the node even
    // when the blink is cut short.
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!_target || _times == 0) return;
    if (t >= 1.0f) {
        _target->setVisible(_originalVisible);
        return;
    }
    // Two blinks give slices of 0.5: t = 0.1 lies in the first half and hides the node, t = 0.3
    // lies in the second and shows it. For a node that was hidden at the start, the two swap.
    float slice = 1.0f / static_cast<float>(_times);
    float m = std::fmod(t, slice);
    // Hidden for the first half of every blink, shown for the second.
    _target->setVisible(m > slice / 2 ? _originalVisible : !_originalVisible);
}

Blink* Blink::clone() const { return create(_duration, _times); }
Blink* Blink::reverse() const { return create(_duration, _times); }

}  // namespace engine
