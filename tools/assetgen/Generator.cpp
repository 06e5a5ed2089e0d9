/*
 * Draws everything a manifest lists and writes it out as atlases, skeletons, single pictures,
 * number strips and particle files, in that order, stopping at the first failure. Names are
 * checked for duplicates before any drawing; files written before a later failure stay on disk.
 * Atlas frames and pictures share one drawing routine, which finds the painter by name and seeds
 * its random numbers from the frame's name, so a rerun repeats them. Finished images are collected
 * in one Output, because the contact sheets drawn at the very end, if a review folder is set,
 * still read their surfaces.
 */
#include "Generator.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "AtlasPacker.h"
#include "ContactSheet.h"
#include "Image.h"
#include "NumberStrip.h"
#include "PlistWriter.h"
#include "SkeletonWriter.h"

namespace assetgen {

namespace {

// Gives an empty string for a path without a folder, which joinPath accepts.
std::string folderOf(const std::string& path) {
    std::string parent = std::filesystem::path(path).parent_path().string();
    return parent;
}

// An empty folder must not add the slash, or a relative name would turn into an absolute path.
std::string joinPath(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// Lettering that reaches the border has been cut off.
bool touchesBorder(const Image& img) {
    // Cairo may still hold back drawing, so it has to be flushed before the pixels are read
    // directly.
    cairo_surface_flush(img.surface());
    const unsigned char* data = cairo_image_surface_get_data(img.surface());
    int stride = cairo_image_surface_get_stride(img.surface());
    // A pixel is a 32-bit value with alpha in its top byte, which is byte 3 on a little-endian
    // machine. Rows are stride bytes apart, which can be more than four times the width.
    auto alpha = [&](int x, int y) { return data[y * stride + x * 4 + 3]; };
    // An alpha of up to 8 out of 255 is let through, so a faint antialiased edge does not count as
    // cut off.
    for (int x = 0; x < img.width(); ++x)
        if (alpha(x, 0) > 8 || alpha(x, img.height() - 1) > 8) return true;
    for (int y = 0; y < img.height(); ++y)
        if (alpha(0, y) > 8 || alpha(img.width() - 1, y) > 8) return true;
    return false;
}

// Replaces out with a fresh picture of the frame's size and lets the painter fill it. On false,
// error names the place in the manifest and out must not be used.
bool drawFrame(const FrameSpec& spec, const Painters& painters, Image& out, std::string& error) {
    const Painter* painter = painters.find(spec.painter);
    if (!painter) {
        error = spec.where + ": no painter '" + spec.painter + "' for " + spec.name;
        return false;
    }
    Paint paint;
    paint.w = spec.w;
    paint.h = spec.h;
    paint.index = spec.index;
    paint.count = spec.count;
    paint.name = spec.name;
    paint.args = spec.args;
    // Seeded by name and not by position, so adding or reordering frames leaves the others' random
    // details unchanged. The frames of one animation have different names and so get different
    // numbers.
    Rng rng(hashName(spec.name));
    out = Image(spec.w, spec.h);
    cairo_save(out.cr());
    (*painter)(out.cr(), paint, rng);
    cairo_restore(out.cr());
    // A cairo context keeps its first error and ignores later drawing, so one check after the
    // painter covers all its calls.
    if (cairo_status(out.cr()) != CAIRO_STATUS_SUCCESS) {
        error = spec.where + ": drawing " + spec.name + " failed: " + cairo_status_to_string(cairo_status(out.cr()));
        return false;
    }
    // Only text frames are tested, and a '+' in their first argument turns the test off.
    if (spec.painter == "text" && spec.args[0].find('+') == std::string::npos && touchesBorder(out)) {
        error = spec.where + ": the lettering of " + spec.name + " does not fit its " + std::to_string(spec.w) +
                " x " + std::to_string(spec.h) + " picture";
        return false;
    }
    return true;
}

// The sheet entries refer to surfaces owned by the images in keep, so both lists have to live
// equally long.
struct Output {
    std::vector<std::unique_ptr<Image>> keep;   // alive until the contact sheets are drawn
    std::vector<SheetEntry> sheet;
};

// Draws all frames first, since the packer needs every size before the sheet can be created, then
// copies them to their places. Frames, images and rects share one index throughout.
bool writeAtlas(const std::string& plistPath, const std::string& texturePath, const std::vector<FrameSpec>& frames,
                const Painters& painters, const GeneratorOptions& options, Output& output, std::string& error) {
    std::vector<Image> images;
    std::vector<PackRect> rects;
    for (const FrameSpec& f : frames) {
        Image img(1, 1);
        if (!drawFrame(f, painters, img, error)) return false;
        rects.push_back(PackRect{f.w, f.h, 0, 0});
        images.push_back(std::move(img));
    }
    int area = 0;
    // Counts each frame with 2 extra pixels each way. A hundred frames of 50 x 50 give 270400 and
    // a 512 limit; 120 of them give 324480 and a 1024 limit.
    for (const PackRect& r : rects) area += (r.w + 2) * (r.h + 2);
    int maxWidth = area > 1500000 ? 2048 : area > 300000 ? 1024 : 512;
    PackResult size = pack(rects, maxWidth);
    auto sheet = std::make_unique<Image>(size.width, size.height);
    std::vector<AtlasFrame> placed;
    for (size_t i = 0; i < frames.size(); ++i) {
        cairo_set_source_surface(sheet->cr(), images[i].surface(), rects[i].x, rects[i].y);
        cairo_paint(sheet->cr());
        placed.push_back(AtlasFrame{frames[i].name, rects[i].x, rects[i].y, rects[i].w, rects[i].h});
        output.sheet.push_back(SheetEntry{plistPath, frames[i].name, sheet->surface(), rects[i].x, rects[i].y,
                                          rects[i].w, rects[i].h});
    }
    // The plist names the texture without its folder; both callers put the two files side by side.
    std::string textureName = std::filesystem::path(texturePath).filename().string();
    if (!sheet->writePng(joinPath(options.outDir, texturePath), error)) return false;
    if (!writeTextFile(joinPath(options.outDir, plistPath), atlasPlist(placed, textureName, size.width, size.height),
                       error))
        return false;
    std::printf("assetgen: %-28s %3zu frames  %4d x %d\n", plistPath.c_str(), frames.size(), size.width, size.height);
    // Moves only the pointer, so the surfaces noted in the entries above stay valid. After a
    // failed write generate returns without reading those entries.
    output.keep.push_back(std::move(sheet));
    return true;
}

// Frame names must be unique across all atlases, not just within one. Pictures are compared only
// with each other, so a picture may share a frame's name.
bool checkUniqueNames(const Manifest& m, std::string& error) {
    std::map<std::string, std::string> owner;
    for (const AtlasSpec& a : m.atlases) {
        for (const FrameSpec& f : a.frames) {
            // emplace keeps the existing entry when the name is taken, so the message can tell
            // which atlas had it first.
            auto [it, fresh] = owner.emplace(f.name, a.plist);
            if (!fresh) {
                error = f.where + ": frame " + f.name + " is already in " + it->second;
                return false;
            }
        }
    }
    std::set<std::string> files;
    for (const FrameSpec& p : m.pictures) {
        if (!files.insert(p.name).second) {
            error = p.where + ": picture " + p.name + " is listed twice";
            return false;
        }
    }
    return true;
}

// Cuts off six characters, the length of ".plist": "ui/main.plist" becomes "ui/main.png". The name
// has to end that way.
std::string textureOf(const std::string& plist) { return plist.substr(0, plist.size() - 6) + ".png"; }

} // namespace

bool generate(const Manifest& manifest, const Painters& painters, const GeneratorOptions& options,
              std::string& error) {
    // Comes before the first write, so a duplicate name leaves no half-finished output.
    if (!checkUniqueNames(manifest, error)) return false;
    Output output;
    for (const AtlasSpec& atlas : manifest.atlases) {
        if (!writeAtlas(atlas.plist, textureOf(atlas.plist), atlas.frames, painters, options, output, error))
            return false;
    }
    for (const SkeletonSpec& s : manifest.skeletons) {
        std::vector<FrameSpec> frames = skeletonFrames(s);
        // The atlas and its texture go into the folder of the skeleton's JSON: "anim/a.json" with
        // the atlas name "b.plist" gives "anim/b.plist" and "anim/b.png".
        std::string folder = folderOf(s.json);
        std::string atlasPath = joinPath(folder, s.atlasName);
        std::string texture = joinPath(folder, std::filesystem::path(s.atlasName).stem().string() + ".png");
        if (!writeAtlas(atlasPath, texture, frames, painters, options, output, error)) return false;
        if (!writeTextFile(joinPath(options.outDir, s.json), skeletonJson(s), error)) return false;
    }
    for (const FrameSpec& p : manifest.pictures) {
        auto img = std::make_unique<Image>(1, 1);
        if (!drawFrame(p, painters, *img, error)) return false;
        if (!img->writePng(joinPath(options.outDir, p.name), error)) return false;
        output.sheet.push_back(SheetEntry{"pictures", p.name, img->surface(), 0, 0, p.w, p.h});
        output.keep.push_back(std::move(img));
    }
    std::printf("assetgen: %zu pictures\n", manifest.pictures.size());
    for (const StripSpec& s : manifest.strips) {
        auto img = std::make_unique<Image>(drawStrip(s));
        if (!img->writePng(joinPath(options.outDir, s.path), error)) return false;
        output.sheet.push_back(SheetEntry{"num", s.path, img->surface(), 0, 0, img->width(), img->height()});
        output.keep.push_back(std::move(img));
    }
    std::printf("assetgen: %zu number strips\n", manifest.strips.size());
    // Particle files are text only and add nothing to the contact sheets.
    for (const ParticleSpec& p : manifest.particles) {
        if (!writeTextFile(joinPath(options.outDir, p.path), particlePlist(p.values), error)) return false;
    }
    std::printf("assetgen: %zu particle systems\n", manifest.particles.size());
    if (!options.reviewDir.empty()) {
        if (!writeContactSheet(output.sheet, 112, 18, joinPath(options.reviewDir, "contact_sheet.png"), error))
            return false;
        // Sorts the entries into one larger-scale sheet for each atlas, one for the pictures and
        // one for the strips.
        std::map<std::string, std::vector<SheetEntry>> groups;
        for (const SheetEntry& e : output.sheet) groups[e.group].push_back(e);
        for (const auto& [group, entries] : groups) {
            // The group can be a path, so slashes and dots are replaced to make one flat file
            // name: "ui/main.plist" becomes "ui_main_plist".
            std::string file = group;
            for (char& c : file)
                if (c == '/' || c == '.') c = '_';
            if (!writeContactSheet(entries, 176, 8, joinPath(options.reviewDir, "contact_sheets/" + file + ".png"),
                                   error))
                return false;
        }
        std::printf("assetgen: contact sheet %s/contact_sheet.png\n", options.reviewDir.c_str());
    }
    return true;
}

} // namespace assetgen
