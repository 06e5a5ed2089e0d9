#pragma once
// Scene: the root of what the Director shows; the size of the visible area. A scene may own a
// physics world, which the Director steps once per frame.

#include "engine/scene/Node.h"

#include <memory>

namespace eng {

class PhysicsWorld;

class Scene : public Node {
public:
    Scene();
    ~Scene() override;

    static Ptr<Scene> create();
    // A scene with a physics world that the bodies of its nodes join.
    static Ptr<Scene> createWithPhysics();
    bool init() override;
    // A subclass wanting physics calls this from its own init() instead of Scene::init().
    bool initWithPhysics();

    // Null for a scene made without physics.
    PhysicsWorld* getPhysicsWorld() const { return physicsWorld_.get(); }

private:
    std::unique_ptr<PhysicsWorld> physicsWorld_;
};

} // namespace eng
