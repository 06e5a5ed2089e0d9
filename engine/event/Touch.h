#pragma once
// Touch: one finger (or the mouse) from down to up, in design points. A secondary touch comes
// from a mouse's other button: only listeners that ask for it give it a meaning (the editor erases).

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Touch : public Ref {
public:
    Touch(int id, const Vec2& location, bool secondary = false)
        : id_(id), secondary_(secondary), start_(location), previous_(location), location_(location) {}

    int getId() const { return id_; }
    bool isSecondary() const { return secondary_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // Movement since the previous location.
    Vec2 getDelta() const { return location_ - previous_; }

    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    bool secondary_;
    Vec2 start_, previous_, location_;
};

} // namespace eng
