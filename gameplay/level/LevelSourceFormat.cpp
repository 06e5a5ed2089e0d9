/*
 * Writes a LevelSource as level text and reads the theme comment back out of such text. The keys
 * go first and the grid last, because the parser takes what follows "grid" as rows. Nothing is
 * validated here, so an invalid level is written without complaint.
 */
#include "gameplay/level/LevelSourceFormat.h"

#include <sstream>

namespace {

constexpr int kTime = 1, kCount = 2, kDescend = 3;

const char* const kModes[] = {"time", "count", "descend"};
const char* const kGoals[] = {"clear", "balloons", "machines"};

// A value outside 1 to 3, such as the default 0, gets the first word instead of reading past the
// array.
const char* word(const char* const (&words)[3], int oneBased) {
    return oneBased >= 1 && oneBased <= 3 ? words[oneBased - 1] : words[0];
}

// A line break inside the theme would end the comment and leave the rest to be parsed as a key
// line. A text of spaces alone comes back empty.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

} // namespace

std::string formatLevelSource(const LevelSource& level, const std::string& theme) {
    std::string text;
    if (const std::string line = oneLine(theme); !line.empty()) text += "# " + line + "\n";
    text += std::string("mode ") + word(kModes, level.mode) + "\n";
    text += std::string("goal ") + word(kGoals, level.requirement) + "\n";
    // Just the budget of the level's own mode is written, so a descend level gets neither and a
    // leftover value for another mode is lost.
    if (level.mode == kCount) text += "bullets " + std::to_string(level.bullets) + "\n";
    if (level.mode == kTime) text += "seconds " + std::to_string(level.seconds) + "\n";
    text += "min_score " + std::to_string(level.minScore) + "\n";
    text += "three_stars " + std::to_string(level.threeStars) + "\n";
    // Only where it says something: every file without it means the rules' speed.
    if (level.mode == kDescend && formatSinkingSpeed(level.sinkingSpeed) != formatSinkingSpeed(kDefaultSinkingSpeed))
        text += "sinking_speed " + formatSinkingSpeed(level.sinkingSpeed) + "\n";
    text += "grid\n";
    for (int r = 0; r < level.grid.rows; ++r) {
        // The indent only shows the half-cell offset of odd rows; the parser splits on whitespace
        // and ignores it.
        std::string row = r % 2 != 0 ? " " : "";
        for (int c = 0; c < level.grid.columns; ++c) {
            if (c > 0) row += ' ';
            const int kind = level.grid.at(r, c);
            row += kind > 0 ? std::to_string(kind) : ".";
        }
        text += row + "\n";
    }
    return text;
}

std::string levelThemeLine(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        // The first line that is not blank decides, so a comment further down is not taken for the
        // theme.
        if (line[first] != '#') return "";
        return oneLine(line.substr(first + 1));
    }
    return "";
}
