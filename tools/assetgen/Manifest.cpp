/*
 * Turns line-based text into the lists of a Manifest. Each line is cut into tokens, and the first
 * token picks a command that checks its arguments and appends a spec. Two things carry over
 * between lines: the current atlas, which collects the frames that follow, and an open block,
 * which sends lines to the newest particle or skeleton until its end. The first bad line stops the
 * reading, and specs appended before it stay in the Manifest. A folder's files all add to one
 * Manifest, but atlas and block start afresh in each file.
 */
#include "Manifest.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace assetgen {

// A '#' starts a comment only where a token could begin: a#b is one token, while "a #b" yields
// just a. Quotes allow an empty token.
std::vector<std::string> tokenize(const std::string& line) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // Treating '\r' as a blank lets files with Windows line ends parse the same way.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string token;
            ++i;
            while (i < line.size() && line[i] != '"') {
                // Only \n is an escape. Any other backslash is kept as it stands, and a quote
                // after it still closes the token.
                if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                    token += '\n';
                    i += 2;
                } else {
                    token += line[i++];
                }
            }
            // When the quote is never closed, i ends up one past the line's length, which the
            // outer loop's test handles.
            ++i;   // closing quote
            tokens.push_back(token);
        } else {
            size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            tokens.push_back(line.substr(start, i - start));
        }
    }
    return tokens;
}

namespace {

// Accepts a whole number from 1 to 8192 with nothing after it, so "0", "12px" and "" fail. strtol
// clamps huge values, which then fail the range test. out is untouched on failure.
bool toInt(const std::string& s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || !end || *end != '\0' || v <= 0 || v > 8192) return false;
    out = int(v);
    return true;
}

bool hasSuffix(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A name must stay inside the resources folder.
bool safeName(const std::string& s) {
    if (s.empty() || s[0] == '/' || s.find('\\') != std::string::npos) return false;
    // Refuses ".." anywhere, so "a..b.png" fails too; subfolders written with '/' pass.
    return s.find("..") == std::string::npos;
}

// Inserts before the last dot: ui/ok.png becomes ui/ok_en.png. The name must contain a dot, since
// substr would throw without one; the text command checks for ".png" first.
std::string englishName(const std::string& name) {
    size_t dot = name.rfind('.');
    return name.substr(0, dot) + "_en" + name.substr(dot);
}

} // namespace

