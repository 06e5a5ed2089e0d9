/*
 * Turns the text of one level into a LevelSource and turns a list of levels into the JSON level
 * table. Parsing goes line by line: key lines come first, and after a bare "grid" line whatever is
 * neither blank nor a comment is a grid row. Rules about a single line are checked as it is read,
 * while rules that tie several keys together wait for checkLevel after the last line. The seen
 * flags carry which keys occurred from one to the other. The first error ends the parse, with its
 * line number in the message.
 */
#include "gameplay/level/LevelSource.h"

#include "gameplay/bubble/BubbleKind.h"
#include "gameplay/level/LevelFiles.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Takes plain digits, so a sign fails and the result is never negative. The limit of nine digits
// keeps std::stoi within an int: 999999999 still fits. On failure out keeps its old value.
bool readNumber(const std::string& token, int& out) {
    if (token.empty() || token.size() > 9) return false;
    for (char c : token)
        if (c < '0' || c > '9') return false;
    out = std::stoi(token);
    return true;
}

// A decimal with at most two places, in hundredths; false for anything else.
bool readHundredths(const std::string& token, int& out) {
    // Without a dot, find returns npos, and substr(0, npos) then takes the whole token.
    const size_t dot = token.find('.');
    const std::string whole = token.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : token.substr(dot + 1);
    // Digits are needed on both sides of a dot, so ".5" and "5." both fail, while a plain "5"
    // passes.
    if (whole.empty() || whole.size() > 4 || fraction.size() > 2 || (dot != std::string::npos && fraction.empty()))
        return false;
    for (char c : whole + fraction)
        if (c < '0' || c > '9') return false;
    // A single fraction digit counts tenths and two count hundredths: "1.5" gives 100 + 5 * 10 =
    // 150, "1.05" gives 100 + 5 = 105.
    out = std::stoi(whole) * 100 + (fraction.empty() ? 0 : std::stoi(fraction) * (fraction.size() == 1 ? 10 : 1));
    return true;
}

// Positions count from 1 so that 0 can mean "not in the list". For mode and goal the position is
// the stored value itself, so the order of the words at the call is part of the format: "descend",
// third, is mode 3.
int wordIndex(const std::string& word, std::initializer_list<const char*> words) {
    int i = 1;
    for (const char* w : words) {
        if (word == w) return i;
        ++i;
    }
    return 0;
}

std::string at(int line, const std::string& reason) { return "line " + std::to_string(line) + ": " + reason; }

bool readGridRow(const std::string& line, std::vector<int>& row, std::string& reason) {
    std::istringstream in(line);
    std::string token;
    while (in >> token) {
        // Stays 0 for '.', so a dot and a written 0 both give an empty cell.
        int kind = 0;
        if (token != "." && (!readNumber(token, kind) || (kind != 0 && !isKnownBubbleKind(kind)))) {
            reason = "'" + token + "' is not a bubble kind";
            return false;
        }
        row.push_back(kind);
    }
    return true;
}

bool gridHolds(const MapData& grid, int kind) {
    for (const std::vector<int>& row : grid.cells)
        for (int v : row)
            if (v == kind) return true;
    return false;
}

// The seen flags follow the order of keys, with sinking_speed as the seventh at index 6. A missing
// key has no line of its own, so these errors name the last line read.
bool checkLevel(const LevelSource& level, bool seen[7], int lastLine, std::string& problem) {
    static const char* const keys[] = {"mode", "goal", "min_score", "three_stars", "bullets", "seconds"};
    // Only the first four keys are needed in every mode. The comma expression stores the message
    // and then returns false.
    for (int i = 0; i < 4; ++i)
        if (!seen[i]) return problem = at(lastLine, std::string("missing '") + keys[i] + "'"), false;
    if (level.mode == 2 && !seen[4]) return problem = at(lastLine, "count mode needs 'bullets'"), false;
    if (level.mode == 1 && !seen[5]) return problem = at(lastLine, "time mode needs 'seconds'"), false;
    if (seen[6] && level.mode != 3) return problem = at(lastLine, "'sinking_speed' is for descend mode only"), false;
    if (level.grid.rows == 0) return problem = at(lastLine, "the grid has no rows"), false;
    if (level.requirement == 2 && !gridHolds(level.grid, BUBBLE_KIND_BALLOON))
        return problem = at(lastLine, "goal 'balloons' but the grid holds no balloon (18)"), false;
    if (level.requirement == 3 && !gridHolds(level.grid, BUBBLE_KIND_MACHINE))
        return problem = at(lastLine, "goal 'machines' but the grid holds no machine (20)"), false;
    return true;
}

} // namespace

