/*
 * Keeps a scene node and a Chipmunk body in step with each other. The creators attach shapes to
 * the native object; entering the stage joins the scene's physics world and places the body. From
 * then on data flows both ways: placeFromNode copies the node's centre and rotation into the body,
 * and moveNodeToBody copies a dynamic body's result back. Type changes and reindexing go through
 * the world's whenUnlocked with a shared hold on the native object, so that object stays alive
 * until they run.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/PhysicsNative.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace eng {

namespace {

constexpr float kDegToRad = static_cast<float>(M_PI) / 180.0f;
// Keeps the solver sane for bodies given no mass (or a zero-area shape).
constexpr float kMinMass = 1e-3f;

cpVect toCp(const Vec2& v) { return cpv(v.x, v.y); }

// Sum of the clockwise rotations of a node and its ancestors.
float worldRotation(const Node* node) {
    // A null node gives 0, which moveNodeToBody relies on when the node has no parent.
    float degrees = 0;
    for (const Node* n = node; n; n = n->getParent()) degrees += n->getRotation();
    return degrees;
}

float partArea(const PhysicsNative::Part& part) {
    if (part.owner->getType() == PhysicsShape::Type::CIRCLE)
        return static_cast<float>(cpAreaForCircle(0, cpCircleShapeGetRadius(part.shape)));
    // An edge has area only through its thickness: with radius 0 the result is 0.
    return static_cast<float>(cpAreaForSegment(cpSegmentShapeGetA(part.shape), cpSegmentShapeGetB(part.shape),
                                               cpSegmentShapeGetRadius(part.shape)));
}

float partMoment(const PhysicsNative::Part& part, float mass) {
    // The moment is taken about the body's centre, so a circle's offset adds to it.
    if (part.owner->getType() == PhysicsShape::Type::CIRCLE)
        return static_cast<float>(cpMomentForCircle(mass, 0, cpCircleShapeGetRadius(part.shape),
                                                    cpCircleShapeGetOffset(part.shape)));
    return static_cast<float>(cpMomentForSegment(mass, cpSegmentShapeGetA(part.shape), cpSegmentShapeGetB(part.shape),
                                                 cpSegmentShapeGetRadius(part.shape)));
}

void addPart(PhysicsNative& native, cpShape* shape, PhysicsShape* owner, const PhysicsMaterial& material) {
    cpShapeSetElasticity(shape, material.restitution);
    cpShapeSetFriction(shape, material.friction);
    native.parts.push_back({shape, owner});
}

// Edges through `points`, closed back to the first one; neighbours are linked so that a disc
// rolling along the chain does not catch on the joints.
void addEdgeChain(PhysicsNative& native, const std::vector<cpVect>& points, float radius, PhysicsShape* owner,
                  const PhysicsMaterial& material) {
    size_t n = points.size();
    if (n < 2) return;
    // Two points make a single edge, as closing the chain would lay a second edge over the first.
    size_t edges = n == 2 ? 1 : n;
    for (size_t i = 0; i < edges; ++i) {
        cpVect a = points[i], b = points[(i + 1) % n];
        cpShape* shape = cpSegmentShapeNew(native.body, a, b, radius);
        // The neighbours are the point before a and the point after b. With four points, edge 3
        // runs from point 3 to point 0 and its neighbours are points 2 and 1. Adding n before
        // subtracting 1 keeps the unsigned index from wrapping at i = 0.
        if (edges > 1) cpSegmentShapeSetNeighbors(shape, points[(i + n - 1) % n], points[(i + 2) % n]);
        addPart(native, shape, owner, material);
    }
}

Ptr<PhysicsBody> makeEdgeBody(const std::vector<cpVect>& points, PhysicsShape::Type type,
                              const PhysicsMaterial& material, float border) {
    Ptr<PhysicsBody> body(new PhysicsBody());
    body->setDynamic(false);
    PhysicsShape* shape = body->addShapeForCreation(type);
    // The border is the full thickness and Chipmunk wants a radius, so a border of 1 becomes 0.5.
    // A negative border counts as 0.
    addEdgeChain(*body->nativeForCreation(), points, std::fmax(border, 0.0f) / 2, shape, material);
    return body;
}

} // namespace

PhysicsBody::PhysicsBody() : native_(std::make_shared<PhysicsNative>(cpBodyNew(1, INFINITY))) {
    native_->owner = this;
    // Gravity switch and speed limit are ours; the rest is the stock integration.
    cpBodySetVelocityUpdateFunc(native_->body, [](cpBody* b, cpVect gravity, cpFloat damping, cpFloat dt) {
        auto* owner = static_cast<PhysicsBody*>(cpBodyGetUserData(b));
        if (owner && !owner->gravityEnabled_) gravity = cpvzero;
        cpBodyUpdateVelocity(b, gravity, damping, dt);
        // Clamping follows the integration, so speed gained from gravity in this step is limited
        // too.
        if (owner) owner->clampVelocity();
    });
}

PhysicsBody::~PhysicsBody() {
    if (world_) world_->removeBody(this);
    // Deferred work may still hold the native object; the null owner tells it that this body is
    // gone.
    native_->owner = nullptr;
}

PhysicsShape* PhysicsBody::addShapeForCreation(PhysicsShape::Type type) {
    shapes_.push_back(std::make_unique<PhysicsShape>(this, type));
    return shapes_.back().get();
}

Ptr<PhysicsBody> PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    Ptr<PhysicsBody> body(new PhysicsBody());
    float r = std::fmax(radius, 0.0f);
    PhysicsShape* shape = body->addShapeForCreation(PhysicsShape::Type::CIRCLE);
    addPart(*body->native_, cpCircleShapeNew(body->native_->body, r, toCp(offset)), shape, material);
    // Mass is density times area: radius 10 at density 0.1 gives about 31.4.
    body->mass_ = material.density * static_cast<float>(cpAreaForCircle(0, r));
    body->applyMassAndMoment();
    return body;
}

Ptr<PhysicsBody> PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material, float border,
                                            const Vec2& offset) {
    float hw = size.width / 2, hh = size.height / 2;
    // Corners run round from the lower left, and addEdgeChain closes the last to the first. A 100
    // by 50 box without offset starts at (-50, -25) and ends at (-50, 25).
    std::vector<cpVect> corners = {cpv(offset.x - hw, offset.y - hh), cpv(offset.x + hw, offset.y - hh),
                                   cpv(offset.x + hw, offset.y + hh), cpv(offset.x - hw, offset.y + hh)};
    return makeEdgeBody(corners, PhysicsShape::Type::EDGE_BOX, material, border);
}

Ptr<PhysicsBody> PhysicsBody::createEdgePolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                                float border) {
    std::vector<cpVect> chain;
    // Null points or a count below 1 leave the chain empty, and the body then gets no edges.
    for (int i = 0; points && i < count; ++i) chain.push_back(toCp(points[i]));
    return makeEdgeBody(chain, PhysicsShape::Type::EDGE_POLYGON, material, border);
}

PhysicsNative* PhysicsBody::nativeForCreation() { return native_.get(); }

void PhysicsBody::setDynamic(bool dynamic) {
    // The flag changes at once, while the simulation's type may follow later. The change reads the
    // flag when it runs, so after several calls the last one wins.
    dynamic_ = dynamic;
    // Changing a body's kind rearranges the space, which must not happen inside a step.
    auto change = [native = native_] {
        PhysicsBody* owner = native->owner;
        if (!owner) return;
        cpBodySetType(native->body, owner->dynamic_ ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
        // Mass and rotation settings made while the body was static were only stored, so they are
        // applied again now.
        owner->applyMassAndMoment();
    };
    if (world_) world_->whenUnlocked(change);
    else change();
}

void PhysicsBody::setGravityEnable(bool enable) { gravityEnabled_ = enable; }

void PhysicsBody::setMass(float mass) {
    mass_ = mass;
    applyMassAndMoment();
}

void PhysicsBody::applyMassAndMoment() {
    cpBody* body = native_->body;
    // Mass and moment matter to dynamic bodies only; setDynamic calls this again when the type
    // changes.
    if (cpBodyGetType(body) != CP_BODY_TYPE_DYNAMIC) return;
    float mass = std::fmax(mass_, kMinMass);
    // The mass spreads over the shapes by area, as a uniform density would.
    float totalArea = 0;
    for (const auto& part : native_->parts) totalArea += partArea(part);
    float moment = 0;
    // Each part gets its share of the mass: areas 1 and 2 with mass 6 carry 2 and 4.
    for (const auto& part : native_->parts)
        if (totalArea > 0) moment += partMoment(part, mass * partArea(part) / totalArea);
    // No parts, or parts without area, leave the moment at 0, which the solver cannot invert, so
    // the mass stands in for it.
    if (moment <= 0) moment = mass;
    cpBodySetMass(body, mass);
    // An infinite moment means that no torque can turn the body.
    cpBodySetMoment(body, rotationEnabled_ ? moment : INFINITY);
}

void PhysicsBody::setVelocity(const Vec2& velocity) {
    velocity_ = velocity;
    cpBodySetVelocity(native_->body, toCp(velocity));
    clampVelocity();
}

Vec2 PhysicsBody::getVelocity() const {
    cpVect v = cpBodyGetVelocity(native_->body);
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

void PhysicsBody::setVelocityLimit(float limit) {
    velocityLimit_ = limit;
    clampVelocity();
}

void PhysicsBody::clampVelocity() {
    if (velocityLimit_ <= 0) return;
    cpVect v = cpBodyGetVelocity(native_->body);
    // Shortens the vector but keeps its direction: (300, 400) under a limit of 100 becomes (60,
    // 80). A limit of 0 or less means no limit.
    if (cpvlength(v) > velocityLimit_) cpBodySetVelocity(native_->body, cpvclamp(v, velocityLimit_));
}

void PhysicsBody::setRotationEnable(bool enable) {
    rotationEnabled_ = enable;
    applyMassAndMoment();
}

Vec2 PhysicsBody::getPosition() const {
    cpVect p = cpBodyGetPosition(native_->body);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

void PhysicsBody::applyFilterIfChanged() {
    // Both pairs start at -1, all bits set, which matches Chipmunk's default filter, so untouched
    // masks need no call.
    if (appliedCategory_ == categoryBitmask_ && appliedCollision_ == collisionBitmask_) return;
    appliedCategory_ = categoryBitmask_;
    appliedCollision_ = collisionBitmask_;
    // Two shapes collide only if each one's category shares a bit with the other's collision mask.
    cpShapeFilter filter = cpShapeFilterNew(CP_NO_GROUP, static_cast<unsigned>(categoryBitmask_),
                                            static_cast<unsigned>(collisionBitmask_));
    for (auto& part : native_->parts) cpShapeSetFilter(part.shape, filter);
}

void PhysicsBody::setNode(Node* node) {
    // Detaching leaves the world as well; attaching does not join one, which is left to
    // onNodeEnter.
    if (!node && world_) world_->removeBody(this);
    node_ = node;
}

void PhysicsBody::onNodeEnter(Node* node) {
    Scene* scene = node ? node->getScene() : nullptr;
    PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr;
    if (world != world_) {
        if (world_) world_->removeBody(this);
        if (world) world->addBody(this);
    }
    // This comes after joining because a static body is reindexed only when it has a world.
    placeFromNode();
}

void PhysicsBody::onNodeExit(Node*) {
    if (world_) world_->removeBody(this);
}

void PhysicsBody::onNodeMoved(Node*) {
    // Ignores the moves that moveNodeToBody itself makes, which would otherwise write the body's
    // state back over itself.
    if (!movingNode_) placeFromNode();
}

void PhysicsBody::placeFromNode() {
    if (!node_) return;
    const Size& size = node_->getContentSize();
    Vec2 centre = node_->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    cpBody* body = native_->body;
    cpBodySetPosition(body, toCp(centre));
    // Nodes turn clockwise in degrees and Chipmunk counterclockwise in radians, so 90 becomes
    // about -1.571.
    cpBodySetAngle(body, -worldRotation(node_) * kDegToRad);
    if (cpBodyGetType(body) == CP_BODY_TYPE_STATIC && world_) {
        // Static shapes are only looked up where they were when last indexed.
        world_->whenUnlocked([native = native_] {
            // Checked when the work runs, since the body may have left the space in the meantime.
            if (native->inSpace) cpSpaceReindexShapesForBody(cpBodyGetSpace(native->body), native->body);
        });
    }
}

void PhysicsBody::moveNodeToBody() {
    // A static body follows its node and never moves it.
    if (!node_ || cpBodyGetType(native_->body) != CP_BODY_TYPE_DYNAMIC) return;
    cpVect p = cpBodyGetPosition(native_->body);
    Node* parent = node_->getParent();
    movingNode_ = true;
    // Rotation has to be written before the position, because the offset below is measured through
    // the node's transform and must include the new turn.
    if (rotationEnabled_) {
        // Takes the ancestors' turn off the world angle: -1.571 radians is 90 degrees, and under a
        // parent turned by 30 the node gets 60.
        float rotation = -static_cast<float>(cpBodyGetAngle(native_->body)) / kDegToRad - worldRotation(parent);
        if (rotation != node_->getRotation()) node_->setRotation(rotation);
    }
    Vec2 world(static_cast<float>(p.x), static_cast<float>(p.y));
    Vec2 centre = parent ? parent->convertToNodeSpace(world) : world;
    // Where the content centre sits relative to the node's position, with its scale and turn.
    const Size& size = node_->getContentSize();
    Vec2 offset = node_->getNodeToParentTransform().apply(Vec2(size.width / 2, size.height / 2)) -
                  node_->getPosition();
    // With the centre at (200, 100) and an offset of (20, 10), the node goes to (180, 90).
    node_->setPosition(centre - offset);
    movingNode_ = false;
}

} // namespace eng
