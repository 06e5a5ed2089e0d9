#pragma once
// PhysicsNative: the simulation objects behind one PhysicsBody. Shared, so that a body destroyed
// in the middle of a step leaves its objects to the world until the step is over.

#include <chipmunk/chipmunk.h>

#include <vector>

namespace eng {

class PhysicsBody;
class PhysicsShape;

struct PhysicsNative {
    struct Part {
        cpShape* shape;
        PhysicsShape* owner; // the engine shape this part belongs to
    };

    explicit PhysicsNative(cpBody* body_) : body(body_) {}
    ~PhysicsNative() {
        for (Part& part : parts) cpShapeFree(part.shape);
        cpBodyFree(body);
    }
    PhysicsNative(const PhysicsNative&) = delete;
    PhysicsNative& operator=(const PhysicsNative&) = delete;

    cpBody* body;
    std::vector<Part> parts;
    PhysicsBody* owner = nullptr; // cleared when the engine body goes away
    bool inSpace = false;
};

} // namespace eng
