// The level map as a player meets it: locks, the unlock animation, the scroll to the current
// level, the touch blocker, star boxes and the briefing that opens by itself.

#include "tests/screens/ScreenTestSupport.h"

#include "engine/render/TextureCache.h"
#include "gameplay/level/LevelData.h"
#include "guide/GuideLayer.h"
#include "progress/GameData.h"
#include "screens/LevelConfirmLayer.h"
#include "screens/MapLayout.h"
#include "screens/MapScenery.h"
#include "ui/PanelTags.h"
#include "ui/PromptLayer.h"
#include "screens/StarBoxLayer.h"

#include "tests/support/FewerLevels.h"
#include "tests/support/StoreFaults.h"

#include <gtest/gtest.h>

namespace {

// Gives `stars` stars spread over the first levels (three per level).
void earnStars(int stars) {
    GameData* record = GameData::getInstance();
    // Stars are handed out three at a time, the rest going to the last level: 9 clears indices 0
    // to 2, while 119 gives 39 levels three stars and index 39 the remaining two.
    for (int level = 0; stars > 0; ++level) {
        record->levelCleared(level, 1000, std::min(stars, 3));
        stars -= 3;
    }
    // Set after the clears, since clearing a level makes the next one wait for its animation
    // again. With the flag set, the newly opened level can be tapped without that wait.
    record->setHasPlayedUnlockLevelAnimation(true);
}

TEST(Map, NewPlayerSeesLevelOneOpenWithItsAnimationAndThenCanTapIt) {
    ScreenHarness game;
    ChooseLevelLayer* map = game.launchToMap();
    ASSERT_NE(map, nullptr);
    LevelButton* first = map->getLevelButton(0);
    // Even the open first level starts disabled: its button is enabled only once the animation has
    // ended.
    EXPECT_FALSE(first->getButton()->isEnabled());
    EXPECT_FALSE(map->getLevelButton(1)->getButton()->isEnabled());

    // The scroll settles after 0.5 s; the animation then runs 6 frames of 0.1 s.
    game.advance(0.55);
    // At 0.55 s the animation has just begun and stands in for the button, which stays hidden. The
    // next step reaches 1.2 s, just past the end at 1.1 s.
    EXPECT_FALSE(first->getButton()->isVisible());
    game.advance(0.65);
    EXPECT_TRUE(first->getButton()->isVisible());
    EXPECT_TRUE(first->getButton()->isEnabled());
    EXPECT_TRUE(GameData::getInstance()->getHasPlayedUnlockLevelAnimation());

    game.tapNode(first->getButton());
    auto* briefing = game.panel<LevelConfirmLayer>(TAG_PANEL);
    ASSERT_NE(briefing, nullptr);
    EXPECT_EQ(LevelData::getInstance()->getLevel(), 0);
}

TEST(Map, ALockedLevelStillShowsItsNumberAboveThePadlock) {
    ScreenHarness game;
    ScreenHarness::tutorialOff();
    game.launch();
    ChooseLevelLayer* map = game.showMap();
    // Level indices count from 0, so index 5 is the level whose label reads "6".
    LevelButton* locked = map->getLevelButton(5);
    ASSERT_FALSE(locked->getButton()->isEnabled());
    auto* number = findNode<eng::Label>(locked, [](eng::Label* l) { return l->isCharMap(); });
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "6");
    const eng::SpriteFrame* padlockFrame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("btn_lock.png");
    // The padlock is recognised by the picture it shows, so the test needs no name or tag for it.
    auto* padlock = findNode<eng::Sprite>(locked, [&](eng::Sprite* s) { return s->isFrameDisplayed(padlockFrame); });
    ASSERT_NE(padlock, nullptr);
    // Both boxes are taken in screen space because the two nodes need not share a parent, and
    // boxes in different local spaces cannot be compared.
    EXPECT_FALSE(ScreenHarness::boxOnScreen(padlock).intersectsRect(ScreenHarness::boxOnScreen(number)))
        << "the padlock covers the number";
}

