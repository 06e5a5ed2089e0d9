/*
 * Turns bytes into text and back in two unrelated ways. kivEncryptData and kivDecryptData carry a
 * number as decimal text through the Base64-style pair kivEncodeData and kivDecodeData, which
 * share one alphabet. kivEncrypt and kivDecrypt instead use four characters per byte, shifted by a
 * key that both index by byte position, so the two must change together.
 */
#include "kit/KivTools.h"

#include "kit/KivCodecTables.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kPad = '=';

// Value of each byte in the alphabet, -1 for bytes outside it.
constexpr std::array<int, 256> makeDecodeTable() {
    std::array<int, 256> table{};
    for (int& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kivcodec::kAlphabet[i])] = i;
    return table;
}
constexpr std::array<int, 256> kDecode = makeDecodeTable();

} // namespace

std::string KivTools::kivEncodeData(const unsigned char* bytes, int length) {
    std::string out;
    if (!bytes || length <= 0) return out;
    out.reserve((static_cast<size_t>(length) + 2) / 3 * 4);
    for (int i = 0; i < length; i += 3) {
        int n = length - i < 3 ? length - i : 3;
        unsigned b0 = bytes[i];
        unsigned b1 = n > 1 ? bytes[i + 1] : 0;
        unsigned b2 = n > 2 ? bytes[i + 2] : 0;
        unsigned v[4] = {b0 >> 2, ((b0 & 3) << 4) | (b1 >> 4), ((b1 & 15) << 2) | (b2 >> 6), b2 & 63};
        // n bytes fill n + 1 characters and the rest is padding: one byte gives two characters and
        // two pads.
        for (int k = 0; k < 4; ++k) out.push_back(k <= n ? kivcodec::kAlphabet[v[k]] : kPad);
    }
    return out;
}

std::string KivTools::kivDecodeData(const std::string& text) {
    std::string out;
    int group[4];
    int k = 0;
    for (char c : text) {
        int v = kDecode[static_cast<unsigned char>(c)];
        if (v < 0) break; // '=' is outside the alphabet too
        group[k++] = v;
        if (k == 4) {
            out.push_back(static_cast<char>((group[0] << 2) | (group[1] >> 4)));
            out.push_back(static_cast<char>(((group[1] & 15) << 4) | (group[2] >> 2)));
            out.push_back(static_cast<char>(((group[2] & 3) << 6) | group[3]));
            k = 0;
        }
    }
    // Two leftover characters hold one byte and three hold two; a single one carries only six bits
    // and is dropped.
    if (k >= 2) {
        for (int i = k; i < 4; ++i) group[i] = 0;
        out.push_back(static_cast<char>((group[0] << 2) | (group[1] >> 4)));
        if (k == 3) out.push_back(static_cast<char>(((group[1] & 15) << 4) | (group[2] >> 2)));
    }
    return out;
}

std::string KivTools::kivEncryptData(int64_t number) {
    // The longest text, -2147483648, takes 11 characters and the terminator.
    char text[16];
    int n = std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<uint32_t>(number)));
    return kivEncodeData(reinterpret_cast<const unsigned char*>(text), n);
}

int64_t KivTools::kivDecryptData(const std::string& text) {
    return std::atoll(kivDecodeData(text).c_str());
}

void KivTools::kivEncrypt(const std::string& text, std::string& out) {
    const auto& key = kivcodec::kScramblerKey;
    // text and out must be different strings, since out is emptied before text is read.
    out.clear();
    out.reserve(text.size() * 4);
    for (size_t i = 0; i < text.size(); ++i) {
        char digits[8];
        int shifted = static_cast<signed char>(text[i]) + key[i % key.size()];
        // The fixed width is what lets kivDecrypt cut the text every four characters: with a key
        // entry of 3, 'A' (65) becomes 0068, read back as 68 - 3. A negative sum such as -5 is
        // written -005, still four wide.
        std::snprintf(digits, sizeof digits, "%04d", shifted);
        out += digits;
    }
}

void KivTools::kivDecrypt(const std::string& text, std::string& out) {
    const auto& key = kivcodec::kScramblerKey;
    out.clear();
    for (size_t i = 0; (i + 1) * 4 <= text.size(); ++i) {
        int value = std::atoi(text.substr(i * 4, 4).c_str());
        out.push_back(static_cast<char>(value - key[i % key.size()]));
    }
}
