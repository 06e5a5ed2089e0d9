/*
 * Checks a level against the rules for a finished one and returns every breach found instead of
 * stopping at the first. checkLevel() runs checkCells() and then checkSettings() over one shared
 * list, so problems of single cells come before those of the settings, and a caller showing only
 * the first entry names a cell when one is at fault. The limits on kinds and modes come from the
 * guides: a kind or mode is mapped to its guide, and the guide to the level that introduces it.
 */
#include "editor/LevelChecks.h"

#include "gameplay/bubble/BubbleKind.h"
#include "guide/GuideManager.h"

namespace {

constexpr int kMinRows = 4;

// Kinds that only leave the board by falling: in the top row nothing can cut them loose.
bool onlyFalls(int kind) {
    const int type = bubbleTypeOfKind(kind);
    return type == BUBBLE_KIND_BOX || type == BUBBLE_KIND_FRUIT || type == BUBBLE_KIND_BOMB || type == BUBBLE_KIND_BALLOON;
}

// Answers -1 for a kind that no guide explains, which firstLevelOfGuide() turns into level 1,
// meaning no restriction. Both time kinds share one guide.
int guideOfKind(int kind) {
    switch (bubbleTypeOfKind(kind)) {
    case BUBBLE_KIND_FRUIT: return GUIDE_FRUIT_BUBBLE;
    case BUBBLE_KIND_BALLOON: return GUIDE_BALLOON_BUBBLE;
    case BUBBLE_KIND_THUNDER: return GUIDE_THUNDER_BUBBLE;
    case BUBBLE_KIND_UNIVERSAL: return GUIDE_RAINBOW_BUBBLE;
    case BUBBLE_KIND_MAGNET: return GUIDE_STONE_BUBBLE;
    case BUBBLE_KIND_MACHINE: return GUIDE_MACHINE_BUBBLE;
    case BUBBLE_KIND_FROZEN: return GUIDE_FROZEN_BUBBLE;
    case BUBBLE_KIND_PAINT: return GUIDE_PAINT_BUBBLE;
    case BUBBLE_KIND_SPLIT: return GUIDE_SPLIT_BUBBLE;
    case BUBBLE_KIND_COUNT_MINUS: return GUIDE_COUNT_BUBBLE;
    case BUBBLE_KIND_TIME_ADD:
    case BUBBLE_KIND_TIME_MINUS: return GUIDE_TIME_BUBBLE;
    default: return -1;
    }
}

int firstLevelOfGuide(int guide) {
    if (guide < 0) return 1;
    // The guide manager counts levels from 0 and the editor from 1, so index 4 becomes level 5. A
    // negative index, for a guide no level introduces, also sets no restriction.
    const int index = GuideManager::levelIndexIntroducing(static_cast<GUIDE_TYPE>(guide));
    return index < 0 ? 1 : index + 1;
}

std::string cellName(int row, int column) {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}

void add(std::vector<LevelProblem>& problems, int row, int column, const std::string& what) {
    LevelProblem problem;
    problem.row = row;
    problem.column = column;
    // A row of -1 marks a problem of the whole level, whose message gets no cell in front. Row 0,
    // column 3 reads "row 1, column 4: ...".
    problem.message = row >= 0 ? cellName(row, column) + ": " + what : what;
    problems.push_back(problem);
}

bool holds(const MapData& grid, int kind) {
    for (const auto& line : grid.cells)
        for (int cell : line)
            if (cell == kind) return true;
    return false;
}

void checkCells(const EditedLevel& level, std::vector<LevelProblem>& problems) {
    const MapData& grid = level.source.grid;
    bool anyBubble = false;
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) {
            const int kind = grid.at(r, c);
            if (kind <= 0) continue;
            // Set before the kind is checked, so a board holding only unknown kinds is not
            // reported as empty as well.
            anyBubble = true;
            if (!isKnownBubbleKind(kind)) {
                add(problems, r, c, "kind " + std::to_string(kind) + " is not a bubble");
                // An unknown kind gets this one problem only, as the name and guide lookups below
                // need a known kind. The later checks do not exclude each other, so one cell can
                // add several problems.
                continue;
            }
            if (!EditedLevel::isPaintable(r, c)) add(problems, r, c, "the last cell of an odd row must stay empty");
            const bool clearLevel = level.source.requirement == EditedLevel::kClear;
            // A box, fruit or bomb stuck in the top row matters only when the goal is to clear the
            // board; a balloon there is refused whatever the goal.
            if (r == 0 && onlyFalls(kind) && (clearLevel || kind == BUBBLE_KIND_BALLOON))
                add(problems, r, c,
                    std::string("a ") + bubbleKindName(kind) + " in the top row can never fall" +
                        (kind == BUBBLE_KIND_BALLOON ? ", so it is never freed" : ", so the board is never cleared"));
            const int first = firstLevelAllowing(kind);
            // The guide's own level is allowed: a kind explained on level 12 is refused on 11 and
            // accepted on 12.
            if (level.number < first)
                add(problems, r, c,
                    std::string("the ") + bubbleKindName(kind) + " is explained by the guide on level " +
                        std::to_string(first));
        }
    if (!anyBubble) add(problems, -1, -1, "the board holds no bubble");
}

