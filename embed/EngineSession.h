#pragma once
// The engine's process-wide state for one embedded game: the folders checked, the search path,
// record folder, language, device, host and audio set up at the start, and everything put back
// as a fresh process has it at the end (the record flushed first).

#include "embed/bubble_embed.h"

#include <string>

class Host;
namespace eng {
class AudioMixEngine;
}

namespace embedsession {

// The writable folder as given, ending in '/'.
std::string writableFolder(const char* dir);
// BUBBLE_OK, or why the folders cannot serve: the assets lack the game's files, the writable
// folder cannot be made or written.
int checkFolders(const char* assetsDir, const std::string& writable, std::string& error);
// Sets the engine up for the game; the mixer the host pulls from (null without sound).
eng::AudioMixEngine* begin(const bubble_settings& settings, const std::string& writable, Host* host);
// Flushes the record (when the game had launched) and resets the engine and the game's singletons.
void end(bool flushRecord);

} // namespace embedsession
