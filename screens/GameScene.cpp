#include "screens/GameScene.h"

#include "engine/physics/PhysicsWorld.h"
#include "gameplay/level/LevelData.h"
#include "screens/PlayResources.h"

#include "play/GameLayer.h"

eng::Ptr<GameScene> GameScene::create() { return eng::createWith<GameScene>(); }

bool GameScene::init() {
    if (!Scene::initWithPhysics()) return false;
    getPhysicsWorld()->setGravity(eng::Vec2(0, kGravity));
    for (const auto& atlas : PlayResources::kAtlases) resources_.adoptKey(atlas.plist);
    // Decided now: by the time the scene goes, the level state may have forgotten the pet.
    if (const auto* pet = PlayResources::petAtlas(LevelData::getInstance()->getCurrentPetIndex())) {
        resources_.adoptKey(pet->plist);
    }
    auto layer = GameLayer::create();
    if (!layer) return false;
    addChild(layer);
    return true;
}
