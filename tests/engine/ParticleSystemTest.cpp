// Particle emitters from property lists, watched through an offscreen renderer and the frame loop.

#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace eng;

namespace {

// Still red dots (no speed, no spread) unless a test asks for more.
std::string emitterPlist(const std::string& extra = "") {
    // Defaults come first and extra is appended last, so a test changes a value by giving its key
    // again: the later duplicate is the one that counts. The base numbers fit together: 100
    // particles a second for 0.1 s is 10, which is also maxParticles, and each lives 0.5 s, so a
    // run is over after 0.6 s.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>10</integer>
  <key>duration</key><real>0.1</real>
  <key>emissionRate</key><integer>100</integer>
  <key>particleLifespan</key><real>0.5</real>
  <key>startParticleSize</key><integer>40</integer>
  <key>finishParticleSize</key><integer>-1</integer>
  <key>startColorRed</key><real>1</real>
  <key>startColorAlpha</key><real>1</real>
  <key>finishColorRed</key><real>1</real>
  <key>finishColorAlpha</key><real>1</real>
  <key>textureFileName</key><string>no_such_picture.png</string>
)" + extra + "</dict></plist>";
}

// Runs a scene in the harness's frame loop and draws the same scene to a separate offscreen
// renderer. Time moves only through harness_ calls; drawing just samples the state reached so far.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixtures are written to the writable folder, so it has to be an asset folder too, or
        // ParticleSystem::create() could not find them by bare name.
        harness_.addAssetDir(harness_.writableDir());
        scene_ = Scene::create();
        harness_.runScene(scene_);
        renderer_ = Renderer::createOffscreen(750, 1334);
        // A fatal failure in SetUp() keeps the test body from running, so the tests use renderer_
        // without checking it.
        ASSERT_TRUE(renderer_);
    }

    // Returns the bare name and not the full path, so that loading goes through the asset search.
    // EXPECT is used because ASSERT needs a function returning void.
    std::string writeFixture(const std::string& name, const std::string& xml) {
        EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile(xml, harness_.writableDir() + name));
        return name;
    }

    // Every call overwrites the same fixture.plist, which is fine because it is loaded at once. A
    // failed load is recorded and gives null. On success both the scene and the caller hold a
    // reference.
    Ptr<ParticleSystem> addEmitter(const Vec2& at, const std::string& extra = "") {
        auto emitter = ParticleSystem::create(writeFixture("fixture.plist", emitterPlist(extra)));
        EXPECT_TRUE(emitter);
        if (!emitter) return nullptr;
        emitter->setPosition(at);
        scene_->addChild(emitter);
        return emitter;
    }

    // Draws the scene afresh on opaque black, so the value is the light that particles add at this
    // moment: 0 means nothing was drawn there. No scene time passes.
    uint8_t redAt(const Vec2& point) {
        renderer_->beginFrame(Color4B(0, 0, 0, 255));
        renderer_->renderScene(scene_.get());
        return renderer_->readPixelAtDesign(point).r;
    }

    eng::testing::Harness harness_;
    Ptr<Scene> scene_;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(ParticleSystemTest, ParticlesAppearThenEndAndTheEmitterRemovesItself) {
    auto emitter = addEmitter(Vec2(375, 667));
    emitter->setAutoRemoveOnFinish(true);
    // No frame has run since the emitter was added, so nothing has been emitted yet.
    EXPECT_EQ(redAt(Vec2(375, 667)), 0);
    // 0.06 s at 100 a second is about 6 particles: some exist, but emission is still going on.
    harness_.advance(0.06);
    EXPECT_GT(emitter->getParticleCount(), 0);
    EXPECT_GT(redAt(Vec2(375, 667)), 200);

    // Now at 0.16 s: past the 0.1 s duration, so all 10 are out, while the oldest has used only
    // 0.16 s of its 0.5 s life. Auto-removal has to wait for them.
    harness_.advance(0.1);
    EXPECT_FALSE(emitter->isActive()) << "the duration is over";
    EXPECT_EQ(emitter->getParticleCount(), 10);
    EXPECT_EQ(emitter->getParent(), scene_.get()) << "still showing its living particles";

    // duration + life = 0.6 s
    harness_.advance(0.46);
    // 0.06 + 0.1 + 0.46 = 0.62 s, just past the end. The local reference keeps the emitter alive
    // after the scene lets go of it, so it can still be asked.
    EXPECT_EQ(emitter->getParticleCount(), 0);
    EXPECT_EQ(redAt(Vec2(375, 667)), 0);
    EXPECT_EQ(emitter->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, WithoutAutoRemoveAFinishedEmitterStaysAndCanRestart) {
    auto emitter = addEmitter(Vec2(375, 667));
    // One second is well past the 0.6 s of emission and life.
    harness_.advance(1);
    EXPECT_EQ(emitter->getParent(), scene_.get());
    EXPECT_EQ(emitter->getParticleCount(), 0);
    emitter->resetSystem();
    harness_.advance(0.06);
    EXPECT_GT(emitter->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereEmittedGroupedOnesFollowTheEmitter) {
    for (auto type : {ParticleSystem::PositionType::FREE, ParticleSystem::PositionType::GROUPED}) {
        SCOPED_TRACE(type == ParticleSystem::PositionType::FREE ? "free" : "grouped");
        auto emitter = addEmitter(Vec2(200, 300), "<key>duration</key><integer>-1</integer>");
        EXPECT_EQ(emitter->getPositionType(), ParticleSystem::PositionType::FREE) << "the default";
        emitter->setPositionType(type);
        harness_.advance(0.1);
        // Emission has to stop before the move. Otherwise a FREE emitter would also put new
        // particles at the new place, and both points would be lit.
        emitter->stopSystem();
        emitter->setPosition(Vec2(500, 900));
        harness_.runFrames(1);
        // Exactly one of the two points may be lit: the old one for FREE, the new one for GROUPED.
        // The particles are at most about 0.12 s old here, so none has died.
        bool free = type == ParticleSystem::PositionType::FREE;
        EXPECT_EQ(redAt(Vec2(200, 300)) > 200, free);
        EXPECT_EQ(redAt(Vec2(500, 900)) > 200, !free);
        // The scene is shared by both rounds; a leftover emitter would light points in the next
        // one.
        emitter->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameSpray) {
    // Speeds of 200 ± 100 in all directions with small 6-point dots make the picture depend on the
    // random numbers drawn.
    const std::string spray = "<key>speed</key><integer>200</integer><key>speedVariance</key><integer>100</integer>"
                              "<key>angleVariance</key><integer>180</integer><key>startParticleSize</key><integer>6</integer>";
    auto snapshot = [&] {
        // Seeded before the emitter exists, so that every draw from its creation on starts from
        // the same place in the sequence.
        std::srand(42);
        auto emitter = addEmitter(Vec2(375, 667), spray);
        harness_.advance(0.2);
        // One drawing serves all 100 × 100 samples; redAt() would draw the scene again for each of
        // them.
        renderer_->beginFrame(Color4B(0, 0, 0, 255));
        renderer_->renderScene(scene_.get());
        std::vector<uint8_t> reds;
        for (int y = 567; y < 767; y += 2)
            for (int x = 275; x < 475; x += 2) reds.push_back(renderer_->readPixelAtDesign(Vec2(x, y)).r);
        emitter->removeFromParent();
        return reds;
    };
    std::vector<uint8_t> first = snapshot();
    // Two black pictures would be equal as well, so the first must show a real spray.
    EXPECT_GT(std::count_if(first.begin(), first.end(), [](uint8_t r) { return r > 100; }), 10);
    EXPECT_EQ(snapshot(), first);
}

TEST_F(ParticleSystemTest, RateZeroMeansMaxOverLifeAndBadFilesGiveNoEmitter) {
    auto emitter = ParticleSystem::create(
        writeFixture("rate0.plist", emitterPlist("<key>emissionRate</key><integer>0</integer>")));
    ASSERT_TRUE(emitter);
    // The base list still gives 10 particles and 0.5 s of life, so the rate becomes 20 a second.
    EXPECT_FLOAT_EQ(emitter->getEmissionRate(), 10 / 0.5f);

    EXPECT_FALSE(ParticleSystem::create("missing.plist"));
    // Cut off in the middle of a key, whereas the next one is well-formed XML whose root is an
    // array instead of a dictionary.
    EXPECT_FALSE(ParticleSystem::create(writeFixture("broken.plist", "<plist><dict><key>max")));
    EXPECT_FALSE(ParticleSystem::create(writeFixture("array.plist", "<plist><array/></plist>")));
}

TEST_F(ParticleSystemTest, TheGamesEffectsLoadWithTheirPictures) {
    for (const char* file : {"paticles/bubble_drop_into_crock_effect.plist", "paticles/bubble_explode_effect.plist",
                             "paticles/bubble_raise_effect.plist"}) {
        SCOPED_TRACE(file);
        auto emitter = ParticleSystem::create(file);
        ASSERT_TRUE(emitter);
        EXPECT_GT(emitter->getTotalParticles(), 0);
        EXPECT_GT(emitter->getLife(), 0);
    }
}

} // namespace

TEST_F(ParticleSystemTest, HugeSizesAreClampedAndDrawsFarLargerThanTheScreenAreSkipped) {
    // A start size of 2^31 once had SDL build a turned temporary surface of that size.
    auto emitter = addEmitter(Vec2(375, 667), "<key>startParticleSize</key><integer>2147483647</integer>"
                                              "<key>rotationStart</key><integer>30</integer>");
    emitter->setPositionType(ParticleSystem::PositionType::GROUPED);
    // About 5 particles, with emission still running.
    harness_.advance(0.05);
    ASSERT_GT(emitter->getParticleCount(), 0);
    EXPECT_GT(redAt(Vec2(375, 667)), 200) << "still drawn, at most 1024 points across";
    // Half of 1024 is 512. Turned by 30°, a square's edge lies 512 / cos 30° ≈ 591 points straight
    // above the centre, so 600 is just outside.
    EXPECT_LT(redAt(Vec2(375, 667 + 600)), 50) << "clamped: the particle does not reach 600 points out";

    // A count far beyond an int is the cap, not undefined behaviour.
    auto many = ParticleSystem::create(writeFixture("many.plist", emitterPlist("<key>maxParticles</key><real>9e18</real>")));
    ASSERT_TRUE(many);
    EXPECT_EQ(many->getTotalParticles(), 5000);

    // Particles born dead at an enormous rate once kept a frame emitting for ever.
    auto stillborn = ParticleSystem::create(writeFixture("stillborn.plist", emitterPlist(
        "<key>particleLifespan</key><integer>0</integer><key>emissionRate</key><integer>12222222222222700</integer>")));
    ASSERT_TRUE(stillborn);
    scene_->addChild(stillborn);
    // At this rate one 0.02 s frame owes about 2.4 × 10^14 births, and with no lifespan they never
    // fill up maxParticles. That runFrames() returns at all is part of the check.
    harness_.runFrames(2);
    EXPECT_EQ(stillborn->getParticleCount(), 0);
    stillborn->removeFromParent();

    // Blown up to a hundred screens by its node, it is not drawn at all.
    emitter->setScale(100);
    renderer_->beginFrame(Color4B(0, 0, 0, 255));
    renderer_->renderScene(scene_.get());
    // The other two emitters are not in the scene, so any draw would be this one's. The skipped
    // count then shows that there were particles to draw, not an empty scene.
    EXPECT_EQ(renderer_->getDrawCount(), 0) << renderer_->getSkippedCount() << " skipped of " << emitter->getParticleCount();
    EXPECT_GT(renderer_->getSkippedCount(), 0);
}