TEST(Map, StonesJoinEveryLevelToTheNextAndKeepClearOfTheButtons) {
    const eng::Size screen(750, 1334);
    // The last level has no successor, so the loop stops one short of the level count.
    for (int level = 0; level + 1 < MapLayout::kLevelCount; ++level) {
        const std::vector<eng::Vec2> stones = MapScenery::stonesBetween(level, screen);
        ASSERT_GE(stones.size(), 3u) << "level " << level + 1;
        const eng::Vec2 from = MapLayout::levelPosition(level, screen), to = MapLayout::levelPosition(level + 1, screen);
        // The widest gap is sought along the whole way: button to first stone, stone to stone, and
        // last stone to the next button. Leaving out the ends would miss a hole beside a button.
        float gap = stones.front().distance(from);
        for (size_t i = 1; i < stones.size(); ++i) gap = std::max(gap, stones[i].distance(stones[i - 1]));
        gap = std::max(gap, stones.back().distance(to));
        EXPECT_LT(gap, 2.5f * MapScenery::kButtonClearance) << "a hole in the path after level " << level + 1;
        for (const eng::Vec2& stone : stones)
            EXPECT_GE(std::min(stone.distance(from), stone.distance(to)), MapScenery::kButtonClearance);
    }
}

TEST(Map, TheSeaCoversTheWholeMapAndThePathIsGoldAsFarAsThePlayerCame) {
    ScreenHarness game;
    ScreenHarness::tutorialOff();
    game.launch();
    earnStars(9); // levels 1-3 cleared: level 4 is open
    ChooseLevelLayer* map = game.showMap();
    const float height = MapLayout::contentHeight(eng::Size(750, 1334));
    float covered = 0;
    // Looked up only after the map is shown, because the picture has to be in the cache to be
    // found. Tiles are then matched by texture pointer.
    const eng::Texture2D* sea = eng::TextureCache::getInstance()->getTextureForKey(MapScenery::kSeaPicture);
    ASSERT_NE(sea, nullptr);
    for (const auto& child : map->getScrollView()->getInnerContainer()->getChildren()) {
        auto* tile = dynamic_cast<eng::Sprite*>(child.get());
        if (tile && tile->getTexture() == sea) covered = std::max(covered, tile->getBoundingBox().getMaxY());
    }
    EXPECT_GE(covered, height);
    // Three cleared levels make three gold stretches, 1 to 2, 2 to 3 and 3 to 4. The count must
    // match exactly, so a gold stone beyond level 4 fails the test too.
    size_t walked = 0;
    for (int level = 0; level < 3; ++level) walked += MapScenery::stonesBetween(level, eng::Size(750, 1334)).size();
    EXPECT_EQ(countSpritesShowing(map->getScrollView(), MapScenery::kWalkedStoneFrame, true), static_cast<int>(walked));
}

TEST(Map, TheAnimationPlaysOncePerNewlyOpenedLevel) {
    ScreenHarness game;
    game.launchToMap();
    // Long enough for level 1's animation to finish and be recorded. The next map must then show
    // the button at once.
    game.advance(1.5);
    ChooseLevelLayer* again = game.showMap();
    EXPECT_TRUE(again->getLevelButton(0)->getButton()->isEnabled());
    EXPECT_TRUE(again->getLevelButton(0)->getButton()->isVisible());

    // Clearing level 1 opens level 2, so an animation is due again. Only the new level waits for
    // it; level 1 stays enabled.
    GameData::getInstance()->levelCleared(0, 500, 1);
    game.runScene(ChooseLevelScene::create());
    LevelButton* second = game.map()->getLevelButton(1);
    EXPECT_FALSE(second->getButton()->isEnabled());
    game.advance(1.2);
    EXPECT_TRUE(second->getButton()->isEnabled());
    EXPECT_TRUE(game.map()->getLevelButton(0)->getButton()->isEnabled());
}

