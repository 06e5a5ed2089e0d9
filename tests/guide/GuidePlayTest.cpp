// The tutorial on the real play screen: the first level's lessons, a level's own guide
// holding play, and the tips switch off.

#include "GuideFixture.h"

#include "engine/scene/Scene.h"
#include "gameplay/bubble/BubbleKind.h"
#include "gameplay/level/LevelData.h"
#include "panels/GamePropLayer.h"
#include "panels/GameTopLayer.h"
#include "ui/PanelTags.h"

#include <vector>

namespace {
int shots() { return LevelData::getInstance()->getShootOutBubbleCount(); }
} // namespace

using GuidePlay = GuideFixture;

TEST_F(GuidePlay, TheFirstLevelTeachesShootingThenEachLessonAtItsShotCount) {
    storeLevels("green", 1);
    ASSERT_NE(play(0), nullptr);
    ASSERT_TRUE(runUntil([this] { return layer->getIsReadyToShoot(); }, 3));
    // Play runs under the shooting guide, with the scripted launcher.
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getGuideType(), GUIDE_SHOOT);
    EXPECT_EQ(layer->getGameState(), GAME_STATE_PLAYING);
    ASSERT_EQ(layer->getLauncherQueue().size(), 2u);
    EXPECT_EQ(layer->getLauncherQueue()[0]->getBubbleIndex(), BUBBLE_KIND_PINK);
    EXPECT_EQ(layer->getLauncherQueue()[1]->getBubbleIndex(), BUBBLE_KIND_YELLOW);

    const eng::Rect rect = overlay()->getTouchAvailableRect();
    const eng::Vec2 inRect(rect.getMidX(), rect.getMidY());
    ASSERT_GT(rect.getMinY(), static_cast<float>(layer->getAimFloor())) << "the lesson's box is below the aim floor";
    // The pad the player sees is the box that takes the touch, its glow just outside it.
    ASSERT_NE(overlay()->getShootArea(), nullptr);
    const eng::Rect pad = overlay()->getShootArea()->getBoundingBox();
    const float glow = GuideLayer::kShootAreaGlow * pad.size.width /
                       (GuideLayer::kShootRectWidth + 2 * GuideLayer::kShootAreaGlow);
    EXPECT_NEAR(pad.getMidX(), rect.getMidX(), 0.5f);
    EXPECT_NEAR(pad.getMidY(), rect.getMidY(), 0.5f);
    EXPECT_NEAR(pad.size.width - 2 * glow, rect.size.width, 0.5f);
    EXPECT_NEAR(pad.size.height - 2 * glow, rect.size.height, 0.5f);
    // Aiming from elsewhere is blocked.
    shoot(eng::Vec2(120, 1000), eng::Vec2(120, 1000));
    EXPECT_EQ(shots(), 0);
    ASSERT_NE(overlay(), nullptr);

    // After shot k the launcher is handed the bubble for count k; the lessons come at counts 3
    // to 6. Without a control beneath, a touch through a lesson's hole may also shoot, so the
    // flow is followed by what the player sees rather than by a fixed script.
    // From count 5 on the board's own colours (now with the shots among them) take over.
    auto scripted = [](int count) { return count <= 4 ? GuideManager::kGuideBubbleList[count + 1] : -1; };
    const int expectedLesson[] = {-1, -1, -1, GUIDE_CHANGE_BUBBLE, GUIDE_USE_DOUBLE, GUIDE_USE_AIM, GUIDE_USE_BOMB, -1};
    std::vector<int> lessonAt(8, -1);
    const float targets[] = {150, 250, 350, 550, 650, 450, 300, 500};
    int observed = 0;
    shoot(inRect, inRect);
    EXPECT_EQ(shots(), 1);
    EXPECT_EQ(overlay(), nullptr) << "the shooting guide stayed after a shot from its box";
    for (int guard = 0; shots() < 7 && guard < 20; ++guard) {
        const int k = shots();
        SCOPED_TRACE(testing::Message() << "after shot " << k);
        ASSERT_EQ(layer->getLauncherQueue().size(), 2u);
        if (k != observed && scripted(k) > 0) {
            EXPECT_EQ(layer->getLauncherQueue()[1]->getBubbleIndex(), scripted(k));
            observed = k;
        }
        if (k >= 5) {
            EXPECT_FALSE(guide()->needGetBubbleFromGuideList());
        }
        if (!overlay()) {
            shoot(eng::Vec2(targets[k], 1000), eng::Vec2(targets[k], 1000));
            continue;
        }
        EXPECT_EQ(lessonAt[k], -1) << "a lesson came twice";
        lessonAt[k] = overlay()->getGuideType();
        EXPECT_FALSE(guide()->getIsGameBaseGuideCompleted());
        // The board is out of reach until the lesson's control is pressed.
        shoot(eng::Vec2(450, 1000), eng::Vec2(450, 1000));
        EXPECT_EQ(shots(), k);
        tapInsideRect();
        EXPECT_TRUE(overlay() == nullptr || shots() > k);
        ASSERT_TRUE(runUntil([this] { return layer->getIsReadyToShoot() && layer->getBoard()->getHasHandledShootBubble(); }, 4));
    }
    ASSERT_EQ(shots(), 7);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(lessonAt[k], expectedLesson[k]) << "lesson after shot " << k;
    EXPECT_TRUE(guide()->getIsGameBaseGuideCompleted());
    restartGame();
    EXPECT_TRUE(guide()->getIsGameBaseGuideCompleted());
}

