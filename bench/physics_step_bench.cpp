// One physics step of the play scene's world with 500 falling bubbles: walls, five buckets,
// bubbles that collide with those but not with each other.

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

using namespace eng;

namespace {

const PhysicsMaterial kMaterial(0.1f, 0.5f, 0.5f);

// Places each bubble's centre at x from 40 to 709 and y from 900 to 1292. With a radius of 37.5,
// that keeps every circle within 750 × 1334. Heights repeat after 50 bubbles, so bubbles 0 and 50
// both start at 900. The drop also replaces the old velocity, which would otherwise carry over
// from the last fall.
void dropFromTheTop(const std::vector<Ptr<Node>>& bubbles) {
    for (size_t i = 0; i < bubbles.size(); ++i) {
        bubbles[i]->setPosition(Vec2(40 + float(std::rand() % 670), 900 + float(i % 50) * 8));
        bubbles[i]->getPhysicsBody()->setVelocity(Vec2((std::rand() % 300) - 150.f, (std::rand() % 400) - 200.f));
    }
}

void BM_PhysicsStep500FallingBubbles(benchmark::State& state) {
    // A fixed seed gives every entry into this function the same sequence of drops, so runs can be
    // compared.
    std::srand(1);
    Director* director = Director::getInstance();
    director->reset();
    auto scene = Scene::createWithPhysics();
    auto layer = Layer::create();
    scene->addChild(layer);

    auto walls = PhysicsBody::createEdgeBox(Size(750, 1334), kMaterial, 1);
    walls->setContactTestBitmask(0);
    layer->setPhysicsBody(walls);
    const float bucketX[5] = {75, 225, 375, 525, 675};
    for (float x : bucketX) {
        auto bucket = Node::create();
        bucket->setContentSize(Size(170, 30));
        bucket->setAnchorPoint(Vec2(0.5f, 1));
        bucket->setPosition(Vec2(x, 40));
        // The outline matches the 170 × 30 content size, centred on the body's origin. Centres are
        // 150 apart, so neighbours overlap by 20: the first ends at x 160 and the second begins at
        // 140.
        Vec2 points[] = {{-85, -15}, {85, -15}, {85, 15}, {-85, 15}};
        auto body = PhysicsBody::createEdgePolygon(points, 4, kMaterial, 1);
        body->setCategoryBitmask(1);
        body->setContactTestBitmask(16);
        bucket->setPhysicsBody(body);
        layer->addChild(bucket, 3);
    }
    std::vector<Ptr<Node>> bubbles;
    for (int i = 0; i < 500; ++i) {
        auto bubble = Node::create();
        bubble->setContentSize(Size(75, 75));
        bubble->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        auto body = PhysicsBody::createCircle(37.5f, kMaterial);
        body->setMass(100);
        // At 0.02 s a step this limit allows 28 units of travel, less than the bubble's radius.
        body->setVelocityLimit(1400);
        body->setCategoryBitmask(16);
        // Bubbles are category 16 and collide only with bit 1, so no two bubbles share a bit.
        body->setCollisionBitmask(1);
        body->setContactTestBitmask(1);
        bubble->setPhysicsBody(body);
        layer->addChild(bubble, 10);
        bubbles.push_back(bubble);
    }
    director->runWithScene(scene);
    dropFromTheTop(bubbles);
    int contacts = 0;
    PhysicsWorld* world = scene->getPhysicsWorld();
    // The comma expression counts the contact and then returns true, so that counting does not
    // reject it.
    world->addContactBeginListener([&](PhysicsContact&) { return ++contacts, true; });

    int steps = 0;
    for (auto _ : state) {
        world->step(Director::kDefaultAnimationInterval);
        // Every 1.5 s of play the bubbles are dropped again, so they keep falling and landing.
        if (++steps % 75 == 0) {
            // Moving 500 bubbles is setup, not stepping, so it stays out of the measured time.
            state.PauseTiming();
            dropFromTheTop(bubbles);
            state.ResumeTiming();
        }
    }
    // An average of contacts begun per step over the whole run, including the steps after each new
    // drop.
    state.counters["contacts/step"] = benchmark::Counter(double(contacts) / steps);
    director->reset();
}

} // namespace

BENCHMARK(BM_PhysicsStep500FallingBubbles)->Unit(benchmark::kMicrosecond);
