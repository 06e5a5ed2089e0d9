// A level source written back reads as the same level, in the shipped files' own layout.

#include "gameplay/level/LevelSource.h"
#include "gameplay/level/LevelSourceFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Reads in binary mode so that line endings arrive unchanged, because the result is compared
// character by character. The number is padded to two digits, so 7 opens level_07.txt. A file that
// cannot be opened gives an empty string, which then has to fail in the parser.
std::string shippedLevel(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "/level_%02d.txt", number);
    std::ifstream in(std::string(BUBBLE_TEST_DIR) + "/../../resources/levels" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LevelSourceFormat, EveryShippedLevelIsWrittenBackAsItsOwnFile) {
    for (int number = 1; number <= 70; ++number) {
        SCOPED_TRACE(number);
        const std::string text = shippedLevel(number);
        LevelSource level;
        std::string problem;
        ASSERT_TRUE(parseLevelSource(text, level, problem)) << problem;
        // The theme comment is handed over separately from the level, so it is taken from the same
        // text; the comparison then covers the whole file.
        EXPECT_EQ(formatLevelSource(level, levelThemeLine(text)), text);
    }
}

TEST(LevelSourceFormat, ASinkingSpeedIsWrittenOnlyWhereItDiffersFromTheRules) {
    LevelSource level;
    std::string problem;
    ASSERT_TRUE(parseLevelSource(shippedLevel(12), level, problem)) << problem;
    const double shippedSpeed = level.sinkingSpeed;
    level.sinkingSpeed = 1.5;
    // The line break inside the theme must become a space, or its second half would stand in the
    // file as a line of its own.
    const std::string text = formatLevelSource(level, "Faster.\nStill one line");
    EXPECT_NE(text.find("\nsinking_speed 1.5\n"), std::string::npos) << text;
    EXPECT_EQ(text.rfind("# Faster. Still one line\n", 0), 0u) << "the theme stays one comment line";
    LevelSource reread;
    ASSERT_TRUE(parseLevelSource(text, reread, problem)) << problem;
    EXPECT_DOUBLE_EQ(reread.sinkingSpeed, 1.5);
    EXPECT_EQ(reread.grid.cells, level.grid.cells);
    // At speed 1 the key must be left out altogether. The theme has no underscore, so it cannot
    // match the search by accident.
    level.sinkingSpeed = 1;
    EXPECT_EQ(formatLevelSource(level, "Rules' speed").find("sinking_speed"), std::string::npos);
    level.sinkingSpeed = shippedSpeed;
    EXPECT_EQ(formatLevelSource(level, levelThemeLine(shippedLevel(12))), shippedLevel(12));
}

} // namespace
