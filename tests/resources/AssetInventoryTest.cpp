// The built pictures: every name the game uses exists, as a file or as a frame of an atlas
// the screen showing it has loaded; atlases, strips, particles and the girl's skeleton are
// well formed; and every picture name in the game's sources resolves.

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <rapidjson/document.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Ends with a slash because relative paths are simply appended to it.
const std::string kBuilt = std::string(BUBBLE_RESOURCES_DIR) + "/";
const std::string kRepo = std::string(BUBBLE_TEST_DIR) + "/../../";
const std::string kRequired = kRepo + "resources/assets/required-names.list";
// Folders below kRepo whose sources the last test scans; a new one is covered once it is listed
// here.
const std::vector<std::string> kGameFolders{"gameplay", "progress", "ui", "panels", "screens",
                                            "guide",    "kit",      "config", "platform"};

// Reads in binary mode so that picture bytes arrive unchanged. A file that cannot be opened gives
// an empty string, which pngSize then rejects.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The length is compared first, because the subtraction would wrap round for a string shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += "\n  " + s;
    return out;
}

// Width and height from a PNG's header; false when the file is not a PNG.
bool pngSize(const std::string& path, int& w, int& h) {
    std::string bytes = readFile(path);
    // The signature takes 8 bytes, the length and type of the first chunk 8 more, and width and
    // height the last 8 of these 24. A file that passes can be read at 16 and 20 without leaving
    // the string.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) return false;
    // PNG stores numbers with the highest byte first. The cast to uint8_t keeps bytes from 0x80 up
    // from turning negative before they are shifted. The bytes 00 00 02 E6 give 2 * 256 + 230 =
    // 742.
    auto be32 = [&](size_t at) {
        return int(uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
                   uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3])));
    };
    w = be32(16);
    h = be32(20);
    return true;
}

// "{a,b}" or "{{a,b},{c,d}}" to its numbers.
std::vector<int> numbersOf(const std::string& text) {
    std::vector<int> out;
    std::string digits;
    // A number is finished by the first character that is not part of it, and the added comma does
    // this for text that ends in a digit. "{{2,3},{75,75}}" gives 2, 3, 75, 75.
    for (char c : text + ",") {
        if ((c >= '0' && c <= '9') || c == '-') {
            digits += c;
        } else if (!digits.empty()) {
            out.push_back(std::stoi(digits));
            digits.clear();
        }
    }
    return out;
}

// In a property list a key and its value are neighbours, so the value is the element after the
// matching key. Without a match the result is an empty node; pugixml answers further lookups on it
// with empty nodes and empty text, so callers can chain calls without checking in between.
pugi::xml_node dictValue(pugi::xml_node dict, const std::string& key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (key == k.text().get()) return k.next_sibling();
    }
    return {};
}

struct Atlas {
    std::string path;   // relative to the resources folder
    std::map<std::string, std::vector<int>> frames;   // name -> x, y, w, h
    // As the metadata gives it, relative to the folder of the atlas and not to the resources
    // folder.
    std::string texture;
    std::vector<int> size;
};

// Reads a sprite atlas; false (and no frames) for any other property list.
bool readAtlas(const std::string& root, const std::string& relative, Atlas& atlas) {
    pugi::xml_document doc;
    if (!doc.load_file((root + relative).c_str())) return false;
    pugi::xml_node top = doc.child("plist").child("dict");
    pugi::xml_node frames = dictValue(top, "frames");
    // Particle files are property lists too, but without this entry, so they are turned away here.
    if (!frames) return false;
    atlas.path = relative;
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        // The value beside the name is a dictionary of its own, and its "frame" entry holds
        // position and size as text. Missing or broken text leaves fewer than four numbers, which
        // the atlas test reports.
        atlas.frames[k.text().get()] = numbersOf(dictValue(k.next_sibling(), "frame").text().get());
    }
    pugi::xml_node meta = dictValue(top, "metadata");
    atlas.texture = dictValue(meta, "textureFileName").text().get();
    atlas.size = numbersOf(dictValue(meta, "size").text().get());
    return true;
}

// Every built file and every atlas, loaded once for all tests.
struct Built {
    std::set<std::string> files;   // relative paths
    std::map<std::string, Atlas> atlases;
    std::map<std::string, std::set<std::string>> frameOwners;   // frame -> atlases

    static const Built& get() {
        // Loaded at the first call and kept until the program ends, so the tests can hold
        // references into it.
        static const Built built = load(kBuilt);
        return built;
    }

