// The pixels a host receives are the offscreen picture of the same scene at the same moment:
// the interface's buffer, redrawn in parts frame after frame, against the headless loop's one
// drawing of the moment as `bubble shot` makes it, for the menu, the map and the play screen.

#include "tests/embed/EmbedFixture.h"

#include "engine/platform/Device.h"
#include "engine/render/Screenshot.h"
#include "engine/testing/Harness.h"
#include "gameplay/level/LevelData.h"
#include "screens/GameSingletons.h"
#include "screens/BubbleApp.h"
#include "screens/ChooseLevelScene.h"
#include "screens/GameScene.h"
#include "screens/LoadingScene.h"

#include <SDL.h>

#include <cstdlib>
#include <functional>

namespace {

using RunFrames = std::function<void(int)>;

constexpr unsigned kSeed = 11;
constexpr const char* kConfigUrl = "http://127.0.0.1:9/app/bubble/bubble.json";

struct Moment {
    const char* name;
    // Brings the game from its launch to the moment, frames run by `run`, scenes changed between.
    std::function<void(const RunFrames& run)> reach;
};

void replace(eng::Ptr<eng::Scene> scene) { eng::Director::getInstance()->replaceScene(std::move(scene)); }

const std::vector<Moment>& moments() {
    static const std::vector<Moment> list = {
        {"menu", [](const RunFrames& run) { run(80); }},
        {"map", [](const RunFrames& run) {
             run(60);
             replace(ChooseLevelScene::create());
             run(75);
         }},
        {"play", [](const RunFrames& run) {
             run(60);
             LevelData::getInstance()->setLevel(0);
             replace(LoadingScene::create());
             for (int i = 0; i < 200 && !dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene()); ++i)
                 run(1);
             run(60);
         }},
    };
    return list;
}

// Pixels of the host's RGBA buffer that differ from the ARGB surface.
long differing(const std::vector<uint8_t>& rgba, SDL_Surface* argb) {
    long count = 0;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const uint8_t* p = &rgba[(size_t(y) * size_t(argb->w) + size_t(x)) * 4];
            const uint32_t v = row[x];
            count += p[0] != uint8_t(v >> 16) || p[1] != uint8_t(v >> 8) || p[2] != uint8_t(v);
        }
    }
    return count;
}

// On a mismatch: both pictures beside the test's output, for a look.
void keepPictures(const std::string& name, const std::vector<uint8_t>& rgba, const eng::Renderer& shot) {
    const std::string dir = std::string(BUBBLE_BINARY_DIR) + "/embed-shots/";
    std::filesystem::create_directories(dir);
    shot.savePng(dir + name + "_offscreen.png");
    const int width = shot.getPixelWidth(), height = shot.getPixelHeight();
    SDL_Surface* host = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    auto copy = eng::Renderer::createOffscreen(width, height);
    SDL_BlitSurface(host, nullptr, copy->getSurface(), nullptr);
    SDL_FreeSurface(host);
    copy->savePng(dir + name + "_host.png");
}

} // namespace

TEST_F(EmbedTest, AHostReceivesTheOffscreenPictureOfTheSameSceneAndMoment) {
    for (const Moment& moment : moments()) {
        SCOPED_TRACE(moment.name);
        // Through the interface, drawn frame after frame as a host gets it.
        bubble_settings s = settings();
        s.callbacks = nullptr;
        s.config_url = kConfigUrl;
        std::srand(kSeed);
        eng::Clock::setVirtual(eng::testing::Harness::kEpochMs);
        create(s);
        moment.reach([this](int n) { frames(n); });
        ASSERT_EQ(bubble_destroy(game_), BUBBLE_OK);
        game_ = 0;
        std::filesystem::remove_all(writable_);

        // Headless, as the offscreen shot runs it.
        {
            eng::testing::Harness harness;
            eng::Device::setLanguageOverride("en");
            resetGameSingletons();
            {
                BubbleApp app;
                app.setConfigUrl(kConfigUrl);
                std::srand(kSeed);
                ASSERT_TRUE(app.onLaunch());
                moment.reach([&](int n) { harness.runFrames(n); });
                auto* director = eng::Director::getInstance();
                auto shot = eng::renderAsWindow(director->getRunningScene(), director->getDesignResolutionSize(), 750, 1334);
                ASSERT_NE(shot, nullptr);
                const long off = differing(pixels_, shot->getSurface());
                EXPECT_EQ(off, 0);
                if (off) keepPictures(moment.name, pixels_, *shot);
                director->reset();
            }
            resetGameSingletons();
        }
    }
}

// A window's size, where pictures are prepared at its scale and changes hidden under opaque
// panels are left out: the buffer after many frames in parts equals one fresh drawing of the
// running scene, on the screens a player idles on and while the bot plays (bursts of turned,
// tinted particles).
TEST_F(EmbedTest, AWindowSizedHostRedrawnInPartsEqualsAFreshDrawingOfTheMoment) {
    struct Screen {
        const char* name;
        int startLevel;
        bool play;
        int startScene;
    };
    for (const Screen& screen : {Screen{"menu", 0, false, BUBBLE_START_GAME}, Screen{"briefing", 1, false, BUBBLE_START_GAME},
                                 Screen{"play", 0, true, BUBBLE_START_GAME}, Screen{"demo", 0, false, BUBBLE_START_DEMO}}) {
        SCOPED_TRACE(screen.name);
        bubble_settings s = settings();
        s.callbacks = nullptr;
        s.width = 450;
        s.height = 800;
        s.start_level = screen.startLevel;
        s.start_scene = screen.startScene;
        std::srand(kSeed);
        eng::Clock::setVirtual(eng::testing::Harness::kEpochMs);
        create(s);
        frames(300);
        if (screen.play) {
            LevelData::getInstance()->setLevel(0);
            replace(LoadingScene::create());
            for (int i = 0; i < 200 && !dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene()); ++i)
                frames(1);
            frames(100);
        }
        for (int check = 0; check < 4; ++check) {
            frames(13);
            auto* director = eng::Director::getInstance();
            auto fresh = eng::renderAsWindow(director->getRunningScene(), director->getDesignResolutionSize(), 450, 800);
            ASSERT_NE(fresh, nullptr);
            const long off = differing(pixels_, fresh->getSurface());
            EXPECT_EQ(off, 0) << "after " << 13 * (check + 1) << " more frames";
            if (off) {
                keepPictures(std::string("window_") + screen.name, pixels_, *fresh);
                break;
            }
        }
        ASSERT_EQ(bubble_destroy(game_), BUBBLE_OK);
        game_ = 0;
        std::filesystem::remove_all(writable_);
    }
}
