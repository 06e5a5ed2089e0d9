#pragma once
// Reals to and from text, exactly and without the locale: std::from_chars / to_chars where the
// standard library has them for doubles, else strtod and the shortest "%.*g" that reads back
// (the browser build's library lacks them). The portable forms are there in every build, so
// that they are tested where the standard ones are.

#include <charconv>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace eng {

// The whole of [b, e) is one real; "12abc", " 12", "+1" and "" are not.
inline bool parseRealPortable(const char* b, const char* e, double& out) {
    if (b == e || std::isspace(static_cast<unsigned char>(*b)) || *b == '+') return false;
    const std::string text(b, e);
    // strtod also reads hexadecimal reals, which from_chars does not.
    if (text.find_first_of("xXpP") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return false;
    // Out of range means too large, or too small to be anything but zero; a subnormal reads.
    if (errno == ERANGE && !(std::isfinite(value) && value != 0)) return false;
    out = value;
    return true;
}

// The shortest text that reads back as exactly `v`.
inline std::string formatRealPortable(double v) {
    char buf[64];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

inline bool parseReal(const char* b, const char* e, double& out) {
#if defined(__cpp_lib_to_chars)
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
#else
    return parseRealPortable(b, e, out);
#endif
}

inline std::string formatReal(double v) {
#if defined(__cpp_lib_to_chars)
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
#else
    return formatRealPortable(v);
#endif
}

} // namespace eng
