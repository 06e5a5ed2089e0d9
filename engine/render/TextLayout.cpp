/*
 * Wraps text greedily, paragraph by paragraph. Each paragraph is cut into words, space runs and
 * single wide-script characters, and units are added to the current line while the measured whole
 * still fits. Measuring the joined candidate, not summing units, takes in the spacing between
 * neighbouring glyphs. A unit too wide for an empty line is cut between characters, and its last
 * piece stays open for what follows.
 */
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace eng {

namespace {

// Length in bytes of the UTF-8 sequence starting with `lead` (1 for stray bytes).
size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// CJK scripts and full-width forms: every character is a break opportunity.
bool breaksAnywhere(const std::string& text, size_t pos, size_t len) {
    if (len < 3) return false;
    unsigned char a = text[pos], b = text[pos + 1];
    // The bytes E4 B8 AD give 0x4E2D, past the limit, while E2 82 AC gives 0x20AC and stays within
    // a word. Four-byte characters are not decoded: the fixed 0x20000 makes each a break
    // opportunity.
    unsigned cp = len == 3 ? ((a & 0x0Fu) << 12) | ((b & 0x3Fu) << 6) | (text[pos + 2] & 0x3Fu) : 0x20000;
    return cp >= 0x2E80;
}

// Words, single CJK characters and runs of spaces, in order.
std::vector<std::string> splitUnits(const std::string& text) {
    std::vector<std::string> units;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) units.push_back(std::move(word));
        word.clear();
    };
    for (size_t pos = 0; pos < text.size();) {
        // Clipped to the bytes left, so a sequence cut off at the end cannot read past the text.
        size_t len = std::min(sequenceLength(static_cast<unsigned char>(text[pos])), text.size() - pos);
        bool space = text[pos] == ' ';
        bool wasSpace = !word.empty() && word.back() == ' ';
        if (breaksAnywhere(text, pos, len)) {
            flush();
            units.push_back(text.substr(pos, len));
        } else {
            // A switch between spaces and other characters ends the unit: "ab  cd" gives "ab", the
            // two spaces, then "cd".
            if (!word.empty() && space != wasSpace) flush();
            word.append(text, pos, len);
        }
        pos += len;
    }
    flush();
    return units;
}

void trimTrailingSpaces(std::string& line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
}

// Splits a unit that is wider than the line on its own, character by character.
void breakLongUnit(TTF_Font* font, const std::string& unit, int maxWidth, std::vector<std::string>& lines,
                   std::string& line) {
    for (size_t pos = 0; pos < unit.size();) {
        size_t len = std::min(sequenceLength(static_cast<unsigned char>(unit[pos])), unit.size() - pos);
        std::string candidate = line + unit.substr(pos, len);
        // With 10-pixel characters and a width of 30, "abcdefg" pushes "abc" and "def" and leaves
        // "g" in line. The empty check lets a character wider than the limit take a line of its
        // own without an empty line before it.
        if (!line.empty() && measureTextWidth(font, candidate) > maxWidth) {
            lines.push_back(line);
            line = unit.substr(pos, len);
        } else {
            line = std::move(candidate);
        }
        pos += len;
    }
}

void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth, std::vector<std::string>& lines) {
    std::string line;
    for (const std::string& unit : splitUnits(paragraph)) {
        bool space = unit[0] == ' ';
        if (line.empty() && space) continue;
        std::string candidate = line + unit;
        if (measureTextWidth(font, candidate) <= maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (space) continue; // a break falls here; the space goes
        trimTrailingSpaces(line);
        if (!line.empty()) lines.push_back(line);
        line.clear();
        if (measureTextWidth(font, unit) <= maxWidth) line = unit;
        else breakLongUnit(font, unit, maxWidth, lines, line);
    }
    trimTrailingSpaces(line);
    // Pushed even when empty, so a blank paragraph keeps its line.
    lines.push_back(line);
}

} // namespace

int measureTextWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<std::string> wrapText(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (maxWidth > 0 && font) wrapParagraph(font, paragraph, maxWidth, lines);
        else lines.push_back(paragraph);
        if (end == std::string::npos) break;
        // After a final '\n' start equals the text's size, which substr accepts, so "a\n" gives
        // "a" and an empty line.
        start = end + 1;
    }
    return lines;
}

} // namespace eng
