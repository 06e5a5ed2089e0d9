/*
 * Prepares the shared singletons for one level, then builds the play scene, shows it on the
 * harness and returns the game layer found inside it. The scene is created last, after the sheets,
 * level, pet and random seed are in place.
 */
#include "bot/PlaySession.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "gameplay/level/LevelData.h"
#include "play/GameLayer.h"
#include "guide/GuideManager.h"
#include "kit/KivTextureManager.h"
#include "screens/GameScene.h"
#include "screens/PlayResources.h"

#include <cstdlib>

namespace PlaySession {

namespace {
// Looks at direct children only and returns the first match as a non-owning pointer, or null when
// there is none.
GameLayer* findLayer(eng::Node* scene) {
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<GameLayer*>(child.get())) return layer;
    return nullptr;
}
} // namespace

GameLayer* open(eng::testing::Harness& harness, int levelIndex, int pet, unsigned seed) {
    GuideManager::getInstance()->setIsGuideOpened(false);
    // The sheet the splash loads for good (buttons of every panel), once.
    if (!KivTextureManager::getInstance()->getTexture("common/prompt.plist"))
        KivTextureManager::getInstance()->addTextureByPlistFile("common/prompt.plist", "common/prompt.png");
    // The loading screen's share of the play scene's sheets, which the scene gives back.
    for (const auto& atlas : PlayResources::kAtlases)
        KivTextureManager::getInstance()->addTextureByPlistFile(atlas.plist, atlas.image);
    // A pet without an atlas yields null here and loads nothing.
    if (const auto* atlas = PlayResources::petAtlas(pet))
        KivTextureManager::getInstance()->addTextureByPlistFile(atlas->plist, atlas->image);
    LevelData::getInstance()->setLevel(levelIndex);
    LevelData::getInstance()->setCurrentPetIndex(pet);
    // Seeding comes before the scene is created, so numbers drawn from rand() while it is built
    // already follow the seed.
    std::srand(seed);
    eng::Ptr<GameScene> scene = GameScene::create();
    if (!scene) return nullptr;
    harness.runScene(scene);
    return findLayer(scene);
}

} // namespace PlaySession
