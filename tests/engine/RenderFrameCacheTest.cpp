// The texture and sprite-frame caches: reading atlas property lists (frames, offsets, rotation,
// original sizes, the sheet's own picture), adding and removing by file, and bad files.

#include "RenderTestProbe.h"

#include "engine/base/Log.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

using eng::Ptr;
using eng::SpriteFrameCache;
using eng::TextureCache;
using namespace probe;

namespace {

// Builds the key and dictionary of one frame. The strings go in as they are, which lets a test
// pass an unreadable rectangle on purpose, but it also means that a name with "<" or "&" would
// break the XML.
std::string frameEntry(const std::string& name, const std::string& rect, const std::string& offset, bool rotated,
                       const std::string& source) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "<key>sourceSize</key><string>" + source + "</string></dict>";
}

// Wraps any number of joined frameEntry() results into a complete property list. The picture is
// named without a folder, as the tests keep it beside the plist.
std::string atlas(const std::string& frames, const std::string& picture) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>" +
           picture + "</string></dict></dict></plist>";
}

// googletest builds a new fixture for each test, and SetUp writes the same sheet every time. Tests
// may therefore overwrite pair.plist or add files without regard to the others.
class RenderFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // dir_ is a full path for writePng, whereas write() takes names relative to the writable
        // folder. Adding that folder as an asset directory is what lets the caches find
        // "sheets/pair.plist" by its short name.
        dir_ = harness_.writableDir() + "sheets/";
        std::filesystem::create_directories(dir_);
        harness_.addAssetDir(harness_.writableDir());
        // 64 × 32: left half red, right half blue.
        writePng(dir_ + "pair.png", makeSurface(64, 32, kRed, kBlue));
        // Two plain halves, then the special cases: a frame trimmed from 40 × 40 to 10 × 10, a
        // rotated one, one that reaches x = 60 + 32 = 92 on a picture 64 wide, and one whose
        // rectangle holds no numbers.
        write("sheets/pair.plist",
              atlas(frameEntry("red.png", "{{0,0},{32,32}}", "{0,0}", false, "{32,32}") +
                        frameEntry("blue.png", "{{32,0},{32,32}}", "{0,0}", false, "{32,32}") +
                        frameEntry("trimmed.png", "{{0,0},{10,10}}", "{2,-3}", false, "{40,40}") +
                        frameEntry("turned.png", "{{0,0},{32,16}}", "{0,0}", true, "{32,16}") +
                        frameEntry("outside.png", "{{60,0},{32,32}}", "{0,0}", false, "{32,32}") +
                        frameEntry("garbled.png", "{{a,b},{c}}", "{0,0}", false, "{1,1}"),
                    "pair.png"));
    }
    // Both caches are shared by the whole process. Frames left over from one test would be found
    // by the next, and a test that expects a frame count of 0 would fail.
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
    }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // when write() returns and can be loaded at once.
        std::ofstream(harness_.writableDir() + name) << text;
    }

    eng::testing::Harness harness_;
    std::string dir_;
};

} // namespace

