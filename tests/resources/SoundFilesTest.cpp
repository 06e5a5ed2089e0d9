// The built sounds and font: every sound the game names exists and is a well-formed WAV or
// MP3 that really makes a sound, and the WAVs come out of the generator byte for byte again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Checks the built sounds and font by reading their bytes, without playing or decoding anything
// through an audio library. The tests load a file into memory and hand it to the WAV or MP3
// parser, which returns a problem text, empty for a well-formed file, plus measurements that the
// tests then hold to limits. The names to check come from two sides, the required list and the
// string literals in the game's source folders. One test also runs the sound generator as a child
// process, which is given this environment, and compares its output with the built copies.
extern char** environ;

namespace {

const fs::path kRepo = fs::path(BUBBLE_TEST_DIR) / ".." / "..";
const fs::path kBuilt = BUBBLE_RESOURCES_DIR;
const fs::path kSoundgen = fs::path(BUBBLE_BINARY_DIR) / "tools" / "soundgen" / "soundgen";

using Bytes = std::vector<std::uint8_t>;

// A file that is missing or can't be opened gives an empty vector, not an error, so callers that
// index into the result check its size first.
Bytes readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The caller must make sure four bytes exist at this offset. Each byte is widened to unsigned
// before its shift, so a high top byte can't overflow a signed int. The bytes 24 08 00 00 give
// 0x824, which is 2084.
std::uint32_t le32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t le16(const Bytes& b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }
// The bounds test runs before the comparison, so an offset too near the end gives false instead of
// reading past it.
bool tagAt(const Bytes& b, std::size_t at, const char* tag) {
    return at + 4 <= b.size() && std::equal(tag, tag + 4, b.begin() + std::ptrdiff_t(at));
}

std::vector<std::string> requiredSounds() {
    std::vector<std::string> names;
    std::ifstream in(kRepo / "resources" / "sound" / "required-sounds.txt");
    std::string line;
    while (std::getline(in, line)) {
        // On a blank line the search returns npos and the whole line is erased; the next search
        // then also returns npos, whose +1 wraps to 0, so erasing from there is still valid. The
        // second trim also drops the carriage return of a CRLF line.
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line[0] != '#') names.push_back(line);
    }
    return names;
}

// A parser that fails returns only the problem, leaving both numbers at 0, so the duration limits
// in the tests fail along with it.
struct Audio {
    std::string problem;  // empty when well-formed
    double seconds = 0.0;
    double peak = 0.0;    // loudest sample, 0..1 (WAV only)
};

// A PCM WAV: RIFF sizes consistent with the file, a sane format, a data chunk inside the file.
Audio checkWav(const Bytes& b) {
    Audio a;
    if (b.size() < 44 || !tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) return {"no RIFF/WAVE header"};
    // The RIFF size leaves out the tag and the size field itself, so a 44-byte file must state 36.
    if (le32(b, 4) != b.size() - 8) return {"RIFF size does not match the file"};
    std::size_t at = 12;
    std::uint16_t channels = 0, bits = 0;
    std::uint32_t rate = 0;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = le32(b, at + 4);
        // This has to come before any chunk is read: with at least 16 bytes of "fmt " known to be
        // inside the file, the fixed offsets below are in range.
        if (at + 8 + size > b.size()) return {"chunk runs past the end of the file"};
        if (tagAt(b, at, "fmt ")) {
            if (size < 16 || le16(b, at + 8) != 1) return {"not PCM"};
            channels = le16(b, at + 10);
            rate = le32(b, at + 12);
            bits = le16(b, at + 22);
            if (channels < 1 || channels > 2 || rate < 8000 || rate > 48000 || (bits != 8 && bits != 16)) return {"odd format"};
            // For 16-bit mono at 44100 Hz the block align must be 2 and the byte rate 88200.
            if (le16(b, at + 20) != channels * bits / 8 || le32(b, at + 16) != rate * channels * bits / 8)
                return {"block align or byte rate inconsistent"};
        } else if (tagAt(b, at, "data")) {
            // An accepted "fmt " chunk sets a rate of at least 8000, so 0 means none has been
            // seen. Stopping here also keeps the frame size below from being zero in the modulo
            // and division.
            if (rate == 0) return {"data before fmt"};
            const std::uint32_t frameBytes = channels * bits / 8;
            if (size == 0 || size % frameBytes != 0) return {"empty or ragged data"};
            a.seconds = double(size / frameBytes) / rate;
            // Only 16-bit samples are measured. An 8-bit file can be well-formed but keeps a peak
            // of 0, which the audibility test refuses. A sample of -32768 gives exactly 1.0.
            for (std::size_t i = at + 8; bits == 16 && i + 1 < at + 8 + size; i += 2)
                a.peak = std::max(a.peak, std::abs(double(std::int16_t(le16(b, i)))) / 32768.0);
            return a;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: size 5 advances
        // by 14.
        at += 8 + size + (size & 1);
    }
    return {"no data chunk"};
}

