#pragma once
// Timed change of a ProgressTimer's percentage: ProgressTo from wherever it is, ProgressFromTo
// between two given values. On other nodes they do nothing.

#include "engine/action/Action.h"

namespace eng {

class ProgressTo : public ActionInterval {
public:
    static Ptr<ProgressTo> create(float duration, float percentage);
    bool init(float duration, float percentage);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float from_ = 0, to_ = 0;
};

class ProgressFromTo : public ProgressTo {
public:
    static Ptr<ProgressFromTo> create(float duration, float fromPercentage, float toPercentage);
    bool init(float duration, float fromPercentage, float toPercentage);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;

private:
    float start_ = 0;
};

} // namespace eng