TEST_F(RenderFrameCacheTest, AnAtlasAddsItsFramesAndItsPictureBesideIt) {
    auto* frames = SpriteFrameCache::getInstance();
    eng::setLogEnabled(false);
    // The result is true although two of the six entries are refused: a bad frame is skipped and
    // does not fail its sheet.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/pair.plist"));
    eng::setLogEnabled(true);
    // The picture is looked up relative to the plist's folder and cached under that name.
    EXPECT_TRUE(TextureCache::getInstance()->hasTexture("sheets/pair.png"));
    EXPECT_TRUE(frames->hasSpriteFrame("red.png"));
    EXPECT_TRUE(frames->hasSpriteFrame("turned.png"));
    // Frames outside the picture or with unreadable rectangles are refused.
    EXPECT_FALSE(frames->hasSpriteFrame("outside.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("garbled.png"));

    eng::SpriteFrame* trimmed = frames->getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getOriginalSize(), eng::Size(40, 40));
    // The trimmed piece is centred in its original size and then moved by the offset: x = (40 −
    // 10) / 2 + 2 = 17 and y = (40 − 10) / 2 − 3 = 12.
    EXPECT_EQ(trimmed->getLocalRect(), eng::Rect(17, 12, 10, 10));
    eng::SpriteFrame* turned = frames->getSpriteFrameByName("turned.png");
    EXPECT_TRUE(turned->isRotated());
    // The plist gives the upright size, 32 × 16. A rotated frame lies on its side in the picture,
    // so the region read from it has width and height swapped.
    EXPECT_EQ(turned->getTextureRegion(), eng::Rect(0, 0, 16, 32));

    Ptr<eng::Sprite> blue = eng::Sprite::createWithSpriteFrameName("blue.png");
    blue->setPosition(100, 100);
    Ptr<eng::Node> root = eng::Node::create();
    root->addChild(blue);
    // The blue frame starts at x = 32 of the picture. If the frame's origin were ignored, the
    // sprite would show the red half.
    EXPECT_TRUE(near(at(*draw(root), 100, 100), kBlue));
}

TEST_F(RenderFrameCacheTest, RemovingAFileDropsOnlyTheFramesItStillProvides) {
    auto* frames = SpriteFrameCache::getInstance();
    eng::setLogEnabled(false);
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/pair.plist"));
    // A second sheet that gives "blue.png" another picture.
    writePng(dir_ + "other.png", makeSurface(32, 32, kGreen, kGreen));
    write("sheets/other.plist", atlas(frameEntry("blue.png", "{{0,0},{32,32}}", "{0,0}", false, "{32,32}"), "other.png"));
    // Loading the second sheet replaces "blue.png" under the same name, while the other frames of
    // the first sheet stay. From here on the name belongs to other.plist.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/other.plist"));
    eng::setLogEnabled(true);

    // Created before the removal on purpose: the last check draws it when neither cache knows its
    // frame or picture any more.
    Ptr<eng::Sprite> kept = eng::Sprite::createWithSpriteFrameName("red.png");
    frames->removeSpriteFramesFromFile("sheets/pair.plist");
    // Removing the frames and removing the picture are separate steps, because the texture has its
    // own entry under its own key.
    TextureCache::getInstance()->removeTextureForKey("sheets/pair.png");
    EXPECT_FALSE(frames->hasSpriteFrame("red.png"));
    EXPECT_TRUE(frames->hasSpriteFrame("blue.png")); // now the other sheet's
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("sheets/pair.plist"));
    EXPECT_FALSE(TextureCache::getInstance()->hasTexture("sheets/pair.png"));
    frames->removeSpriteFramesFromFile("sheets/pair.plist"); // twice: nothing happens

    // A sprite made before the removal keeps its picture.
    kept->setPosition(100, 100);
    Ptr<eng::Node> root = eng::Node::create();
    root->addChild(kept);
    EXPECT_TRUE(near(at(*draw(root), 100, 100), kRed));
}

