/*
 * Gathers helpers for box and angle geometry, number and time labels, UTF-8 counting, splitting,
 * version comparison, random picks and printf-style formatting. The formatter is the involved
 * part: formatWithArgs widens the format, parseConversion takes each conversion apart, formatOne
 * checks it against the next argument and prints it, and narrow turns the result back into UTF-8.
 * A false from parseConversion or formatOne abandons the whole result and hands the format back
 * unchanged.
 */
#include "kit/KivTools.h"

#include "engine/base/Utf8.h"
#include "engine/platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {

constexpr size_t kWideLimit = 1023;
// Widths and precisions above this are refused (from the text) or clamped (from an argument).
constexpr long kMaxFieldWidth = 255;
constexpr size_t kUtf8Limit = 255;

std::string printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string printed(const char* format, ...) {
    char buffer[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// Malformed sequences become U+FFFD instead of being dropped silently.
std::wstring widen(const std::string& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size();) out.push_back(static_cast<wchar_t>(eng::decodeUtf8(text, i)));
    return out;
}

// Whole characters only, so a cut never leaves half a character behind.
std::string narrow(const std::wstring& text, size_t maxBytes) {
    std::string out;
    for (wchar_t wc : text) {
        std::string one;
        eng::appendUtf8(one, static_cast<char32_t>(wc));
        // With 254 of 255 bytes used, a three-byte character would reach 257, so it is left out
        // along with everything after it.
        if (out.size() + one.size() > maxBytes) break;
        out += one;
    }
    return out;
}

// One conversion, e.g. "%-5.2f", taken apart so it can be checked and re-issued with types
// that cannot disagree with the argument.
struct Conversion {
    std::wstring flagsWidthPrecision; // without '*' (those are filled in)
    std::wstring length;
    wchar_t type = 0;
    int starCount = 0;
};

// On success i stands just past the type letter, where the caller goes on copying plain text. The
// order is fixed as in printf: flags, width, precision, length, type.
bool parseConversion(const std::wstring& f, size_t& i, Conversion& out) {
    // f[i] is the character after '%'.
    auto take = [&](const wchar_t* set) {
        while (i < f.size() && std::wcschr(set, f[i]) && f[i]) out.flagsWidthPrecision += f[i++];
    };
    // A width or precision beyond what the text can hold only costs time ("%999999999d"
    // takes seconds): such a format is not one the texts mean.
    auto takeNumber = [&] {
        size_t digits = 0;
        long value = 0;
        for (; i < f.size() && f[i] >= L'0' && f[i] <= L'9'; ++digits) {
            // Sticks at 256 once the limit is passed, so a long run of digits cannot overflow: 999
            // reads as 9, 99, 256 and is refused.
            value = std::min<long>(value * 10 + (f[i] - L'0'), kMaxFieldWidth + 1);
            out.flagsWidthPrecision += f[i++];
        }
        // No digits at all read as 0 and pass, which is what lets plain "%d" and "%.f" through.
        return value <= kMaxFieldWidth;
    };
    take(L"-+ #0");
    if (i < f.size() && f[i] == L'*') { ++out.starCount; ++i; out.flagsWidthPrecision += L'*'; }
    else if (!takeNumber()) return false;
    if (i < f.size() && f[i] == L'.') {
        out.flagsWidthPrecision += f[i++];
        if (i < f.size() && f[i] == L'*') { ++out.starCount; ++i; out.flagsWidthPrecision += L'*'; }
        else if (!takeNumber()) return false;
    }
    while (i < f.size() && std::wcschr(L"hljztL", f[i]) && f[i]) out.length += f[i++];
    if (i >= f.size()) return false;
    out.type = f[i++];
    // The letters n and p are absent, so a format from a text file cannot make swprintf write
    // through an argument or print a pointer.
    static const std::wstring known = L"diuoxXcsfFeEgGaA";
    if (known.find(out.type) == std::wstring::npos) return false;
    static const std::wstring lengths[] = {L"", L"h", L"hh", L"l", L"ll", L"j", L"z", L"t", L"L"};
    return std::find(std::begin(lengths), std::end(lengths), out.length) != std::end(lengths);
}

// formatOne prints integers with "ll", so the narrowing that the written length asks for has to
// happen first: 4294967297 under "%d" becomes 1, while "%lld" keeps it whole.
long long asSigned(long long v, const std::wstring& length) {
    if (length == L"hh") return static_cast<signed char>(v);
    if (length == L"h") return static_cast<short>(v);
    if (length.empty()) return static_cast<int>(v);
    return v;
}

// The same narrowing without a sign: -1 gives 255 under "%hhu", 65535 under "%hu" and 4294967295
// under "%u".
unsigned long long asUnsigned(long long v, const std::wstring& length) {
    if (length == L"hh") return static_cast<unsigned char>(v);
    if (length == L"h") return static_cast<unsigned short>(v);
    if (length.empty()) return static_cast<unsigned int>(v);
    return static_cast<unsigned long long>(v);
}

// Formats one checked conversion; false when the argument is of the wrong kind.
bool formatOne(const Conversion& c, const std::vector<KivFormatArg>& args, size_t& next, std::wstring& out) {
    std::vector<int> stars;
    // Each '*' takes an integer argument ahead of the value, width before precision, as printf
    // does. For "%*d" with 1000 and 7 the width is clamped to 255 and 7 is printed. A negative
    // width stays negative and aligns left.
    for (int s = 0; s < c.starCount; ++s) {
        if (next >= args.size() || args[next].kind != KivFormatArg::Kind::INTEGER) return false;
        stars.push_back(static_cast<int>(std::clamp<long long>(args[next++].integer, -kMaxFieldWidth, kMaxFieldWidth)));
    }
    if (next >= args.size()) return false;
    const KivFormatArg& a = args[next++];
    wchar_t buffer[kWideLimit + 1] = {};
    std::wstring spec = L"%" + c.flagsWidthPrecision;
    int star0 = stars.size() > 0 ? stars[0] : 0, star1 = stars.size() > 1 ? stars[1] : 0;
    // The stars are still in the spec, so their values have to be passed in front of the real one;
    // their number decides which call is made.
    auto issue = [&](const std::wstring& s, auto value) {
        if (stars.size() == 2) return std::swprintf(buffer, kWideLimit + 1, s.c_str(), star0, star1, value);
        if (stars.size() == 1) return std::swprintf(buffer, kWideLimit + 1, s.c_str(), star0, value);
        return std::swprintf(buffer, kWideLimit + 1, s.c_str(), value);
    };
    switch (c.type) {
    case L'd': case L'i':
        if (a.kind != KivFormatArg::Kind::INTEGER) return false;
        issue(spec + L"ll" + c.type, asSigned(a.integer, c.length));
        break;
    case L'u': case L'o': case L'x': case L'X':
        if (a.kind != KivFormatArg::Kind::INTEGER) return false;
        issue(spec + L"ll" + c.type, asUnsigned(a.integer, c.length));
        break;
    case L'c':
        if (a.kind != KivFormatArg::Kind::INTEGER) return false;
        issue(spec + L"lc", static_cast<wint_t>(a.integer));
        break;
    case L's': {
        if (a.kind != KivFormatArg::Kind::TEXT) return false;
        std::wstring wide = widen(a.text);
        // The text is wide by now, so it needs "ls": a plain "s" would make swprintf read it as
        // narrow characters.
        issue(spec + L"ls", wide.c_str());
        break;
    }
    default:
        if (a.kind != KivFormatArg::Kind::REAL) return false;
        // parseConversion lets through only floating types besides the cases above. The length is
        // dropped because the value is a double, so "%Lf" prints as "%f".
        issue(spec + c.type, a.real);
        break;
    }
    // swprintf fails when the piece does not fit: keep what fits, like the fixed buffer.
    buffer[kWideLimit] = 0;
    out += buffer;
    return true;
}

} // namespace

