// Pictures of the front-end screens, written next to the build's test output for review, with
// the layout facts a player would notice checked on them.

#include "tests/screens/ScreenTestSupport.h"

#include "engine/render/Screenshot.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "gameplay/level/LevelData.h"
#include "progress/GameData.h"
#include "screens/LevelConfirmLayer.h"
#include "screens/LoadingScene.h"
#include "screens/MapLayout.h"
#include "ui/PanelTags.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Renders front-end screens offscreen at the 750 by 1334 design size, saves each as a PNG and
// checks positions or pixels on them. A test first shapes the record, then opens a screen through
// ScreenHarness, lets it run for a moment and calls shoot. The map tests go on to read pixels from
// the target shoot returns, while the others measure the nodes themselves.
const eng::Size kScreen(750, 1334);

std::string shotPath(const std::string& name) {
    const std::string dir = std::string(BUBBLE_BINARY_DIR) + "/screens-shots/";
    // Creating a directory that already exists is no error, so every picture can ask for it.
    std::filesystem::create_directories(dir);
    return dir + name;
}

// Draws the running scene, keeps the picture for review and returns the drawn target.
std::unique_ptr<eng::Renderer> shoot(ScreenHarness& game, const std::string& name) {
    // If drawing fails, the expectation is recorded and the null picture is still returned to the
    // caller.
    auto picture = eng::renderOffscreen(game.scene(), kScreen, 750, 1334);
    EXPECT_TRUE(picture && picture->savePng(shotPath(name)));
    return picture;
}

// The exact colour of the bare map: a pixel that differs shows that something was drawn over the
// background there.
bool isMapBackground(const eng::Color4B& c) { return c.r == 85 && c.g == 138 && c.b == 235; }

// Half a unit of slack on each side absorbs rounding: against a right edge of 750, 750.4 still
// counts as inside and 750.6 does not.
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
           inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f;
}

TEST(Screenshots, MapOfANewPlayer) {
    ScreenHarness game;
    ChooseLevelLayer* map = game.launchToMap();
    game.advance(1.5);
    auto picture = shoot(game, "map_new_player.png");
    const eng::Vec2 first = ScreenHarness::centreOnScreen(map->getLevelButton(0)->getButton());
    // A box one unit wide stands in for the point, so the same helper can test whether the
    // button's centre is on screen.
    EXPECT_TRUE(inside(eng::Rect(first.x, first.y, 1, 1), eng::Rect(0, 0, 750, 1334)));
    EXPECT_FALSE(isMapBackground(picture->readPixelAtDesign(first))) << "level 1 is drawn at the bottom";
}

TEST(Screenshots, MapMidGameShowsTheCurrentLevelAndAReachedStarBox) {
    ScreenHarness game;
    game.launch();
    GameData* record = GameData::getInstance();
    // Levels count from 0, so this clears 0 to 13 and leaves 14 as the current one; every fourth
    // level, from 0 on, gets two stars and the others three.
    for (int level = 0; level < 14; ++level) record->levelCleared(level, 2000, level % 4 == 0 ? 2 : 3);
    record->setHasPlayedUnlockLevelAnimation(true);
    record->setCurrentLevel(14);
    ChooseLevelLayer* map = game.showMap();
    game.advance(0.5);
    auto picture = shoot(game, "map_mid_game.png");
    // The last cleared level and the current one must both be in view, which also tests where the
    // map has scrolled to.
    for (int level : {13, 14}) {
        const eng::Vec2 centre = ScreenHarness::centreOnScreen(map->getLevelButton(level)->getButton());
        EXPECT_TRUE(inside(eng::Rect(centre.x, centre.y, 1, 1), eng::Rect(0, 0, 750, 1334))) << level;
        EXPECT_FALSE(isMapBackground(picture->readPixelAtDesign(centre))) << level;
    }
    // A star box that has been reached is recognised by its running action, since a still picture
    // cannot show movement.
    EXPECT_GT(map->getStarBoxButton(0)->getNumberOfRunningActions(), 0u) << "39 stars reach the first box";
}

TEST(Screenshots, BriefingWithAPetChosenFitsItsPanel) {
    ScreenHarness game;
    ScreenHarness::tutorialOff();
    game.launch();
    GameData* record = GameData::getInstance();
    record->levelCleared(0, 2000, 2);
    record->setHasPlayedUnlockLevelAnimation(true);
    record->activatePetByPetIndex(0);
    record->activatePetByPetIndex(1);
    ChooseLevelLayer* map = game.showMap();
    game.tapNode(map->getLevelButton(1)->getButton());
    auto* briefing = game.panel<LevelConfirmLayer>(TAG_PANEL);
    ASSERT_NE(briefing, nullptr);
    // The strip's item is found by its tag, 1, one of the two pets activated above, and handed
    // straight to the handler, so no tap has to hit it.
    briefing->onChoosePet(findNode<eng::MenuItem>(briefing->getPetStrip(),
                                                  [](eng::MenuItem* item) { return item->getTag() == 1; }));
    game.advance(0.1);
    shoot(game, "briefing_pet_chosen.png");

    const eng::Rect panel = ScreenHarness::boxOnScreen(briefing->getBackground());
    EXPECT_TRUE(inside(panel, eng::Rect(0, 0, 750, 1334)));
    EXPECT_TRUE(inside(ScreenHarness::boxOnScreen(briefing->getPetStrip()), panel));
    EXPECT_TRUE(inside(ScreenHarness::boxOnScreen(briefing->getChoiceMarker()), panel));
    // Every text on the panel fits inside it.
    briefing->getBackground()->visitInDrawOrder([&](eng::Node* node) {
        // The walk visits every kind of node; the cast picks out the labels, and a failure names
        // the text that sticks out.
        if (auto* label = dynamic_cast<eng::Label*>(node)) {
            EXPECT_TRUE(inside(ScreenHarness::boxOnScreen(label), panel)) << "'" << label->getString() << "' sticks out";
        }
    });
}

TEST(Screenshots, LoadingScreenHalfway) {
    ScreenHarness game;
    game.launch();
    LevelData::getInstance()->setLevel(0);
    game.runScene(LoadingScene::create());
    game.advance(0.5);
    shoot(game, "loading_halfway.png");
    auto* bar = findNode<eng::ProgressTimer>(game.scene());
    ASSERT_NE(bar, nullptr);
    // Half a second in, the bar should read 50; the margin of 3 accepts 47 to 53, as time moves in
    // whole frames.
    EXPECT_NEAR(bar->getPercentage(), 50, 3);
}

} // namespace
