// `bubble shot`: the front-end scenes it knows, a clear refusal of a scene it does not, and no
// picture passed off as a shot when the scene drew nothing.

#include "app/Commands.h"
#include "app/FlatPicture.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ShotRun {
    int status = 0;
    std::string err;
};

ShotRun shoot(const std::string& scene, const fs::path& out, const std::string& levelsDir = "") {
    Options options;
    options.command = "shot";
    options.scene = scene;
    options.levelsDir = levelsDir;
    options.level = 12;
    options.runs = 2;
    options.jobs = 2;
    options.seconds = 0.5;
    options.out = out.string();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ShotRun run;
    run.status = runShotCommand(options);
    testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    eng::FileUtils::resetForTests();
    return run;
}

TEST(ShotCommand, DrawsEachFrontEndPanelAndRefusesAnUnknownScene) {
    const fs::path dir = fs::temp_directory_path() / ("bubble-shot-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* scene : {"menu", "daily", "settings", "share"}) {
        const fs::path out = dir / (std::string(scene) + ".png");
        const ShotRun run = shoot(scene, out);
        EXPECT_EQ(run.status, 0) << scene << ": " << run.err;
        EXPECT_GT(fs::exists(out) ? fs::file_size(out) : 0, 10000u) << scene;
    }
    const ShotRun unknown = shoot("attic", dir / "attic.png");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown scene 'attic'"), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("daily"), std::string::npos) << "the message lists the scenes: " << unknown.err;
    EXPECT_FALSE(fs::exists(dir / "attic.png"));
    fs::remove_all(dir);
}

TEST(ShotCommand, DrawsTheEditorAndItsCheckAndNamesAMissingSourcesFolder) {
    const fs::path dir = fs::temp_directory_path() / ("bubble-shot-editor-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* scene : {"editor", "editor-check"}) {
        const ShotRun run = shoot(scene, dir / (std::string(scene) + ".png"));
        EXPECT_EQ(run.status, 0) << scene << ": " << run.err;
        EXPECT_GT(fs::exists(dir / (std::string(scene) + ".png")) ? fs::file_size(dir / (std::string(scene) + ".png")) : 0,
                  10000u);
    }
    const ShotRun missing = shoot("editor", dir / "missing.png", (dir / "no-such-folder").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no-such-folder' does not exist (give --levels-dir D)"), std::string::npos) << missing.err;
    fs::remove_all(dir);
}

TEST(ShotCommand, APictureOfOneFlatColourCountsAsNothingDrawn) {
    eng::testing::Harness harness;
    auto scene = eng::Scene::create();
    harness.runScene(scene);
    const eng::Size design(750, 1334);
    auto black = eng::renderOffscreen(scene, design, 750, 1334);
    ASSERT_TRUE(black);
    EXPECT_TRUE(isFlatPicture(*black));

    scene->addChild(eng::LayerColor::create(eng::Color4B(40, 90, 200, 255)));
    EXPECT_TRUE(isFlatPicture(*eng::renderOffscreen(scene, design, 750, 1334))) << "a bare colour fill";

    auto dot = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), 8, 8);
    dot->setPosition(300, 600);
    scene->addChild(dot);
    EXPECT_FALSE(isFlatPicture(*eng::renderOffscreen(scene, design, 750, 1334))) << "one small thing drawn";
}

} // namespace
