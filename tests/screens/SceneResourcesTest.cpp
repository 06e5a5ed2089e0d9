// Sheets are counted per scene: loaded when a scene is built, given back when it goes, never
// dropped between two scenes that share them.

#include "tests/screens/ScreenTestSupport.h"

#include "gameplay/level/LevelData.h"
#include "screens/GameScene.h"
#include "screens/LoadingScene.h"

#include <gtest/gtest.h>

namespace {

// Both passes take the same road from the loading bar to play to the map. With pet 2 the pet sheet
// must have one user during play, with pet -1 none.
TEST(SceneResources, PlayGivesBackItsSheetsAndOnlyThePetSheetItWasBuiltFor) {
    for (int pet : {-1, 2}) {
        // A harness per pass: its constructor and destructor release the texture manager, so no
        // count carries over from one pet to the other.
        ScreenHarness game;
        game.launch();
        LevelData::getInstance()->setLevel(0);
        LevelData::getInstance()->setCurrentPetIndex(pet);
        game.runScene(LoadingScene::create());
        game.advance(1.05);
        ASSERT_NE(dynamic_cast<GameScene*>(game.scene()), nullptr);
        for (const char* sheet : {"game/game.plist", "game/bubble.plist", "game/game_effect.plist",
                                  "game/gametoplayer.plist"}) {
            EXPECT_EQ(ScreenHarness::users(sheet), 1) << sheet;
        }
        // The loading scene was built for the pet set above, so with -1 the count stays 0 because
        // nothing asked for this sheet.
        EXPECT_EQ(ScreenHarness::users("pets/pet2.plist"), pet == 2 ? 1 : 0);
        EXPECT_EQ(ScreenHarness::users("loading/loading.plist"), 0) << "the loading screen went after play came";

        // Leaving play may forget the pet before the scene goes; its sheet still goes with it.
        LevelData::getInstance()->setCurrentPetIndex(-1);
        game.runScene(ChooseLevelScene::create());
        for (const char* sheet : {"game/game.plist", "game/bubble.plist", "game/game_effect.plist",
                                  "game/gametoplayer.plist", "pets/pet2.plist"}) {
            EXPECT_EQ(ScreenHarness::users(sheet), 0) << sheet << " with pet " << pet;
        }
        // The map now holds its own sheets, so the zeros above come from play's release and not
        // from an emptied manager.
        EXPECT_EQ(ScreenHarness::users("level/level.plist"), 1);
        EXPECT_EQ(ScreenHarness::users("common/prompt.plist"), 1);
    }
}

TEST(SceneResources, TheLoadingBarLoadsThePlaySheetsOneAFrameAndGivesThemBackWhenLeftEarly) {
    ScreenHarness game;
    game.launch();
    LevelData::getInstance()->setLevel(0);
    LevelData::getInstance()->setCurrentPetIndex(2);
    // The order matters: the first entry must be in after one frame, and the last must still be
    // missing then.
    const char* sheets[] = {"game/game.plist", "game/game_effect.plist", "game/bubble.plist",
                            "game/gametoplayer.plist", "pets/pet2.plist"};
    game.runScene(LoadingScene::create());
    game.runFrames(1);
    EXPECT_EQ(ScreenHarness::users(sheets[0]), 1);
    EXPECT_EQ(ScreenHarness::users(sheets[4]), 0) << "one a frame";
    // Seven frames in all are enough for five sheets at one a frame, yet too few to fill the bar
    // and start play.
    game.runFrames(6);
    ASSERT_EQ(dynamic_cast<GameScene*>(game.scene()), nullptr) << "the bar is still filling";
    for (const char* sheet : sheets) EXPECT_EQ(ScreenHarness::users(sheet), 1) << sheet;
    EXPECT_EQ(game.host().count("loadInterstitial"), 1) << "the result's advertisement is asked for ahead";

    // Left before play: what it took goes back.
    game.runScene(ChooseLevelScene::create());
    for (const char* sheet : sheets) EXPECT_EQ(ScreenHarness::users(sheet), 0) << sheet;
}

TEST(SceneResources, TwoMapsInARowShareTheirSheetsWithoutReloadingThem) {
    ScreenHarness game;
    game.launch();
    game.showMap();
    auto* frames = eng::SpriteFrameCache::getInstance();
    // Holding the frame keeps its address taken, so a reloaded sheet could not put a new frame at
    // the same place and pass the pointer comparison at the end.
    eng::Ptr<eng::SpriteFrame> box = frames->getSpriteFrameByName("level_box.png");
    ASSERT_TRUE(box);

    // Goes to the director directly, because the count has to be read before any frame runs:
    // create() has already taken the sheets for the second map while the first still holds them,
    // which makes 2.
    eng::Director::getInstance()->replaceScene(ChooseLevelScene::create());
    EXPECT_EQ(ScreenHarness::users("level/level.plist"), 2) << "the new map is built before the old one goes";
    // This frame carries out the switch; the old map goes and the count falls from 2 to 1 without
    // touching 0, where the sheet would be dropped.
    game.runFrames(1);
    EXPECT_EQ(ScreenHarness::users("level/level.plist"), 1);
    EXPECT_EQ(ScreenHarness::users("level/confirm.plist"), 1);
    EXPECT_EQ(frames->getSpriteFrameByName("level_box.png"), box.get()) << "the sheet was reloaded";
}

} // namespace
