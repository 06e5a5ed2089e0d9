/*
 * Checks reference counting, loosely typed values and affine transforms directly, with no harness
 * or scene.
 */
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
// Counts its living instances, so a test can see when the last pointer really deletes.
struct Counted : Ref {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init(int) { return true; }
};
int Counted::alive = 0;
struct Failing : Ref {
    bool init() { return false; }
};
} // namespace

TEST(Ref, LastPtrDeletesAndFailedInitYieldsNull) {
    {
        // Both pointers share one object. Resetting the first leaves it alive through the second,
        // and the end of the block deletes it.
        Ptr<Counted> a = createWith<Counted>(1);
        Ptr<Counted> b = a;
        EXPECT_EQ(a->getReferenceCount(), 2);
        a.reset();
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_FALSE(createWith<Failing>());
}

TEST(Value, ReadsLooselyAndWrongTypesReadEmpty) {
    EXPECT_EQ(Value("12").asInt(), 12);
    EXPECT_EQ(Value(3.7).asInt(), 3);
    EXPECT_EQ(Value("abc").asInt(), 0);
    // Asking for the wrong type gives an empty result, so callers can chain reads without checking
    // each step.
    EXPECT_TRUE(Value(7).asValueMap().empty());
    ValueMap m{{"a", Value(ValueVector{Value(1), Value("x")})}};
    Value v(m);
    EXPECT_EQ(valueAt(v.asValueMap(), "a").asValueVector()[1].asString(), "x");
    EXPECT_TRUE(valueAt(v.asValueMap(), "missing").isNull());
}

TEST(Geometry, TransformConcatAndInverseRoundTrip) {
    AffineTransform move{1, 0, 0, 1, 10, 20};
    AffineTransform scale{2, 0, 0, 3, 0, 0};
    // (1, 1) scales to (2, 3) and moves to (12, 23). The other order would give (22, 63).
    Vec2 p = move.concat(scale).apply({1, 1}); // scale first, then move
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 23);
    Vec2 back = move.concat(scale).inverse().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
}