TEST(Map, TouchesAreBlockedWhileTheMapScrollsIntoPlace) {
    ScreenHarness game;
    ScreenHarness::tutorialOff();
    earnStars(3);
    ChooseLevelLayer* map = game.launchToMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isBlockingTouches());
    // The level is already open, so it is the blocker and not a lock that swallows this tap. The
    // same tap works once the scroll has settled.
    game.tapNode(map->getLevelButton(0)->getButton());
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr);

    game.advance(1.2);
    EXPECT_FALSE(map->isBlockingTouches());
    game.tapNode(map->getLevelButton(0)->getButton());
    EXPECT_NE(game.panel<LevelConfirmLayer>(TAG_PANEL), nullptr);
}

TEST(Map, ScrollsToTheCurrentLevel) {
    struct Case {
        int currentLevel;
        // 100 is the bottom of the map, where level 1 lies, and 0 is the top. The view cannot
        // scroll past either end, so indices 0 to 2 share 100 and indices 66 and 69 share 0.
        float percent;
    };
    for (const Case& c : {Case{0, 100}, Case{1, 100}, Case{2, 100}, Case{34, 50}, Case{66, 0}, Case{69, 0}}) {
        ScreenHarness game;
        game.launch();
        // Opens every level the cases use, so the scroll depends on the current level alone.
        GameData::getInstance()->setHighestUnlockedLevel(69);
        GameData::getInstance()->setCurrentLevel(c.currentLevel);
        ChooseLevelLayer* map = game.showMap();
        EXPECT_NEAR(map->getScrollView()->getScrolledPercentVertical(), c.percent, 0.01f)
            << "current level index " << c.currentLevel;
    }
}

TEST(Map, StarBoxPaysOnceWhenTheStarsSuffice) {
    ScreenHarness game;
    ScreenHarness::tutorialOff();
    earnStars(30);
    game.launch();
    ChooseLevelLayer* map = game.showMap();
    eng::MenuItem* box = map->getStarBoxButton(0);
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->getNumberOfRunningActions(), 0u) << "a box that can be opened hops";
    // The second box needs more than the 30 stars earned, so it must stay still.
    EXPECT_EQ(map->getStarBoxButton(1)->getNumberOfRunningActions(), 0u);

    // Bring the box into view first: a box scrolled out of sight cannot be tapped.
    eng::ScrollView* view = map->getScrollView();
    const float boxY = ScreenHarness::centreOnScreen(box).y;
    // Shifting the content by the difference puts the box at 667, half of the 1334 screen height.
    // A box at 200, for example, moves up by 467.
    view->setInnerContainerPosition(view->getInnerContainerPosition() + eng::Vec2(0, 667 - boxY));
    game.advance(0.6);
    ASSERT_NEAR(ScreenHarness::centreOnScreen(box).y, 667, 1);
    game.tapNode(box);
    auto* panel = game.panel<StarBoxLayer>(TAG_PANEL);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getStarsLabel()->getString(), "30/30");
    EXPECT_EQ(panel->getPayLabel()->getString(), "+500") << "the chest says what it pays";
    EXPECT_TRUE(insideOf(panel->getPayLabel(), panel->getPayLabel()->getParent()));
    ASSERT_TRUE(panel->getTakeButton()->isEnabled());

    // The balance is read just before the tap, so the check is on the 500 added and not on
    // whatever coins the player began with.
    const unsigned coins = GameData::getInstance()->getPlayerMoney();
    game.tapNode(panel->getTakeButton());
    EXPECT_EQ(GameData::getInstance()->getPlayerMoney(), coins + 500);
    EXPECT_TRUE(GameData::getInstance()->getIsStarAwardReceived(0));
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr);
    // The notice has its own tag above the ordinary panels, which is why the box panel can be gone
    // while the notice is still up.
    auto* notice = game.panel<PromptLayer>(TAG_TOP_PANEL);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(box->getNumberOfRunningActions(), 0u);

    // The notice is closed before the box is tapped again, so that what stops the second tap is
    // the taken box and not a panel lying over it.
    game.pressBack();
    EXPECT_EQ(game.panel(TAG_TOP_PANEL), nullptr);
    game.tapNode(box);
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr);
    EXPECT_EQ(GameData::getInstance()->getPlayerMoney(), coins + 500);

    // A map built later shows the box as taken.
    EXPECT_FALSE(game.showMap()->getStarBoxButton(0)->isEnabled());
}

