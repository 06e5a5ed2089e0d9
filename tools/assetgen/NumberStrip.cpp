/*
 * Cuts a string into UTF-8 characters and paints them side by side in cells of equal width.
 */
#include "NumberStrip.h"

#include "DrawKit.h"
#include "Lettering.h"

namespace assetgen {

std::vector<std::string> splitGlyphs(const std::string& utf8) {
    std::vector<std::string> glyphs;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = utf8[i];
        // The lead byte tells the length: 0xE4 >> 4 is 14, so three bytes. len is at least 1, so
        // the loop always ends.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        glyphs.push_back(utf8.substr(i, len));
        i += len;
    }
    return glyphs;
}

Image drawStrip(const StripSpec& spec) {
    std::vector<std::string> glyphs = splitGlyphs(spec.glyphs);
    // Glyph i starts at i * glyphW, so three glyphs 20 wide make a picture of 60.
    Image img(spec.glyphW * int(glyphs.size()), spec.glyphH);
    lettering::Style style = lettering::styleByName(spec.style);
    // One size for every glyph so the figures read as one typeface.
    double size = lettering::glyphSize(img.cr(), glyphs, spec.glyphW, spec.glyphH, style);
    for (size_t i = 0; i < glyphs.size(); ++i)
        lettering::drawGlyph(img.cr(), glyphs[i], double(i * spec.glyphW), 0, spec.glyphW, spec.glyphH, style, size);
    return img;
}

} // namespace assetgen
