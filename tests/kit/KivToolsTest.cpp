/*
 * Checks the helper functions for collisions, text, versions, labels, angles, time, random picks
 * and formatted strings. Most tests run a table of inputs and expected results through one helper,
 * with the edge cases written as rows. Helpers that depend on time are run against a virtual
 * engine clock, which is process-wide and is handed back to real time at the end. The formatting
 * tests pin down two promises: a format that does not match its arguments is returned as plain
 * text, and the output stays within 255 bytes.
 */
#include "kit/KivTools.h"

#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

TEST(KivToolsTest, BoxesCollideOnlyWhenTheyOverlap) {
    // A box is given as low and high on one axis, then low and high on the other. Boxes have to
    // overlap on both axes, and touching at an edge does not count.
    struct Case { float a[4], b[4]; bool hit; };
    const Case cases[] = {
        {{0, 10, 0, 10}, {5, 15, 5, 15}, true},
        {{0, 10, 0, 10}, {10, 20, 0, 10}, false}, // shared edge
        {{0, 10, 0, 10}, {0, 10, 10, 20}, false},
        {{0, 10, 0, 10}, {2, 3, 2, 3}, true},     // inside
        {{0, 10, 0, 10}, {11, 12, 0, 10}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KivTools::kivCheckCollision(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3]), c.hit)
            << c.b[0] << "," << c.b[1] << "," << c.b[2] << "," << c.b[3];
}

TEST(KivToolsTest, NumbersAndFlagsBecomeTheTextTheRecordStores) {
    EXPECT_EQ(KivTools::kivIntToStr(-42), "-42");
    EXPECT_EQ(KivTools::kivLongToStr(1234567890123L), "1234567890123");
    EXPECT_EQ(KivTools::kivLongLongToStr(-9000000000000000000LL), "-9000000000000000000");
    EXPECT_EQ(KivTools::kivBoolToStr(true), "1");
    EXPECT_EQ(KivTools::kivBoolToStr(false), "0");
    EXPECT_TRUE(KivTools::kivIntToBool(1));
    EXPECT_FALSE(KivTools::kivIntToBool(0));
    // Negative numbers are false here, unlike in C, where anything but zero is true.
    EXPECT_FALSE(KivTools::kivIntToBool(-3));
}

TEST(KivToolsTest, TextLengthsCountCharactersAndDisplayWidth) {
    // The literal is split before "a" because 'a' is also a hex digit and would be taken into the
    // escape \xbd.
    const std::string twoChineseOneLetter = "\xe4\xbd\xa0\xe5\xa5\xbd" "a"; // 你好a
    EXPECT_EQ(KivTools::kivGetStrLen(twoChineseOneLetter), 3);
    // A wide character counts as two columns, so 2 + 2 + 1 gives 5, while the text has 3
    // characters in 7 bytes. The cut-off character at the end of this test counts as two as well,
    // giving 3.
    EXPECT_EQ(KivTools::kivGetCHStrLen(twoChineseOneLetter), 5);
    EXPECT_EQ(KivTools::kivGetStrLen(""), 0);
    EXPECT_EQ(KivTools::kivGetCHStrLen("abc"), 3);
    // A truncated wide character at the end is never read past.
    EXPECT_EQ(KivTools::kivGetCHStrLen("a\xe4"), 3);
}

TEST(KivToolsTest, SplitKeepsInnerEmptyPiecesAndDropsATrailingOne) {
    using V = std::vector<std::string>;
    struct Case { const char* text; const char* sep; V pieces; };
    // Joining the pieces again does not always restore the text: "a," and "a" both give the single
    // piece "a". Empty text gives no pieces at all, not one empty piece.
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {"a,", ",", {"a"}},
        {"abc", ",", {"abc"}},
        {"", ",", {}},
        {"1::2::3", "::", {"1", "2", "3"}},
    };
    for (const Case& c : cases) EXPECT_EQ(KivTools::kivSplit(c.text, c.sep), c.pieces) << c.text;
}