    // Walks the folder with an error code instead of exceptions. A missing folder therefore gives
    // an empty result, and the tests report the names as missing.
    static Built load(const std::string& root) {
        Built b;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            // Forward slashes on each platform, so the paths compare equal with those in the
            // inventory.
            std::string rel = fs::relative(it->path(), root).generic_string();
            b.files.insert(rel);
            // A new object for each file, since readAtlas adds to the frames that are already
            // there.
            Atlas atlas;
            if ((endsWith(rel, ".plist") || endsWith(rel, ".atlas")) && readAtlas(root, rel, atlas)) {
                // A set of owners, not a single one, so that a name used by two atlases stays
                // visible to the test that forbids it.
                for (const auto& [name, rect] : atlas.frames) b.frameOwners[name].insert(rel);
                b.atlases[rel] = atlas;
            }
        }
        return b;
    }

    bool hasFile(const std::string& rel) const { return files.count(rel) > 0; }
    bool hasFrame(const std::string& name) const { return frameOwners.count(name) > 0; }
    // A name the engine can find: a file at the root or under a search folder, or a frame.
    bool resolves(const std::string& name) const {
        // Two quick lookups come before the search through the whole file list below.
        if (hasFile(name) || hasFrame(name)) return true;
        // The slash in front of the name makes it match a whole file name: "girl.json" finds
        // "game/girl.json" but would not find "game/biggirl.json".
        for (const std::string& f : files)
            if (endsWith(f, "/" + name)) return true;
        return false;
    }
};

// The committed inventory, section by section.
struct Section {
    std::string kind;                 // "files", "frames", "strips", "animations"
    std::vector<std::string> params;  // atlases of a frames section, the json of animations
    std::vector<std::string> lines;
};

// A line in brackets opens a section and the lines after it belong to that section. Blank lines
// and those starting with # are skipped.
std::vector<Section> readInventory(const std::string& path) {
    std::vector<Section> sections;
    std::istringstream in(readFile(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // Takes the text between the brackets and splits it at spaces: the first word is the
            // kind, the others are parameters. "[files]" has its closing bracket at 6, so 5
            // characters are taken.
            std::istringstream head(line.substr(1, line.find(']') - 1));
            Section s;
            head >> s.kind;
            for (std::string p; head >> p;) s.params.push_back(p);
            sections.push_back(s);
        } else if (!sections.empty()) {
            // Lines before the first header belong to no section and are dropped.
            sections.back().lines.push_back(line);
        }
    }
    return sections;
}

const std::vector<Section>& inventory() {
    static const std::vector<Section> sections = readInventory(kRequired);
    return sections;
}

// Guards the tests below, which loop over the inventory and would pass with nothing to check if it
// were empty or read wrongly. Strips and animations are counted exactly, so adding one to the
// inventory means changing its number here.
TEST(AssetInventory, InventoryCoversEveryKindOfAsset) {
    std::map<std::string, size_t> counts;
    // A kind may have several sections, as frames do for different screens, so their lines are
    // added up.
    for (const Section& s : inventory()) counts[s.kind] += s.lines.size();
    EXPECT_GT(counts["files"], 40u);
    EXPECT_GT(counts["frames"], 500u);
    EXPECT_EQ(counts["strips"], 12u);
    EXPECT_EQ(counts["animations"], 8u);
}

TEST(AssetInventory, EveryRequiredFileIsBuilt) {
    const Built& built = Built::get();
    std::vector<std::string> missing;
    for (const Section& s : inventory()) {
        if (s.kind != "files" && s.kind != "strips") continue;
        for (const std::string& line : s.lines) {
            // A strip line carries its glyph count after the path. Without a space, find returns
            // npos and the whole line is the path.
            std::string path = line.substr(0, line.find(' '));
            // hasFile comes first because file_size throws for a file that does not exist. An
            // empty file counts as missing.
            if (!built.hasFile(path) || fs::file_size(kBuilt + path) == 0) missing.push_back(path);
        }
    }
    EXPECT_TRUE(missing.empty()) << "not built:" << join(missing);
}

TEST(AssetInventory, EveryFrameIsInAnAtlasItsScreenHasLoaded) {
    const Built& built = Built::get();
    std::vector<std::string> problems;
    for (const Section& s : inventory()) {
        if (s.kind != "frames") continue;
        for (const std::string& name : s.lines) {
            auto owners = built.frameOwners.find(name);
            if (owners == built.frameOwners.end()) {
                problems.push_back(name + ": no atlas has it");
                continue;
            }
            bool loaded = false;
            // The parameters of the section are the atlases the screen has loaded, and it is
            // enough that one of them owns the frame.
            for (const std::string& atlas : s.params) loaded = loaded || owners->second.count(atlas);
            if (!loaded) problems.push_back(name + ": in " + *owners->second.begin() + ", not loaded with it");
        }
    }
    EXPECT_TRUE(problems.empty()) << join(problems);
}

