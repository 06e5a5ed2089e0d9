// assetgen: draws the game's pictures from the manifests.
//   assetgen --manifests DIR --out DIR --font FILE [--review DIR] [--stamp FILE]

#include <cstdio>
#include <cstring>
#include <string>

#include "Generator.h"
#include "Lettering.h"
#include "Manifest.h"
#include "Painters.h"
#include "PlistWriter.h"

// Returns 2 for a bad command line, 1 when a step fails and 0 on success.
int main(int argc, char** argv) {
    std::string manifests, font, stamp;
    assetgen::GeneratorOptions options;
    // Options are read as key and value pairs; the bound keeps argv[i + 1] inside the list.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i], value = argv[i + 1];
        if (key == "--manifests") manifests = value;
        else if (key == "--out") options.outDir = value;
        else if (key == "--font") font = value;
        else if (key == "--review") options.reviewDir = value;
        else if (key == "--stamp") stamp = value;
        else {
            std::fprintf(stderr, "assetgen: unknown option %s\n", key.c_str());
            return 2;
        }
    }
    if (manifests.empty() || options.outDir.empty() || font.empty()) {
        std::fprintf(stderr, "usage: assetgen --manifests DIR --out DIR --font FILE [--review DIR] [--stamp FILE]\n");
        return 2;
    }
    std::string error;
    assetgen::Manifest manifest;
    // The test stops at the first failure, so error holds that step's message and no font is
    // loaded for unreadable manifests.
    if (!assetgen::readManifestFolder(manifests, manifest, error) || !assetgen::lettering::init(font, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    bool ok = assetgen::generate(manifest, assetgen::allPainters(), options, error);
    // Runs even when drawing failed, but only after generate has returned, because it frees the
    // fonts that lettering uses.
    assetgen::lettering::shutdown();
    if (!ok) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    // Comes last, so a run that failed earlier leaves the stamp file untouched.
    if (!stamp.empty() && !assetgen::writeTextFile(stamp, "done\n", error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
