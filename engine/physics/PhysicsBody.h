#pragma once
// PhysicsBody: a rigid body attached to one node, centred on the node's content. It joins the
// physics world of the node's scene while the node is on stage, and leaves it when the node
// leaves the stage or is destroyed. Shapes: a circle, an edge box, an edge polygon.
// After each step the node follows its (dynamic) body; setting the node's position or rotation
// from outside moves the body.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <memory>
#include <vector>

namespace eng {

class Node;
class PhysicsBody;
class PhysicsWorld;

struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;
    PhysicsMaterial() = default;
    PhysicsMaterial(float density_, float restitution_, float friction_)
        : density(density_), restitution(restitution_), friction(friction_) {}
};

inline const PhysicsMaterial PHYSICSBODY_MATERIAL_DEFAULT{0.1f, 0.5f, 0.5f};

struct PhysicsNative;

// One collision shape of a body.
class PhysicsShape {
public:
    enum class Type { CIRCLE, EDGE_BOX, EDGE_POLYGON };

    explicit PhysicsShape(PhysicsBody* body, Type type = Type::CIRCLE) : body_(body), type_(type) {}
    virtual ~PhysicsShape() = default;
    PhysicsBody* getBody() const { return body_; }
    Type getType() const { return type_; }

private:
    PhysicsBody* body_;
    Type type_;
};

class PhysicsBody : public Ref {
public:
    PhysicsBody();
    ~PhysicsBody() override;

    // A dynamic disc of `radius` points, its centre `offset` from the node's content centre.
    static Ptr<PhysicsBody> createCircle(float radius, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                         const Vec2& offset = Vec2::ZERO);
    // A static frame of four edges `border` points thick around a `size` rectangle.
    static Ptr<PhysicsBody> createEdgeBox(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                          float border = 1, const Vec2& offset = Vec2::ZERO);
    // A static closed chain of edges through `count` points (node content coordinates, centred).
    static Ptr<PhysicsBody> createEdgePolygon(const Vec2* points, int count,
                                              const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                              float border = 1);

    void setDynamic(bool dynamic);
    bool isDynamic() const { return dynamic_; }
    void setGravityEnable(bool enable);
    bool isGravityEnabled() const { return gravityEnabled_; }
    void setMass(float mass);
    float getMass() const { return mass_; }
    // Points per second.
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    void setVelocityLimit(float limit);
    float getVelocityLimit() const { return velocityLimit_; }
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return rotationEnabled_; }

    void setCategoryBitmask(int bitmask) { categoryBitmask_ = bitmask; }
    int getCategoryBitmask() const { return categoryBitmask_; }
    void setCollisionBitmask(int bitmask) { collisionBitmask_ = bitmask; }
    int getCollisionBitmask() const { return collisionBitmask_; }
    void setContactTestBitmask(int bitmask) { contactTestBitmask_ = bitmask; }
    int getContactTestBitmask() const { return contactTestBitmask_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    Node* getNode() const { return node_; }
    PhysicsWorld* getWorld() const { return world_; }
    const std::vector<std::unique_ptr<PhysicsShape>>& getShapes() const { return shapes_; }

    // Called by Node: the body now belongs to `node` (null: detached).
    void setNode(Node* node);
    // Called by Node when it goes on stage (join the scene's world) or leaves it (leave the world).
    void onNodeEnter(Node* node);
    void onNodeExit(Node* node);
    // Called by Node when its position or rotation was set from outside the physics step.
    void onNodeMoved(Node* node);

    // The body's centre in world points (valid once it has been placed).
    Vec2 getPosition() const;

    // For the creators: a new shape of this body, and the simulation objects to give it parts.
    PhysicsShape* addShapeForCreation(PhysicsShape::Type type);
    PhysicsNative* nativeForCreation();

protected:
    friend class PhysicsWorld;
    // Body placement from the node's world transform, and back after a step.
    void placeFromNode();
    void moveNodeToBody();
    void applyMassAndMoment();
    void clampVelocity();
    // The masks are plain fields; the world hands changes to the shapes before each step.
    void applyFilterIfChanged();

    std::shared_ptr<PhysicsNative> native_; // the simulation's objects; the world may outlive us on them
    bool movingNode_ = false;               // true while a step writes the node back
    int appliedCategory_ = -1, appliedCollision_ = -1; // masks the shapes carry now
    Node* node_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    std::vector<std::unique_ptr<PhysicsShape>> shapes_;
    bool dynamic_ = true;
    bool gravityEnabled_ = true;
    bool rotationEnabled_ = true;
    float mass_ = 1;
    float velocityLimit_ = 0;
    Vec2 velocity_;
    int categoryBitmask_ = -1;
    int collisionBitmask_ = -1;
    int contactTestBitmask_ = 0;
    int tag_ = 0;
};

} // namespace eng
