#pragma once
// EditorStart: the level editor as an embedded game's application. Its sources are the
// settings' levels_dir, else writable/levels (filled from the assets' levels/ the first time);
// its test-plays keep a record of their own; a save is offered to the host when it takes files.

#include "embed/bubble_embed.h"
#include "editor/EditorApp.h"

#include <memory>
#include <string>

namespace editorstart {

// The record the editor's test-plays use, inside the writable folder (ends in '/').
std::string recordFolder(const std::string& writable);
// Null with a status and a reason when the sources cannot serve.
std::unique_ptr<EditorApp> makeApp(const bubble_settings& settings, const std::string& writable, int& status,
                                   std::string& error);

} // namespace editorstart
