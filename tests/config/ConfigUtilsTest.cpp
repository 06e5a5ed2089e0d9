// Version comparison, picture names taken from URLs, localised member names, the picture check
// (hostile pictures included) and the nesting bound of the document reader.

#include "config/ConfigJson.h"
#include "config/KivAdImgCheck.h"
#include "config/KivConfigUtils.h"
#include "engine/platform/Device.h"
#include "tests/config/ConfigFixture.h"
#include "tests/config/HostilePictures.h"

#include <gtest/gtest.h>

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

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
    EXPECT_EQ(KivConfigUtils::parseFileNameFromUrl("http://h/" + std::string(100, 'a')), std::string(100, 'a'));
    EXPECT_EQ(KivConfigUtils::parseFileNameFromUrl("http://h/" + std::string(101, 'a')), "");
}

TEST(ConfigUtils, LocalKeysFollowTheDeviceLanguage) {
    const std::pair<const char*, const char*> cases[] = {{"en", "comment_info_en"}, {"zh", "comment_info_zh"},
                                                         {"fr", "comment_info"}};
    for (const auto& [language, key] : cases) {
        eng::Device::setLanguageOverride(language);
        EXPECT_EQ(KivConfigUtils::converToLocalKey("comment_info"), key) << language;
    }
    eng::Device::resetForTests();
}

TEST(ConfigUtils, OnlyWebUrlsAreWebUrls) {
    for (const char* url : {"http://a/b", "HTTPS://a"}) EXPECT_TRUE(KivConfigUtils::isWebUrl(url)) << url;
    for (const char* url : {"", "http://", "file:///etc/passwd", "javascript:alert(1)", "ftp://a/b",
                            "http://a/\nb", "/app/x.png"})
        EXPECT_FALSE(KivConfigUtils::isWebUrl(url)) << url;
}

TEST(ConfigUtils, TheDocumentIsBoundedInSizeAndNesting) {
    rapidjson::Document doc;
    EXPECT_TRUE(ConfigJson::parseDocument(R"({"a":[{"b":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["}]})", doc));
    std::string nested16 = std::string(15, '[') + std::string(15, ']');
    EXPECT_TRUE(ConfigJson::parseDocument("{\"a\":" + nested16 + "}", doc));
    EXPECT_FALSE(ConfigJson::parseDocument("{\"a\":[" + nested16 + "]}", doc));
    EXPECT_FALSE(ConfigJson::parseDocument(std::string(100000, '[') , doc));
    EXPECT_FALSE(ConfigJson::parseDocument("[1, 2]", doc)); // not an object
    EXPECT_FALSE(ConfigJson::parseDocument("{" + std::string(ConfigJson::kMaxDocumentBytes, ' ') + "}", doc));
    EXPECT_TRUE(ConfigJson::parseDocument(R"({"a": {"b": 1}})", doc));
}

class AdImgCheck : public ConfigFixture {};

TEST_F(AdImgCheck, KeepsOnlyPicturesWhoseDecodingIsBoundedAndThatDecode) {
    const std::string png = pngBytes();
    ASSERT_FALSE(png.empty());
    std::string claimsHuge = png; // 100000 x 100000
    claimsHuge.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));
    const std::string jpegHeaderOnly("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x00\x20\x00\x30", 17);
    struct Case {
        const char* what;
        std::string bytes;
        bool kept;
        const char* reason; // part of the refusal
    } cases[] = {
        {"a small PNG", png, true, ""},
        {"nothing", "", false, "neither"},
        {"a web page", "<html>not a picture</html>", false, "neither"},
        {"a PNG cut short", png.substr(0, png.size() / 2), false, ""},
        {"a header claiming 100000 x 100000", claimsHuge, false, "out of bounds"},
        {"a JPEG header alone", jpegHeaderOnly, false, ""},
        {"2048 x 2048, inflating 4 times beyond", hostile::png(2048, 2048, 4 * hostile::pngRowBytes(2048, 2048)), false,
         "beyond"},
        {"1 x 1 with 16 MB of data", hostile::png(1, 1, 16u << 20), false, "beyond"},
        {"2048 x 2048, exactly its rows", hostile::png(2048, 2048, hostile::pngRowBytes(2048, 2048)), true, ""},
        {"64 x 64, a byte short", hostile::png(64, 64, hostile::pngRowBytes(64, 64) - 1), false, "rows need"},
        {"a baseline JPEG", hostile::jpeg(64, 48, 1), true, ""},
        {"a progressive JPEG of 100 scans", hostile::jpeg(64, 48, 100), true, ""},
        {"a progressive JPEG of 101 scans", hostile::jpeg(64, 48, 101), false, "more than 100 scans"},
        {"2048 x 2048 of 10000 scans", hostile::jpeg(2048, 2048, 10000), false, "more than 100 scans"},
        {"a JPEG of 2049 x 16", hostile::jpeg(2049, 16, 1), false, "out of bounds"},
    };
    for (const Case& c : cases) {
        eng::BoundedPicture picture = KivAdImgCheck::check(c.bytes);
        EXPECT_EQ(picture.ok(), c.kept) << c.what << ": " << picture.refusal();
        EXPECT_NE(picture.refusal().find(c.reason), std::string::npos) << c.what << ": " << picture.refusal();
    }
    eng::BoundedPicture jpeg = KivAdImgCheck::check(hostile::jpeg(64, 48, 2));
    EXPECT_EQ(jpeg.width(), 64);
    EXPECT_EQ(jpeg.height(), 48);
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
    for (const auto& c : cases) EXPECT_EQ(KivConfigUtils::resolveUrl(base, c.link), c.resolved) << c.link;
    EXPECT_EQ(KivConfigUtils::resolveUrl("http://host", "a.png"), "http://host/a.png");
    EXPECT_EQ(KivConfigUtils::resolveUrl("", "a.png"), "") << "no document to read it against";
}
