// The first guide a new player meets: on the level map, through the briefing, into level 1;
// the back key waits while it is up.

#include "GuideFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "kit/KivTextureManager.h"
#include "progress/GameData.h"
#include "screens/ChooseLevelLayer.h"
#include "screens/ChooseLevelScene.h"
#include "screens/LevelButton.h"
#include "screens/LevelConfirmLayer.h"
#include "ui/PanelTags.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Measures in the node's own space and converts afterwards, so the position and scale of its
// parents are included and the point can be tapped directly.
eng::Vec2 centreOnScreen(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

// Converts two opposite corners and sorts them, so a mirrored node still gives a positive size:
// corners at x 300 and 200 become x 200 with width 100. For a node turned at an angle this is only
// the box between those two corners.
eng::Rect boxOnScreen(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    const eng::Vec2 a = node->convertToWorldSpace(eng::Vec2::ZERO);
    const eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Every text of `root` that lies under the guide girl or her speech bubble.
void textsUnder(eng::Node* root, const std::vector<eng::Rect>& covers, std::vector<std::string>& hidden) {
    // A label that lies under both covers is listed twice, which does not matter as the caller
    // only asks whether the list is empty and shows its first entry.
    if (auto* label = dynamic_cast<eng::Label*>(root)) {
        for (const eng::Rect& cover : covers)
            if (cover.intersectsRect(boxOnScreen(label))) hidden.push_back(label->getString());
    }
    for (const auto& child : root->getChildren()) textsUnder(child.get(), covers, hidden);
}

// Searches depth first and tests a node before its children, so the root itself can be the result.
// Gives null when no node has the type.
template <class T>
T* findNode(eng::Node* root) {
    if (auto* typed = dynamic_cast<T*>(root)) return typed;
    for (const auto& child : root->getChildren())
        if (T* found = findNode<T>(child.get())) return found;
    return nullptr;
}

} // namespace

class GuideMap : public GuideFixture {
protected:
    // Opens the map and lets its opening scroll finish and settle, with a tenth of a second to
    // spare, so that buttons and overlay are at rest when a test measures them.
    ChooseLevelLayer* showMap() {
        // Loaded by the splash for the life of the game: the shared buttons.
        KivTextureManager::getInstance()->addTextureByPlistFile("common/prompt.plist", "common/prompt.png");
        harness.runScene(ChooseLevelScene::create());
        harness.advance(ChooseLevelLayer::kScrollSeconds + ChooseLevelLayer::kScrollSettleSeconds + 0.1);
        return findNode<ChooseLevelLayer>(harness.runningScene());
    }
};

// Walks through both steps of the map guide in order: process state 0 has its hole over level 1,
// state 1 over the briefing's start button. The back key is tried in each step and must change
// nothing.
TEST_F(GuideMap, ANewPlayerIsLedFromLevelOneToTheStartButtonWhileTheBackKeyWaits) {
    ChooseLevelLayer* map = showMap();
    ASSERT_NE(map, nullptr);
    // Kept to tell whether the back key has left the map: the running scene must still be this
    // same one.
    eng::Scene* mapScene = harness.runningScene();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getGuideType(), GUIDE_CHOOSE_LEVEL);
    EXPECT_EQ(overlay()->getProcessState(), 0);
    EXPECT_TRUE(overlay()->getTouchAvailableRect().containsPoint(centreOnScreen(map->getLevelButton(0)->getButton())))
        << "the hole is not over level 1";

    harness.pressBack();
    harness.runFrames(2);
    EXPECT_EQ(harness.runningScene(), mapScene);
    ASSERT_NE(overlay(), nullptr);

    // The tap reaches level 1 beneath: its briefing opens and the hole moves to its start.
    tapInsideRect();
    harness.advance(0.5);
    auto* briefing = mapScene->getChildByTag<LevelConfirmLayer>(TAG_PANEL);
    ASSERT_NE(briefing, nullptr);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getProcessState(), 1);
    EXPECT_TRUE(overlay()->getTouchAvailableRect().containsPoint(centreOnScreen(briefing->getStartButton())))
        << "the hole is not over the start button";
    std::vector<std::string> hidden;
    // The speech bubble is reached as the parent of its dialogue label, so this check relies on
    // the label being a direct child of the bubble.
    textsUnder(briefing, {boxOnScreen(overlay()->getGirl()), boxOnScreen(overlay()->getDialogueLabel()->getParent())},
               hidden);
    EXPECT_TRUE(hidden.empty()) << "the girl hides the briefing's \"" << (hidden.empty() ? "" : hidden.front()) << "\"";

    harness.pressBack();
    harness.runFrames(2);
    EXPECT_EQ(mapScene->getChildByTag(TAG_PANEL), briefing) << "the back key closed the briefing under the guide";

    // Starting a level costs one heart, so the count is read before the tap and a drop of exactly
    // one serves as proof that level 1 started.
    const int hearts = static_cast<int>(GameData::getInstance()->getPlayerHeart().getValue());
    tapInsideRect();
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(guide()->getIsChooseLevelGuideCompleted());
    EXPECT_EQ(static_cast<int>(GameData::getInstance()->getPlayerHeart().getValue()), hearts - 1) << "level 1 did not start";
}

