/*
 * Opens the wide level and checks where the shooter, the launcher queue, the pass point and the
 * buckets stand, then the counter text and the physics box height, and saves a screenshot.
 */
#include "PlayFixture.h"

#include "ui/PanelTags.h"

namespace {

using PlayScreenTest = PlayFixture;

TEST_F(PlayScreenTest, TheScreenPutsShooterQueueAndBucketsWhereTheyBelong) {
    GameLayer* game = play("wide", 0);
    const eng::Vec2 girl = game->getGirl()->getPosition();
    EXPECT_EQ(girl, eng::Vec2(375, 0.08f * 1334));
    EXPECT_EQ(game->getLauncherPoint(), girl + game->getGirl()->getHandsPosition());
    // With girl.y at 106.72, the sum is 106.72 + 80 + 66.7 = 253.42, which the cast cuts to 253.
    EXPECT_EQ(game->getAimFloor(), static_cast<int>(girl.y + 80 + 0.05f * 1334));
    ASSERT_EQ(game->getLauncherQueue().size(), 2u);
    EXPECT_EQ(game->getLauncherQueue()[0]->getPosition(), game->getLauncherPoint());
    EXPECT_EQ(game->getLauncherQueue()[1]->getPosition(), game->getPassPoint());
    EXPECT_EQ(game->getPassPoint(), game->getPet()->convertToWorldSpace(game->getPet()->getHandsPosition()));
    ASSERT_EQ(game->getBuckets().size(), 5u);
    std::vector<int> tags;
    for (const auto& bucket : game->getBuckets()) tags.push_back(bucket->getTag());
    // The list order is not the tag order: odd tags rise first, then the even ones fall.
    EXPECT_EQ(tags, (std::vector<int>{1, 3, 5, 4, 2}));
    EXPECT_EQ(game->getCounterLabel()->getString(), "30");
    EXPECT_EQ(game->getPhysicsBoxHeight(), 1334);
    EXPECT_TRUE(harness.screenshot(std::string(BUBBLE_BINARY_DIR) + "/play_screen.png"));
}

} // namespace
