#include "app/Commands.h"

#include "app/CommonOptions.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/AudioSdlEngine.h"
#include "engine/platform/Director.h"
#include "engine/platform/Window.h"
#include "platform/DesktopHost.h"
#include "screens/BubbleApp.h"

#include <cstdio>
#include <memory>

int runPlayCommand(const Options& options) {
    if (!eng::Window::isDisplayAvailable()) {
        std::fprintf(stderr, "bubble: no display to open a window on (try: bubble shot --scene map --out map.png)\n");
        return 1;
    }
    applyCommonOptions(options);

    std::string error;
    auto window = eng::Window::open(BubbleApp::kViewName, eng::Window::kDefaultWidth, eng::Window::kDefaultHeight, error);
    if (!window) {
        std::fprintf(stderr, "bubble: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    eng::AudioEngine::setCurrent(std::make_unique<eng::AudioSdlEngine>());

    DesktopHost::Settings hostSettings;
    hostSettings.sandboxStore = options.sandboxStore;
    DesktopHost host(hostSettings);
    Host::setCurrent(&host);

    BubbleApp app;
    app.setConfigUrl(options.configUrl);
    if (options.level > 0) app.setStartLevel(options.level - 1);
    const int status = window->run(&app);

    // The scene goes first: its overlays belong to the host.
    eng::Director::getInstance()->reset();
    Host::setCurrent(nullptr);
    eng::AudioEngine::shutdown();
    return status;
}