TEST_F(GuideMap, OnceChosenTheMapShowsNoGuideAndTheBackKeyLeavesIt) {
    // The flag has to be set before the map is built, since the guide would otherwise appear as
    // for a new player.
    guide()->setIsChooseLevelGuideCompleted(true);
    guide()->saveGuideData();
    ASSERT_NE(showMap(), nullptr);
    eng::Scene* mapScene = harness.runningScene();
    EXPECT_EQ(overlay(), nullptr);
    harness.pressBack();
    harness.runFrames(2);
    EXPECT_NE(harness.runningScene(), mapScene);
}

TEST_F(GuideMap, TheLevelTipWaitsForLevelOneToUnlockSoItsTapAlwaysOpensTheBriefing) {
    // A first visit plays level 1's unlock; a tap on it meanwhile must not use up the tip.
    GameData::getInstance()->setHasPlayedUnlockLevelAnimation(false);
    // Repeats the start of showMap without its wait, because the test has to watch the unlock
    // frame by frame from the beginning.
    KivTextureManager::getInstance()->addTextureByPlistFile("common/prompt.plist", "common/prompt.png");
    harness.runScene(ChooseLevelScene::create());
    auto* map = findNode<ChooseLevelLayer>(harness.runningScene());
    ASSERT_NE(map, nullptr);
    eng::Scene* mapScene = harness.runningScene();
    // Level 1's button hides while its unlock burst plays.
    for (int frame = 0; frame < 500 && map->getLevelButton(0)->getButton()->isVisible(); ++frame) harness.runFrames(1);
    // The loop above also ends after 500 frames, so this tells a hidden button from an unlock that
    // never came.
    ASSERT_FALSE(map->getLevelButton(0)->getButton()->isVisible()) << "no unlock played";
    harness.runFrames(3);
    EXPECT_EQ(overlay(), nullptr) << "the tip points at a button that is still unlocking";
    // Aims at the LevelButton itself, as the button inside it is hidden during the burst. The tap
    // must neither open a briefing nor use up the tip.
    harness.tap(centreOnScreen(map->getLevelButton(0)));
    harness.runFrames(2);
    EXPECT_EQ(mapScene->getChildByTag(TAG_PANEL), nullptr);

    // Runs for the full length of the burst and a little more, counted from a moment when it is
    // already under way, so it is certainly over and the tip may appear.
    harness.advance(LevelButton::kUnlockFrames * LevelButton::kUnlockFrameSeconds + 0.1);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getGuideType(), GUIDE_CHOOSE_LEVEL);
    EXPECT_EQ(overlay()->getProcessState(), 0);
    tapInsideRect();
    harness.advance(0.5);
    EXPECT_NE(mapScene->getChildByTag<LevelConfirmLayer>(TAG_PANEL), nullptr) << "the tip's tap opened no briefing";
    // The -1 stands for a missing overlay, so that case fails the comparison instead of
    // dereferencing null.
    EXPECT_EQ(overlay() ? overlay()->getProcessState() : -1, 1);
}
