/*
 * Apart from DelayTime, the classes combine parameters fixed at creation with working values that
 * startWithTarget reads or derives from the node. clone passes on just the parameters, so a copy
 * of a running action begins afresh. ScaleBy and JumpTo reuse their base class's update by
 * adjusting the end or delta it reads once the start is known. MoveTo, ScaleTo, RotateTo and
 * FadeTo do not override reverse.
 */
#pragma once
// The timed actions on a node's position, scale, rotation and opacity, and the plain delay.
// "To" actions go to an absolute value from wherever the node is when they start; "By" actions
// add a change (and have a reverse).

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

#include <cstdint>

namespace eng {

class MoveTo : public ActionInterval {
public:
    static Ptr<MoveTo> create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // end_ is the parameter; start_ and delta_ mean nothing until startWithTarget has run.
    Vec2 end_, start_, delta_;
};

// Here delta_ is the parameter and stays fixed, so running the action again moves the node on by
// the same amount from wherever it then is.
class MoveBy : public ActionInterval {
public:
    static Ptr<MoveBy> create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_, start_;
};

class ScaleTo : public ActionInterval {
public:
    // Uses the same scale for both axes.
    static Ptr<ScaleTo> create(float duration, float scale);
    static Ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static Ptr<ScaleBy> create(float duration, float scale);
    static Ptr<ScaleBy> create(float duration, float scaleX, float scaleY);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;

private:
    // The original factors, kept apart from endX_ and endY_ because each start overwrites those;
    // clone and reverse need the factors.
    float byX_ = 1, byY_ = 1;
};

// Takes the shorter way round and ends exactly on the given angle.
class RotateTo : public ActionInterval {
public:
    static Ptr<RotateTo> create(float duration, float degrees);
    bool init(float duration, float degrees);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // delta_ is the signed turn in degrees, from -180 to 180 once started.
    float end_ = 0, start_ = 0, delta_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static Ptr<RotateBy> create(float duration, float degrees);
    bool init(float duration, float degrees);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float delta_ = 0, start_ = 0;
};

// Moves by `delta` in `jumps` parabolic hops of `height` points.
class JumpBy : public ActionInterval {
public:
    static Ptr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    Ptr<Action> clone() const override;
    // Negates the travel but keeps the height, so the hops still rise the same way on the way
    // back.
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_, start_;
    float height_ = 0;
    // At least 1 after init, whatever was passed in.
    int jumps_ = 1;
};

// The end is absolute, so delta_ is recomputed at each start and differs with the node's position.
class JumpTo : public JumpBy {
public:
    static Ptr<JumpTo> create(float duration, const Vec2& position, float height, int jumps);
    Ptr<Action> clone() const override;
    // The way back depends on a starting position that is unknown before the action runs, so
    // callers must handle null.
    Ptr<Action> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

class FadeTo : public ActionInterval {
public:
    static Ptr<FadeTo> create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t end_ = 255, start_ = 255;
};

// Fades from the node's current opacity to 255 without setting it to 0 first, so a fully opaque
// node shows no change.
class FadeIn : public FadeTo {
public:
    static Ptr<FadeIn> create(float duration);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
};

// Ends at opacity 0 but leaves the node's visible flag alone. Its reverse goes to 255, not to the
// opacity the node had before.
class FadeOut : public FadeTo {
public:
    static Ptr<FadeOut> create(float duration);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
};

class DelayTime : public ActionInterval {
public:
    static Ptr<DelayTime> create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    // There is nothing to write to the node; the action just takes up its duration.
    void update(float) override {}
};

} // namespace eng