TEST_F(RenderFrameCacheTest, BadFilesGiveFalseAndALogLineNeverACrash) {
    // The text breaks off inside a key, so none of its elements is ever closed.
    write("sheets/garbage.plist", "<plist><dict><key>frames</key><dict><key>x");
    write("sheets/nopicture.plist", atlas(frameEntry("a.png", "{{0,0},{1,1}}", "{0,0}", false, "{1,1}"), "gone.png"));
    write("sheets/notimage.png", "this is not a picture");
    write("sheets/notimage.plist", atlas(frameEntry("b.png", "{{0,0},{1,1}}", "{0,0}", false, "{1,1}"), "notimage.png"));
    auto* frames = SpriteFrameCache::getInstance();
    eng::setLogEnabled(false);
    eng::resetLogCount();
    // Four different failures: a plist that does not exist, one that is cut off, one whose picture
    // is missing, and one whose picture file holds plain text.
    for (const char* file : {"sheets/missing.plist", "sheets/garbage.plist", "sheets/nopicture.plist", "sheets/notimage.plist"}) {
        // The count is taken anew for each file, so every failure has to log something itself. It
        // must rise even though log output is switched off.
        int before = eng::logCount();
        EXPECT_FALSE(frames->addSpriteFramesWithFile(file)) << file;
        EXPECT_GT(eng::logCount(), before) << file;
    }
    EXPECT_EQ(TextureCache::getInstance()->addImage("sheets/notimage.png"), nullptr);
    eng::setLogEnabled(true);
    // Two of the plists are well formed and name a valid frame. The count is still 0, so a sheet
    // without a usable picture must leave no frames behind.
    EXPECT_EQ(frames->getSpriteFrameCount(), 0u);
}

TEST_F(RenderFrameCacheTest, APictureIsDecodedOnlyWhenItIsFirstDrawn) {
    auto* frames = SpriteFrameCache::getInstance();
    eng::setLogEnabled(false);
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/pair.plist"));
    eng::Texture2D* picture = TextureCache::getInstance()->getTextureForKey("sheets/pair.png");
    ASSERT_NE(picture, nullptr);
    // Sizes and frames come from the header and the plist alone.
    EXPECT_FALSE(picture->isDecoded());
    // Without the window's decoder, naming a coming picture loads nothing.
    TextureCache::getInstance()->prefetch("sheets/other.png");
    writePng(dir_ + "other.png", makeSurface(32, 32, kGreen, kGreen));
    // Asked for once before the file exists and once after. Neither call may create an entry,
    // because this test never starts the decoder.
    TextureCache::getInstance()->prefetch("sheets/other.png");
    EXPECT_FALSE(TextureCache::getInstance()->hasTexture("sheets/other.png"));
    EXPECT_EQ(picture->getContentSize(), eng::Size(64, 32));
    Ptr<eng::Sprite> blue = eng::Sprite::createWithSpriteFrameName("blue.png");
    blue->setPosition(100, 100);
    Ptr<eng::Node> root = eng::Node::create();
    root->addChild(blue);
    // Making the sprite needs just the frame's measurements, so the pixels are still not decoded.
    // The draw that follows is what triggers it.
    EXPECT_FALSE(picture->isDecoded());
    EXPECT_TRUE(near(at(*draw(root), 100, 100), kBlue));
    EXPECT_TRUE(picture->isDecoded());

    // An intact header over a damaged body: nothing drawn, one log line, no crash.
    std::ifstream in(dir_ + "pair.png", std::ios::binary);
    // The extra parentheses around the first iterator keep the compiler from reading this line as
    // a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes in all. Keeping
    // 40 leaves the size readable while the picture data is lost.
    write("sheets/damaged.png", bytes.substr(0, 40) + std::string(200, 'x'));
    eng::Texture2D* damaged = TextureCache::getInstance()->addImage("sheets/damaged.png");
    ASSERT_NE(damaged, nullptr);
    const int before = eng::logCount();
    // addImage() succeeded on the header alone; asking for the surface forces the decoding, and
    // that is where the damage shows as null and a log line.
    EXPECT_EQ(damaged->getSurface(), nullptr);
    EXPECT_GT(eng::logCount(), before);
    eng::setLogEnabled(true);
}

TEST_F(RenderFrameCacheTest, AnAtlasRewrittenInPlaceIsReadAgainAfterTheCachesReset) {
    eng::setLogEnabled(false);
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/pair.plist"));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("red.png"));
    // Both caches go before the file is rewritten, and each later use calls getInstance() again
    // instead of keeping a pointer from before the reset.
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    // Same file name, different content. The rectangle is the red half of the picture, but only
    // the frame names matter here: finding "red.png" afterwards would mean that the old plist was
    // still remembered.
    write("sheets/pair.plist", atlas(frameEntry("green.png", "{{0,0},{32,32}}", "{0,0}", false, "{32,32}"), "pair.png"));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/pair.plist"));
    eng::setLogEnabled(true);
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("green.png"));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("red.png"));
}