// --- geometry --------------------------------------------------------------------------------

bool KivTools::kivCheckCollision(float left1, float right1, float bottom1, float top1,
                                 float left2, float right2, float bottom2, float top2) {
    return left1 < right2 && right1 > left2 && bottom1 < top2 && top1 > bottom2;
}

float KivTools::getRotateAngle(const eng::Vec2& from, const eng::Vec2& to) {
    eng::Vec2 d = to - from;
    const eng::Vec2 up(0, 1);
    // The absolute cross product gives an unsigned angle, 0 to 180 degrees; the sign comes from
    // d.x below. For d = (-1, 0) atan2(1, 0) is 90 degrees, returned as -90. Equal points give 0.
    float radians = std::atan2(std::fabs(up.cross(d)), up.dot(d));
    float degrees = radians * 57.29578f;
    return d.x < 0 ? -degrees : degrees;
}

// --- text conversions ------------------------------------------------------------------------

std::string KivTools::kivIntToStr(int value) { return printed("%d", value); }
std::string KivTools::kivLongToStr(long value) { return printed("%ld", value); }
std::string KivTools::kivLongLongToStr(int64_t value) { return printed("%lld", static_cast<long long>(value)); }
std::string KivTools::kivBoolToStr(bool value) { return value ? "1" : "0"; }
bool KivTools::kivIntToBool(int value) { return value > 0; }

// --- clock -----------------------------------------------------------------------------------

int64_t KivTools::kivGetMillisecond() { return eng::Clock::milliseconds(); }
int64_t KivTools::kivGetSecond() { return kivGetMillisecond() / 1000; }

// --- text ------------------------------------------------------------------------------------

int KivTools::kivGetStrLen(const std::string& text) {
    int n = 0;
    for (unsigned char b : text)
        if ((b & 0xC0) != 0x80) ++n;
    return n;
}

