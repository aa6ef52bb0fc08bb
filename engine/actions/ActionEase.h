/*
 * Declares the wrapper that runs an interval action along a curve, and one class per curve.
 * ActionEase handles start, stop and progress, EaseRateAction adds an exponent, and the two macros
 * stamp out the concrete classes, which differ in their ease() formula and in the curve that
 * reverses them.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an inner action with its progress reshaped by an easing curve.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return _inner; }

protected:
    ~ActionEase() override;
    // Returns false for a null action, which makes create() return nullptr. Otherwise takes over
    // the action's duration and retains it.
    bool initWithAction(ActionInterval* action);
    // update() calls this only for t strictly between 0 and 1; the result may leave that range, as
    // the back and elastic curves do.
    virtual float ease(float t) const = 0;
    // Null until initWithAction() succeeds, which retains it; the destructor releases it.
    ActionInterval* _inner = nullptr;
};

// Easings with a rate (the exponent of the curve).
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return _rate; }

protected:
    float _rate = 2.0f;
};

// A curve added here also needs an ENGINE_DEFINE_RATE_EASE line and an ease() body in the .cpp, or
// its virtual methods stay undefined.
#define ENGINE_DECLARE_RATE_EASE(Name)                              \
    class Name : public EaseRateAction {                            \
    public:                                                         \
        static Name* create(ActionInterval* action, float rate);    \
        Name* clone() const override;                               \
        ActionEase* reverse() const override;                       \
                                                                    \
    protected:                                                      \
        float ease(float t) const override;                         \
    };

#define ENGINE_DECLARE_EASE(Name)                                   \
    class Name : public ActionEase {                                \
    public:                                                         \
        static Name* create(ActionInterval* action);                \
        Name* clone() const override;                               \
        ActionEase* reverse() const override;                       \
                                                                    \
    protected:                                                      \
        float ease(float t) const override;                         \
    };

ENGINE_DECLARE_RATE_EASE(EaseIn)
ENGINE_DECLARE_RATE_EASE(EaseOut)
ENGINE_DECLARE_RATE_EASE(EaseInOut)
ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBackInOut)
ENGINE_DECLARE_EASE(EaseExponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut)
ENGINE_DECLARE_EASE(EaseExponentialInOut)
ENGINE_DECLARE_EASE(EaseBounceIn)
ENGINE_DECLARE_EASE(EaseBounceOut)
ENGINE_DECLARE_EASE(EaseElasticIn)
ENGINE_DECLARE_EASE(EaseElasticOut)
ENGINE_DECLARE_EASE(EaseQuadraticActionIn)
ENGINE_DECLARE_EASE(EaseQuadraticActionOut)

#undef ENGINE_DECLARE_RATE_EASE
#undef ENGINE_DECLARE_EASE

}  // namespace engine
