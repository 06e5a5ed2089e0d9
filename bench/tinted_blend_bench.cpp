// The window path's hand-drawn pixels against what SDL did before, on the sizes an idle menu
// draws: a fading 240 x 160 cloud, a dark layer over a 450 x 400 band, and a breathing button
// (190 x 80, at a size other than the window's) made ready to copy, and a turned particle.
// Kernel arguments: 0 is the fastest this machine runs, the last one plain scalar code.

#include "engine/render/PreparedPictures.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TintedBlend.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <random>

namespace {

SDL_Surface* randomSurface(int w, int h, unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = random() | (x % 3 == 0 ? 0xff000000u : 0);
    }
    return s;
}

constexpr int kCloudW = 240, kCloudH = 160, kBandW = 450, kBandH = 400;
const eng::Tint kFading{255, 255, 255, 150, false};

void BM_TintedCopy_Sdl(benchmark::State& state) {
    SDL_Surface* cloud = randomSurface(kCloudW, kCloudH, 1);
    SDL_Surface* target = randomSurface(kBandW, kBandH, 2);
    SDL_SetSurfaceBlendMode(cloud, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(cloud, kFading.opacity);
    for (auto _ : state) {
        SDL_Rect at{20, 30, 0, 0};
        SDL_BlitSurface(cloud, nullptr, target, &at);
        benchmark::DoNotOptimize(target->pixels);
    }
    SDL_FreeSurface(cloud);
    SDL_FreeSurface(target);
}

void BM_TintedCopy_Ours(benchmark::State& state) {
    SDL_Surface* cloud = randomSurface(kCloudW, kCloudH, 1);
    SDL_Surface* target = randomSurface(kBandW, kBandH, 2);
    const eng::TintKernels kernel = eng::tintKernelsHere()[size_t(state.range(0))];
    for (auto _ : state) {
        for (int y = 0; y < kCloudH; ++y)
            kernel.blendRow(reinterpret_cast<const uint32_t*>(static_cast<Uint8*>(cloud->pixels) + y * cloud->pitch),
                            reinterpret_cast<uint32_t*>(static_cast<Uint8*>(target->pixels) + (y + 30) * target->pitch) + 20,
                            kCloudW, kFading);
        benchmark::DoNotOptimize(target->pixels);
    }
    SDL_FreeSurface(cloud);
    SDL_FreeSurface(target);
}

void BM_TranslucentFill_Sdl(benchmark::State& state) {
    SDL_Surface* target = randomSurface(kBandW, kBandH, 2);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 160);
    const SDL_FRect all{0, 0, float(kBandW), float(kBandH)};
    for (auto _ : state) {
        SDL_RenderFillRectF(sdl, &all);
        SDL_RenderFlush(sdl);
        benchmark::DoNotOptimize(target->pixels);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

void BM_TranslucentFill_Ours(benchmark::State& state) {
    SDL_Surface* target = randomSurface(kBandW, kBandH, 2);
    const eng::TintKernels kernel = eng::tintKernelsHere()[size_t(state.range(0))];
    for (auto _ : state) {
        for (int y = 0; y < kBandH; ++y)
            kernel.fillRow(reinterpret_cast<uint32_t*>(static_cast<Uint8*>(target->pixels) + y * target->pitch), kBandW,
                           0xa0000000u);
        benchmark::DoNotOptimize(target->pixels);
    }
    SDL_FreeSurface(target);
}

// A breathing button cycles through a few sizes: before, each draw scaled it afresh.
void BM_BreathingButton_ScaledEachFrame(benchmark::State& state) {
    SDL_Surface* button = randomSurface(320, 130, 3);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 200, 84, 32, SDL_PIXELFORMAT_ARGB8888);
    int frame = 0;
    for (auto _ : state) {
        SDL_Rect dst{0, 0, 190 + frame % 10, 80 + frame % 4};
        SDL_SoftStretchLinear(button, nullptr, out, &dst);
        benchmark::DoNotOptimize(out->pixels);
        ++frame;
    }
    SDL_FreeSurface(button);
    SDL_FreeSurface(out);
}

void BM_BreathingButton_Kept(benchmark::State& state) {
    eng::Ptr<eng::Texture2D> button = eng::Texture2D::createWithSurface(randomSurface(320, 130, 3));
    eng::PreparedPictures pictures;
    const SDL_Rect whole{0, 0, 320, 130};
    int frame = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pictures.getZoomed(*button, whole, 190 + frame % 10, 80 + frame % 4, false, false));
        pictures.endFrame();
        ++frame;
    }
}

// A burst's particle: a 64 x 64 picture turned by 30 degrees, grown to 1.5 times and tinted,
// as the play screen's pops and stars draw them by the hundred.
void BM_TurnedParticle(benchmark::State& state) {
    SDL_Surface* particle = randomSurface(64, 64, 4);
    SDL_Surface* target = randomSurface(kBandW, kBandH, 5);
    const eng::Tint tint{255, 220, 120, 200, false};
    const float c = 96 * 0.8660254f, s = 96 * 0.5f;
    const eng::Point2 topLeft{100, 100}, topRight{100 + c, 100 + s}, bottomLeft{100 - s, 100 + c};
    const SDL_Rect whole{0, 0, 64, 64}, clip{0, 0, kBandW, kBandH};
    for (auto _ : state) {
        eng::blendMapped(*particle, whole, *target, topLeft, topRight, bottomLeft, clip, tint);
        benchmark::DoNotOptimize(target->pixels);
    }
    SDL_FreeSurface(particle);
    SDL_FreeSurface(target);
}

void kernelArguments(benchmark::internal::Benchmark* b) {
    for (size_t k = 0; k < eng::tintKernelsHere().size(); ++k) b->Arg(int(k));
}

} // namespace

BENCHMARK(BM_TintedCopy_Sdl);
BENCHMARK(BM_TintedCopy_Ours)->Apply(kernelArguments);
BENCHMARK(BM_TranslucentFill_Sdl);
BENCHMARK(BM_TranslucentFill_Ours)->Apply(kernelArguments);
BENCHMARK(BM_BreathingButton_ScaledEachFrame);
BENCHMARK(BM_BreathingButton_Kept);
BENCHMARK(BM_TurnedParticle);
