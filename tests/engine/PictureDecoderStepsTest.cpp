// The picture decoder without threads: queued work done by the frames' own `work` calls within a
// budget, then handed over without decoding again; a PNG decoded a band of rows per step, with
// the same pixels as the whole-file decode.

#include "RenderTestProbe.h"

#include "engine/render/PictureDecoder.h"
#include "engine/render/PngRows.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using eng::PictureDecoder;
using eng::Ptr;
using namespace probe;

namespace {

// A job of `steps` steps, each advancing the test's clock by 1 ms; counts the steps it ran.
class CountedWork : public PictureDecoder::Work {
public:
    // The clock and the counter are held by reference, so both must outlive the job. `steps` has
    // to be at least 1, because step() counts down before it compares with 0.
    CountedWork(double& clock, int& ran, int steps) : clock_(clock), ran_(ran), left_(steps) {}
    bool step() override {
        // Time passes only here, which makes the number of steps that fit into a budget exact and
        // independent of the machine.
        clock_ += 1.0;
        ++ran_;
        return --left_ == 0;
    }
    // A new picture whose content does not matter. Whoever receives it has to free it.
    SDL_Surface* release() override { return SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888); }

private:
    double& clock_;
    int& ran_;
    int left_;
};

// The reference the row decoder is measured against: SDL_image reads the file in one go and the
// result is brought to ARGB8888, so that pixels can be compared as 32-bit values. Returns null
// when the file cannot be loaded; otherwise the caller frees the surface.
SDL_Surface* wholeDecode(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

SDL_Surface* decodeByRows(const std::string& path, int stepPixels, int& steps) {
    // wholeDecode is passed in as the way to decode a file in one go, so for files not read by
    // rows both sides of the comparison rest on the same function.
    eng::PngRows rows(path, wholeDecode);
    // Starts at 1 because the loop does not count the call that returns true: a picture finished
    // by its first step reports 1.
    steps = 1;
    while (!rows.step(stepPixels)) ++steps;
    return rows.release();
}

::testing::AssertionResult samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b) return ::testing::AssertionFailure() << "a picture is missing";
    // Size and format must agree before any pixel is read, or the loop could run past the smaller
    // picture.
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format)
        return ::testing::AssertionFailure() << a->w << "x" << a->h << " against " << b->w << "x" << b->h;
    for (int y = 0; y < a->h; ++y) {
        // The pitch is in bytes and may include padding after the row, so rows are found through
        // it and not through the width; dividing by 4 turns it into 32-bit pixels.
        const auto* rowA = static_cast<const uint32_t*>(a->pixels) + y * a->pitch / 4;
        const auto* rowB = static_cast<const uint32_t*>(b->pixels) + y * b->pitch / 4;
        for (int x = 0; x < a->w; ++x)
            if (rowA[x] != rowB[x])
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": " << std::hex << rowA[x] << " against " << rowB[x];
    }
    return ::testing::AssertionSuccess();
}

void bigEndian(std::string& out, uint32_t v) {
    // PNG stores its numbers high byte first: 97 is written as 0, 0, 0, 97.
    for (int shift : {24, 16, 8, 0}) out += char((v >> shift) & 0xff);
}

