#pragma once
// Reals to and from text, exactly and without the locale: std::from_chars / to_chars where the
// standard library has them for doubles, else strtod and the shortest "%.*g" that reads back
// (the browser build's library lacks them).

#include <charconv>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace eng {

// The whole of [b, e) is one real; "12abc", " 12" and "" are not.
inline bool parseReal(const char* b, const char* e, double& out) {
#if defined(__cpp_lib_to_chars)
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
#else
    if (b == e || std::isspace(static_cast<unsigned char>(*b)) || *b == '+') return false;
    const std::string text(b, e);
    if (text.find_first_of("xXpP") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno != ERANGE;
#endif
}

// The shortest text that reads back as exactly `v`.
inline std::string formatReal(double v) {
    char buf[64];
#if defined(__cpp_lib_to_chars)
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
#else
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
#endif
}

} // namespace eng