// An MPEG audio layer III stream: optional ID3v2 tag, then back-to-back frames to the end
// (an ID3v1 tag may close it). The duration is counted from the frames.
Audio checkMp3(const Bytes& b) {
    static const int kBitrates[2][16] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
                                         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};
    static const int kRates[3] = {44100, 48000, 32000};
    std::size_t at = 0;
    // The tag length holds seven bits per byte and leaves out the 10-byte header. Length bytes 0,
    // 0, 2, 1 mean 257, so the frames start at 267.
    if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
        at = 10 + (std::size_t(b[6] & 0x7f) << 21 | std::size_t(b[7] & 0x7f) << 14 | std::size_t(b[8] & 0x7f) << 7 | (b[9] & 0x7f));
    Audio a;
    int frames = 0;
    while (at + 4 <= b.size()) {
        if (b.size() - at == 128 && b[at] == 'T' && b[at + 1] == 'A' && b[at + 2] == 'G') break;
        if (b[at] != 0xff || (b[at + 1] & 0xe0) != 0xe0) return {"lost frame sync at byte " + std::to_string(at)};
        const int version = (b[at + 1] >> 3) & 3;  // 3 = MPEG 1, 2 = MPEG 2, 0 = MPEG 2.5
        const int layer = (b[at + 1] >> 1) & 3;    // 1 = layer III
        const int bitrateIndex = b[at + 2] >> 4, rateIndex = (b[at + 2] >> 2) & 3, padding = (b[at + 2] >> 1) & 1;
        // These values have no usable table entry: a rate index of 3 would read past kRates, and a
        // bitrate of 0 gives no frame length to step by.
        if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
            return {"bad frame header at byte " + std::to_string(at)};
        const bool mpeg1 = version == 3;
        // MPEG 2 halves the base rate and MPEG 2.5 quarters it: 44100 becomes 22050 or 11025.
        const int rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
        const int samples = mpeg1 ? 1152 : 576;
        // Integer division drops the fraction, and the padding bit adds a byte. At 128 kbit/s and
        // 44100 Hz, 144 * 128 * 1000 / 44100 gives 417, or 418 with padding. The length includes
        // the header, so it leads straight to the next frame.
        const std::size_t length = std::size_t(samples / 8 * kBitrates[mpeg1 ? 0 : 1][bitrateIndex] * 1000 / rate + padding);
        if (at + length > b.size()) return {"last frame is cut off"};
        a.seconds += double(samples) / rate;
        ++frames;
        at += length;
    }
    if (frames < 2) return {"fewer than two frames"};
    return a;
}