void chunk(std::string& png, const char* type, const std::string& data) {
    // The length counts the data alone, while the checksum below covers the four letters of the
    // type as well. With either one wrong, a reader would reject the chunk.
    bigEndian(png, uint32_t(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    bigEndian(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// An 8-bit PNG of `colour` (0 grey, 2 RGB, 4 grey+alpha, 6 RGBA) whose rows take the five row
// filters in turn over pseudo-random bytes (but for a row given a filter that does not exist),
// its pixel data split over two IDAT chunks.
std::string handMadePng(int w, int h, int colour, int badFilterRow = -1) {
    // Samples per pixel, which at 8 bits are also bytes: a row of RGBA 40 wide takes 160 bytes,
    // plus one in front for its filter.
    const int channels = colour == 0 ? 1 : colour == 4 ? 2 : colour == 2 ? 3 : 4;
    std::string raw;
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y) {
        // Filters 0 to 4 are the ones PNG defines, so 7 is invalid. The default row of -1 matches
        // no row and leaves the picture sound.
        raw += char(y == badFilterRow ? 7 : y % 5);
        for (int i = 0; i < w * channels; ++i) {
            // A fixed seed and wrapping 32-bit arithmetic give the same bytes on each run. The top
            // byte is used because the low bits of such a generator repeat after a short period.
            seed = seed * 1103515245u + 12345u;
            raw += char(seed >> 24);
        }
    }
    // Random bytes hardly shrink, so the buffer is made for zlib's worst case and cut to the real
    // size afterwards.
    std::string packed(compressBound(uLong(raw.size())), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    packed.resize(packedSize);
    std::string header;
    bigEndian(header, uint32_t(w));
    bigEndian(header, uint32_t(h));
    // Bit depth, colour type, then zeros for the compression method, the filter method and no
    // interlacing.
    header += std::string{char(8), char(colour), 0, 0, 0};
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header);
    // The cut falls in the middle of one zlib stream, so a reader has to carry its inflate state
    // from one IDAT chunk to the next.
    chunk(png, "IDAT", packed.substr(0, packed.size() / 2));
    chunk(png, "IDAT", packed.substr(packed.size() / 2));
    chunk(png, "IEND", "");
    return png;
}

class PictureDecoderStepsTest : public ::testing::Test {
protected:
    // Zero threads: nothing is decoded until a test calls work() or take(). The decoder is shared
    // by the whole program, so it is stopped after each test.
    void SetUp() override { PictureDecoder::start(0); }
    void TearDown() override { PictureDecoder::stop(); }

    double clock_ = 0;
    PictureDecoder::ClockMs clock() {
        // Reads the fixture's own time, which CountedWork advances; budgets are thus measured in
        // steps and not in real milliseconds.
        return [this] { return clock_; };
    }
};

TEST_F(PictureDecoderStepsTest, WorkDoesQueuedJobsWithinItsBudgetAndTakeDoesNotDecodeAgain) {
    ASSERT_TRUE(PictureDecoder::isCooperative());
    std::vector<int> ran(5, 0);
    std::vector<std::shared_ptr<PictureDecoder::Job>> jobs;
    // Each job keeps a reference to its element of `ran`, so that vector must not grow once the
    // jobs exist.
    for (int& count : ran) jobs.push_back(PictureDecoder::submit(std::make_unique<CountedWork>(clock_, count, 1)));

    // 1 ms a job: the fourth would end past 3.5 ms, so it waits for the next frame.
    EXPECT_EQ(PictureDecoder::work(3.5, clock()), 3);
    EXPECT_EQ(ran, (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_TRUE(PictureDecoder::isDone(*jobs[2]));
    EXPECT_FALSE(PictureDecoder::isDone(*jobs[3]));

    // take() hands the surface over, so the test frees it.
    SDL_Surface* done = PictureDecoder::take(*jobs[0]);
    ASSERT_NE(done, nullptr);
    SDL_FreeSurface(done);
    EXPECT_EQ(ran[0], 1); // handed over, not decoded again

    // A job not reached yet is done by whoever takes it, and then no frame does it again.
    SDL_Surface* early = PictureDecoder::take(*jobs[4]);
    ASSERT_NE(early, nullptr);
    SDL_FreeSurface(early);
    // Only the fourth job was left: three were done by the first call and the fifth by take().
    EXPECT_EQ(PictureDecoder::work(10, clock()), 1);
    EXPECT_EQ(ran, (std::vector<int>{1, 1, 1, 1, 1}));

    // No budget, nothing done.
    int late = 0;
    auto lateJob = PictureDecoder::submit(std::make_unique<CountedWork>(clock_, late, 1));
    EXPECT_EQ(PictureDecoder::work(0, clock()), 0);
    EXPECT_EQ(late, 0);
    for (auto& job : jobs)
        if (SDL_Surface* s = PictureDecoder::isDone(*job) ? PictureDecoder::take(*job) : nullptr) SDL_FreeSurface(s);
}

TEST_F(PictureDecoderStepsTest, AJobWhoseTextureWentAwayIsSkippedAndABigOneSpreadsOverFrames) {
    int dropped = 0, big = 0;
    // The handle returned is dropped at once, so when its turn comes the job has no holder and is
    // passed over without running a step.
    PictureDecoder::submit(std::make_unique<CountedWork>(clock_, dropped, 1)); // nobody keeps it
    auto bigJob = PictureDecoder::submit(std::make_unique<CountedWork>(clock_, big, 6));

    // Steps end at 1 and 2 ms; a third would end at 3, past the 2.5 allowed. The call returns 0
    // because it counts finished jobs, not steps.
    EXPECT_EQ(PictureDecoder::work(2.5, clock()), 0);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(big, 2); // two steps this frame, the rest later
    EXPECT_FALSE(PictureDecoder::isDone(*bigJob));

    // Taken part way: the remaining steps run once, the done ones are not redone.
    SDL_Surface* surface = PictureDecoder::take(*bigJob);
    ASSERT_NE(surface, nullptr);
    SDL_FreeSurface(surface);
    EXPECT_EQ(big, 6);
    // The job was finished by take(), so nothing is left in the queue even with budget to spare.
    EXPECT_EQ(PictureDecoder::work(10, clock()), 0);
    EXPECT_EQ(big, 6);
}

class PngRowsTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, SDL_Surface* surface) {
        const std::string path = harness_.writableDir() + name;
        writePng(path, surface);
        return path;
    }
    eng::testing::Harness harness_;
};

TEST_F(PngRowsTest, RowsDecodeToTheWholeFileDecodesPixels) {
    for (int colour : {0, 2, 4, 6}) {
        SCOPED_TRACE("colour type " + std::to_string(colour));
        const std::string path = harness_.writableDir() + "kind" + std::to_string(colour) + ".png";
        // With 61 rows at 5 a step, twelve steps cover 60 rows and a thirteenth has a single row,
        // so a short last step is tested too. The rows also go through all five filters, whose
        // results can depend on the row above, across step borders.
        const std::string png = handMadePng(97, 61, colour);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is decoded.
        std::ofstream(path, std::ios::binary).write(png.data(), std::streamsize(png.size()));

        int steps = 0;
        SDL_Surface* rows = decodeByRows(path, 97 * 5, steps);
        SDL_Surface* whole = wholeDecode(path);
        EXPECT_EQ(steps, 1 + 13); // the file read, then 61 rows 5 a step
        EXPECT_TRUE(samePixels(rows, whole));
        SDL_FreeSurface(rows);
        SDL_FreeSurface(whole);
    }
}

TEST_F(PngRowsTest, AFileItDoesNotReadOrADamagedOneGivesWhatTheWholeDecodeGives) {
    const auto save = [&](const std::string& name, const std::string& bytes) {
        const std::string path = harness_.writableDir() + name;
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return path;
    };
    const std::string png = handMadePng(40, 40, 6);
    const std::string cut = save("cut.png", png.substr(0, png.size() / 2)); // ends in its pixels
    // Rows 0 to 16 are good, so the fault is met only after part of the picture has been decoded.
    const std::string badFilter = save("filter.png", handMadePng(40, 40, 6, 17)); // row 17's filter is no filter
    const std::string palette = write("palette.png", SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 8, SDL_PIXELFORMAT_INDEX8));
    const std::string missing = harness_.writableDir() + "missing.png";

    for (const std::string& path : {cut, badFilter, palette, missing}) {
        SCOPED_TRACE(path);
        int steps = 0;
        // The step allows over a million pixels, far more than the 1600 of the largest picture
        // here, so the rows are not spread over several steps.
        SDL_Surface* rows = decodeByRows(path, 1 << 20, steps);
        SDL_Surface* whole = wholeDecode(path);
        // The whole-file decode sets the standard, even for a damaged file: if it gives a picture,
        // the rows must give the same one, and if it gives null, so must they. Freeing a null
        // surface afterwards does no harm in SDL.
        if (whole) EXPECT_TRUE(samePixels(rows, whole));
        else EXPECT_EQ(rows, nullptr);
        SDL_FreeSurface(rows);
        SDL_FreeSurface(whole);
    }
}

TEST_F(PngRowsTest, EveryBuiltPictureDecodesByRowsToTheSamePixels) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BUBBLE_RESOURCES_DIR)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        int steps = 0;
        // At 32768 pixels a step, a picture 256 wide would advance 128 rows at a time.
        SDL_Surface* rows = decodeByRows(entry.path().string(), 32768, steps);
        SDL_Surface* whole = wholeDecode(entry.path().string());
        // Two missing pictures do not count as equal, so a file that neither way can read fails
        // the test as well.
        EXPECT_TRUE(samePixels(rows, whole));
        SDL_FreeSurface(rows);
        SDL_FreeSurface(whole);
        ++checked;
    }
    // Guards against a loop that found few pictures or none, which would otherwise pass without
    // having compared anything.
    EXPECT_GT(checked, 20);
}

