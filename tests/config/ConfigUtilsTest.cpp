// Version comparison, picture names taken from URLs, localised member names, the picture check
// and the nesting bound of the document reader.

#include "config/ConfigJson.h"
#include "config/KivAdImgCheck.h"
#include "config/KivConfigUtils.h"
#include "engine/platform/Device.h"
#include "tests/config/ConfigFixture.h"

#include <gtest/gtest.h>

namespace {

// Reduces a comparison result to -1, 0 or 1, so the cases fix the order and not the magnitude: 7
// gives 1 - 0 = 1 and -3 gives 0 - 1 = -1.
int sign(int v) { return (v > 0) - (v < 0); }

// Parts compare as numbers, so 1.10 is above 1.9, and with equal leading parts the longer version
// is greater. An empty version ranks above any other in the table. In 1.x.3 against 1.y.2 the
// parts that are not numbers tie and 3 > 2 decides; 99999999999, too large for a 32-bit int, ties
// with 2.
TEST(ConfigUtils, CompareVersionsByNumericParts) {
    struct Case {
        const char* a;
        const char* b;
        int expected; // sign
    } cases[] = {
        {"1.0.0", "1.0.0", 0},  {"1.10", "1.9", 1},      {"1.0", "1.0.0", -1},   {"1.0.0", "1.0", 1},
        {"2.1", "2.1", 0},      {"1.2.0", "1.10.0", -1}, {"", "1.0.0", 1},       {"1.0.0", "", -1},
        {"1.x.3", "1.y.2", 1},  {"9.0.0", "1.0.0", 1},   {"1.99999999999", "1.2", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sign(KivConfigUtils::compareVersions(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
}

TEST(ConfigUtils, PictureNamesArePlainFileNamesOrNothing) {
    struct Case {
        const char* url;
        const char* name;
    } cases[] = {
        {"http://h/ads/a_b-1.png", "a_b-1.png"},
        {"http://h/ads/", ""},                       // ends with '/'
        {"no-slash.png", ""},                        // no '/'
        {"http://h/a/..", ""},
        {"http://h/a/.", ""},
        {"http://h/a\\..\\x.png", ""},              // another separator
        {"http://h/x.png?v=2", ""},                  // query text is not a name
        {"http://h/%2e%2e", ""},
        {"http://h/bad\x01name.png", ""},
        {"http://h/\xe5\x9b\xbe.png", ""},           // non-ASCII
    };
    for (const Case& c : cases) EXPECT_EQ(KivConfigUtils::parseFileNameFromUrl(c.url), c.name) << c.url;
    // The length limit is inclusive: 100 characters pass, and 101 give an empty name, not a
    // shortened one.
    EXPECT_EQ(KivConfigUtils::parseFileNameFromUrl("http://h/" + std::string(100, 'a')), std::string(100, 'a'));
    EXPECT_EQ(KivConfigUtils::parseFileNameFromUrl("http://h/" + std::string(101, 'a')), "");
}

TEST(ConfigUtils, LocalKeysFollowTheDeviceLanguage) {
    // A language without its own suffix, such as "fr", falls back to the plain key.
    const std::pair<const char*, const char*> cases[] = {{"en", "comment_info_en"}, {"zh", "comment_info_zh"},
                                                         {"fr", "comment_info"}};
    for (const auto& [language, key] : cases) {
        eng::Device::setLanguageOverride(language);
        EXPECT_EQ(KivConfigUtils::converToLocalKey("comment_info"), key) << language;
    }
    // This is a plain TEST without the fixture's TearDown(), so the override must be undone here
    // or it would carry over into later tests.
    eng::Device::resetForTests();
}

TEST(ConfigUtils, OnlyWebUrlsAreWebUrls) {
    // The scheme is matched regardless of case, but something must follow the "://", and a line
    // break inside refuses the URL.
    for (const char* url : {"http://a/b", "HTTPS://a"}) EXPECT_TRUE(KivConfigUtils::isWebUrl(url)) << url;
    for (const char* url : {"", "http://", "file:///etc/passwd", "javascript:alert(1)", "ftp://a/b",
                            "http://a/\nb", "/app/x.png"})
        EXPECT_FALSE(KivConfigUtils::isWebUrl(url)) << url;
}

TEST(ConfigUtils, TheDocumentIsBoundedInSizeAndNesting) {
    rapidjson::Document doc;
    // Brackets inside a string are text and add no depth.
    EXPECT_TRUE(ConfigJson::parseDocument(R"({"a":[{"b":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["}]})", doc));
    // Fifteen arrays plus the enclosing object make sixteen levels, the deepest accepted. The next
    // line's extra array makes seventeen.
    std::string nested16 = std::string(15, '[') + std::string(15, ']');
    EXPECT_TRUE(ConfigJson::parseDocument("{\"a\":" + nested16 + "}", doc));
    EXPECT_FALSE(ConfigJson::parseDocument("{\"a\":[" + nested16 + "]}", doc));
    EXPECT_FALSE(ConfigJson::parseDocument(std::string(100000, '[') , doc));
    EXPECT_FALSE(ConfigJson::parseDocument("[1, 2]", doc)); // not an object
    // Blank space between braces is valid JSON, so only the length, kMaxDocumentBytes + 2, causes
    // the refusal.
    EXPECT_FALSE(ConfigJson::parseDocument("{" + std::string(ConfigJson::kMaxDocumentBytes, ' ') + "}", doc));
    EXPECT_TRUE(ConfigJson::parseDocument(R"({"a": {"b": 1}})", doc));
}

class AdImgCheck : public ConfigFixture {};

TEST_F(AdImgCheck, KeepsOnlyDecodablePicturesWithinBounds) {
    std::string png = pngBytes();
    ASSERT_FALSE(png.empty());
    EXPECT_TRUE(KivAdImgCheck::isAcceptable(png));
    EXPECT_FALSE(KivAdImgCheck::isAcceptable(""));
    EXPECT_FALSE(KivAdImgCheck::isAcceptable("<html>not a picture</html>"));
    EXPECT_FALSE(KivAdImgCheck::isAcceptable(png.substr(0, png.size() / 2))); // cut short
    // A header that claims 100000 x 100000 pixels is refused before decoding.
    std::string huge = png;
    // Width and height start at byte 16, after the 8-byte signature, the 4-byte chunk length and
    // the 4-byte type. Each is big-endian: 0x000186A0 is 100000. The explicit length 8 is needed
    // because the literal begins with a zero byte. The chunk's checksum is left as it was, so
    // readSize() must succeed without verifying it.
    huge.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));
    int width = 0, height = 0;
    ASSERT_TRUE(KivAdImgCheck::readSize(huge, width, height));
    EXPECT_EQ(width, 100000);
    EXPECT_FALSE(KivAdImgCheck::isAcceptable(huge));
    // JPEG: the size comes from its frame header.
    std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x00\x20\x00\x30", 17);
    // The reader has to step over the FF E0 segment, whose length 4 includes its own two bytes, to
    // reach the frame header at FF C0. There the height, 0x0020, precedes the width, 0x0030.
    ASSERT_TRUE(KivAdImgCheck::readSize(jpeg, width, height));
    EXPECT_EQ(width, 0x30);
    EXPECT_EQ(height, 0x20);
    EXPECT_FALSE(KivAdImgCheck::isAcceptable(jpeg)); // a header alone does not decode
}

} // namespace