TEST(AssetInventory, AtlasesMatchTheirTexturesAndNeverShareAName) {
    const Built& built = Built::get();
    // Without this, an empty resources folder would leave nothing to compare and the test would
    // pass.
    ASSERT_GE(built.atlases.size(), 23u);
    std::vector<std::string> problems;
    for (const auto& [path, atlas] : built.atlases) {
        // The atlas names its texture relative to itself, so "pic.png" named in "game/a.plist"
        // becomes "game/pic.png".
        std::string texture = (fs::path(path).parent_path() / atlas.texture).generic_string();
        int w = 0, h = 0;
        if (!pngSize(kBuilt + texture, w, h)) {
            problems.push_back(path + ": texture " + texture + " missing");
            // The checks below need the real picture size, so this atlas is left with the one
            // problem.
            continue;
        }
        if (atlas.size != std::vector<int>{w, h}) problems.push_back(path + ": metadata size differs from " + texture);
        for (const auto& [name, r] : atlas.frames) {
            // The number of values is tested first, because the rest reads r[0] to r[3]. A frame
            // may touch the right or bottom edge: x 675 with width 75 fits a texture 750 wide.
            if (r.size() != 4 || r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > w || r[1] + r[3] > h)
                problems.push_back(path + ": frame " + name + " lies outside its texture");
        }
    }
    // Frames are looked up by name alone, so a name with two owners would not say which picture is
    // meant.
    for (const auto& [name, owners] : built.frameOwners) {
        if (owners.size() > 1) problems.push_back(name + " is a frame of " + std::to_string(owners.size()) + " atlases");
    }
    EXPECT_TRUE(problems.empty()) << join(problems);
}

TEST(AssetInventory, BubblesAreSeventyFivePointsSoTenColumnsFillTheBoard) {
    const Built& built = Built::get();
    const Atlas& bubbles = built.atlases.at("game/bubble.plist");
    for (const char* name : {"bubble_bottom.png", "bubble_top.png", "bubble_icon_0.png", "bubble_bomb.png", "box.png"}) {
        // at() throws when the atlas or the frame is missing, which fails the test with no need
        // for a separate check.
        const std::vector<int>& r = bubbles.frames.at(name);
        EXPECT_EQ(r[2], 75) << name;
        EXPECT_EQ(r[3], 75) << name;
    }
}

TEST(AssetInventory, PicturesNamedWithASizeHaveThatSize) {
    const Built& built = Built::get();
    struct Sized {
        std::string name;
        int w, h;
    };
    for (const Sized& s : {Sized{"common/bg742_889.png", 742, 889}, Sized{"common/bg737_728.png", 737, 728},
                           Sized{"common/bg651_531.png", 651, 531}}) {
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(kBuilt + s.name, w, h)) << s.name;
        EXPECT_EQ(w, s.w) << s.name;
        EXPECT_EQ(h, s.h) << s.name;
    }
    // The buttons are frames and not files of their own, so their size comes from the third and
    // fourth number of the frame.
    for (const Sized& s : {Sized{"btn_red297-139.png", 297, 139}, Sized{"btn_blue294-140.png", 294, 140}}) {
        const std::vector<int>& r = built.atlases.at("common/prompt.plist").frames.at(s.name);
        EXPECT_EQ(r[2], s.w) << s.name;
        EXPECT_EQ(r[3], s.h) << s.name;
    }
}

TEST(AssetInventory, NumberStripsSplitIntoTheirGlyphs) {
    for (const Section& s : inventory()) {
        if (s.kind != "strips") continue;
        for (const std::string& line : s.lines) {
            std::istringstream fields(line);
            std::string path;
            int glyphs = 0, w = 0, h = 0;
            fields >> path >> glyphs;
            ASSERT_TRUE(pngSize(kBuilt + path, w, h)) << path;
            // The glyphs share the width equally: a strip 300 wide with 10 glyphs gives 30 each. A
            // remainder would mean that the cuts drift into the neighbouring glyphs.
            EXPECT_EQ(w % glyphs, 0) << path << " is " << w << " wide for " << glyphs << " glyphs";
            EXPECT_GT(h, 0) << path;
        }
    }
}

