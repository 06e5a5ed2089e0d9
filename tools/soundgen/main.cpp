// soundgen: synthesises every sound the game plays into a resources folder.
//   soundgen --out DIR --lame PATH   all sounds, MP3s encoded with the given lame
//   soundgen --out DIR --wav-only    only the WAV effects (no encoder needed)

#include "tools/soundgen/Mp3Encoder.h"
#include "tools/soundgen/SoundCatalogue.h"
#include "tools/soundgen/WavWriter.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Returns the exit status, so main can report and stop in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "soundgen: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string out, lame;
    bool wavOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value fails this test and ends in the unknown-argument
        // error. A repeated option keeps its last value.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--lame" && i + 1 < argc) {
            lame = argv[++i];
        } else if (arg == "--wav-only") {
            wavOnly = true;
        } else {
            return fail("unknown argument " + arg + " (usage: soundgen --out DIR [--lame PATH | --wav-only])");
        }
    }
    // Both checks run before any rendering, so an incomplete command line creates no files.
    if (out.empty()) return fail("--out DIR is required");
    if (!wavOnly && lame.empty()) return fail("--lame PATH is required to encode the MP3 sounds");

    int written = 0;
    // The first failure ends the run. Each sound is finished before the next begins, so those
    // already written stay in place.
    for (const soundgen::SoundRecipe& recipe : soundgen::soundCatalogue()) {
        const bool mp3 = recipe.container == soundgen::Container::Mp3;
        // Skipping here also avoids creating the folder and rendering a sound that would not be
        // written.
        if (mp3 && wavOnly) continue;
        const std::filesystem::path path = std::filesystem::path(out) / recipe.path;
        std::error_code ec;
        // A folder that already exists is not an error, which matters because the recipes share
        // one. The error code form reports failure without throwing.
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) return fail("cannot create " + path.parent_path().string() + ": " + ec.message());

        const soundgen::Signal signal = soundgen::renderRecipe(recipe);
        std::string error;
        // Only the chosen branch runs, so lame, which may be empty with --wav-only, is used for
        // MP3 entries alone.
        const bool ok = mp3 ? soundgen::encodeMp3(lame, signal, path.string(), error)
                            : soundgen::writeFileAtomically(path.string(), soundgen::encodeWav(signal), error);
        if (!ok) return fail(error);
        ++written;
    }
    // Skipped entries are not counted: the catalogue gives 17 sounds in full and 12 with
    // --wav-only.
    std::printf("soundgen: %d sounds in %s\n", written, out.c_str());
    return 0;
}
