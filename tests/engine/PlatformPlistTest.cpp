/*
 * Checks that property lists turn into values and back, both as strings and as files. One sample
 * document with every supported element kind serves the reading test and the round trip, so a new
 * kind added there is covered by both once its expectation is written. Malformed input must give a
 * null value and a single log line, while a missing file gives null silently. The log switch, the
 * log counter and the file utilities are shared by the whole process, so the tests that change
 * them put them back or reset them before use.
 */
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "tests/engine/PlatformTempDir.h"

#include <gtest/gtest.h>

using eng::Plist;
using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

namespace {
// The padding is deliberate: the spaces around the integer and the line breaks around the data
// must be dropped on reading, while the string made of two spaces must keep them.
const char* kDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>name</key>      <string>a &lt;b&gt; &amp; 泡泡</string>
    <key>spaces</key>    <string>  </string>
    <key>empty</key>     <string/>
    <key>count</key>     <integer> -42 </integer>
    <key>big</key>       <integer>9000000000</integer>
    <key>ratio</key>     <real>0.25</real>
    <key>on</key>        <true/>
    <key>off</key>       <false/>
    <key>blob</key>      <data>
        AAEC
    </data>
    <key>when</key>      <date>2020-01-02T03:04:05Z</date>
    <key>frames</key>
    <array>
        <dict><key>x</key><integer>1</integer></dict>
        <array/>
        <string>last</string>
    </array>
</dict>
</plist>)";
} // namespace

TEST(PlatformPlist, ReadsEveryElementKindIntoValues) {
    Value v = Plist::parseString(kDocument);
    ASSERT_EQ(v.getType(), Value::Type::MAP);
    const ValueMap& m = v.asValueMap();
    EXPECT_EQ(eng::valueAt(m, "name").asString(), "a <b> & 泡泡");
    EXPECT_EQ(eng::valueAt(m, "spaces").asString(), "  ");
    EXPECT_EQ(eng::valueAt(m, "empty").getType(), Value::Type::STRING);
    EXPECT_EQ(eng::valueAt(m, "count").asInt(), -42);
    // Larger than 2147483647, so it would not survive being stored as a 32-bit int.
    EXPECT_EQ(eng::valueAt(m, "big").asLongLong(), 9000000000LL);
    EXPECT_EQ(eng::valueAt(m, "ratio").getType(), Value::Type::DOUBLE);
    EXPECT_DOUBLE_EQ(eng::valueAt(m, "ratio").asDouble(), 0.25);
    EXPECT_EQ(eng::valueAt(m, "on").getType(), Value::Type::BOOLEAN);
    EXPECT_TRUE(eng::valueAt(m, "on").asBool());
    EXPECT_FALSE(eng::valueAt(m, "off").asBool());
    // Data stays as its base64 text, trimmed but not decoded; the date below is likewise a plain
    // string.
    EXPECT_EQ(eng::valueAt(m, "blob").asString(), "AAEC");
    EXPECT_EQ(eng::valueAt(m, "when").asString(), "2020-01-02T03:04:05Z");
    const ValueVector& frames = eng::valueAt(m, "frames").asValueVector();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(eng::valueAt(frames[0].asValueMap(), "x").asInt(), 1);
    EXPECT_EQ(frames[1].getType(), Value::Type::VECTOR);
    EXPECT_EQ(frames[2].asString(), "last");
}

TEST(PlatformPlist, WrittenDocumentsReadBackTheSameValue) {
    Value original = Plist::parseString(kDocument);
    std::string written = Plist::write(original);
    Value reread = Plist::parseString(written);
    // Compares two written texts, not the sample, whose layout the writer need not reproduce. A
    // value lost on the first reading would pass here unseen, so two strings that are easily
    // spoiled, one with escapes and one of spaces, are checked directly.
    EXPECT_EQ(Plist::write(reread), written);
    EXPECT_EQ(eng::valueAt(reread.asValueMap(), "name").asString(), "a <b> & 泡泡");
    EXPECT_EQ(eng::valueAt(reread.asValueMap(), "spaces").asString(), "  ");

    // Reals keep every digit, so a coordinate written by the asset tool reads back exactly.
    Value real = Plist::parseString(Plist::write(Value(ValueVector{Value(0.1), Value(1e-300), Value(-3.0)})));
    ASSERT_EQ(real.asValueVector().size(), 3u);
    // Exact equality on purpose: 0.1 has no exact binary form, so a writer that rounds to too few
    // digits would fail here.
    EXPECT_EQ(real.asValueVector()[0].asDouble(), 0.1);
    EXPECT_EQ(real.asValueVector()[1].asDouble(), 1e-300);
    // A whole number such as -3.0 must still be written as a real, or it would come back as an
    // integer.
    EXPECT_EQ(real.asValueVector()[2].getType(), Value::Type::DOUBLE);
}

TEST(PlatformPlist, BadDocumentsGiveNullAndOneLogLine) {
    // The 200 arrays are properly closed, so depth is the one thing wrong with this document.
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    const struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"not xml", "this is { not xml"},
        {"unclosed", "<plist><dict><key>a</key><string>x</string>"},
        {"unknown element", "<plist><dict><key>a</key><color>red</color></dict></plist>"},
        {"bad integer", "<plist><integer>12abc</integer></plist>"},
        {"bad real", "<plist><real>fast</real></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"value without key", "<plist><dict><string>x</string></dict></plist>"},
        {"empty plist", "<plist version=\"1.0\"></plist>"},
        {"hostile nesting", "<plist>" + deep + "</plist>"},
        {"empty input", ""},
    };
    // Silences the output but not the counter, which still has to reach 1 for each case.
    eng::setLogEnabled(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::resetLogCount();
        EXPECT_TRUE(Plist::parseString(c.xml).isNull());
        EXPECT_EQ(eng::logCount(), 1);
    }
    eng::setLogEnabled(true);
}

TEST(PlatformPlist, FilesAreFoundThroughTheSearchPathsAndMissingOnesAreQuietlyNull) {
    PlatformTempDir dir;
    eng::FileUtils::resetForTests();
    eng::FileUtils::getInstance()->setSearchPaths({dir.path()});
    ValueMap atlas{{"frames", Value(ValueMap{{"a.png", Value(ValueMap{{"rotated", Value(true)}})}})}};
    // Written by full path but read back below by bare name, so the read can succeed only through
    // the search path.
    ASSERT_TRUE(Plist::writeToFile(Value(atlas), dir / "atlas.plist"));

    Value read = Plist::parseFile("atlas.plist");
    const Value& frame = eng::valueAt(eng::valueAt(read.asValueMap(), "frames").asValueMap(), "a.png");
    EXPECT_TRUE(eng::valueAt(frame.asValueMap(), "rotated").asBool());

    // Reset here so that the count covers just the missing file, not the reading and writing
    // before it.
    eng::resetLogCount();
    EXPECT_TRUE(Plist::parseFile("missing.plist").isNull());
    EXPECT_EQ(eng::logCount(), 0);
    // The directory is deleted when the test ends, so the shared file utilities must not keep it
    // as a search path.
    eng::FileUtils::resetForTests();
}