TEST(AssetInventory, GirlSkeletonPlaysEveryAnimationFromItsAtlas) {
    const Built& built = Built::get();
    for (const Section& s : inventory()) {
        if (s.kind != "animations") continue;
        const std::string json = s.params.at(0);
        rapidjson::Document doc;
        doc.Parse(readFile(kBuilt + json).c_str());
        ASSERT_FALSE(doc.HasParseError()) << json;
        // rapidjson needs the member to exist before it is read with [], so presence and type are
        // asserted first, here and for the animations below. A failure stops the test before the
        // unchecked access.
        ASSERT_TRUE(doc.HasMember("atlas") && doc["atlas"].IsString());
        // The skeleton names its atlas relative to its own folder, while the atlases are kept by
        // their path from the resources folder.
        std::string atlasPath = (fs::path(json).parent_path() / doc["atlas"].GetString()).generic_string();
        ASSERT_TRUE(built.atlases.count(atlasPath)) << atlasPath;
        const Atlas& atlas = built.atlases.at(atlasPath);
        ASSERT_TRUE(doc.HasMember("animations") && doc["animations"].IsObject());
        const rapidjson::Value& anims = doc["animations"];
        for (const std::string& name : s.lines) {
            ASSERT_TRUE(anims.HasMember(name.c_str())) << name;
            const rapidjson::Value& a = anims[name.c_str()];
            ASSERT_TRUE(a.HasMember("frameDuration") && a["frameDuration"].IsNumber()) << name;
            EXPECT_GT(a["frameDuration"].GetDouble(), 0.0) << name;
            ASSERT_TRUE(a.HasMember("frames") && a["frames"].IsArray()) << name;
            // It takes at least two pictures to show a movement.
            EXPECT_GE(a["frames"].Size(), 2u) << name;
            for (const rapidjson::Value& f : a["frames"].GetArray())
                EXPECT_TRUE(atlas.frames.count(f.GetString())) << name << ": " << f.GetString();
        }
    }
}

TEST(AssetInventory, ParticleSystemsAreShortBurstsWithATextureThatExists) {
    const Built& built = Built::get();
    int checked = 0;
    for (const std::string& file : built.files) {
        // rfind with position 0 tests just the start of the path, so this picks the property lists
        // of that one folder.
        if (file.rfind("paticles/", 0) != 0 || !endsWith(file, ".plist")) continue;
        ++checked;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kBuilt + file).c_str())) << file;
        pugi::xml_node dict = doc.child("plist").child("dict");
        // A missing entry reads as 0 and fails here too, so these checks also prove that the
        // entries exist.
        EXPECT_GT(dictValue(dict, "maxParticles").text().as_int(), 0) << file;
        EXPECT_GT(dictValue(dict, "particleLifespan").text().as_double(), 0.0) << file;
        double duration = dictValue(dict, "duration").text().as_double();
        // The raising bubbles of the menu run for ever; the others finish and remove themselves.
        if (file != "paticles/bubble_raise_effect.plist") {
            EXPECT_GT(duration, 0.0) << file;
        }
        std::string texture = dictValue(dict, "textureFileName").text().get();
        // The texture may be given without its folder, so it is resolved as a name and not as a
        // path.
        EXPECT_TRUE(built.resolves(texture)) << file << ": texture " << texture;
    }
    // The exact number also shows that the folder was found at all; a new particle file has to be
    // counted here.
    EXPECT_EQ(checked, 3);
}

// String literals in a source file that name a picture, atlas or data file; names with a
// printf conversion are formed at run time and skipped. "localised" holds the names that
// are passed to the language lookup on the same line.
struct Literals {
    std::set<std::string> names;
    std::set<std::string> localised;
};

// The string literals of one line of C++, up to a line comment.
std::vector<std::string> lineLiterals(const std::string& line) {
    std::vector<std::string> out;
    bool inString = false;
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (!inString) {
            // Tested outside strings only, so the two slashes of a URL inside a literal do not end
            // the line.
            if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
            if (c == '\'') {   // a character literal such as '"'
                // Jumps to the closing quote, and the loop then steps over it: two places for 'x',
                // three when a backslash comes first. Otherwise '"' would open a string and turn
                // the rest of the line inside out.
                i += (i + 1 < line.size() && line[i + 1] == '\\') ? 3 : 2;
                continue;
            }
            if (c == '"') {
                inString = true;
                text.clear();
            }
        } else if (c == '\\' && i + 1 < line.size()) {
            // Takes the escaped character as it is, so an escaped quote does not end the literal.
            text += line[++i];
        } else if (c == '"') {
            inString = false;
            out.push_back(text);
        } else {
            text += c;
        }
    }
    // A literal still open at the end of the line is not returned.
    return out;
}

