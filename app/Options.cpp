/*
 * Reads the command and its flags from left to right into an Options, checking each value by
 * itself as it is read. Rules between options, or about files, are left to checkOptions, which
 * relies on the list of flags recorded here. Parsing stops at the first mistake with a reason in
 * `error`, and `out` then keeps whatever was read before it. A flag given twice takes its last
 * value, since each one simply overwrites its field.
 */
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Accepts the text only when all of it is one number in range: "" fails because nothing was read,
// "12x" because something is left over, and a number too big for long through errno, which must be
// cleared first. `value` is written even on failure, so look at the result before using it.
bool parseInt(const char* text, long min, long max, long& value) {
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value >= min && value <= max;
}

// "A-B" or "A", levels 1 to 70, A ≤ B.
bool parseLevelRange(const std::string& text, int& from, int& to) {
    // "12-20" splits into 12 and 20. Without a dash, substr takes the whole text and B becomes A,
    // so "7" means 7 to 7. "3-" and "-3" fail, because one half is empty.
    const size_t dash = text.find('-');
    long a = 0, b = 0;
    if (!parseInt(text.substr(0, dash).c_str(), 1, 70, a)) return false;
    b = a;
    if (dash != std::string::npos && !parseInt(text.substr(dash + 1).c_str(), 1, 70, b)) return false;
    if (a > b) return false;
    // Stored only after every test has passed, so a refused range leaves the caller's values
    // alone.
    from = static_cast<int>(a);
    to = static_cast<int>(b);
    return true;
}

// "A-B" or "A" of seeds, A ≤ B, at most 100000 of them.
bool parseSeedRange(const std::string& text, unsigned& from, unsigned& to) {
    const size_t dash = text.find('-');
    long a = 0, b = 0;
    if (!parseInt(text.substr(0, dash).c_str(), 0, 2147483647L, a)) return false;
    b = a;
    if (dash != std::string::npos && !parseInt(text.substr(dash + 1).c_str(), 0, 2147483647L, b)) return false;
    // The range includes both ends and holds b - a + 1 seeds: 0-99999 is exactly 100000 and
    // passes, 0-100000 is refused.
    if (a > b || b - a >= 100000) return false;
    from = static_cast<unsigned>(a);
    to = static_cast<unsigned>(b);
    return true;
}

} // namespace

bool parseOptions(int argc, char** argv, Options& out, std::string& error) {
    int i = 1;
    // Only the first argument can be the command. A bare word later on is neither a flag nor a
    // value and ends as an unknown option.
    if (i < argc && argv[i][0] != '-') out.command = argv[i++];
    for (; i < argc; ++i) {
        std::string flag = argv[i];
        // Takes the next argument whatever it looks like and moves `i` past it, so the loop does
        // not read it again as a flag. "--level -5" therefore reaches the range check and gets its
        // message.
        auto needValue = [&](const char*& value) {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        auto intValue = [&](long min, long max, long& value) {
            const char* text = nullptr;
            if (!needValue(text)) return false;
            if (!parseInt(text, min, max, value)) {
                error = flag + " takes a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max) + ", not '" + text + "'";
                return false;
            }
            return true;
        };
        const char* text = nullptr;
        long number = 0;
        // Records the flag itself, not its value; unusedOption later compares this list with what
        // the command takes.
        out.given.push_back(flag);
        if (flag == "--level") {
            if (!intValue(1, 70, number)) return false;
            out.level = static_cast<int>(number);
        } else if (flag == "--seed") {
            if (!intValue(0, 2147483647L, number)) return false;
            out.seed = static_cast<unsigned>(number);
        } else if (flag == "--runs") {
            if (!intValue(1, 100000, number)) return false;
            out.runs = static_cast<int>(number);
        } else if (flag == "--levels") {
            if (!needValue(text)) return false;
            if (!parseLevelRange(text, out.levelsFrom, out.levelsTo)) {
                error = "--levels takes A-B (or A) with 1 <= A <= B <= 70, not '" + std::string(text) + "'";
                return false;
            }
        } else if (flag == "--seeds" || flag == "--holdout") {
            if (!needValue(text)) return false;
            const bool tuning = flag == "--seeds";
            // Both flags share one parser, and `tuning` picks the pair of fields to fill.
            if (!parseSeedRange(text, tuning ? out.seedsFrom : out.holdoutFrom, tuning ? out.seedsTo : out.holdoutTo)) {
                error = flag + " takes A-B (or A) with 0 <= A <= B and at most 100000 seeds, not '" + std::string(text) + "'";
                return false;
            }
        } else if (flag == "--jobs") {
            if (!intValue(1, 1024, number)) return false;
            out.jobs = static_cast<int>(number);
        } else if (flag == "--seconds") {
            if (!needValue(text)) return false;
            char* end = nullptr;
            out.seconds = std::strtod(text, &end);
            // A flag of its own, because 0 is a valid value and cannot stand for "not given";
            // botGameLimitSeconds asks this before it uses the number.
            out.secondsGiven = true;
            // "nan" passes every comparison; it, and "inf", must not reach a cast to an integer.
            if (end == text || *end != '\0' || !std::isfinite(out.seconds) || out.seconds < 0 || out.seconds > 3600) {
                error = "--seconds takes a number of seconds from 0 to 3600, not '" + std::string(text) + "'";
                return false;
            }
        } else if (flag == "--scene") {
            if (!needValue(text)) return false;
            out.scene = text;
        } else if (flag == "--out") {
            if (!needValue(text)) return false;
            out.out = text;
        } else if (flag == "--json") {
            if (!needValue(text)) return false;
            out.json = text;
        } else if (flag == "--persona") {
            if (!needValue(text)) return false;
            out.persona = text;
            // playBotGame falls back to the strong persona for a name it does not find, so a typo
            // has to be stopped here.
            if (out.persona != "strong" && out.persona != "casual") {
                error = "--persona takes strong or casual, not '" + out.persona + "'";
                return false;
            }
        } else if (flag == "--data-dir") {
            if (!needValue(text)) return false;
            out.dataDir = text;
        } else if (flag == "--assets") {
            if (!needValue(text)) return false;
            out.assetsDir = text;
        } else if (flag == "--levels-dir") {
            if (!needValue(text)) return false;
            out.levelsDir = text;
        } else if (flag == "--lang") {
            if (!needValue(text)) return false;
            out.lang = text;
            if (out.lang != "en" && out.lang != "zh") {
                error = "--lang takes en or zh, not '" + out.lang + "'";
                return false;
            }
        } else if (flag == "--config-url") {
            if (!needValue(text)) return false;
            out.configUrl = text;
        } else if (flag == "--ipad") {
            out.ipad = true;
        } else if (flag == "--sandbox-store") {
            out.sandboxStore = true;
        } else if (flag == "--demo") {
            out.demo = true;
        } else if (flag == "--stats") {
            out.stats = true;
        } else {
            error = "unknown option '" + flag + "' (see bubble --help)";
            return false;
        }
    }
    return true;
}