TEST(Map, StarBoxWithTooFewStarsOpensButCannotBeTaken) {
    ScreenHarness game;
    ScreenHarness::tutorialOff();
    // One star short of the 120 this box asks for, the closest case that must still be refused.
    earnStars(119);
    game.launch();
    ChooseLevelLayer* map = game.showMap();
    eng::MenuItem* box = map->getStarBoxButton(3);
    EXPECT_EQ(box->getNumberOfRunningActions(), 0u);
    // Called directly instead of tapped, because a box outside the view cannot be tapped and this
    // test is not about scrolling.
    map->onStarAwardBox(box);
    auto* panel = game.panel<StarBoxLayer>(TAG_PANEL);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getStarsLabel()->getString(), "119/120");
    EXPECT_FALSE(panel->getTakeButton()->isEnabled());
    const unsigned coins = GameData::getInstance()->getPlayerMoney();
    // Tapping the disabled button must do nothing at all: no coins are paid and the panel stays
    // open.
    game.tapNode(panel->getTakeButton());
    EXPECT_EQ(GameData::getInstance()->getPlayerMoney(), coins);
    EXPECT_NE(game.panel<StarBoxLayer>(TAG_PANEL), nullptr);
}

TEST(Map, ComingBackToReplayOpensTheCurrentLevelsBriefingByItself) {
    ScreenHarness game;
    game.launch();
    GameData* record = GameData::getInstance();
    record->setHighestUnlockedLevel(5);
    record->setCurrentLevel(4);
    record->setEnterLevelDirectly(true);
    game.runScene(ChooseLevelScene::create());
    // The scroll settles at 0.5 s; the briefing follows 0.8 s later.
    game.advance(1.2);
    // At 1.2 s the briefing is still 0.1 s away, as 0.5 and 0.8 make 1.3. The next step reaches
    // 1.4 s, so the two checks bracket the moment it opens.
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr);
    game.advance(0.2);
    ASSERT_NE(game.panel<LevelConfirmLayer>(TAG_PANEL), nullptr);
    EXPECT_EQ(LevelData::getInstance()->getLevel(), 4);

    // The flag acts once: it is cleared when the map goes.
    game.runScene(ChooseLevelScene::create());
    EXPECT_FALSE(record->getEnterLevelDirectly());
    // Well beyond the 1.3 s a briefing would need, so its absence shows that the flag no longer
    // acts.
    game.advance(2);
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr);
}

TEST(Map, ALevelWithoutItsFileStaysLockedAndItsBriefingNeverOpens) {
    ScreenHarness game;
    // Kept in a named variable so that it lives until the test ends, and made before the launch so
    // the game starts with the shorter set of levels.
    const FewerLevels sixLevels("bubble_map_six_levels", 6);
    game.launch();
    GameData* record = GameData::getInstance();
    // The record claims more levels than there are files. Together with the animation flag below,
    // this leaves the missing file as the reason why a button is disabled.
    record->setHighestUnlockedLevel(12);
    record->setHasPlayedUnlockLevelAnimation(true);
    // Only six levels have their files here: "Next" after the sixth asks for level 7.
    record->setCurrentLevel(6);
    record->setEnterLevelDirectly(true);
    game.runScene(ChooseLevelScene::create());
    game.advance(2);
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr);
    ChooseLevelLayer* map = game.map();
    EXPECT_TRUE(map->getLevelButton(5)->getButton()->isEnabled());
    // Index 6 is the first level without a file, and 11 and 12 lie at the end of what the record
    // calls open.
    for (int level : {6, 11, 12}) EXPECT_FALSE(map->getLevelButton(level)->getButton()->isEnabled()) << level;
}

