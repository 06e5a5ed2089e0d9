/*
 * Aims and shoots from the "wide" level, partly with simulated touches and partly by calling the
 * girl and the trail calculation directly. Touch tests follow the order down, move, up, and read
 * the arrow, the guide dots, the ready flag and the bullet count between those steps. The trail
 * tests look at the corner points of the flight path, and the table of turns checks how one aim
 * angle becomes an arrow rotation, a pose and a mirrored or unmirrored body.
 */
#include "PlayFixture.h"

#include <cmath>

namespace {

using PlayAimingTest = PlayFixture;

// A point `degrees` right of straight up from the girl's hands, `reach` points away vertically.
eng::Vec2 aimPoint(GameLayer* game, float degrees, float reach = 400) {
    const eng::Vec2 hands = game->getLauncherPoint();
    // The tangent turns the angle into a sideways offset: 30 degrees at a reach of 400 gives about
    // 231 points right and 400 up, and -30 the same to the left. The offset grows without bound
    // near 90 degrees.
    return eng::Vec2(hands.x + std::tan(degrees * 3.14159265f / 180) * reach, hands.y + reach);
}

TEST_F(PlayAimingTest, TouchesAtTheAimFloorAreIgnoredAndOneUnitAboveAims) {
    GameLayer* game = play("wide");
    const float floorY = static_cast<float>(game->getAimFloor());
    harness.touchDown(eng::Vec2(200, floorY));
    // The finger lifts well above the floor, so only the place where the touch began can be what
    // rules out the shot.
    harness.touchUp(eng::Vec2(200, floorY + 300));
    harness.runFrames(1);
    EXPECT_TRUE(game->getIsReadyToShoot()) << "a touch that began on the floor never shoots";
    EXPECT_EQ(level()->getBulletLeftCount(), 30);

    // The floor itself is excluded from aiming, so one unit higher is the nearest whole height
    // that counts.
    harness.touchDown(eng::Vec2(200, floorY + 1));
    EXPECT_TRUE(game->getGirl()->getArrow()->isVisible());
    harness.touchMove(eng::Vec2(200, floorY));
    EXPECT_FALSE(game->getGirl()->getArrow()->isVisible()) << "dropping below the floor cancels the aim";
    harness.touchUp(eng::Vec2(200, floorY));
    EXPECT_TRUE(game->getIsReadyToShoot());

    harness.touchDown(eng::Vec2(200, floorY + 1));
    harness.touchUp(eng::Vec2(200, floorY + 1));
    EXPECT_FALSE(game->getIsReadyToShoot()) << "released one unit above the floor: a shot";
    EXPECT_EQ(level()->getBulletLeftCount(), 29);
    EXPECT_EQ(level()->getShootOutBubbleCount(), 1);
}

TEST_F(PlayAimingTest, AStraightReleaseFliesVerticallyAndKeepsTheVerticalMarker) {
    GameLayer* game = play("wide");
    const eng::Vec2 hands = game->getLauncherPoint();
    MovingBubble* shot = game->getLauncherQueue()[0];
    // Holds a reference so the bubble can still be read at the end of the test, whatever the
    // launcher queue does with it after the shot.
    eng::Ptr<MovingBubble> keep(shot);
    shootToward(eng::Vec2(hands.x, hands.y + 500));
    // Start and hit only: a vertical path has no corner at a wall.
    ASSERT_EQ(game->getTrail().size(), 2u);
    // The trail works in whole points, so the expected x is cut to an integer in the same way
    // before comparing.
    EXPECT_EQ(game->getTrail()[1].x, static_cast<float>(static_cast<int>(hands.x)));
    EXPECT_TRUE(game->getBoard()->hasCollidedWithBubblesInMap(game->getTrail()[1]));
    // Five points back down the vertical path the bubble must still be free, which limits how far
    // the trail may run into the board.
    EXPECT_FALSE(game->getBoard()->hasCollidedWithBubblesInMap(game->getTrail()[1] - eng::Vec2(0, 5)))
        << "the hit is the first probe that touches the board";
    EXPECT_EQ(shot->getLastAngle(), MovingBubble::kVerticalMarker);
}

TEST_F(PlayAimingTest, ALowShotBouncesOffTheWallAtTheOuterColumnCentre) {
    GameLayer* game = play("wide");
    const eng::Vec2 hands = game->getLauncherPoint();
    // 300 left and 200 up is shallow enough to reach the left wall before the board.
    const int tx = static_cast<int>(hands.x) - 300, ty = static_cast<int>(hands.y) + 200;
    // Calling the calculation directly yields a trail without launching anything.
    game->calculateBubbleTrail(tx, ty);
    const auto& trail = game->getTrail();
    ASSERT_GE(trail.size(), 3u);
    const int left = 37; // centre of column 0 of a 750-point board
    EXPECT_EQ(trail[1].x, left);
    // atan(200 / -300) is about -33.7 degrees, which points down to the right; adding pi gives
    // 146.3 degrees, up to the left. The test repeats the calculation in float and cuts the result
    // to an int, so the heights can be compared exactly.
    const float angle = std::atan(static_cast<float>(ty - static_cast<int>(hands.y)) /
                                  static_cast<float>(tx - static_cast<int>(hands.x))) + 3.1415927f;
    EXPECT_EQ(trail[1].y, static_cast<int>(std::tan(angle) * (left - static_cast<int>(hands.x)) + static_cast<int>(hands.y)));
    EXPECT_GT(trail[2].x, left) << "the next leg heads back to the right";
    EXPECT_GT(trail[2].y, trail[1].y);
}

TEST_F(PlayAimingTest, TheAimingPropDrawsTheGuideLineWhileTheFingerIsDown) {
    GameLayer* game = play("wide");
    const eng::Vec2 target = aimPoint(game, -30);
    harness.touchDown(target);
    EXPECT_TRUE(game->getGuideDots().empty()) << "no prop, no guide line";
    EXPECT_TRUE(game->getGirl()->getArrow()->isVisible());
    // The finger lifts at floor height, and the wait makes sure a bubble may be shot before the
    // second aim starts.
    harness.touchUp(eng::Vec2(target.x, static_cast<float>(game->getAimFloor())));
    ASSERT_TRUE(waitUntilReady());

    level()->setHasActivatedAimingProp(true);
    harness.touchDown(target);
    const size_t dots = game->getGuideDots().size();
    EXPECT_GT(dots, 5u);
    EXPECT_FALSE(game->getGirl()->getArrow()->isVisible());
    // Dots sit a third of a cell apart along the first leg.
    const eng::Vec2 d0 = game->getGuideDots()[0]->getPosition(), d1 = game->getGuideDots()[1]->getPosition();
    // A cell is 75 points wide, so a third is 25; the tolerance leaves room for dots placed on
    // rounded coordinates.
    EXPECT_NEAR(d0.distance(d1), 25, 1.5);
    EXPECT_EQ(d0, eng::Vec2(static_cast<int>(game->getLauncherPoint().x), static_cast<int>(game->getLauncherPoint().y)));
    harness.touchMove(aimPoint(game, 30));
    EXPECT_GT(game->getGuideDots().size(), 0u);
    harness.touchUp(aimPoint(game, 30));
    EXPECT_TRUE(game->getGuideDots().empty()) << "release clears the guide line";
    EXPECT_FALSE(game->getIsReadyToShoot());
}

struct TurnCase {
    float fromDegrees; // where the finger was before (0: nowhere)
    float degrees;
    float arrow;       // expected arrow rotation
    const char* pose;
    float scaleX;
};

class GirlTurn : public PlayFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(GirlTurn, TheBodyFollowsTheClampedAngle) {
    const TurnCase c = GetParam();
    GameLayer* game = play("wide");
    Girl* girl = game->getGirl();
    // Far enough for 90 degrees to stay above the floor.
    auto at = [&](float degrees) {
        return degrees >= 89 ? eng::Vec2(game->getLauncherPoint().x + 3000, game->getLauncherPoint().y + 100)
                             : aimPoint(game, degrees);
    };
    // Zero skips the first aim, so the girl turns from the pose she has when play starts.
    if (c.fromDegrees != 0) girl->setFireAngle(at(c.fromDegrees));
    girl->setFireAngle(at(c.degrees));
    EXPECT_NEAR(girl->getArrow()->getRotation(), c.arrow, 0.1);
    EXPECT_EQ(girl->getSkeleton()->getCurrentAnimationName(), c.pose);
    EXPECT_EQ(girl->getSkeleton()->getScaleX(), c.scaleX);
}

// Between 10 and 20 degrees the pose changes from the front to the side one. The rows ending at 1
// degree show that the side she faced before matters: after 30 the front pose stays mirrored at
// -1, after -30 it stays at 1.
INSTANTIATE_TEST_SUITE_P(Angles, GirlTurn,
                         ::testing::Values(TurnCase{0, 10, 10.005f, "DaiJi-ZY", 1},
                                           TurnCase{0, 20, 20.01f, "DaiJi-Z-ZY", -1},
                                           TurnCase{0, -20, -20.01f, "DaiJi-Z-ZY", 1},
                                           TurnCase{30, 1, 1.0f, "DaiJi-ZY", -1},
                                           TurnCase{-30, 1, 1.0f, "DaiJi-ZY", 1},
                                           TurnCase{30, -30, -30.015f, "DaiJi-Z-ZY", 1}));

TEST_F(PlayAimingTest, NinetyDegreesRightClampsTheStoredAngle) {
    GameLayer* game = play("wide");
    // 3000 right and 100 up is about 88 degrees from vertical, enough to reach the clamp.
    game->getGirl()->setFireAngle(eng::Vec2(game->getLauncherPoint().x + 3000, game->getLauncherPoint().y + 100));
    EXPECT_EQ(game->getGirl()->getAimAngle(), Girl::kMaxAngle);
    // The throw resets the aim angle to 0, so the clamped value has to be read before this call.
    game->getGirl()->shootBubble();
    EXPECT_EQ(game->getGirl()->getSkeleton()->getCurrentAnimationName(), "PaoQiu-Z");
    EXPECT_EQ(game->getGirl()->getSkeleton()->getScaleX(), -1) << "a throw to the right is mirrored";
    EXPECT_EQ(game->getGirl()->getAimAngle(), 0);
}

} // namespace