bool parseLevelSource(const std::string& text, LevelSource& out, std::string& problem) {
    // Starting from defaults means nothing of an earlier level survives in out. It is filled while
    // reading, so after a failure it may hold part of a level and should not be used.
    out = LevelSource();
    bool seen[7] = {false, false, false, false, false, false, false};
    bool inGrid = false;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Files with CRLF endings leave a '\r' here. The search below skips just spaces and tabs,
        // so a blank line would otherwise count as content.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        // Skipped lines are still counted in number, and they may also stand between grid rows.
        if (first == std::string::npos || line[first] == '#') continue;
        if (inGrid) {
            std::vector<int> row;
            std::string reason;
            if (!readGridRow(line, row, reason)) return problem = at(number, reason), false;
            MapData& grid = out.grid;
            // The first row sets the width that later rows must match.
            if (grid.rows == 0) grid.columns = static_cast<int>(row.size());
            if (static_cast<int>(row.size()) != grid.columns)
                return problem = at(number, "row has " + std::to_string(row.size()) + " cells, the first row " +
                                                std::to_string(grid.columns)),
                       false;
            // grid.rows has not been raised yet, so it is the index of this row counted from 0:
            // the second row read is the first odd one.
            if (grid.rows % 2 == 1 && row.back() != 0)
                return problem = at(number, "the last cell of an odd row must stay empty"), false;
            if (grid.columns > levelfiles::kMaxColumns || grid.rows + 1 > levelfiles::kMaxRows)
                return problem = at(number, "the grid is too large"), false;
            grid.cells.push_back(row);
            ++grid.rows;
            continue;
        }
        std::istringstream words(line);
        std::string key, value, extra;
        words >> key >> value >> extra;
        // There is no way back from the grid to keys, so keys must come before it. A "grid" with a
        // value falls through and ends as an unknown key.
        if (key == "grid" && value.empty()) { inGrid = true; continue; }
        // A third word is an error, so a comment cannot follow a value on the same line. A key
        // given twice is accepted, and the later value wins.
        if (value.empty() || !extra.empty()) return problem = at(number, "expected 'key value'"), false;
        int n = 0;
        if (key == "mode") {
            if (!(out.mode = wordIndex(value, {"time", "count", "descend"})))
                return problem = at(number, "mode is time, count or descend"), false;
            seen[0] = true;
        } else if (key == "goal") {
            if (!(out.requirement = wordIndex(value, {"clear", "balloons", "machines"})))
                return problem = at(number, "goal is clear, balloons or machines"), false;
            seen[1] = true;
        } else if (key == "min_score" || key == "three_stars" || key == "bullets" || key == "seconds") {
            if (!readNumber(value, n)) return problem = at(number, "'" + value + "' is not a number"), false;
            // Gives 0 to 3, which picks the field and, moved by two, the flag: "bullets" is third,
            // so which is 2 and seen[4] is set.
            int which = wordIndex(key, {"min_score", "three_stars", "bullets", "seconds"}) - 1;
            int* fields[] = {&out.minScore, &out.threeStars, &out.bullets, &out.seconds};
            *fields[which] = n;
            seen[2 + which] = true;
        } else if (key == "sinking_speed") {
            // The limits are compared as whole hundredths, 10 to 500, so binary rounding of 0.1
            // cannot shut out the lowest value.
            const int lowest = static_cast<int>(std::lround(kMinSinkingSpeed * 100));
            const int highest = static_cast<int>(std::lround(kMaxSinkingSpeed * 100));
            if (!readHundredths(value, n) || n < lowest || n > highest)
                return problem = at(number, "sinking_speed is a number from " + formatSinkingSpeed(kMinSinkingSpeed) +
                                                " to " + formatSinkingSpeed(kMaxSinkingSpeed) +
                                                " with at most two decimals"),
                       false;
            out.sinkingSpeed = n / 100.0;
            seen[6] = true;
        } else {
            return problem = at(number, "unknown key '" + key + "'"), false;
        }
    }
    return checkLevel(out, seen, number, problem);
}

std::string formatSinkingSpeed(double speed) {
    // Rounds to hundredths and raises negative speeds to 0.
    const long hundredths = std::max(0L, std::lround(speed * 100));
    std::string text = std::to_string(hundredths / 100);
    if (const long fraction = hundredths % 100; fraction != 0) {
        text += '.';
        // The tenths digit is written even when it is 0, or 1.05 would read as 1.5. A trailing
        // zero is dropped: 150 hundredths become "1.5".
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

std::string formatLevelTable(const std::vector<LevelSource>& levels) {
    // Each key is paired with the member it is read from, so one loop writes all the integer
    // arrays. An empty list of levels gives empty arrays, not missing keys.
    const std::pair<const char*, int LevelSource::*> columns[] = {
        {"json_score_target", &LevelSource::minScore},  {"json_map_mode", &LevelSource::mode},
        {"json_map_type", &LevelSource::requirement},   {"json_map_bullet_count", &LevelSource::bullets},
        {"json_map_second", &LevelSource::seconds},     {"json_score_all_stars", &LevelSource::threeStars},
    };
    std::string json = "{";
    bool firstKey = true;
    for (const auto& [key, field] : columns) {
        json += firstKey ? "\n" : ",\n";
        firstKey = false;
        json += std::string("  \"") + key + "\": [";
        for (size_t i = 0; i < levels.size(); ++i) {
            if (i) json += ", ";
            json += std::to_string(levels[i].*field);
        }
        json += "]";
    }
    // The speed is a double and needs its own formatting, so it cannot join the table of int
    // members above.
    json += ",\n  \"json_map_sinking_speed\": [";
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i) json += ", ";
        json += formatSinkingSpeed(levels[i].sinkingSpeed);
    }
    json += "]";
    return json + "\n}\n";
}
