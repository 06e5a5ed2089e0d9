/*
 * Sets up and plays guide tests on the real play scene. SetUp loads the texture sheets and adds a
 * level folder to the harness, storeLevels fills that folder, and play opens a level and keeps its
 * GameLayer in layer for the later steps. Time passes only as the harness runs frames, so the
 * helpers wait through runUntil.
 */
#include "GuideFixture.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/LevelFiles.h"
#include "gameplay/level/LevelSource.h"
#include "kit/KivTextureManager.h"
#include "screens/GameScene.h"
#include "ui/PanelTags.h"
#include "screens/PlayResources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

void TouchProbe::onEnter() {
    eng::Layer::onEnter();
    eng::Ptr<eng::EventListenerTouchOneByOne> listener = eng::EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then returns true, which claims it. Without the
    // claim onTouchEnded would not be called.
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) { return ++began, true; };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { ++ended; };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

namespace {
void loadPlaySheets() {
    for (const auto& atlas : PlayResources::kAtlases)
        KivTextureManager::getInstance()->addTextureByPlistFile(atlas.plist, atlas.image);
}
} // namespace

void GuideFixture::SetUp() {
    loadPlaySheets();
    levelFolder = harness.writableDir() + "levels/";
    fs::create_directories(levelFolder + "maps");
    harness.addAssetDir(levelFolder);
}

// The layer belongs to the scene, so this is only a borrowed pointer to let go of.
void GuideFixture::TearDown() { layer = nullptr; }

void GuideFixture::restartGame() {
    harness.restartGame();
    loadPlaySheets();
}

void GuideFixture::storeLevels(const std::string& name, int count) {
    std::ifstream in(std::string(BUBBLE_TEST_DIR) + "/fixtures/levels/" + name + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    LevelSource source;
    std::string problem;
    // A failed assertion leaves only this function, before any file is written. The calling test
    // goes on.
    ASSERT_TRUE(parseLevelSource(text.str(), source, problem)) << name << ": " << problem;
    const std::vector<LevelSource> levels(static_cast<size_t>(count), source);
    auto write = [](const fs::path& path, const std::string& plain) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::string stored = levelfiles::complementBytes(plain);
        out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
    };
    for (int i = 0; i < count; ++i)
        write(fs::path(levelFolder) / "maps" / ("map_" + std::to_string(i + 1) + ".kiv"),
              levelfiles::formatGridText(source.grid));
    write(fs::path(levelFolder) / "maps" / "map_file.kiv", formatLevelTable(levels));
}

GameLayer* GuideFixture::play(int index) {
    // The level and the pet are set before the scene is created, so that it starts with them. The
    // value -1 stands for no pet.
    LevelData::getInstance()->setLevel(index);
    LevelData::getInstance()->setCurrentPetIndex(-1);
    // The scene gives the play sheets back when it goes, as after the loading screen.
    loadPlaySheets();
    eng::Ptr<GameScene> scene = GameScene::create();
    harness.runScene(scene);
    // Cleared first, so that a scene without a GameLayer gives null and not the layer of an
    // earlier call.
    layer = nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* game = dynamic_cast<GameLayer*>(child.get())) layer = game;
    EXPECT_NE(layer, nullptr);
    if (!layer) return nullptr;
    EXPECT_TRUE(runUntil([this] { return layer->getGameState() != GAME_STATE_PREPARE; }, 6))
        << "level " << index << " never left its preparation";
    return layer;
}

TouchProbe* GuideFixture::runBareScene() {
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    eng::Ptr<TouchProbe> probe = TouchProbe::create();
    scene->addChild(probe);
    harness.runScene(scene);
    // The scene owns the probe, so the pointer holds only while that scene lives.
    return probe.get();
}

GuideLayer* GuideFixture::overlay() const {
    eng::Scene* scene = harness.runningScene();
    return scene ? scene->getChildByTag<GuideLayer>(TAG_GUIDE) : nullptr;
}

bool GuideFixture::runUntil(const std::function<bool()>& done, double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a quotient such as 11.9999 becomes 12 and
    // not 11.
    for (int frames = static_cast<int>(seconds / eng::testing::Harness::kFrame + 0.5); frames > 0; --frames) {
        if (done()) return true;
        harness.runFrames(1);
    }
    // Asks once more, because the last frame may have brought the result.
    return done();
}

void GuideFixture::shoot(const eng::Vec2& from, const eng::Vec2& target) {
    harness.touchDown(from);
    harness.runFrames(1);
    harness.touchMove(target);
    harness.touchUp(target);
    // Waits for the launcher to become busy first. It can still be ready right after the touch,
    // and the next wait would then end before the shot has begun.
    runUntil([this] { return !layer->getIsReadyToShoot(); }, 0.2);
    runUntil([this] { return layer->getIsReadyToShoot() && layer->getBoard()->getHasHandledShootBubble(); }, 4);
}

void GuideFixture::tapInsideRect() {
    // An overlay must be showing, since its rectangle is read without a null check.
    const eng::Rect& rect = overlay()->getTouchAvailableRect();
    harness.tap(eng::Vec2(rect.getMidX(), rect.getMidY()));
}
