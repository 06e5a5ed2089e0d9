// The two text files: well-formed, the same keys in both languages, every key the game asks
// for, and printf conversions that match their callers in both languages.

#include "engine/platform/Plist.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the English and Chinese text files against each other, against the list of keys the game
// needs, and against the bundled font. Each file goes through a strict XML reader that collects
// problems instead of stopping at the first odd element, and the tests work on the resulting map.
// A small printf scanner turns each text into its list of conversions, which is what gets compared
// between languages and callers. Most tests read the source files; the build test ties the built
// copies to them byte for byte, and the font is taken from the built resources.
const std::string kSourceDir = std::string(BUBBLE_TEST_DIR) + "/../../resources/text/";
const std::string kBuiltDir = std::string(BUBBLE_RESOURCES_DIR) + "/";
const std::vector<std::string> kLanguages{"en", "zh"};

std::string fileName(const std::string& lang) { return "kivgameinfo_" + lang + ".plist"; }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct TextFile {
    std::map<std::string, std::string> texts;
    std::vector<std::string> problems;  // empty when the file has the expected shape
};

// Reads a text file strictly: <plist><dict> of <key>/<string> pairs, every key once.
TextFile readTextFile(const std::string& xml) {
    TextFile file;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(xml.c_str());
    if (!parsed) {
        file.problems.push_back(std::string("not XML: ") + parsed.description());
        return file;
    }
    // A missing element gives a null node whose child range is empty, so the loop below is skipped
    // and the problem remains the only result.
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) file.problems.push_back("no <plist><dict>");
    std::string key;
    for (pugi::xml_node n : dict.children()) {
        if (n.type() != pugi::node_element) continue;
        const std::string tag = n.name();
        if (tag == "key") {
            if (!key.empty()) file.problems.push_back("key without a text: " + key);
            key = n.child_value();
        } else if (tag == "string" && !key.empty()) {
            // emplace leaves an existing entry alone, so a duplicate key keeps its first text and
            // is reported.
            if (!file.texts.emplace(key, n.child_value()).second) file.problems.push_back("duplicate key: " + key);
            key.clear();
        } else {
            file.problems.push_back("unexpected <" + tag + "> after key '" + key + "'");
            key.clear();
        }
    }
    // Catches a key at the very end, which no later element would reveal.
    if (!key.empty()) file.problems.push_back("key without a text: " + key);
    return file;
}

TextFile readSource(const std::string& lang) { return readTextFile(readFile(kSourceDir + fileName(lang))); }

// The printf conversions of a text, in order ("%%" is a literal and not listed). Anything a
// format call could misread - a lone '%', '*' widths, %n - comes back as "INVALID(...)".
std::vector<std::string> conversions(const std::string& text) {
    static const std::string kFlags = "-+ #0";
    static const std::string kLengths = "hlLqjzt";
    static const std::string kTypes = "diouxXeEfFgGaAcsp";
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            // Together with the loop's own step this passes both percent signs, so the second
            // can't start a conversion.
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && kFlags.find(text[j]) != std::string::npos) ++j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j < text.size() && text[j] == '.') {
            ++j;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        }
        while (j < text.size() && kLengths.find(text[j]) != std::string::npos) ++j;
        const bool valid = j < text.size() && kTypes.find(text[j]) != std::string::npos;
        // An invalid spec includes the character that stopped the scan, as in "%*" from "%*d". At
        // the end of the text there is no such character, and min keeps the length right, giving
        // "%" alone.
        const std::string spec = text.substr(i, std::min(j + 1, text.size()) - i);
        found.push_back(valid ? spec : "INVALID(" + spec + ")");
        // The loop then continues after the last character of the spec.
        i = std::min(j, text.size());
    }
    return found;
}