TEST(ConfigUtils, LinksWithoutASchemeAreReadAgainstTheDocumentsUrl) {
    const std::string base = "http://127.0.0.1:8123/app/bubble/bubble.json?v=2";
    const struct {
        const char* link;
        const char* resolved;
    } cases[] = {
        {"ads/nor.png", "http://127.0.0.1:8123/app/bubble/ads/nor.png"},
        {"./ads/nor.png", "http://127.0.0.1:8123/app/bubble/ads/nor.png"},
        {"../more.html", "http://127.0.0.1:8123/app/more.html"},
        {"../../../../x.png", "http://127.0.0.1:8123/x.png"},
        {"/top.png", "http://127.0.0.1:8123/top.png"},
        {"//cdn.example.org/a.png", "http://cdn.example.org/a.png"},
        {"https://example.org/a.png", "https://example.org/a.png"},
        {"file:///etc/passwd", "file:///etc/passwd"}, // kept as they are, and refused as no web URLs
        {"javascript:alert(1)", "javascript:alert(1)"},
    };
    // Links resolve against the base's directory, /app/bubble/, with its query dropped. Surplus
    // ".." steps stop at the root, and a link starting with "//" takes only the scheme from the
    // base.
    for (const auto& c : cases) EXPECT_EQ(KivConfigUtils::resolveUrl(base, c.link), c.resolved) << c.link;
    EXPECT_EQ(KivConfigUtils::resolveUrl("http://host", "a.png"), "http://host/a.png");
    EXPECT_EQ(KivConfigUtils::resolveUrl("", "a.png"), "") << "no document to read it against";
}
