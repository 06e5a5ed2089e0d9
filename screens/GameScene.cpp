#include "screens/GameScene.h"

#include "engine/physics/PhysicsWorld.h"
#include "gameplay/level/LevelData.h"
#include "screens/PlayResources.h"

// The play screen is being written alongside; until it lands the scene hosts a stand-in.
#include "screens/PlayPlaceholderLayer.h"
using PlayLayer = PlayPlaceholderLayer;

eng::Ptr<GameScene> GameScene::create() { return eng::createWith<GameScene>(); }

bool GameScene::init() {
    if (!Scene::initWithPhysics()) return false;
    getPhysicsWorld()->setGravity(eng::Vec2(0, kGravity));
    for (const auto& atlas : PlayResources::kAtlases) resources_.adoptKey(atlas.plist);
    // Decided now: by the time the scene goes, the level state may have forgotten the pet.
    if (const auto* pet = PlayResources::petAtlas(LevelData::getInstance()->getCurrentPetIndex())) {
        resources_.adoptKey(pet->plist);
    }
    auto layer = PlayLayer::create();
    if (!layer) return false;
    addChild(layer);
    return true;
}
