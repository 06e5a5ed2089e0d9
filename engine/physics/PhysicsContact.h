#pragma once
// PhysicsContact: two shapes that began touching, as the contact-begin listeners see it.

#include "engine/physics/PhysicsBody.h"

namespace eng {

class PhysicsContact {
public:
    PhysicsContact(PhysicsShape* a, PhysicsShape* b) : a_(a), b_(b) {}
    PhysicsShape* getShapeA() const { return a_; }
    PhysicsShape* getShapeB() const { return b_; }

private:
    PhysicsShape* a_;
    PhysicsShape* b_;
};

} // namespace eng