// Quoted file names starting with "sound/" in the game's sources (printf patterns and the bare
// folder prefix skipped).
std::set<std::string> soundNamesInGameSources() {
    static const std::vector<std::string> kFolders{"gameplay", "progress", "ui", "panels", "screens", "guide", "kit", "config", "platform"};
    std::set<std::string> names;
    for (const std::string& folder : kFolders) {
        if (!fs::is_directory(kRepo / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kRepo / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            std::size_t at = source.find("\"sound/");
            while (at != std::string::npos) {
                const std::size_t close = source.find('"', at + 1);
                if (close == std::string::npos) break;
                const std::string name = source.substr(at + 1, close - at - 1);
                // The name holds at least "sound/", so back() is valid. A line break means the
                // quotes did not enclose one plain literal.
                if (name.back() != '/' && name.find_first_of("%\n") == std::string::npos) names.insert(name);
                // Resuming after the closing quote keeps it from being taken for the opening quote
                // of the next name.
                at = source.find("\"sound/", close + 1);
            }
        }
    }
    return names;
}

// Runs a program without a shell, its output discarded; the exit status, or -1.
int runQuietly(std::vector<std::string> args) {
    // The pointers refer to the strings in args, which is a by-value copy and so writable and
    // alive until the function returns. args must not be empty, and its first entry must be a
    // path, since posix_spawn does not search PATH.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The child is waited for so that its files are complete before the caller reads them. Death
    // by a signal counts as -1, not as an exit status.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace

TEST(SoundFiles, EveryListedSoundIsBuiltAsAWellFormedAudibleFile) {
    const std::vector<std::string> names = requiredSounds();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Bytes bytes = readBytes(kBuilt / name);
        ASSERT_FALSE(bytes.empty()) << "missing or empty";
        const bool wav = fs::path(name).extension() == ".wav";
        ASSERT_TRUE(wav || fs::path(name).extension() == ".mp3");
        const Audio audio = wav ? checkWav(bytes) : checkMp3(bytes);
        EXPECT_EQ(audio.problem, "");
        if (name.rfind("sound/music_", 0) == 0) {
            EXPECT_GE(audio.seconds, 8.0) << "music loops run 8 to 16 seconds";
            // MP3 time is counted in whole frames, about 26 ms each at 44100 Hz, so a 16-second
            // loop can come out slightly longer.
            EXPECT_LE(audio.seconds, 16.5) << "music loops run 8 to 16 seconds";
        } else {
            EXPECT_GT(audio.seconds, 0.03);
            EXPECT_LT(audio.seconds, 5.0) << "effects are short";
        }
        // The MP3 parser reads headers only and never sets a peak, so loudness is checked for WAVs
        // alone.
        if (wav) {
            EXPECT_GT(audio.peak, 0.2) << "too quiet to hear";
            EXPECT_LT(audio.peak, 0.99) << "clipped";
        }
    }
}

TEST(SoundFiles, MalformedFilesAreRejected) {
    Bytes wav(44, 0);
    std::copy_n("RIFF", 4, wav.begin());
    std::copy_n("WAVE", 4, wav.begin() + 8);
    EXPECT_NE(checkWav(wav).problem, "") << "RIFF size 0 in a 44-byte file";
    EXPECT_NE(checkWav(Bytes{'R', 'I', 'F', 'F'}).problem, "");

    const Bytes good = readBytes(kBuilt / "sound" / "sound_success.mp3");
    // Guards the iterator arithmetic below, which cuts 100 bytes off the end.
    ASSERT_GT(good.size(), 1000u);
    EXPECT_EQ(checkMp3(good).problem, "");
    EXPECT_NE(checkMp3(Bytes(good.begin(), good.end() - 100)).problem, "") << "truncated stream";
    EXPECT_NE(checkMp3(Bytes(400, 0x20)).problem, "") << "text is no MP3";
}

TEST(SoundFiles, EverySoundNamedInTheGameSourcesIsListedAndBuilt) {
    const std::vector<std::string> listed = requiredSounds();
    for (const std::string& name : soundNamesInGameSources()) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name << " is not in required-sounds.txt";
        EXPECT_TRUE(fs::is_regular_file(kBuilt / name)) << name << " is not built";
    }
}

TEST(SoundFiles, TheGeneratorWritesTheSameWavesAgain) {
    ASSERT_TRUE(fs::is_regular_file(kSoundgen)) << kSoundgen;
    std::string pattern = (fs::temp_directory_path() / "soundgen-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable and the path is
    // taken from it only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path out = pattern;
    ASSERT_EQ(runQuietly({kSoundgen.string(), "--wav-only", "--out", out.string()}), 0);
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(out / "sound")) {
        const fs::path name = fs::path("sound") / entry.path().filename();
        // The comparison runs from the generated files to the built ones, so built MP3s are not
        // expected here. EXPECT_TRUE keeps a mismatch from printing whole files.
        EXPECT_TRUE(readBytes(entry.path()) == readBytes(kBuilt / name)) << name << " differs from the built copy";
        ++compared;
    }
    fs::remove_all(out);
    // Without this, an empty output folder would pass with nothing compared.
    EXPECT_GT(compared, 0);
}

TEST(BundledFont, IsBuiltAsATrueTypeFontOrCollection) {
    const Bytes font = readBytes(kBuilt / "fonts" / "font_pjw.ttf");
    // Stops the test before the first four bytes are indexed in a missing or tiny file.
    ASSERT_GT(font.size(), 100000u);
    const bool collection = tagAt(font, 0, "ttcf");
    const bool single = font[0] == 0 && font[1] == 1 && font[2] == 0 && font[3] == 0;
    EXPECT_TRUE(collection || single);
}