void checkSettings(const EditedLevel& level, std::vector<LevelProblem>& problems) {
    const LevelSource& s = level.source;
    const MapData& grid = s.grid;
    if (grid.columns != EditedLevel::kColumns)
        add(problems, -1, -1, "the board must be " + std::to_string(EditedLevel::kColumns) + " columns wide");
    if (grid.rows < kMinRows) add(problems, -1, -1, "the board needs at least " + std::to_string(kMinRows) + " rows");
    // The range test takes kTime as the lowest mode and kDescend as the highest, so a new mode
    // must fit between them or widen it. The guide is looked up only for a mode that passed.
    if (s.mode < EditedLevel::kTime || s.mode > EditedLevel::kDescend) add(problems, -1, -1, "the mode is not known");
    else if (level.number < firstLevelAllowingMode(s.mode))
        add(problems, -1, -1,
            std::string(s.mode == EditedLevel::kTime ? "time" : "descending") + " mode is explained by the guide on level " +
                std::to_string(firstLevelAllowingMode(s.mode)));
    // A level without a budget skips this, so its budget value is not judged.
    if (level.hasBudget() && level.budget() <= 0)
        add(problems, -1, -1, s.mode == EditedLevel::kCount ? "a count level needs bubbles" : "a time level needs seconds");
    // A goal of balloons or machines could not be met without at least one on the board; the
    // amount is not checked.
    if (s.requirement == EditedLevel::kBalloons && !holds(grid, BUBBLE_KIND_BALLOON))
        add(problems, -1, -1, "the goal is balloons, but the board holds no balloon");
    if (s.requirement == EditedLevel::kMachines && !holds(grid, BUBBLE_KIND_MACHINE))
        add(problems, -1, -1, "the goal is machines, but the board holds no machine");
    if (s.minScore <= 0) add(problems, -1, -1, "the minimum score must be above 0");
    // Equality is refused too: with a minimum of 1000, three stars must take at least 1001.
    if (s.threeStars <= s.minScore) add(problems, -1, -1, "three stars must take more than the minimum score");
}

} // namespace

int firstLevelAllowing(int kind) { return firstLevelOfGuide(guideOfKind(kind)); }

// Modes other than time and descending need no guide and are allowed from level 1.
int firstLevelAllowingMode(int mode) {
    if (mode == EditedLevel::kTime) return firstLevelOfGuide(GUIDE_TIME_MODE);
    if (mode == EditedLevel::kDescend) return firstLevelOfGuide(GUIDE_STRESS_MODE);
    return 1;
}

std::vector<LevelProblem> checkLevel(const EditedLevel& level) {
    std::vector<LevelProblem> problems;
    checkCells(level, problems);
    checkSettings(level, problems);
    return problems;
}