TEST_F(GuidePlay, ALevelsOwnGuideHoldsPlayUntilReadAndShowsOnlyOnce) {
    storeLevels("green", 3);
    ASSERT_NE(play(2), nullptr);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getGuideType(), GUIDE_BALLOON_BUBBLE);
    harness.advance(2);
    EXPECT_EQ(layer->getGameState(), GAME_STATE_GUIDE);
    harness.pressBack();
    harness.runFrames(2);
    EXPECT_EQ(harness.runningScene()->getChildByTag(TAG_PANEL), nullptr) << "the back key paused under the guide";
    ASSERT_NE(overlay(), nullptr);
    // The touch that closes it does not shoot.
    shoot(eng::Vec2(375, 1000), eng::Vec2(375, 1000));
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(layer->getGameState(), GAME_STATE_PLAYING);
    EXPECT_EQ(shots(), 0);
    shoot(eng::Vec2(375, 1000), eng::Vec2(375, 1000));
    EXPECT_EQ(shots(), 1);
    // Without the guide the same key pauses.
    harness.pressBack();
    harness.runFrames(2);
    EXPECT_NE(harness.runningScene()->getChildByTag(TAG_PANEL), nullptr);

    for (bool restart : {false, true}) {
        if (restart) restartGame();
        ASSERT_NE(play(2), nullptr);
        EXPECT_EQ(overlay(), nullptr);
        EXPECT_EQ(layer->getGameState(), GAME_STATE_PLAYING);
    }
}

TEST_F(GuidePlay, TheFruitGuideComesBackInEveryNewRunOfTheGame) {
    storeLevels("green", 2);
    ASSERT_NE(play(1), nullptr);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getGuideType(), GUIDE_FRUIT_BUBBLE);
    tapInsideRect();
    ASSERT_NE(play(1), nullptr);
    EXPECT_EQ(overlay(), nullptr);
    restartGame();
    ASSERT_NE(play(1), nullptr);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getGuideType(), GUIDE_FRUIT_BUBBLE);
}

