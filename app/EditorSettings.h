#pragma once
// What `bubble edit` and `bubble shot --scene editor` hand the editor: the sources folder
// (--levels-dir, else resources/levels of the repository this program was built from), the
// level to open, and this very program for the check's workers.

#include "app/Options.h"
#include "editor/EditorSession.h"

// False with a reason when the folder does not exist.
bool editorSettings(const Options& options, EditorSession::Settings& out, std::string& problem);
