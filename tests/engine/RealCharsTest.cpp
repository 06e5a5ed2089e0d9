// The browser build reads and writes plist reals with the portable forms: they must agree with
// the standard library's on every text the desktop reads, and write reals that read back.
#include "engine/base/RealChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool parseWith(bool portable, const char* text, double& out) {
    const char* e = text + std::strlen(text);
    return portable ? eng::parseRealPortable(text, e, out) : eng::parseReal(text, e, out);
}

TEST(RealChars, PortableParseAgreesWithTheStandardOne) {
    const char* texts[] = {"12",    "-3.5",  "0.1",  "1e-5", "2.5E3",  "1e308", "4.9e-324", "1e-400", "abc",  "12abc",
                           " 12",   "12 ",   "",     "+1",   "1e400",  "0x10", "1p3",      "-",    ".5",
                           "5.",    "1e",    "inf",  "-inf", "1.7976931348623157e308"};
    for (const char* text : texts) {
        double standard = 0, portable = 0;
        const bool okStandard = parseWith(false, text, standard);
        const bool okPortable = parseWith(true, text, portable);
        EXPECT_EQ(okStandard, okPortable) << '"' << text << '"';
        if (okStandard && okPortable) {
            EXPECT_EQ(standard, portable) << '"' << text << '"';
        }
    }
}

TEST(RealChars, PortableFormatReadsBackExactly) {
    const double values[] = {0.0, -0.0, 1.0, 0.1, 1.0 / 3.0, -2.5, 1e21, 1e-7, 123456789.0, 0.15,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                             3.141592653589793};
    for (double v : values) {
        const std::string text = eng::formatRealPortable(v);
        double back = -1;
        ASSERT_TRUE(eng::parseReal(text.data(), text.data() + text.size(), back)) << text;
        EXPECT_EQ(back, v) << text;
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << text;
        // As short as the standard's shortest form, give or take the notation.
        EXPECT_LE(text.size(), eng::formatReal(v).size() + 2) << text;
    }
}

} // namespace
