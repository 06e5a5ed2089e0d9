// The first playable loop, walked as a new player walks it: launch, the map opens level 1 with
// its animation, the briefing, the start, the loading screen and the play screen.

#include "tests/screens/ScreenTestSupport.h"

#include "gameplay/level/LevelData.h"
#include "engine/physics/PhysicsWorld.h"
#include "play/GameLayer.h"
#include "progress/GameData.h"
#include "screens/GameScene.h"
#include "screens/LevelConfirmLayer.h"
#include "screens/LoadingScene.h"
#include "ui/PanelTags.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayLoop, ANewPlayerGetsFromLaunchIntoTheFirstLevel) {
    ScreenHarness game;
    ChooseLevelLayer* map = game.launchToMap();
    ASSERT_NE(map, nullptr);
    LevelButton* first = map->getLevelButton(0);
    ASSERT_TRUE(game.advanceUntil([&] { return first->getButton()->isEnabled(); }, 2.0))
        << "level 1 opens with its animation";

    game.tapNode(first->getButton());
    auto* briefing = game.panel<LevelConfirmLayer>(TAG_PANEL);
    ASSERT_NE(briefing, nullptr);
    game.tapNode(briefing->getStartButton());
    EXPECT_EQ(GameData::getInstance()->getPlayerHeart(), 8u);

    ASSERT_TRUE(game.advanceUntil([&] { return dynamic_cast<LoadingScene*>(game.scene()) != nullptr; }, 1.0));
    ASSERT_TRUE(game.advanceUntil([&] { return dynamic_cast<GameScene*>(game.scene()) != nullptr; }, 1.1));
    EXPECT_NE(findNode<GameLayer>(game.scene()), nullptr);
    ASSERT_NE(game.scene()->getPhysicsWorld(), nullptr);
    EXPECT_EQ(game.scene()->getPhysicsWorld()->getGravity().y, -980);
    EXPECT_EQ(LevelData::getInstance()->getLevel(), 0);
    game.advance(2);
    EXPECT_NE(dynamic_cast<GameScene*>(game.scene()), nullptr) << "play keeps running";
}

} // namespace