// resources/text/required-keys.txt: key, then the conversions its caller fills, in order.
std::map<std::string, std::vector<std::string>> requiredKeys() {
    std::map<std::string, std::vector<std::string>> keys;
    std::istringstream lines(readFile(kSourceDir + "required-keys.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key, conversion;
        if (!(words >> key) || key[0] == '#') continue;
        // The entry is created even when no conversion follows, so the key is still required and
        // its text must then hold none. A key listed twice gets both lists joined together.
        auto& list = keys[key];
        while (words >> conversion) list.push_back(conversion);
    }
    return keys;
}

// Code points of a UTF-8 text; a malformed sequence gives U+FFFD.
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte tell how many continuation bytes follow. A stray
        // continuation byte or a lead of 0xF8 and above gives -1.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        // The negative case must be tested first, since adding -1 to the unsigned index would not
        // give a meaningful bound.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For E4 B8 AD, extra is 2 and the mask
        // 0x0F, so the value goes from 4 to 0x138 to 0x4E2D.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = ok && (next >> 6) == 2;
            cp = cp << 6 | (next & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // A broken sequence advances by one byte only, so a valid character starting inside it is
        // still found.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// The tests compare these strings rather than the vectors, so a failure prints both lists in
// readable form. An empty list gives "[]".
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += (s.empty() ? "" : " ") + x;
    return "[" + s + "]";
}

} // namespace