TEST_F(GuidePlay, WithTipsOffTheFirstLevelStartsAtOnceWithTheBoardsOwnBubbles) {
    storeLevels("green", 1);
    guide()->setIsGuideOpened(false);
    guide()->saveGuideData();
    restartGame();
    ASSERT_NE(play(0), nullptr);
    ASSERT_TRUE(runUntil([this] { return layer->getIsReadyToShoot(); }, 3));
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(layer->getGameState(), GAME_STATE_PLAYING);
    ASSERT_EQ(layer->getLauncherQueue().size(), 2u);
    EXPECT_EQ(layer->getLauncherQueue()[0]->getBubbleIndex(), BUBBLE_KIND_GREEN);
    EXPECT_EQ(layer->getLauncherQueue()[1]->getBubbleIndex(), BUBBLE_KIND_GREEN);
    shoot(eng::Vec2(200, 1000), eng::Vec2(200, 1000));
    EXPECT_EQ(shots(), 1);
    EXPECT_EQ(overlay(), nullptr);
}

namespace {
// The play screen's bars, found among the play layer's children.
template <class Bar>
Bar* barOf(GameLayer* layer) {
    for (const auto& child : layer->getChildren())
        if (auto* bar = dynamic_cast<Bar*>(child.get())) return bar;
    return nullptr;
}

eng::Vec2 centreOnScreen(const eng::Node* node) {
    return node->convertToWorldSpace(eng::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
}
} // namespace

TEST_F(GuidePlay, ButtonsAndBarsNeverAimOrShootWhateverTipCameBefore) {
    // Levels 3 and 4 open with a board tip that any tap closes, the pause button's among them.
    storeLevels("green", 4);
    for (int index : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "level " << index + 1);
        ASSERT_NE(play(index), nullptr);
        ASSERT_NE(overlay(), nullptr);
        auto* top = barOf<GameTopLayer>(layer);
        auto* props = barOf<GamePropLayer>(layer);
        ASSERT_NE(top, nullptr);
        ASSERT_NE(props, nullptr);
        const eng::Vec2 pause = centreOnScreen(top->getPauseButton());
        harness.tap(pause);
        harness.runFrames(2);
        EXPECT_EQ(overlay(), nullptr) << "the tip stayed";
        EXPECT_EQ(harness.runningScene()->getChildByTag(TAG_PANEL), nullptr) << "the tap that closed the tip paused";
        ASSERT_TRUE(runUntil([this] { return layer->getIsReadyToShoot(); }, 3));

        // The bar beside the pause button and the gap between the prop buttons take no aim.
        const eng::Vec2 onBar(0.5f * 750, top->getPauseButton()->convertToWorldSpace(eng::Vec2::ZERO).y);
        for (const eng::Vec2& at : {onBar, eng::Vec2(pause.x + 150, pause.y)}) {
            harness.tap(at);
            harness.runFrames(3);
            EXPECT_EQ(shots(), 0) << "a tap on the top bar at " << at.x << "," << at.y << " shot";
        }
        // Every press of pause opens the pause panel; none shoots.
        for (int press = 0; press < 2; ++press) {
            harness.tap(pause);
            harness.runFrames(3);
            EXPECT_EQ(shots(), 0) << "press " << press << " of pause shot";
            eng::Node* panel = harness.runningScene()->getChildByTag(TAG_PANEL);
            ASSERT_NE(panel, nullptr) << "press " << press << " of pause opened nothing";
            harness.pressBack();
            harness.runFrames(3);
            ASSERT_EQ(harness.runningScene()->getChildByTag(TAG_PANEL), nullptr);
        }
        // The prop buttons use or offer their prop; none of them shoots.
        for (int prop = 0; prop < GamePropLayer::kPropCount; ++prop) {
            harness.tap(centreOnScreen(props->getPropButton(prop)));
            harness.runFrames(3);
            EXPECT_EQ(shots(), 0) << "prop " << prop << " shot";
            if (harness.runningScene()->getChildByTag(TAG_PANEL)) {
                harness.pressBack();
                harness.runFrames(3);
            }
        }
    }
}
