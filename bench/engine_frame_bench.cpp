// One frame of the engine core (timers, 10,000 running actions, the draw-order walk), headless.

#include "engine/action/Actions.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

using namespace eng;

namespace {

void BM_FrameOfTenThousandNodesWithActions(benchmark::State& state) {
    eng::testing::Harness harness;
    auto scene = Scene::create();
    harness.runScene(scene);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto n = Node::create();
        n->setPosition(static_cast<float>(i % 750), static_cast<float>(i % 1334));
        // A mix like a busy play screen: moves, pulses and fades that loop.
        Ptr<ActionInterval> action;
        switch (i % 3) {
        case 0: action = Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0))}); break;
        case 1: action = Sequence::create({ScaleTo::create(0.3f, 1.2f), ScaleTo::create(0.3f, 1.0f)}); break;
        default: action = Sequence::create({FadeTo::create(0.4f, 100), FadeTo::create(0.4f, 255)}); break;
        }
        n->runAction(RepeatForever::create(action));
        scene->addChild(n);
    }
    Director* director = Director::getInstance();
    size_t visited = 0;
    for (auto _ : state) {
        director->mainLoop();
        // The walk drawing and touch ordering share.
        scene->visitInDrawOrder([&](Node*) { ++visited; });
    }
    benchmark::DoNotOptimize(visited);
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_FrameOfTenThousandNodesWithActions)->Arg(10000)->Unit(benchmark::kMillisecond);
