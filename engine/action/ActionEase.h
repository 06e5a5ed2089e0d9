#pragma once
// Ease actions: run an inner timed action with its progress bent by a curve. Every curve maps
// 0 to 0 and 1 to 1 exactly, so eased actions end exactly where the plain ones do.
//   EaseIn / EaseOut / EaseInOut (rate)   t^rate and its mirrors
//   EaseBackIn / EaseBackOut              overshoot backwards at the start / past the end
//   EaseSineIn / EaseSineOut / EaseSineInOut
//   EaseExponentialIn / EaseExponentialOut / EaseExponentialInOut

#include "engine/action/Action.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    bool init(Ptr<ActionInterval> inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    // The curve: progress 0..1 to eased progress.
    virtual float ease(float t) const = 0;

protected:
    Ptr<ActionInterval> inner_;
};

class ActionEaseRate : public ActionEase {
public:
    bool init(Ptr<ActionInterval> inner, float rate);
    float getRate() const { return rate_; }

protected:
    float rate_ = 2;
};

#define ENG_DECLARE_EASE_RATE(Name)                                                    \
    class Name : public ActionEaseRate {                                               \
    public:                                                                            \
        static Ptr<Name> create(Ptr<ActionInterval> inner, float rate);                \
        Ptr<Action> clone() const override;                                            \
        Ptr<Action> reverse() const override;                                          \
        float ease(float t) const override;                                            \
    };

#define ENG_DECLARE_EASE(Name)                                                         \
    class Name : public ActionEase {                                                   \
    public:                                                                            \
        static Ptr<Name> create(Ptr<ActionInterval> inner);                            \
        Ptr<Action> clone() const override;                                            \
        Ptr<Action> reverse() const override;                                          \
        float ease(float t) const override;                                            \
    };

ENG_DECLARE_EASE_RATE(EaseIn)
ENG_DECLARE_EASE_RATE(EaseOut)
ENG_DECLARE_EASE_RATE(EaseInOut)
ENG_DECLARE_EASE(EaseBackIn)
ENG_DECLARE_EASE(EaseBackOut)
ENG_DECLARE_EASE(EaseSineIn)
ENG_DECLARE_EASE(EaseSineOut)
ENG_DECLARE_EASE(EaseSineInOut)
ENG_DECLARE_EASE(EaseExponentialIn)
ENG_DECLARE_EASE(EaseExponentialOut)
ENG_DECLARE_EASE(EaseExponentialInOut)

#undef ENG_DECLARE_EASE_RATE
#undef ENG_DECLARE_EASE

} // namespace eng
