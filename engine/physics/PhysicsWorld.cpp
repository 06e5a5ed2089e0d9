#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsNative.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace eng {

namespace {

bool sharesBits(int a, int b) { return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0; }

// Debian's Chipmunk prints a banner on stdout when its first space is made, and offers no
// switch: stdout carries our machine-readable output, so it points at /dev/null that once.
cpSpace* newSpace() {
    static bool bannerDone = false;
    if (bannerDone) return cpSpaceNew();
    bannerDone = true;
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved < 0 || null < 0 || ::dup2(null, STDOUT_FILENO) < 0) {
        if (saved >= 0) ::close(saved);
        if (null >= 0) ::close(null);
        return cpSpaceNew();
    }
    cpSpace* space = cpSpaceNew();
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(null);
    return space;
}

} // namespace

PhysicsWorld::PhysicsWorld(Scene* scene) : space_(newSpace()), scene_(scene) {
    cpSpaceSetGravity(space_, cpv(gravity_.x, gravity_.y));
    cpSpaceUseSpatialHash(space_, 80, 2000);
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space_);
    handler->beginFunc = &PhysicsWorld::onBegin;
    handler->separateFunc = &PhysicsWorld::onSeparate;
    handler->userData = this;
}

PhysicsWorld::~PhysicsWorld() {
    std::vector<PhysicsBody*> bodies = bodies_;
    for (PhysicsBody* body : bodies) removeBody(body);
    for (auto& change : afterStep_) change();
    afterStep_.clear();
    cpSpaceFree(space_);
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
    gravity_ = gravity;
    cpSpaceSetGravity(space_, cpv(gravity.x, gravity.y));
}

void PhysicsWorld::step(float dt) {
    if (dt <= 0) return;
    for (PhysicsBody* body : bodies_) body->applyFilterIfChanged();
    stepping_ = true;
    cpSpaceStep(space_, dt);
    stepping_ = false;
    // Changes asked for during the step; running one may queue more, which run in turn.
    for (size_t i = 0; i < afterStep_.size(); ++i) {
        auto change = std::move(afterStep_[i]);
        change();
    }
    afterStep_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        PhysicsBody* body = bodies_[i];
        // Contacts may have pushed a body past its limit after the velocity update.
        body->clampVelocity();
        body->moveNodeToBody();
    }
}

int PhysicsWorld::addContactBeginListener(std::function<bool(PhysicsContact&)> listener) {
    int id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void PhysicsWorld::removeContactListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const Listener& l) { return l.id == id; }),
                     listeners_.end());
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body || body->world_ == this) return;
    if (body->world_) body->world_->removeBody(body);
    bodies_.push_back(body);
    body->world_ = this;
    body->applyFilterIfChanged();
    whenUnlocked([this, native = body->native_] { reconcile(native); });
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    auto it = std::find(bodies_.begin(), bodies_.end(), body);
    if (it == bodies_.end()) return;
    bodies_.erase(it);
    body->world_ = nullptr;
    std::shared_ptr<PhysicsNative> native = body->native_;
    // The body may be gone before the step ends: contacts found later in this step must not
    // reach it, so its objects stop naming it now.
    cpBodySetUserData(native->body, nullptr);
    for (auto& part : native->parts) cpShapeSetUserData(part.shape, nullptr);
    forgetContacts(native->body);
    whenUnlocked([this, native] { reconcile(native); });
}

void PhysicsWorld::reconcile(const std::shared_ptr<PhysicsNative>& native) {
    bool wanted = native->owner && native->owner->world_ == this;
    if (wanted && !native->inSpace) {
        cpBodySetUserData(native->body, native->owner);
        cpSpaceAddBody(space_, native->body);
        for (auto& part : native->parts) {
            cpShapeSetUserData(part.shape, part.owner);
            cpSpaceAddShape(space_, part.shape);
        }
        native->inSpace = true;
    } else if (!wanted && native->inSpace) {
        for (auto& part : native->parts) cpSpaceRemoveShape(space_, part.shape);
        cpSpaceRemoveBody(space_, native->body);
        native->inSpace = false;
        forgetContacts(native->body);
    }
}

void PhysicsWorld::whenUnlocked(std::function<void()> change) {
    if (stepping_) afterStep_.push_back(std::move(change));
    else change();
}

void PhysicsWorld::forgetContacts(cpBody* body) {
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->first.first == body || it->first.second == body) it = touching_.erase(it);
        else ++it;
    }
}

unsigned char PhysicsWorld::onBegin(cpArbiter* arbiter, cpSpace*, void* world) {
    return static_cast<PhysicsWorld*>(world)->beginContact(arbiter) ? cpTrue : cpFalse;
}

void PhysicsWorld::onSeparate(cpArbiter* arbiter, cpSpace*, void* world) {
    static_cast<PhysicsWorld*>(world)->separateContact(arbiter);
}

bool PhysicsWorld::beginContact(cpArbiter* arbiter) {
    CP_ARBITER_GET_SHAPES(arbiter, a, b);
    auto* shapeA = static_cast<PhysicsShape*>(cpShapeGetUserData(a));
    auto* shapeB = static_cast<PhysicsShape*>(cpShapeGetUserData(b));
    // A body removed earlier in this step no longer takes part.
    if (!shapeA || !shapeB) return false;
    BodyPair key = orderedPair(cpShapeGetBody(a), cpShapeGetBody(b));
    // Several edges of one body can touch at once (a corner): the bodies meet only once.
    Touching& touching = touching_[key];
    if (touching.arbiters++ > 0) return touching.collide;

    PhysicsBody* bodyA = shapeA->getBody();
    PhysicsBody* bodyB = shapeB->getBody();
    bool collide = true;
    if (sharesBits(bodyA->getCategoryBitmask(), bodyB->getContactTestBitmask()) &&
        sharesBits(bodyB->getCategoryBitmask(), bodyA->getContactTestBitmask())) {
        PhysicsContact contact(shapeA, shapeB);
        // A snapshot by id: listeners may add or remove listeners (and nodes) while we call.
        std::vector<int> ids;
        for (const Listener& l : listeners_) ids.push_back(l.id);
        for (int id : ids) {
            auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
            if (it == listeners_.end()) continue;
            auto fn = it->fn;
            if (!fn(contact)) collide = false;
        }
    }
    // The listeners may have removed either body, and its contacts with it.
    auto it = touching_.find(key);
    if (it != touching_.end()) it->second.collide = collide;
    return collide && cpShapeGetUserData(a) && cpShapeGetUserData(b);
}

void PhysicsWorld::separateContact(cpArbiter* arbiter) {
    CP_ARBITER_GET_SHAPES(arbiter, a, b);
    auto it = touching_.find(orderedPair(cpShapeGetBody(a), cpShapeGetBody(b)));
    if (it != touching_.end() && --it->second.arbiters <= 0) touching_.erase(it);
}

} // namespace eng
