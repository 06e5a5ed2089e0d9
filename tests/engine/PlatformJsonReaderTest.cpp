/*
 * Checks that the JSON reader accepts texts up to its size and depth limits and refuses others
 * with a reason and a null document, and that brackets inside strings are not counted as nesting.
 */
#include "engine/platform/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

using eng::JsonLimits;
using eng::JsonReader;

namespace {
// Balanced arrays: nested(3) gives [[[]]], which is three levels deep.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
} // namespace

TEST(PlatformJsonReader, ReadsDocumentsWithinTheBounds) {
    rapidjson::Document doc;
    std::string reason;
    ASSERT_TRUE(JsonReader::parse(R"({"a":[1,{"b":"[[[{{"}],"c":"\"]"})", doc, &reason)) << reason;
    EXPECT_EQ(doc["a"][0].GetInt(), 1);
    EXPECT_STREQ(doc["a"][1]["b"].GetString(), "[[[{{");
    ASSERT_TRUE(JsonReader::parse(nested(JsonLimits().maxDepth), doc, &reason)) << reason;
}

TEST(PlatformJsonReader, RefusesHostileTextsWithAReason) {
    // The limits are given as text size, then depth: with {64, 64}, a text of 100 spaces and {}
    // has 102 bytes and is refused for its size, though it is valid JSON.
    struct Case {
        std::string text;
        JsonLimits limits;
        const char* says;
    } cases[] = {
        {nested(JsonLimits().maxDepth + 1), {}, "nested deeper than 64"},
        // Two megabytes of brackets once overflowed the stack of every JSON reader.
        {std::string(2 << 20, '['), {}, "nested deeper"},
        {"{\"a\":" + std::string(40, '{'), {16u << 20, 8}, "nested deeper than 8"},
        {std::string(100, ' ') + "{}", {64, 64}, "too large"},
        {"{\"a\":", {}, "not JSON"},
        {"", {}, "not JSON"},
    };
    for (const Case& c : cases) {
        rapidjson::Document doc;
        std::string reason;
        EXPECT_FALSE(JsonReader::parse(c.text, doc, &reason, c.limits)) << c.says;
        EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
        EXPECT_TRUE(doc.IsNull());
    }
}

TEST(PlatformJsonReader, BracketsInsideStringsDoNotCount) {
    EXPECT_EQ(JsonReader::nestingDepth(R"(["[[[\"[[", {"x":"]]]"}])", 100), 2);
    // Counting stops one past the limit: 1000 open braces with a limit of 10 give 11, enough to
    // know the text is too deep.
    EXPECT_EQ(JsonReader::nestingDepth(std::string(1000, '{'), 10), 11);
}