TEST_F(PngRowsTest, APrefetchedPictureDecodesInTheFramesWorkAndDrawsTheSame) {
    // This fixture does not start the decoder, so the test starts it without threads and stops it
    // at the end.
    PictureDecoder::start(0);
    const std::string dir = harness_.writableDir() + "sheets/";
    std::filesystem::create_directories(dir);
    // The directory above `sheets` is added, so the picture's key is "sheets/pair.png".
    harness_.addAssetDir(harness_.writableDir());
    writePng(dir + "pair.png", makeSurface(64, 32, kRed, kBlue));

    eng::TextureCache::getInstance()->prefetch("sheets/pair.png");
    eng::Texture2D* ahead = eng::TextureCache::getInstance()->getTextureForKey("sheets/pair.png");
    ASSERT_NE(ahead, nullptr);
    // The texture is already known by its key while its pixels are still waiting, since no work()
    // call has been made.
    EXPECT_FALSE(ahead->isDecodedAhead());
    // Runs until a call finishes no job; one second a call is ample for a picture this small.
    while (PictureDecoder::work(1000) > 0) {
    }
    EXPECT_TRUE(ahead->isDecodedAhead());
    Ptr<eng::Sprite> sprite = eng::Sprite::createWithTexture(ahead);
    sprite->setPosition(100, 100);
    Ptr<eng::Node> root = eng::Node::create();
    root->addChild(sprite);
    auto frame = draw(root);
    // The sprite is 64 wide and centred on x = 100, so it spans 68 to 132. The points at 84 and
    // 116 are the middles of its red and its blue half, away from the blended seam and edges.
    EXPECT_TRUE(near(at(*frame, 100 - 16, 100), kRed));
    EXPECT_TRUE(near(at(*frame, 100 + 16, 100), kBlue));
    PictureDecoder::stop();
}

} // namespace