Literals pictureLiterals(const std::string& source) {
    Literals out;
    std::istringstream in(source);
    std::string line;
    while (std::getline(in, line)) {
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '*' || line.compare(first, 2, "/*") == 0) continue;
        bool local = line.find("getLocalImg") != std::string::npos;
        for (const std::string& text : lineLiterals(line)) {
            bool asset = endsWith(text, ".png") || endsWith(text, ".plist") || endsWith(text, ".json") ||
                         endsWith(text, ".atlas");
            // A percent sign marks a name put together at run time, and text with a space is a
            // message rather than a name.
            if (!asset || text.find('%') != std::string::npos || text.find(' ') != std::string::npos) continue;
            // Bare extensions and suffix pieces are parts of names built in code, URL paths are not assets.
            if (text[0] == '.' || text[0] == '_' || text[0] == '/' || text.find("://") != std::string::npos) continue;
            // Kept in a set, so a name used many times in a file is reported once.
            out.names.insert(text);
            if (local && endsWith(text, ".png")) out.localised.insert(text);
        }
    }
    return out;
}

// Replaces the ending, so "str_goal.png" becomes "str_goal_en.png". The name has to end in a
// four-character extension, which holds for the localised names because pictureLiterals admits
// only .png there.
std::string englishName(const std::string& name) { return name.substr(0, name.size() - 4) + "_en.png"; }

// Names that are not assets: the text file's base name, turned into a language's file name.
const std::set<std::string> kNotAssets{"kivgameinfo.plist"};

// Every literal that names neither a built file nor a frame, with where it was found.
std::vector<std::string> unresolvedLiterals(const Built& built, const std::string& file, const Literals& lits) {
    std::vector<std::string> bad;
    for (const std::string& name : lits.names) {
        if (kNotAssets.count(name) == 0 && !built.resolves(name)) bad.push_back(file + ": \"" + name + "\"");
    }
    // A second pass, since a localised name needs its own picture as well as the English one; if
    // both are missing, it is reported twice.
    for (const std::string& name : lits.localised) {
        if (!built.resolves(englishName(name))) bad.push_back(file + ": \"" + name + "\" has no English twin");
    }
    return bad;
}

// Tests the scanner itself on a fixed text and a hand-made set of resources, so the result does
// not depend on what is built. Without it, a scanner that finds nothing would let the next test
// pass.
TEST(AssetInventory, SourceScannerFindsPictureNamesTheWayTheGameWritesThem) {
    Literals lits = pictureLiterals(readFile(kRepo + "tests/resources/asset_scan_fixture.txt"));
    EXPECT_EQ(lits.names, (std::set<std::string>{"game/game.plist", "game/game.png", "bubble_bottom.png", "str_goal.png",
                                                 "game/girl.json", "game/girl.atlas", "no_such_picture.png",
                                                 "lonely_title.png", "trailing.png", "after_quote.png"}));
    EXPECT_EQ(lits.localised, (std::set<std::string>{"str_goal.png", "lonely_title.png"}));
    // Built pictures pass; an unknown name and a localised picture without "_en" are caught.
    Built fake;
    fake.files = {"game/game.plist", "game/game.png", "game/girl.json", "game/girl.atlas", "trailing.png",
                  "after_quote.png"};
    fake.frameOwners = {{"bubble_bottom.png", {"game/bubble.plist"}},
                        {"str_goal.png", {"level/confirm.plist"}},
                        {"str_goal_en.png", {"level/confirm.plist"}},
                        {"lonely_title.png", {"level/confirm.plist"}}};
    std::vector<std::string> bad = unresolvedLiterals(fake, "fixture", lits);
    // Unknown names come first, then missing twins. "lonely_title.png" appears once because the
    // picture itself exists and just its twin is absent.
    EXPECT_EQ(bad, (std::vector<std::string>{"fixture: \"no_such_picture.png\"",
                                             "fixture: \"lonely_title.png\" has no English twin"}));
}

TEST(AssetInventory, EveryPictureNameInTheGameSourcesIsBuilt) {
    const Built& built = Built::get();
    std::vector<std::string> bad;
    for (const std::string& folder : kGameFolders) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(kRepo + folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::string ext = it->path().extension().string();
            if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            // Paths in the report are relative to the repository, so they read the same on each
            // machine.
            std::string rel = fs::relative(it->path(), kRepo).generic_string();
            std::vector<std::string> found = unresolvedLiterals(built, rel, pictureLiterals(readFile(it->path())));
            bad.insert(bad.end(), found.begin(), found.end());
        }
    }
    EXPECT_TRUE(bad.empty()) << "names in the sources that the built resources lack:" << join(bad);
}

} // namespace