TEST(Map, ANewPetIsShownFirstAndAloneEvenWhenTheBriefingWasDue) {
    ScreenHarness game;
    game.launch();
    GameData* record = GameData::getInstance();
    // The tutorial is left on here, so the map's own guide is marked as done to let the pet guide
    // come up.
    GuideManager::getInstance()->setIsChooseLevelGuideCompleted(true);
    record->levelCleared(0, 1000, 3); // pet 0 joins
    record->setCurrentLevel(1);
    record->setEnterLevelDirectly(true);
    ChooseLevelLayer* map = game.showMap();
    // Later than the 1.3 s at which the briefing would open, so its absence below means it was
    // held back and not merely still to come.
    game.advance(1.5);
    auto* guide = game.panel<GuideLayer>(TAG_GUIDE);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getGuideType(), GUIDE_CHECK_PET);
    EXPECT_TRUE(guide->getTouchAvailableRect().containsPoint(ScreenHarness::centreOnScreen(map->getReturnButton())))
        << "the hole is not over the return button";
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr) << "the briefing waits";

    // Once the pet was looked at, the map opens the briefing as before.
    GuideManager::getInstance()->setIsCheckPetGuideCompleted(true);
    game.runScene(eng::Scene::create()); // the old map clears the flag as it goes
    // Set again only after the old map has gone. Set any earlier, it would be cleared along with
    // that map and no briefing would follow.
    record->setEnterLevelDirectly(true);
    game.showMap();
    game.advance(1.5);
    EXPECT_EQ(game.panel(TAG_GUIDE), nullptr);
    EXPECT_NE(game.panel<LevelConfirmLayer>(TAG_PANEL), nullptr);
}

TEST(Map, BackKeyClosesTheBriefingFirstThenLeavesTheMap) {
    ScreenHarness game;
    ScreenHarness::tutorialOff();
    earnStars(3);
    game.launch();
    ChooseLevelLayer* map = game.showMap();
    game.tapNode(map->getLevelButton(0)->getButton());
    ASSERT_NE(game.panel<LevelConfirmLayer>(TAG_PANEL), nullptr);
    game.pressBack();
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr);
    // Comparing the pointers shows that this is the same map layer and not one built anew.
    EXPECT_EQ(game.map(), map) << "the first back key only closes the briefing";

    game.pressBack();
    game.runFrames(1);
    EXPECT_EQ(game.map(), nullptr) << "with no panel open the back key leaves the map";
    EXPECT_NE(game.menu(), nullptr) << "for the main menu";
}

} // namespace

TEST(Map, AStarBoxIsPaidAndMarkedTakenInOneCommit) {
    // A game that died between the two once paid the same box again after the restart.
    ScreenHarness game;
    ScreenHarness::tutorialOff();
    earnStars(30);
    game.launch();
    game.showMap();
    // The panel is created by hand and put under the usual tag, so no scrolling or tapping on the
    // map comes before the payment.
    auto box = StarBoxLayer::create();
    box->setBoxIndex(0);
    StarBoxLayer* shown = box.get();
    game.scene()->addChild(box, Z_PANEL, TAG_PANEL);
    // Taken before the payment, so that after the restart the balance must be exactly 500 higher:
    // neither lost nor paid twice.
    const unsigned coins = GameData::getInstance()->getPlayerMoney();
    StoreFault crash(1);
    game.tapNode(shown->getTakeButton());
    EXPECT_EQ(crash.commits(), 1) << "paid and marked in one commit";
    // The checks that follow look at the record after a restart, so they show that both the coins
    // and the taken mark reached the store.
    game.restartGame();
    EXPECT_EQ(GameData::getInstance()->getPlayerMoney(), coins + 500);
    EXPECT_TRUE(GameData::getInstance()->getIsStarAwardReceived(0));
}
