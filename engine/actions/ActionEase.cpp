/*
 * Bends the progress of a wrapped interval action with a curve. ActionEase inherits stepping from
 * ActionInterval, so the wrapper alone counts time; its update() passes the linear progress
 * through the subclass's ease() and hands the result straight to the inner action's update(). The
 * two macros generate create(), clone() and reverse() for the curves, and the ease() bodies supply
 * the formulas. The wrapper holds a reference to the inner action from initWithAction() to its
 * destructor.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas that each meet the next at 1, with low points at 0, 0.75, 0.9375 and 0.984375.
// For t = 1 the last branch leaves 0.125 / 2.75, whose square times 7.5625 is 0.015625, so the sum
// is 1.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    // The wrapper takes over the inner action's duration, since the inner action's own step() is
    // not called and its elapsed time stays at 0.
    initWithDuration(action->getDuration());
    _inner = action;
    action->retain();
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

// The inner action needs its own stop() because some do work there: Blink, for one, puts the
// node's visibility back.
void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The ends are exact whatever the curve's rounding does.
    _inner->update(t >= 1.0f ? 1.0f : (t <= 0.0f ? 0.0f : ease(t)));
}

// The second argument names the opposite curve, so reversing EaseIn gives EaseOut around the
// reversed inner action with the same rate. If the inner action has no reverse, the result is
// nullptr.
#define ENGINE_DEFINE_RATE_EASE(Name, Reverse)                                  \
    Name* Name::create(ActionInterval* action, float rate) {                    \
        auto* e = new Name();                                                   \
        if (!e->initWithAction(action)) {                                       \
            delete e;                                                           \
            return nullptr;                                                     \
        }                                                                       \
        e->_rate = rate;                                                        \
        e->autorelease();                                                       \
        return e;                                                               \
    }                                                                           \
    Name* Name::clone() const { return create(_inner->clone(), _rate); }       \
    ActionEase* Name::reverse() const {                                         \
        ActionInterval* r = _inner->reverse();                                  \
        return r ? Reverse::create(r, _rate) : nullptr;                         \
    }

// As above without a rate. clone() also clones the inner action, because the target and start
// values live in it and cannot serve two wrappers.
#define ENGINE_DEFINE_EASE(Name, Reverse)                                       \
    Name* Name::create(ActionInterval* action) {                                \
        auto* e = new Name();                                                   \
        if (!e->initWithAction(action)) {                                       \
            delete e;                                                           \
            return nullptr;                                                     \
        }                                                                       \
        e->autorelease();                                                       \
        return e;                                                               \
    }                                                                           \
    Name* Name::clone() const { return create(_inner->clone()); }              \
    ActionEase* Name::reverse() const {                                         \
        ActionInterval* r = _inner->reverse();                                  \
        return r ? Reverse::create(r) : nullptr;                                \
    }

ENGINE_DEFINE_RATE_EASE(EaseIn, EaseOut)
ENGINE_DEFINE_RATE_EASE(EaseOut, EaseIn)
ENGINE_DEFINE_RATE_EASE(EaseInOut, EaseInOut)
ENGINE_DEFINE_EASE(EaseSineIn, EaseSineOut)
ENGINE_DEFINE_EASE(EaseSineOut, EaseSineIn)
ENGINE_DEFINE_EASE(EaseSineInOut, EaseSineInOut)
ENGINE_DEFINE_EASE(EaseBackIn, EaseBackOut)
ENGINE_DEFINE_EASE(EaseBackOut, EaseBackIn)
ENGINE_DEFINE_EASE(EaseBackInOut, EaseBackInOut)
ENGINE_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut)
ENGINE_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn)
ENGINE_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut)
ENGINE_DEFINE_EASE(EaseBounceIn, EaseBounceOut)
ENGINE_DEFINE_EASE(EaseBounceOut, EaseBounceIn)
ENGINE_DEFINE_EASE(EaseElasticIn, EaseElasticOut)
ENGINE_DEFINE_EASE(EaseElasticOut, EaseElasticIn)
ENGINE_DEFINE_EASE(EaseQuadraticActionIn, EaseQuadraticActionOut)
ENGINE_DEFINE_EASE(EaseQuadraticActionOut, EaseQuadraticActionIn)

#undef ENGINE_DEFINE_RATE_EASE
#undef ENGINE_DEFINE_EASE

float EaseIn::ease(float t) const { return std::pow(t, _rate); }
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / _rate); }
// With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 1 - 0.5 * 0.5^2 = 0.875.
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, _rate);
    return 1.0f - 0.5f * std::pow(2 - t, _rate);
}

float EaseSineIn::ease(float t) const { return 1.0f - std::cos(t * kPi / 2); }
float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2); }
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1); }

// Dips below 0 before rising: t = 0.5 gives about -0.088, so the inner action briefly moves away
// from its goal.
float EaseBackIn::ease(float t) const {
    const float overshoot = 1.70158f;
    return t * t * ((overshoot + 1) * t - overshoot);
}
float EaseBackOut::ease(float t) const {
    const float overshoot = 1.70158f;
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}
float EaseBackInOut::ease(float t) const {
    const float overshoot = 1.70158f * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((overshoot + 1) * t - overshoot)) / 2;
    t -= 2;
    return (t * t * ((overshoot + 1) * t + overshoot)) / 2 + 1;
}

// The subtraction brings the start close to 0, as 2^-10 is about 0.00098; the end would be 0.999,
// but update() sends 1 there.
float EaseExponentialIn::ease(float t) const { return std::pow(2.0f, 10 * (t - 1)) - 0.001f; }
float EaseExponentialOut::ease(float t) const { return 1 - std::pow(2.0f, -10 * t); }
float EaseExponentialInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

float EaseBounceOut::ease(float t) const { return bounceOut(t); }
float EaseBounceIn::ease(float t) const { return 1 - bounceOut(1 - t); }

// s shifts the sine by a quarter period so that the curve ends on 1: at t = 1 the sine is -1 and
// the power is 1.
float EaseElasticIn::ease(float t) const {
    const float period = 0.3f;
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
}
float EaseElasticOut::ease(float t) const {
    const float period = 0.3f;
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
}

float EaseQuadraticActionIn::ease(float t) const { return t * t; }
float EaseQuadraticActionOut::ease(float t) const { return -t * (t - 2); }

}  // namespace engine
