// Pictures released a moment ago: a file's texture made again takes its kept pixels instead of
// decoding the file, a file written anew is decoded afresh, and the budget holds.

#include "RenderTestProbe.h"
#include "PlatformTempDir.h"

#include "engine/render/RecentPictures.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <thread>

using eng::Ptr;
using eng::RecentPictures;
using eng::Texture2D;
using namespace probe;

namespace {

// Packs a colour with red in the highest byte, the order pixelRGBA returns: opaque pure red
// becomes 0xff0000ff.
uint32_t rgba(const eng::Color4B& c) { return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a; }

class RecentPicturesTest : public ::testing::Test {
protected:
    // 1 MiB, far more than the small pictures here need; the budget test sets a tighter one.
    void SetUp() override { RecentPictures::setBudget(1 << 20); }
    // A budget of 0 also drops what is kept, so no pixels reach the next test.
    void TearDown() override { RecentPictures::setBudget(0); }
    // A texture of the file, drawn once (decoded), then released.
    void useAndRelease(const std::string& file) {
        Ptr<Texture2D> t = Texture2D::createWithFile(file, "used");
        ASSERT_NE(t, nullptr);
        // Creating the texture leaves the file undecoded; asking for a pixel forces the decoding,
        // without which there would be nothing to keep on release.
        t->pixelRGBA(0, 0);
    }
    PlatformTempDir dir_;
};

} // namespace

TEST_F(RecentPicturesTest, AFilesTextureMadeAgainHasItsPixelsWithoutDecoding) {
    writePng(dir_ / "pair.png", makeSurface(64, 32, kRed, kBlue));
    useAndRelease(dir_ / "pair.png");
    EXPECT_EQ(RecentPictures::keptBytes(), 64u * 32u * 4u);

    Ptr<Texture2D> again = Texture2D::createWithFile(dir_ / "pair.png", "again");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isDecoded()) << "the kept pixels, not a pending decode";
    // The picture changes colour at half its width of 64, so x = 5 is in the left half and x = 40
    // in the right.
    EXPECT_EQ(again->pixelRGBA(5, 5), rgba(kRed));
    EXPECT_EQ(again->pixelRGBA(40, 5), rgba(kBlue));
    EXPECT_EQ(RecentPictures::keptBytes(), 0u) << "handed over, not shared";
}

TEST_F(RecentPicturesTest, AFileWrittenAnewIsDecodedAfresh) {
    writePng(dir_ / "ad.png", makeSurface(16, 16, kRed, kRed));
    useAndRelease(dir_ / "ad.png");
    // A picture downloaded again under the same name, a moment later.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Same name and same size as before: only the file having been written again tells that the
    // kept red pixels are stale.
    writePng(dir_ / "ad.png", makeSurface(16, 16, kGreen, kGreen));
    Ptr<Texture2D> fresh = Texture2D::createWithFile(dir_ / "ad.png", "fresh");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->pixelRGBA(3, 3), rgba(kGreen));
}

TEST_F(RecentPicturesTest, TheBudgetKeepsTheLatestAndZeroKeepsNothing) {
    // 64 × 64 × 4 = 16 KiB each; room for two.
    RecentPictures::setBudget(2 * 64 * 64 * 4);
    // a and b fill the 32 KiB exactly; releasing c then pushes out a, the oldest.
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        writePng(dir_ / name, makeSurface(64, 64, kRed, kBlue));
        useAndRelease(dir_ / name);
        EXPECT_LE(RecentPictures::keptBytes(), RecentPictures::budget());
    }
    EXPECT_FALSE(Texture2D::createWithFile(dir_ / "a.png")->isDecoded()) << "the oldest went first";
    EXPECT_TRUE(Texture2D::createWithFile(dir_ / "c.png")->isDecoded());

    // Lowering the budget frees what is kept at once, and a picture released afterwards is not
    // kept either.
    RecentPictures::setBudget(0);
    EXPECT_EQ(RecentPictures::keptBytes(), 0u);
    useAndRelease(dir_ / "b.png");
    EXPECT_EQ(RecentPictures::keptBytes(), 0u);
    EXPECT_FALSE(Texture2D::createWithFile(dir_ / "b.png")->isDecoded());
}

TEST_F(RecentPicturesTest, PixelsSetByHandAreNotKeptAsTheFiles) {
    writePng(dir_ / "drawn.png", makeSurface(8, 8, kRed, kRed));
    {
        Ptr<Texture2D> t = Texture2D::createWithFile(dir_ / "drawn.png", "drawn");
        // The blue pixels belong to this texture, not to the file; kept under the file's name,
        // they would be handed to the next texture made from it.
        t->setSurface(makeSurface(8, 8, kBlue, kBlue));
    }
    EXPECT_EQ(RecentPictures::keptBytes(), 0u);
    // The file still holds red, so a new texture must read it from there.
    EXPECT_EQ(Texture2D::createWithFile(dir_ / "drawn.png")->pixelRGBA(1, 1), rgba(kRed));
}
