// Physics through the running scene: bodies on nodes, gravity, masks, contacts and removal
// from inside a contact handler, stepped by the frame loop as in play.

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace eng;

namespace {

// Separate bits, used as masks. A bubble collides with mask 1, and 1 & 16 is 0, so bubbles pass
// through each other and meet only buckets.
constexpr int kBubbleCategory = 16, kBucketCategory = 1;

// Builds a scene with its own physics world and one layer that holds the nodes. Bodies enter and
// leave the world with their nodes, and the world is stepped only by running harness_ frames.
class PhysicsWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = Scene::createWithPhysics();
        layer_ = Layer::create();
        scene_->addChild(layer_);
        harness_.runScene(scene_);
    }

    // The scene owns the world, so the reference is good only as long as scene_ lives.
    PhysicsWorld& world() { return *scene_->getPhysicsWorld(); }

    // A 75-point falling bubble as play makes them.
    Ptr<Node> addBubble(const Vec2& at, int category = kBubbleCategory, int collision = kBucketCategory) {
        auto node = Node::create();
        node->setContentSize(Size(75, 75));
        // With the anchor in the middle the node's position is the circle's centre, and the tests
        // read heights that way: a bubble at y = 700 has its lowest point at 662.5.
        node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        node->setPosition(at);
        auto body = PhysicsBody::createCircle(37.5f, PhysicsMaterial(0.1f, 0.5f, 0.5f));
        body->setMass(100);
        body->setCategoryBitmask(category);
        body->setCollisionBitmask(collision);
        // Asks for contact reports with buckets. The bucket asks for bubbles in turn, as a mask of
        // zero on either side keeps the handler quiet.
        body->setContactTestBitmask(kBucketCategory);
        node->setPhysicsBody(body);
        layer_->addChild(node);
        return node;
    }

    // A bucket: a 170 × 30 closed edge polygon hanging from its top centre.
    Ptr<Node> addBucket(const Vec2& topCentre, float width = 170) {
        auto node = Node::create();
        node->setContentSize(Size(width, 30));
        node->setAnchorPoint(Vec2(0.5f, 1));
        node->setPosition(topCentre);
        // Points are given around the body's centre: 170 wide runs from −85 to 85, and the tests'
        // 740 from −370 to 370.
        float h = width / 2;
        Vec2 points[] = {{-h, -15}, {h, -15}, {h, 15}, {-h, 15}};
        auto body = PhysicsBody::createEdgePolygon(points, 4, PhysicsMaterial(0.1f, 0.5f, 0.5f), 1);
        body->setCategoryBitmask(kBucketCategory);
        body->setContactTestBitmask(kBubbleCategory);
        node->setPhysicsBody(body);
        layer_->addChild(node);
        return node;
    }

    eng::testing::Harness harness_;
    Ptr<Scene> scene_;
    Ptr<Layer> layer_;
};

TEST_F(PhysicsWorldTest, BubbleFallsUnderGravityThenReportsExactlyOneContactWithTheBucket) {
    Ptr<Node> bucket = addBucket(Vec2(375, 200));
    Ptr<Node> bubble = addBubble(Vec2(375, 700));
    int contacts = 0;
    bool sawCircleAndPolygon = false;
    // The handler refers to locals of the test, while the world lives on in the fixture until
    // later. No frame may run after the test body returns.
    world().addContactBeginListener([&](PhysicsContact& contact) {
        ++contacts;
        PhysicsShape* a = contact.getShapeA();
        PhysicsShape* b = contact.getShapeB();
        // The order of the two shapes is not relied on; the circle is picked by its type.
        PhysicsShape* circle = a->getType() == PhysicsShape::Type::CIRCLE ? a : b;
        PhysicsShape* edge = circle == a ? b : a;
        sawCircleAndPolygon = circle->getType() == PhysicsShape::Type::CIRCLE &&
                              edge->getType() == PhysicsShape::Type::EDGE_POLYGON &&
                              circle->getBody()->getNode() == bubble.get() &&
                              edge->getBody()->getNode() == bucket.get();
        // As play does on landing: the bubble leaves at once.
        circle->getBody()->getNode()->removeFromParent();
        return true;
    });

    harness_.runFrames(25);
    // 25 frames of 0.02 s: v = −980 × 0.5; the position within a step's worth of the exact fall.
    EXPECT_NEAR(bubble->getPhysicsBody()->getVelocity().y, -490, 0.5);
    EXPECT_NEAR(bubble->getPhysicsBody()->getVelocity().x, 0, 1e-3);
    // The exact fall is 122.5 points, to 577.5. Stepping can be off by half a step's travel at the
    // final speed, 490 × 0.02 / 2 = 4.9, which is inside the tolerance of 6. The bucket's top is
    // at 200, hence no contact yet.
    EXPECT_NEAR(bubble->getPositionY(), 700 - 0.5 * 980 * 0.25, 6);
    EXPECT_EQ(contacts, 0);

    harness_.advance(2);
    EXPECT_EQ(contacts, 1);
    EXPECT_TRUE(sawCircleAndPolygon);
    // The test's own reference keeps the bubble and its body alive after the handler removed it.
    // Only the bucket's body is left in the world.
    EXPECT_EQ(bubble->getParent(), nullptr);
    EXPECT_EQ(bubble->getPhysicsBody()->getWorld(), nullptr);
    EXPECT_EQ(world().getBodies().size(), 1u);
}

