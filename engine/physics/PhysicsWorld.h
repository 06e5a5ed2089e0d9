#pragma once
// PhysicsWorld: the bodies of one scene's nodes, stepped by the Director once per frame with
// the frame interval. Contact-begin listeners are called for a pair when each body's category
// shares a bit with the other's contact-test mask; a listener may remove nodes (the change is
// applied after the step).

#include "engine/base/Geometry.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct cpArbiter;
struct cpBody;
struct cpSpace;

namespace eng {

class PhysicsBody;
class PhysicsContact;
struct PhysicsNative;
class Scene;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Points per second squared.
    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const { return gravity_; }

    void step(float dt);

    // The return value of a listener says whether the bodies should collide. Returns an id
    // for removeContactListener.
    int addContactBeginListener(std::function<bool(PhysicsContact&)> listener);
    void removeContactListener(int id);

    // Called by the bodies as their nodes enter and leave the stage.
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    const std::vector<PhysicsBody*>& getBodies() const { return bodies_; }

    Scene* getScene() const { return scene_; }
    // True while the space steps: changes to it wait for the end of the step.
    bool isStepping() const { return stepping_; }

private:
    friend class PhysicsBody;
    struct Touching {
        int arbiters = 0;   // shape pairs of the two bodies in contact
        bool collide = true; // what the listeners answered at the first touch
    };
    using BodyPair = std::pair<cpBody*, cpBody*>;
    static BodyPair orderedPair(cpBody* a, cpBody* b) { return a < b ? BodyPair(a, b) : BodyPair(b, a); }

    static unsigned char onBegin(cpArbiter* arbiter, cpSpace* space, void* world);
    static void onSeparate(cpArbiter* arbiter, cpSpace* space, void* world);
    bool beginContact(cpArbiter* arbiter);
    void separateContact(cpArbiter* arbiter);
    // Makes the space hold the native objects exactly when their body belongs to this world.
    void reconcile(const std::shared_ptr<PhysicsNative>& native);
    // Runs now, or after the step when the space is busy.
    void whenUnlocked(std::function<void()> change);
    void forgetContacts(cpBody* body);

    cpSpace* space_ = nullptr;
    bool stepping_ = false;
    std::vector<std::function<void()>> afterStep_;
    std::map<BodyPair, Touching> touching_;
    Scene* scene_;
    Vec2 gravity_{0, -980};
    std::vector<PhysicsBody*> bodies_;
    struct Listener {
        int id;
        std::function<bool(PhysicsContact&)> fn;
    };
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
};

} // namespace eng
