// Text files ("kivgameinfo_*.plist") and the format strings they carry: the file read as the
// game reads it, and its texts used as formats with the kinds of arguments the game passes.

#include "tools/fuzz/FuzzSupport.h"

#include "engine/platform/Device.h"
#include "kit/KivTextManager.h"
#include "kit/KivTools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzz::text(data, size);
    // Odd first byte: the whole input is a format; else a text file.
    if (size > 0 && (data[0] & 1)) {
        const std::string format = input.substr(1);
        KivTools::getFormattedString(format, 42, "coins", 2.5);
        KivTools::getFormattedString(format, -7);
        KivTools::getFormattedString(format, std::string(300, 'x'), 2147483647, -1.0e300);
        return 0;
    }
    eng::Device::setLanguageOverride("en");
    fuzz::put("kivgameinfo_en.plist", input);
    KivTextManager::releaseInstance();
    for (const char* key : {"store_gold_success", "save_unavailable", "lang", "two_lines"}) {
        const std::string text = KivTextManager::getStringByName(key);
        KivTools::getFormattedString(text, 3, "x");
        KivTools::kivGetStrLen(text);
    }
    return 0;
}