TEST_F(PhysicsWorldTest, WallsWithContactTestMaskZeroStopBubblesSilently) {
    auto walls = PhysicsBody::createEdgeBox(Size(750, 1334), PhysicsMaterial(0.1f, 0.5f, 0.5f), 1);
    // −1 sets all bits, so the walls belong to every category and collide with every one.
    walls->setCategoryBitmask(-1);
    walls->setCollisionBitmask(-1);
    walls->setContactTestBitmask(0);
    layer_->setPhysicsBody(walls);
    Ptr<Node> bubble = addBubble(Vec2(375, 400));
    // The bubble asks for reports about everything, yet the walls' zero mask still wins: a report
    // needs the consent of both sides.
    bubble->getPhysicsBody()->setContactTestBitmask(-1);
    int contacts = 0;
    // The comma expression counts first and then returns true, which lets the collision go on.
    world().addContactBeginListener([&](PhysicsContact&) { return ++contacts, true; });

    // The fall of about 362 points takes some 0.86 s; the rest is for the bouncing to settle. At
    // rest the centre is one radius, 37.5, plus half of the 1-point border above the floor.
    harness_.advance(4);
    EXPECT_EQ(contacts, 0);
    // Resting on the floor edge, not through it.
    EXPECT_NEAR(bubble->getPositionY(), 37.5 + 0.5, 2);
}

TEST_F(PhysicsWorldTest, VelocityLimitHoldsEveryFrame) {
    Ptr<Node> bubble = addBubble(Vec2(375, 1200));
    PhysicsBody* body = bubble->getPhysicsBody();
    body->setVelocityLimit(1400);
    body->setVelocity(Vec2(0, -5000));
    // The limit already holds when the speed is set, before any frame has run.
    EXPECT_NEAR(body->getVelocity().length(), 1400, 0.01);
    float lastY = bubble->getPositionY();
    // At 1400 points a second a frame of 0.02 s may move the bubble 28 points at most. Checking
    // the way travelled as well as the velocity catches a step that moves first and limits later.
    // There is no floor, so gravity pulls for all 150 frames.
    for (int frame = 0; frame < 150; ++frame) {
        harness_.runFrames(1);
        EXPECT_LE(body->getVelocity().length(), 1400.01f) << "frame " << frame;
        EXPECT_LE(lastY - bubble->getPositionY(), 1400 * 0.02f + 0.01f) << "frame " << frame;
        lastY = bubble->getPositionY();
    }
    EXPECT_NEAR(body->getVelocity().y, -1400, 0.01);
}

TEST_F(PhysicsWorldTest, CollisionMasksDecideWhetherTwoBubblesMeet) {
    struct Case {
        int category, collision;
        bool passThrough;
    };
    // In the first case 16 & 1 is 0, so neither bubble sees the other. In the second, all bits are
    // set and they collide.
    for (Case c : {Case{kBubbleCategory, kBucketCategory, true}, Case{-1, -1, false}}) {
        SCOPED_TRACE(c.category);
        Ptr<Node> low = addBubble(Vec2(375, 500), c.category, c.collision);
        Ptr<Node> high = addBubble(Vec2(375, 650), c.category, c.collision);
        low->getPhysicsBody()->setGravityEnable(false);
        high->getPhysicsBody()->setGravityEnable(false);
        low->getPhysicsBody()->setVelocity(Vec2(0, 400));
        high->getPhysicsBody()->setVelocity(Vec2(0, -400));
        // Left alone, each travels 400 × 0.6 = 240 points: the lower one goes from 500 to 740, the
        // higher one from 650 to 410, and they have swapped. If they collide, they touch 75 points
        // apart after about 0.1 s and keep their order.
        harness_.advance(0.6);
        EXPECT_EQ(low->getPositionY() > high->getPositionY(), c.passThrough);
        low->removeFromParent();
        high->removeFromParent();
    }
}

