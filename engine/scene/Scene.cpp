#include "engine/scene/Scene.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Director.h"

namespace eng {

Scene::Scene() = default;

Scene::~Scene() {
    // The bodies of a scene still on stage leave the world before it goes.
    if (isRunning()) onExit();
}

Ptr<Scene> Scene::create() { return createWith<Scene>(); }

Ptr<Scene> Scene::createWithPhysics() {
    Ptr<Scene> scene(new Scene());
    if (!scene->initWithPhysics()) return {};
    return scene;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

bool Scene::initWithPhysics() {
    // Not the virtual init(): a subclass's init() is expected to call this one.
    if (!Scene::init()) return false;
    physicsWorld_ = std::make_unique<PhysicsWorld>(this);
    return true;
}

} // namespace eng
