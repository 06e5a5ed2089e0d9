// `bubble edit`: the level editor in the window, on a throwaway record unless --data-dir names
// one (test-plays would spend the player's hearts).

#include "app/Commands.h"

#include "app/CommonOptions.h"
#include "app/EditorSettings.h"
#include "embed/ThrowawayRecord.h"
#include "editor/EditorApp.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/AudioSdlEngine.h"
#include "engine/platform/Director.h"
#include "engine/platform/Window.h"
#include "screens/GameSingletons.h"
#include "platform/DesktopHost.h"
#include "screens/BubbleApp.h"

#include <cstdio>
#include <memory>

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
    ThrowawayRecord record;
    Options effective = options;
    if (effective.dataDir.empty()) effective.dataDir = record.path();
    applyCommonOptions(effective);
    resetGameSingletons();

    std::string error;
    auto window = eng::Window::open(BubbleApp::kViewName, eng::Window::kDefaultWidth, eng::Window::kDefaultHeight, error);
    if (!window) {
        std::fprintf(stderr, "bubble: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    eng::AudioEngine::setCurrent(std::make_unique<eng::AudioSdlEngine>());
    DesktopHost host{DesktopHost::Settings{}};
    Host::setCurrent(&host);
    std::printf("bubble: editing level %d; sources in %s\n", settings.level, settings.levelsDir.c_str());
    std::fflush(stdout);
    int status = 0;
    {
        EditorApp app(settings);
        status = window->run(&app);
        eng::Director::getInstance()->reset();
    }
    resetGameSingletons();
    Host::setCurrent(nullptr);
    eng::AudioEngine::shutdown();
    return status;
}
