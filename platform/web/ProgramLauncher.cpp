#include "platform/ProgramLauncher.h"

#include <emscripten.h>

EM_JS(int, bubble_web_open_tab, (const char* url), {
    var opened = window.open(UTF8ToString(url), "_blank", "noopener");
    return opened === null ? 0 : 1;
});

bool launchDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    bubble_web_open_tab(argv.back().c_str());
    // With "noopener" the browser answers null even when the tab opened.
    return true;
}
