#pragma once
// UTF-8 encoding and decoding shared by the text code and the host bridge.

#include <cstddef>
#include <string>

namespace eng {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// One code point from UTF-8 at `i`, advancing `i`; malformed, overlong or surrogate sequences
// give U+FFFD and consume one byte.
char32_t decodeUtf8(const std::string& text, size_t& i);

// Appends `cp` as UTF-8 (code points above U+10FFFF become U+FFFD).
void appendUtf8(std::string& out, char32_t cp);

} // namespace eng
