#pragma once
// Turns a manifest into files under the resources folder.

#include <string>

#include "Manifest.h"
#include "Painters.h"

namespace assetgen {

struct GeneratorOptions {
    std::string outDir;      // the built resources folder
    std::string reviewDir;   // where contact sheets go; empty = none
};

// Draws and writes everything; prints one line per atlas. False with a message on failure.
bool generate(const Manifest& manifest, const Painters& painters, const GeneratorOptions& options,
              std::string& error);

} // namespace assetgen
