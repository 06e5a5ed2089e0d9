// One offscreen frame (clear + draw + flush) of a 400-sprite scene on the full 750 × 1334 target,
// as the headless screenshots and the Xvfb window draw it. Sprites use the built bubble atlas when
// it exists, plain pictures otherwise; one variant turns every sprite a little.

#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace eng;

namespace {

Ptr<Sprite> bubble(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "bubble_icon_%d.png", i % 5);
    if (SpriteFrameCache::getInstance()->hasSpriteFrame(name)) return Sprite::createWithSpriteFrameName(name);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 75, 75, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(50 * (i % 5)), 120, 200, 200));
    return Sprite::createWithTexture(Texture2D::createWithSurface(s).get());
}

Ptr<Node> scene(int sprites, float turn) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game/bubble.plist");
    Ptr<Node> root = Node::create();
    root->addChild(LayerColor::create(Color4B(126, 200, 242, 255), 750, 1334));
    for (int i = 0; i < sprites; ++i) {
        Ptr<Sprite> s = bubble(i);
        s->setPosition(37.5f + (i % 10) * 75, 60 + (i / 10) * 32.f);
        s->setRotation(turn * float(i % 7));
        root->addChild(s);
    }
    Ptr<Label> score = Label::createWithTTF("Score 123450", "fonts/font_pjw.ttf", 40);
    score->setPosition(375, 1290);
    root->addChild(score);
    return root;
}

void frame(benchmark::State& state, float turn) {
    auto renderer = Renderer::createOffscreen(750, 1334);
    Ptr<Node> root = scene(int(state.range(0)), turn);
    for (auto _ : state) {
        renderer->beginFrame();
        renderer->renderScene(root);
        renderer->endFrame();
    }
    state.counters["draws"] = renderer->getDrawCount();
}

void BM_OffscreenFrameStraightSprites(benchmark::State& state) { frame(state, 0); }
void BM_OffscreenFrameTurnedSprites(benchmark::State& state) { frame(state, 5); }

} // namespace

BENCHMARK(BM_OffscreenFrameStraightSprites)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffscreenFrameTurnedSprites)->Arg(400)->Unit(benchmark::kMillisecond);
