// `bubble edit`: the level editor in the window, as a host of the embedding interface like the
// game; on a throwaway record unless --data-dir names one (test-plays would spend hearts). The
// check runs `bubble sim` in worker processes.

#include "app/Commands.h"

#include "app/CommonOptions.h"
#include "app/EditorSettings.h"
#include "app/WindowHost.h"
#include "embed/DesktopExtras.h"
#include "embed/ThrowawayRecord.h"
#include "embed/bubble_embed.h"
#include "engine/platform/Window.h"
#include "screens/BubbleApp.h"

#include <cstdio>
#include <memory>

// Each step that can fail comes before the ones that depend on it: sources folder, display,
// window, game. Each failure prints its reason and returns 1; the loop starts only once all of
// them succeeded.
int runEditCommand(const Options& options) {
    EditorSession::Settings settings;
    std::string problem;
    if (!editorSettings(options, settings, problem)) {
        std::fprintf(stderr, "bubble: %s\n", problem.c_str());
        return 1;
    }
    if (!eng::Window::isDisplayAvailable()) {
        std::fprintf(stderr, "bubble: edit needs a display (bubble shot --scene editor draws it headless)\n");
        return 1;
    }
    // Declared before the window and the game, so the throwaway record is destroyed after both.
    ThrowawayRecord record;
    const std::string writable = options.dataDir.empty() ? record.path() : options.dataDir;
    const std::string assets = options.assetsDir.empty() ? BUBBLE_RESOURCES_DIR : options.assetsDir;
    std::string error;
    auto window = WindowHost::open(BubbleApp::kViewName, WindowHost::kDefaultWidth, WindowHost::kDefaultHeight, error);
    if (!window) {
        std::fprintf(stderr, "bubble: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    bubble_settings s;
    bubble_settings_init(&s);
    // The settings take bare pointers into these strings. They belong to locals and to the
    // caller's options, so they stay valid for the whole run; a temporary here would leave a
    // dangling pointer.
    s.assets_dir = assets.c_str();
    s.writable_dir = writable.c_str();
    s.language = options.lang.empty() ? nullptr : options.lang.c_str();
    s.builtin_services = 1;
    s.start_scene = BUBBLE_START_EDITOR;
    s.start_level = settings.level;
    s.levels_dir = settings.levelsDir.c_str();
    window->describe(s);
    bubble_game game = 0;
    if (bubble_create(&s, &game) != BUBBLE_OK) {
        std::fprintf(stderr, "bubble: the editor did not start: %s\n", bubble_last_error());
        return 1;
    }
    // Needs the game's handle, so it can only follow a successful bubble_create.
    desktopextras::useCheckWorkers(game, settings.program, settings.checkGames, settings.checkJobs);
    std::printf("bubble: editing level %d; sources in %s\n", settings.level, settings.levelsDir.c_str());
    // Piped output is buffered, and without the flush this line could stay unseen until the editor
    // closes.
    std::fflush(stdout);
    window->attach(game);
    window->run([] { return false; });
    // Detach first, so that the window no longer holds the handle when the game is destroyed.
    window->attach(0);
    bubble_destroy(game);
    return 0;
}