TEST(TextConversions, AreFoundInOrderAndMalformedOnesAreFlagged) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"plain text", {}},
        {"%d/%d", {"%d", "%d"}},
        {"$ %0.2f and %s", {"%0.2f", "%s"}},
        {"100%% sure", {}},
        {"100% sure", {"% s"}},  // a stray percent sign reads as a conversion: the file check catches it
        {"%5ld left", {"%5ld"}},
        {"ends with %", {"INVALID(%)"}},
        {"%*d", {"INVALID(%*)"}},
        {"%n", {"INVALID(%n)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(conversions(c.text), c.expected) << c.text;
}

TEST(TextFiles, EachLanguageIsOneDictionaryOfUniqueKeysToNonEmptyTexts) {
    for (const std::string& lang : kLanguages) {
        const TextFile file = readSource(lang);
        EXPECT_TRUE(file.problems.empty()) << fileName(lang) << ": " << joined(file.problems);
        EXPECT_FALSE(file.texts.empty()) << fileName(lang);
        for (const auto& [key, text] : file.texts) EXPECT_FALSE(text.empty()) << fileName(lang) << ": " << key;
    }
}

TEST(TextFiles, TheBuildPlacesBothAtTheResourcesRootWhereTheGameReaderSeesEveryText) {
    for (const std::string& lang : kLanguages) {
        const std::string built = readFile(kBuiltDir + fileName(lang));
        // Compared with EXPECT-style truth rather than equality, so a mismatch doesn't print two
        // whole files.
        ASSERT_TRUE(built == readFile(kSourceDir + fileName(lang))) << "stale or missing built copy of " << fileName(lang);
        const eng::Value value = eng::Plist::parseString(built, fileName(lang));
        const eng::ValueMap& map = value.asValueMap();
        const TextFile file = readTextFile(built);
        // Equal sizes together with the lookups below mean the game's reader sees the same keys
        // and texts as the strict one, with none added.
        EXPECT_EQ(map.size(), file.texts.size()) << fileName(lang);
        for (const auto& [key, text] : file.texts) EXPECT_EQ(eng::valueAt(map, key).asString(), text) << key;
    }
}

TEST(TextFiles, EnglishAndChineseHoldExactlyTheSameKeys) {
    const TextFile en = readSource("en");
    const TextFile zh = readSource("zh");
    // Both directions are needed, since each loop finds only the keys that the other language
    // lacks.
    for (const auto& entry : en.texts) EXPECT_TRUE(zh.texts.count(entry.first)) << "missing in zh: " << entry.first;
    for (const auto& entry : zh.texts) EXPECT_TRUE(en.texts.count(entry.first)) << "missing in en: " << entry.first;
}

TEST(TextFiles, EveryKeyTheGameAsksForIsThereWithTheConversionsItsCallerFills) {
    const auto required = requiredKeys();
    ASSERT_FALSE(required.empty());
    for (const std::string& lang : kLanguages) {
        const TextFile file = readSource(lang);
        for (const auto& [key, expected] : required) {
            const auto it = file.texts.find(key);
            if (it == file.texts.end()) {
                ADD_FAILURE() << fileName(lang) << " lacks " << key;
                continue;
            }
            // The lists must match exactly, so a conversion too many fails just like a missing one
            // or a wrong order.
            EXPECT_EQ(joined(conversions(it->second)), joined(expected)) << fileName(lang) << ": " << key;
        }
    }
}

TEST(TextFiles, TranslationsUseTheSameConversionsInTheSameOrder) {
    const TextFile en = readSource("en");
    const TextFile zh = readSource("zh");
    for (const auto& [key, text] : en.texts) {
        const auto other = zh.texts.find(key);
        // A key missing from Chinese is reported by the test for equal keys, so it is passed over
        // here.
        if (other == zh.texts.end()) continue;
        EXPECT_EQ(joined(conversions(text)), joined(conversions(other->second))) << key;
    }
}

TEST(TextFiles, FormattedTextsFitTheBuffersTheyAreFormattedInto) {
    // Widest fillings: a full int, and a pet name (the only text passed to %s).
    const std::map<std::string, std::size_t> bufferBytes{{"gold_reward", 64}};
    const std::size_t formattedResultBytes = 256;
    for (const std::string& lang : kLanguages) {
        const TextFile file = readSource(lang);
        // Measured anew for each language and in bytes, because a Chinese character usually takes
        // three bytes in UTF-8.
        std::size_t longestName = 0;
        for (int pet = 0; pet < 4; ++pet) {
            const auto it = file.texts.find("pet_name" + std::to_string(pet));
            if (it != file.texts.end()) longestName = std::max(longestName, it->second.size());
        }
        for (const auto& [key, text] : file.texts) {
            const std::vector<std::string> specs = conversions(text);
            // Texts without conversions take no fillings and are not held to a limit.
            if (specs.empty()) continue;
            std::size_t bytes = text.size();
            // The characters of the conversion itself stay counted, so the sum errs on the high
            // side: "%d/%d" counts as 5 + 11 + 11 = 27 bytes.
            for (const std::string& spec : specs) bytes += (spec.back() == 's' ? longestName : std::strlen("-2147483648"));
            const auto limit = bufferBytes.count(key) ? bufferBytes.at(key) : formattedResultBytes;
            // The comparison is strict because the terminating null needs a byte too: a 64-byte
            // buffer holds at most 63 bytes of text.
            EXPECT_LT(bytes, limit) << fileName(lang) << ": " << key;
        }
    }
}

TEST(TextFiles, EveryCharacterIsValidUtf8AndDrawnByTheBundledFont) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const std::string fontPath = kBuiltDir + "fonts/font_pjw.ttf";
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 24);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (const std::string& lang : kLanguages) {
        // The temporary lives through the loop because the range refers directly to its data
        // member. Returning the map through an accessor would not keep it alive.
        for (const auto& [key, text] : readSource(lang).texts) {
            for (char32_t cp : codePoints(text)) {
                EXPECT_NE(cp, char32_t(0xFFFD)) << fileName(lang) << ": " << key << " is not valid UTF-8";
                // U+FFFD has already failed the check above, so the glyph check is skipped to
                // avoid a second failure.
                if (cp == '\\' || cp == 0xFFFD) continue;  // a backslash becomes a line break
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, Uint32(cp)))
                    << fileName(lang) << ": " << key << " uses U+" << std::hex << unsigned(cp) << ", which the font lacks";
            }
        }
    }
    // The font must be closed while the library is still initialised, so this comes before
    // TTF_Quit.
    TTF_CloseFont(font);
    TTF_Quit();
}