TEST(KivToolsTest, DigitTestAndVersionComparison) {
    // Empty text passes because it holds no character that is not a digit. A caller that needs a
    // number has to check for emptiness itself.
    EXPECT_TRUE(KivTools::kivIsAllNum(""));
    EXPECT_TRUE(KivTools::kivIsAllNum("0123"));
    EXPECT_FALSE(KivTools::kivIsAllNum("12a"));
    EXPECT_FALSE(KivTools::kivIsAllNum("-1"));

    struct Case { const char* current; const char* latest; bool older; };
    // Parts are compared as numbers: 2 is less than 10, although "2" sorts after "10" as text.
    // When the shared parts are equal, the version with fewer parts is the older one. Empty text
    // on either side, or a part such as "a", never reports an expired version.
    const Case cases[] = {
        {"1.2", "1.10", true}, {"1.a", "2.0", false}, {"1.0", "1.0.1", true}, {"1.0.0", "1.0", false},
        {"2.0", "1.9", false}, {"1.0", "1.0", false}, {"", "1.0", false},  {"1.0", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KivTools::isCurVersionExpire(c.current, c.latest), c.older) << c.current << " vs " << c.latest;
}

TEST(KivToolsTest, LabelFormatsOfTimesAndBigNumbers) {
    struct Case { std::string got, want; };
    // Times are cut, not rounded: 12345 milliseconds show 12 seconds and 34 hundredths, and the
    // last 5 is lost. Neither time format carries over into a larger unit, so 61 seconds and 100
    // minutes stay as they are. A number gets its unit only above the limit, not at it: 10000
    // stays plain and 12345 becomes 1.23, and 100000000 is still written in the smaller unit.
    const Case cases[] = {
        {KivTools::kivGetTimeString(12345), "12'34''"},
        {KivTools::kivGetTimeString(5), "00'00''"},
        {KivTools::kivGetTimeString(61999), "61'99''"},
        {KivTools::secondToStr(3599), "59:59"},
        {KivTools::secondToStr(6000), "100:00"},
        {KivTools::secondToStr(0), "00:00"},
        {KivTools::convertNumStrWithChinessUnit(10000), "10000"},
        {KivTools::convertNumStrWithChinessUnit(12345), "1.23\u4e07"},
        {KivTools::convertNumStrWithChinessUnit(100000000), "10000.00\u4e07"},
        {KivTools::convertNumStrWithChinessUnit(123456789), "1.23\u4ebf"},
        {KivTools::convertNumStrWithEnglishUnit(1000000), "1000000"},
        {KivTools::convertNumStrWithEnglishUnit(1000001), "1.00M"},
        {KivTools::convertNumStrWithEnglishUnit(1000000000), "1000.00M"},
        {KivTools::convertNumStrWithEnglishUnit(2500000000LL), "2.50B"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(KivToolsTest, RotateAngleIsMeasuredFromStraightUp) {
    using eng::Vec2;
    // Angles grow clockwise, in degrees: up is 0, right is 90, down is 180, and the upper left is
    // negative.
    EXPECT_NEAR(KivTools::getRotateAngle(Vec2(0, 0), Vec2(0, 5)), 0, 1e-4);
    EXPECT_NEAR(KivTools::getRotateAngle(Vec2(0, 0), Vec2(-1, 1)), -45, 1e-3);
    EXPECT_NEAR(KivTools::getRotateAngle(Vec2(0, 0), Vec2(1, 1)), 45, 1e-3);
    EXPECT_NEAR(KivTools::getRotateAngle(Vec2(0, 0), Vec2(0, -1)), 180, 1e-3);
    // Only the direction from the first point to the second matters, so neither point has to be
    // the origin.
    EXPECT_NEAR(KivTools::getRotateAngle(Vec2(10, 10), Vec2(20, 10)), 90, 1e-3);
}

TEST(KivToolsTest, ClockReadingsFollowTheEngineClock) {
    eng::Clock::setVirtual(1700000000123LL);
    EXPECT_EQ(KivTools::kivGetMillisecond(), 1700000000123LL);
    EXPECT_EQ(KivTools::kivGetSecond(), 1700000000LL);
    // The argument is in seconds. The clock now stands at 1700000002623 milliseconds, and whole
    // seconds are cut from that, giving ...002 and not ...003.
    eng::Clock::advance(2.5);
    EXPECT_EQ(KivTools::kivGetSecond(), 1700000002LL);
    // The EXPECT checks above do not leave the test when they fail, so the real clock is restored
    // in that case too.
    eng::Clock::useRealTime();
}

TEST(KivToolsTest, RandomPicksAreDistinctUnlessTheRangeIsTooSmall) {
    // Holding the clock still keeps the two equal calls further down within one second. On the
    // real clock the second could change between them, and the picks would differ.
    eng::Clock::setVirtual(1700000000000LL);
    std::vector<int> all = KivTools::getRandNums(1, 3, 3, false);
    std::vector<int> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    // Three picks from three values must use each value once. Their order is random, so they are
    // sorted before comparing.
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));

    // Five distinct values cannot come from a range of three. The full count is still returned,
    // with repeats, and each pick stays in range.
    std::vector<int> repeated = KivTools::getRandNums(1, 3, 5, false);
    ASSERT_EQ(repeated.size(), 5u);
    for (int v : repeated) EXPECT_TRUE(v >= 1 && v <= 3) << v;

    // Seeded from the clock's seconds: the same second gives the same picks.
    EXPECT_EQ(KivTools::getRandNums(0, 1000, 4, true), KivTools::getRandNums(0, 1000, 4, true));
    // An empty range has nothing to give (and must not divide by zero).
    EXPECT_TRUE(KivTools::getRandNums(5, 4, 2, true).empty());
    eng::Clock::useRealTime();
}

TEST(KivToolsTest, FormattedStringCountsWidthsInCharacters) {
    struct Case { std::string got, want; };
    // A width counts characters, not bytes: the two Chinese characters take six bytes, yet "%4s"
    // adds two spaces, where plain printf would add none. A star takes its width from the
    // arguments, so in "%*d" the 4 is the width and the 9 is printed.
    const Case cases[] = {
        {KivTools::getFormattedString("Level %d", 7), "Level 7"},
        {KivTools::getFormattedString("%s has %d coins", "\xe5\xb0\x8f\xe6\x98\x8e", 12), "\xe5\xb0\x8f\xe6\x98\x8e has 12 coins"},
        {KivTools::getFormattedString("[%4s]", "\xe4\xbd\xa0\xe5\xa5\xbd"), "[  \xe4\xbd\xa0\xe5\xa5\xbd]"},
        {KivTools::getFormattedString("%.2f%%", 12.345), "12.35%"},
        {KivTools::getFormattedString("%05d|%-3d|%x", 42, 7, 255), "00042|7  |ff"},
        {KivTools::getFormattedString("%s", std::string("std")), "std"},
        {KivTools::getFormattedString("%*d", 4, 9), "   9"},
        {KivTools::getFormattedString("%u", -1), "4294967295"},
        {KivTools::getFormattedString("no conversions"), "no conversions"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(KivToolsTest, FormattedStringLeavesAMismatchedFormatUnformatted) {
    // Formats come from text files; a wrong one must show as text, never read a wrong argument.
    const char* const formats[] = {"%s coins", "%d and %d", "%n", "%d", "%f", "%1$d", "50%"};
    EXPECT_EQ(KivTools::getFormattedString(formats[0], 5), formats[0]);
    EXPECT_EQ(KivTools::getFormattedString(formats[1], 5), formats[1]);
    EXPECT_EQ(KivTools::getFormattedString(formats[2], 5), formats[2]);
    EXPECT_EQ(KivTools::getFormattedString(formats[3], 5, 6), formats[3]);
    EXPECT_EQ(KivTools::getFormattedString(formats[4], 5), formats[4]);
    EXPECT_EQ(KivTools::getFormattedString(formats[5], 5), formats[5]);
    EXPECT_EQ(KivTools::getFormattedString(formats[6]), formats[6]);
}

TEST(KivToolsTest, FormattedStringBoundsWidthsAndPrecisions) {
    // Each of these once took seconds per call.
    for (const char* format : {"%999999999d", "%.999999999f", "%.99999999999999999999d", "%0256d"})
        EXPECT_EQ(KivTools::getFormattedString(format, 5), format) << format;
    // 255 is the largest width accepted in the format; 256, the last entry above, already leaves
    // it unformatted. A width or precision passed through a star is limited instead of refused,
    // because it is data and not part of the format.
    EXPECT_EQ(KivTools::getFormattedString("%255d", 5).size(), 255u);
    EXPECT_EQ(KivTools::getFormattedString("%*d", 999999999, 5).size(), 255u) << "a star width is clamped";
    EXPECT_EQ(KivTools::getFormattedString("%.*f", 999999999, 0.5).size(), 255u);
}

TEST(KivToolsTest, FormattedStringIsCutAtWholeCharactersWithin255Bytes) {
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += "\xe5\xa5\xbd"; // 300 bytes
    std::string out = KivTools::getFormattedString("%s", wide);
    // 255 bytes hold exactly 85 characters of three bytes each.
    EXPECT_EQ(out.size(), 255u);
    EXPECT_EQ(KivTools::kivGetStrLen(out), 85);
}

} // namespace