bool readManifest(const std::string& path, Manifest& m, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    enum class Block { None, Particle, Skeleton } block = Block::None;
    // Points into m.atlases, where push_back may move the elements, so it must be set again after
    // every push. Starting null keeps a frame from joining an atlas of an earlier file.
    AtlasSpec* atlas = nullptr;
    std::string line;
    int lineNo = 0;
    // Returns false so that a caller can report and leave in one statement.
    auto fail = [&](const std::string& why) {
        error = path + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::vector<std::string> t = tokenize(line);
        if (t.empty()) continue;
        std::string where = std::filesystem::path(path).filename().string() + ":" + std::to_string(lineNo);
        const std::string& cmd = t[0];
        // Open blocks are handled before the commands, so a particle key may share a command's
        // name; only "end" is reserved.
        if (block == Block::Particle) {
            if (cmd == "end") block = Block::None;
            else if (t.size() == 2) m.particles.back().values.emplace_back(t[0], t[1]);
            else return fail("a particle line is <key> <value>");
            continue;
        }
        if (block == Block::Skeleton) {
            if (cmd == "end") {
                block = Block::None;
            } else if (cmd == "anim" && t.size() == 4) {
                AnimationSpec a;
                a.name = t[1];
                if (!toInt(t[2], a.frames)) return fail("bad frame count");
                // Text that does not start with a number gives 0, which the next check refuses.
                a.frameDuration = std::strtod(t[3].c_str(), nullptr);
                if (a.frameDuration <= 0) return fail("bad frame duration");
                // back() is valid because this block opens only right after a skeleton was pushed.
                m.skeletons.back().animations.push_back(a);
            } else {
                return fail("a skeleton line is: anim <name> <frames> <seconds>");
            }
            continue;
        }
        if (cmd == "atlas") {
            if (t.size() != 2 || !hasSuffix(t[1], ".plist") || !safeName(t[1])) return fail("atlas <name.plist>");
            m.atlases.push_back(AtlasSpec{t[1], {}});
            atlas = &m.atlases.back();
        } else if (cmd == "frame" || cmd == "picture") {
            if (t.size() < 5) return fail(cmd + " <name> <w> <h> <painter> [args]");
            FrameSpec f;
            f.name = t[1];
            if (!safeName(f.name) || !hasSuffix(f.name, ".png")) return fail("bad picture name " + f.name);
            if (!toInt(t[2], f.w) || !toInt(t[3], f.h)) return fail("bad size");
            f.painter = t[4];
            f.args.assign(t.begin() + 5, t.end());
            f.where = where;
            // A picture needs no atlas and leaves the current one in place, so later frames still
            // go there.
            if (cmd == "picture") {
                m.pictures.push_back(f);
            } else {
                if (!atlas) return fail("frame outside an atlas");
                atlas->frames.push_back(f);
            }
        } else if (cmd == "seq") {
            if (t.size() < 6) return fail("seq <prefix> <count> <w> <h> <painter> [args]");
            if (!atlas) return fail("seq outside an atlas");
            int count = 0, w = 0, h = 0;
            if (!toInt(t[2], count) || !toInt(t[3], w) || !toInt(t[4], h)) return fail("bad number");
            // Count 3 with prefix coin gives coin_0.png to coin_2.png, which differ only in name
            // and index.
            for (int i = 0; i < count; ++i) {
                FrameSpec f;
                f.name = t[1] + "_" + std::to_string(i) + ".png";
                f.w = w;
                f.h = h;
                f.painter = t[5];
                f.args.assign(t.begin() + 6, t.end());
                f.index = i;
                f.count = count;
                f.where = where;
                atlas->frames.push_back(f);
            }
        } else if (cmd == "text") {
            if (t.size() != 7) return fail("text <name.png> <w> <h> <style> \"<zh>\" \"<en>\"");
            if (!atlas) return fail("text outside an atlas");
            FrameSpec f;
            f.name = t[1];
            if (!hasSuffix(f.name, ".png")) return fail("bad picture name " + f.name);
            if (!toInt(t[2], f.w) || !toInt(t[3], f.h)) return fail("bad size");
            f.painter = "text";
            f.where = where;
            f.args = {t[4], t[5]};
            // The atlas stores a copy, so f can be reused for the English picture, where only the
            // name and the wording change.
            atlas->frames.push_back(f);
            f.name = englishName(t[1]);
            f.args = {t[4], t[6]};
            atlas->frames.push_back(f);
        } else if (cmd == "strip") {
            if (t.size() != 6) return fail("strip <path.png> \"<glyphs>\" <w> <h> <style>");
            StripSpec s;
            s.path = t[1];
            s.glyphs = t[2];
            if (!safeName(s.path) || s.glyphs.empty()) return fail("bad strip");
            if (!toInt(t[3], s.glyphW) || !toInt(t[4], s.glyphH)) return fail("bad glyph size");
            s.style = t[5];
            s.where = where;
            m.strips.push_back(s);
        } else if (cmd == "particle") {
            if (t.size() != 2 || !safeName(t[1]) || !hasSuffix(t[1], ".plist")) return fail("particle <path.plist>");
            // Starts with no values; the block's lines append them to this last entry.
            m.particles.push_back(ParticleSpec{t[1], {}, where});
            block = Block::Particle;
        } else if (cmd == "skeleton") {
            if (t.size() != 6) return fail("skeleton <path.json> <atlas> <w> <h> <painter>");
            SkeletonSpec s;
            s.json = t[1];
            s.atlasName = t[2];
            if (!safeName(s.json) || !safeName(s.atlasName)) return fail("bad skeleton name");
            if (!toInt(t[3], s.w) || !toInt(t[4], s.h)) return fail("bad size");
            s.painter = t[5];
            s.where = where;
            m.skeletons.push_back(s);
            block = Block::Skeleton;
        } else {
            return fail("unknown line '" + cmd + "'");
        }
    }
    // The whole file has been read by now, so the message carries the number of its last line.
    if (block != Block::None) return fail("missing 'end'");
    return true;
}

bool readManifestFolder(const std::string& folder, Manifest& m, std::string& error) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
    }
    // When the folder cannot be opened the iterator is already at its end, so the loop did nothing
    // and ec holds the reason.
    if (ec) {
        error = "cannot list " + folder + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting keeps the order of specs the same between runs.
    // Names compare as text, so 10.txt comes before 2.txt.
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) {
        if (!readManifest(f, m, error)) return false;
    }
    return true;
}

} // namespace assetgen
