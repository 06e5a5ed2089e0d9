// `bubble shot`: the front-end scenes it knows, a clear refusal of a scene it does not, no
// picture passed off as a shot when the scene drew nothing, and the house ads of a configuration
// server given with --config-url.

#include "app/Commands.h"
#include "app/FlatPicture.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "tests/support/ConfigTestServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What a run leaves for the checks: its exit status and its error text. Standard output is
// captured but not kept.
struct ShotRun {
    int status = 0;
    std::string err;
};

// Runs the shot command with one fixed set of options, whatever the scene, so that callers vary
// only the scene, the output path, the levels folder and the configuration address. FileUtils is
// reset after each run, before the next one starts.
ShotRun shoot(const std::string& scene, const fs::path& out, const std::string& levelsDir = "",
              const std::string& configUrl = "") {
    Options options;
    options.configUrl = configUrl;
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
    // The text is dropped, but the call is needed: it ends the capture, and GoogleTest allows only
    // one capture of a stream at a time, so the next shoot() could not start its own.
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
        // A missing picture counts as 0 bytes, because file_size would throw; the test then
        // reports the scene and goes on to the next one. The lower bound also catches a file that
        // was created with next to nothing in it.
        EXPECT_GT(fs::exists(out) ? fs::file_size(out) : 0, 10000u) << scene;
    }
    const ShotRun unknown = shoot("attic", dir / "attic.png");
    // An unknown scene gives status 2, unlike the 1 expected below for a known scene whose sources
    // folder is missing.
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
    // The parent folder exists and only its last part does not, so the message has to name the
    // folder that was asked for.
    const ShotRun missing = shoot("editor", dir / "missing.png", (dir / "no-such-folder").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no-such-folder' does not exist (give --levels-dir D)"), std::string::npos) << missing.err;
    fs::remove_all(dir);
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error, so
// callers have to check for that themselves.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ShotCommand, WithAConfigurationUrlTheMenuShowsTheHouseAdOfTheSampleDocument) {
    // The build that drew the resources drew the sample beside them (a sanitizer build reuses both).
    const fs::path sample = fs::path(BUBBLE_RESOURCES_DIR).parent_path() / "config-sample/app/bubble";
    std::string document = readFile(sample / "bubble.json");
    ASSERT_FALSE(document.empty());
    ConfigTestServer server;
    const std::string sampleServer = "http://127.0.0.1:8000";
    // Points every address in the document at the test server. The search starts again from the
    // beginning after each replacement and ends when no sample address is left.
    for (size_t at; (at = document.find(sampleServer)) != std::string::npos;)
        document.replace(at, sampleServer.size(), server.url(""));
    server.serve("/app/bubble/bubble.json", document);
    // Serves each picture under its own file name, where the rewritten addresses look for it.
    for (const auto& entry : fs::directory_iterator(sample / "ads"))
        server.serve("/app/bubble/ads/" + entry.path().filename().string(), readFile(entry.path()));

    const fs::path dir = fs::temp_directory_path() / ("bubble-shot-config-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The baseline: its address names a document the test never serves, so the menu is drawn
    // without the sample's ads. The second run gets the bare server address, while the document is
    // served under /app/bubble/bubble.json.
    const ShotRun plain = shoot("menu", dir / "plain.png", "", server.url("/nothing.json"));
    const ShotRun withAds = shoot("menu", dir / "ads.png", "", server.url(""));
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(withAds.status, 0) << withAds.err;
    // The count covers both runs, so the picture is fetched exactly once in all.
    EXPECT_EQ(server.requests("/app/bubble/ads/ad_puzzle_nor.png"), 1);

    // The document also switches on menu buttons and a dialog ad; the house-ad button is the one
    // at 39 % across and 12 % up, its 150-point picture centred there.
    eng::testing::Harness harness;
    // Decodes a written PNG again, so that the two menus are compared as pixels and not as
    // compressed bytes.
    auto picture = [&](const char* name) {
        const std::string bytes = readFile(dir / name);
        return eng::Texture2D::createWithData(std::vector<unsigned char>(bytes.begin(), bytes.end()));
    };
    auto before = picture("plain.png"), after = picture("ads.png");
    ASSERT_TRUE(before && after);
    // Gives x = 292 (292.5 cut down) and y = 1334 - 160 = 1174.
    const int buttonX = int(0.39f * 750), buttonY = 1334 - int(0.12f * 1334); // y down in the picture
    int changed = 0, total = 0;
    // Compares a square of 100 by 100 pixels around that point, x 242 to 341 and y 1124 to 1223.
    // It lies well inside the 150-point picture, so the picture's edges do not count.
    for (int y = buttonY - 50; y < buttonY + 50; ++y)
        for (int x = buttonX - 50; x < buttonX + 50; ++x, ++total)
            if (before->pixelRGBA(x, y) != after->pixelRGBA(x, y)) ++changed;
    // Of 10000 pixels more than 9000 must differ, which leaves room for places where the ad
    // happens to match the menu behind it.
    EXPECT_GT(changed, total * 9 / 10) << changed << " of " << total << " pixels";
    fs::remove_all(dir);
}

// The three renders share one scene that only grows: first empty, then filled with one colour,
// then with a small square on top. Only the last may count as drawn.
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

    // 64 pixels out of 750 x 1334 = 1000500, so the flat check has to look closely enough to
    // notice a very small part of the picture.
    auto dot = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), 8, 8);
    dot->setPosition(300, 600);
    scene->addChild(dot);
    EXPECT_FALSE(isFlatPicture(*eng::renderOffscreen(scene, design, 750, 1334))) << "one small thing drawn";
}

} // namespace