TEST_F(PhysicsWorldTest, RemovingNodesInsideTheContactHandlerIsSafe) {
    // Twenty bubbles land on one wide bucket in the same step; each handler call drops the
    // last reference to its bubble.
    addBucket(Vec2(375, 100), 740);
    std::vector<Node*> bubbles;
    // The returned reference is a temporary, so the layer is the sole holder and the raw pointers
    // must not be followed after the removal. The x values run from 20 to 723, inside the bucket's
    // 5 to 745. Neighbours 37 points apart overlap, which the masks allow.
    for (int i = 0; i < 20; ++i) bubbles.push_back(addBubble(Vec2(20 + i * 37.f, 400)).get());
    int contacts = 0;
    world().addContactBeginListener([&](PhysicsContact& contact) {
        ++contacts;
        for (PhysicsShape* shape : {contact.getShapeA(), contact.getShapeB()})
            if (shape->getType() == PhysicsShape::Type::CIRCLE) shape->getBody()->getNode()->removeFromParent();
        return true;
    });
    harness_.advance(2);
    EXPECT_EQ(contacts, 20);
    EXPECT_EQ(layer_->getChildrenCount(), 1u);
    EXPECT_EQ(world().getBodies().size(), 1u);
}

TEST_F(PhysicsWorldTest, RemovingTheBucketInsideTheHandlerEndsItsContacts) {
    Ptr<Node> bucket = addBucket(Vec2(375, 100), 740);
    // Here the test keeps references, because the bubbles are looked at after the run. They start
    // at the same height and so reach the bucket together.
    std::vector<Ptr<Node>> bubbles;
    for (int i = 0; i < 5; ++i) bubbles.push_back(addBubble(Vec2(100 + i * 120.f, 400)));
    int contacts = 0;
    world().addContactBeginListener([&](PhysicsContact&) {
        ++contacts;
        bucket->removeFromParent();
        // The layer's reference went with the line before, so this one drops the last while the
        // step is still handling contacts. The other four landings must not call the handler
        // again, as it would find bucket null.
        bucket = nullptr;
        return true;
    });
    harness_.advance(2);
    EXPECT_EQ(contacts, 1);
    // With the bucket gone the bubbles fall on.
    for (auto& bubble : bubbles) EXPECT_LT(bubble->getPositionY(), 0);
}

TEST_F(PhysicsWorldTest, NodeAndBodyMoveTogetherInsideAnOffsetParent) {
    // Node positions are relative to the parent, body positions to the world: 200 + 100 = 300 and
    // 500 + 50 = 550.
    layer_->setPosition(Vec2(100, 50));
    Ptr<Node> bubble = addBubble(Vec2(200, 500));
    PhysicsBody* body = bubble->getPhysicsBody();
    EXPECT_NEAR(body->getPosition().x, 300, 1e-3);
    EXPECT_NEAR(body->getPosition().y, 550, 1e-3);

    body->setVelocity(Vec2(100, 0));
    body->setGravityEnable(false);
    // Ten frames are 0.2 s, so at 100 points a second the body moves 20. The node gets the same
    // shift in its parent's coordinates, ending at 220.
    harness_.runFrames(10);
    EXPECT_NEAR(bubble->getPositionX(), 200 + 100 * 0.2, 0.01);
    EXPECT_NEAR(bubble->getPositionY(), 500, 0.01);

    // Setting the node's position moves the body at once, with no frame in between, and leaves its
    // velocity as it was.
    bubble->setPosition(Vec2(50, 60));
    EXPECT_NEAR(body->getPosition().x, 150, 1e-3);
    EXPECT_NEAR(body->getPosition().y, 110, 1e-3);
    EXPECT_NEAR(body->getVelocity().x, 100, 1e-3);
}

TEST_F(PhysicsWorldTest, BodiesLeaveTheWorldWithTheirNodeAndRejoinWhenAddedAgain) {
    Ptr<Node> bubble = addBubble(Vec2(375, 700));
    EXPECT_EQ(bubble->getPhysicsBody()->getWorld(), &world());
    bubble->removeFromParent();
    EXPECT_EQ(bubble->getPhysicsBody()->getWorld(), nullptr);
    harness_.runFrames(10);
    // Exact equality is right here: no world steps the body, so nothing may touch the position.
    EXPECT_EQ(bubble->getPositionY(), 700);
    layer_->addChild(bubble);
    harness_.runFrames(10);
    EXPECT_LT(bubble->getPositionY(), 700);
    // A scene without a world leaves the body alone.
    auto plain = Scene::create();
    bubble->removeFromParent();
    plain->addChild(bubble);
    // Making the plain scene the running one must not give the body a world either, be it a new
    // one or the one it left.
    harness_.runScene(plain);
    EXPECT_EQ(bubble->getPhysicsBody()->getWorld(), nullptr);
}

} // namespace