namespace {
// Waits (bounded) for the decoder's workers; the test asserts the outcome, not the time.
bool waitFor(const std::function<bool()>& done) {
    // Up to 5000 sleeps of at least 1 ms each, so it gives up after about five seconds or somewhat
    // more. The condition is asked once more at the end, so a result that arrives during the last
    // sleep still counts.
    for (int i = 0; i < 5000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}
} // namespace

TEST_F(RenderFrameCacheTest, InTheWindowAPictureDecodesAheadOnAWorkerAndDrawsTheSame) {
    // The decoder has to run before the prefetch, which loads nothing without it.
    eng::PictureDecoder::start();
    TextureCache::getInstance()->prefetch("sheets/pair.png");
    eng::Texture2D* ahead = TextureCache::getInstance()->getTextureForKey("sheets/pair.png");
    ASSERT_NE(ahead, nullptr);
    EXPECT_TRUE(waitFor([&] { return ahead->isDecodedAhead(); }));
    EXPECT_FALSE(ahead->isDecoded()); // handed over on first use, on the main thread
    Ptr<eng::Sprite> sprite = eng::Sprite::createWithTexture(ahead);
    sprite->setPosition(100, 100);
    Ptr<eng::Node> root = eng::Node::create();
    root->addChild(sprite);
    auto frame = draw(root);
    // The sprite is 64 wide and centred on 100, so it spans 68 to 132. The probes at 84 and 116
    // are the middles of its two halves.
    EXPECT_TRUE(near(at(*frame, 100 - 16, 100), kRed));
    EXPECT_TRUE(near(at(*frame, 100 + 16, 100), kBlue));

    // A picture dropped while (or before) a worker decodes it is freed all the same.
    for (int i = 0; i < 8; ++i) eng::Texture2D::createWithFile(dir_ + "pair.png", "dropped");
    // Stopping comes before the comparison below, so that the second texture cannot be decoded
    // ahead and really takes the path of decoding on first use.
    eng::PictureDecoder::stop();

    // Every pixel as the lazy path decodes it.
    Ptr<eng::Texture2D> lazy = eng::Texture2D::createWithFile(dir_ + "pair.png", "lazy");
    ASSERT_NE(lazy, nullptr);
    // All 64 × 32 = 2048 pixels are compared, and the assertion ends the test at the first
    // difference instead of reporting thousands.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(ahead->pixelRGBA(x, y), lazy->pixelRGBA(x, y)) << x << "," << y;
}

TEST_F(RenderFrameCacheTest, TheDecoderRunsWorkOffTheMainThreadAndQueuesNothingOnceStopped) {
    eng::PictureDecoder::start();
    std::thread::id ranOn;
    // The job writes ranOn through a reference from another thread. The test reads it only after
    // isDone() has returned true, so the job must be finished before that line.
    auto job = eng::PictureDecoder::submit([&] {
        ranOn = std::this_thread::get_id();
        return SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    });
    ASSERT_NE(job, nullptr);
    ASSERT_TRUE(waitFor([&] { return eng::PictureDecoder::isDone(*job); }));
    EXPECT_NE(ranOn, std::this_thread::get_id());
    // take() hands the finished surface to the caller, which is why the test frees it itself.
    SDL_Surface* surface = eng::PictureDecoder::take(*job);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 4);
    SDL_FreeSurface(surface);

    // Stopped, it takes no work: pictures decode on first use again.
    eng::PictureDecoder::stop();
    // A null job is the sign that nothing was queued, so whoever submits work has to be ready for
    // it.
    EXPECT_EQ(eng::PictureDecoder::submit([] { return static_cast<SDL_Surface*>(nullptr); }), nullptr);
}
