/*
 * Builds the ground a panel test stands on: atlases loaded, a timed level set, and a running scene
 * whose layer carries a top bar that counts pause requests. The helpers then change or read what
 * the tests check, such as coins, sound requests, advertisement answers and rendered pixels.
 * Set-up ends by draining the sound requests, so a test hears only its own. A restart has to be
 * followed by loading the sheets again, which restartGame does in one step.
 */
#include "tests/panels/PanelFixture.h"

#include "engine/platform/AudioSilentEngine.h"
#include "engine/render/Screenshot.h"
#include "kit/KivTextManager.h"
#include "kit/KivTextureManager.h"
#include "screens/LevelConfirmLayer.h"
#include "screens/PlayResources.h"

#include <algorithm>
#include <filesystem>

void PanelFixture::loadSheets() {
    KivTextureManager* textures = KivTextureManager::getInstance();
    textures->addTextureByPlistFile("common/prompt.plist", "common/prompt.png");
    for (const auto& atlas : PlayResources::kAtlases) textures->addTextureByPlistFile(atlas.plist, atlas.image);
    for (const auto& atlas : PlayResources::kPetAtlases) textures->addTextureByPlistFile(atlas.plist, atlas.image);
}

void PanelFixture::SetUp() {
    ScreenHarness::tutorialOff();
    loadSheets();
    level()->setLevel(kTimeLevel);
    game.runScene(eng::Scene::create());
    auto layer = eng::Layer::create();
    // A plain pointer: the scene keeps the layer alive once the local one is gone, and the same
    // holds for topBar.
    screen = layer.get();
    game.scene()->addChild(layer);
    auto bar = GameTopLayer::create();
    bar->setOnPauseCallback([this](eng::Ref*) { ++pauses; });
    topBar = bar.get();
    screen->addChild(bar, 10);
    takeEffects();
}

void PanelFixture::restartGame() {
    game.restartGame();
    loadSheets();
}

void PanelFixture::setCoins(int amount) {
    GameData* record = GameData::getInstance();
    // Adds the difference, which may be negative: going from 100 coins to 60 adds -40.
    record->addMoney(amount - coins());
}

std::string PanelFixture::textOf(const std::string& key) { return KivTextManager::getStringByName(key); }

std::vector<std::string> PanelFixture::takeEffects() {
    // Has to be a copy, because the engine's list is emptied on the next line.
    std::vector<std::string> files = game.audio()->effectFiles();
    game.audio()->clearRequests();
    return files;
}

bool PanelFixture::has(const std::vector<std::string>& files, const std::string& file) {
    return std::find(files.begin(), files.end(), file) != files.end();
}

void PanelFixture::adAnswers(bool shown) {
    // Advertisements are paced 20 s apart by the wall clock.
    game.clock().advance(30);
    game.host().setInterstitialResult(shown);
}

eng::Node* PanelFixture::briefingAfterLeaving() {
    const bool mapShown = game.advanceUntil([this] { return game.map() != nullptr; }, 1);
    EXPECT_TRUE(mapShown) << "the level map did not open";
    if (!mapShown) return nullptr;
    // The result is ignored because no briefing is a valid answer; in that case the full 3 s pass
    // before null is returned.
    game.advanceUntil([this] { return panel<LevelConfirmLayer>() != nullptr; }, 3);
    return panel<LevelConfirmLayer>();
}

int PanelFixture::brightnessAt(const eng::Vec2& point) {
    auto picture = eng::renderOffscreen(game.scene(), eng::Size(750, 1334), 750, 1334);
    EXPECT_NE(picture, nullptr);
    if (!picture) return 0;
    // The picture has one pixel per design unit. The sum runs from 0 for black to 765 for white.
    const eng::Color4B c = picture->readPixelAtDesign(point);
    return c.r + c.g + c.b;
}

void PanelFixture::shoot(const std::string& name) {
    const std::string dir = std::string(BUBBLE_BINARY_DIR) + "/panels-shots/";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(game.screenshot(dir + name)) << name;
}