int KivTools::kivGetCHStrLen(const std::string& text) {
    int width = 0;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // A byte above 0x81 is taken as the start of a three-byte character, so the step is three
        // bytes: "ab" plus one such character gives 1 + 1 + 2 = 4.
        if (b > 0x81) {
            width += 2;
            i += 3;
        } else {
            if (b != 0x80 && b != 0x81) width += 1;
            i += 1;
        }
    }
    return width;
}

std::vector<std::string> KivTools::kivSplit(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at start each time without moving it, and the loop below
    // would not end.
    if (text.empty() || separator.empty()) {
        if (!text.empty()) pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    for (size_t found = text.find(separator); found != std::string::npos;
         found = text.find(separator, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    // Only the last piece is dropped when empty: "a..b." split at "." gives "a", "" and "b".
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

bool KivTools::kivIsAllNum(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool KivTools::isCurVersionExpire(const std::string& current, const std::string& latest) {
    if (current.empty() || latest.empty()) return false;
    std::vector<std::string> cur = kivSplit(current, "."), last = kivSplit(latest, ".");
    size_t n = std::min(cur.size(), last.size());
    // A non-numeric part anywhere in the compared range makes the versions incomparable.
    for (size_t i = 0; i < n; ++i)
        if (!kivIsAllNum(cur[i]) || !kivIsAllNum(last[i])) return false;
    // Parts compare as numbers, so 1.2 is older than 1.10; as text it would come out newer.
    for (size_t i = 0; i < n; ++i) {
        long long a = std::strtoll(cur[i].c_str(), nullptr, 10);
        long long b = std::strtoll(last[i].c_str(), nullptr, 10);
        if (a != b) return b > a;
    }
    // The shared parts are equal here, so the version with fewer parts counts as older: 1.2
    // against 1.2.0 gives true.
    return cur.size() < last.size();
}

// --- labels ----------------------------------------------------------------------------------

std::string KivTools::kivGetTimeString(int milliseconds) {
    return printed("%.2d'%.2d''", milliseconds / 1000, (milliseconds % 1000) / 10);
}

std::string KivTools::secondToStr(int seconds) { return printed("%02d:%02d", seconds / 60, seconds % 60); }

std::string KivTools::convertNumStrWithChinessUnit(int64_t value) {
    if (value >= 100000001) return printed("%.2f\u4ebf", static_cast<float>(value) / 100000000.0f);
    if (value <= 10000) return printed("%lld", static_cast<long long>(value));
    return printed("%.2f\u4e07", static_cast<float>(value) / 10000.0f);
}

// Limits work as in the Chinese form: 1000000 stays plain, 1000001 gives 1.00M, 1000000000 gives
// 1000.00M and 1000000001 gives 1.00B.
std::string KivTools::convertNumStrWithEnglishUnit(int64_t value) {
    if (value >= 1000000001) return printed("%.2fB", static_cast<float>(value) / 1000000000.0f);
    if (value <= 1000000) return printed("%lld", static_cast<long long>(value));
    return printed("%.2fM", static_cast<float>(value) / 1000000.0f);
}

// --- random ----------------------------------------------------------------------------------

std::vector<int> KivTools::getRandNums(int min, int max, int count, bool allowRepeat) {
    std::vector<int> picks;
    // An empty range has nothing to draw from (and a modulo by zero would crash).
    if (max < min || count < 1) return picks;
    // Two calls within the same second start from the same seed, so the same arguments give the
    // same picks again.
    std::srand(static_cast<unsigned>(kivGetSecond()));
    // Widened first, since max - min + 1 can overflow an int.
    long long range = static_cast<long long>(max) - min + 1;
    // Asking for 5 distinct numbers out of 1..3 would keep the loop below drawing for ever, so
    // repeats are then allowed.
    bool repeats = allowRepeat || count > range;
    while (static_cast<int>(picks.size()) < count) {
        int v = static_cast<int>(std::rand() % range + min);
        if (repeats || std::find(picks.begin(), picks.end(), v) == picks.end()) picks.push_back(v);
    }
    return picks;
}

// --- formatted text --------------------------------------------------------------------------

std::string KivTools::formatWithArgs(const std::string& format, const std::vector<KivFormatArg>& args) {
    std::wstring f = widen(format), out;
    size_t next = 0;
    for (size_t i = 0; i < f.size();) {
        if (f[i] != L'%') { out += f[i++]; continue; }
        ++i;
        if (i < f.size() && f[i] == L'%') { out += L'%'; ++i; continue; }
        Conversion c;
        if (!parseConversion(f, i, c) || !formatOne(c, args, next, out)) return format;
    }
    if (next != args.size()) return format;
    if (out.size() > kWideLimit) out.resize(kWideLimit);
    return narrow(out, kUtf8Limit);
}
