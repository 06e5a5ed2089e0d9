/*
 * Turns a string into something drawable in two ways: TrueType text is rendered into one texture
 * holding the whole wrapped block, while character-map text becomes parallel lists of source
 * rectangles and left edges on a glyph strip. Setters store a value and, where the layout depends
 * on it, run relayout(), which picks the way by charMapMode_ and also refreshes the content size.
 * draw() only reads those results and applies colour and opacity, so a new property that affects
 * the layout has to trigger relayout() itself. In character-map mode measureInk() must run before
 * the layout, which takes its glyph widths from it.
 */
#include "engine/scene/Label.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Product of two 0-255 channels scaled back to 0-255. Adding 127 rounds to the nearest value: 255
// leaves the other factor unchanged, and 128 with 128 gives 64.
uint8_t multiply(uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * b + 127) / 255); }

// Offset of an extent inside a box by alignment: 0 (start), half the slack, or all of it.
float alignOffset(float box, float extent, int where) { return where == 0 ? 0 : where == 1 ? (box - extent) / 2 : box - extent; }

int horizontalIndex(TextHAlignment h) { return h == TextHAlignment::LEFT ? 0 : h == TextHAlignment::CENTER ? 1 : 2; }
// Measured from the bottom of the box.
int verticalIndex(TextVAlignment v) { return v == TextVAlignment::BOTTOM ? 0 : v == TextVAlignment::CENTER ? 1 : 2; }

// Whether column x of the strip holds any visible pixel between rows y0 and y1. Read straight
// from the pixels: a strip is measured when its label is made, often in a busy frame.
bool columnInked(const SDL_Surface& strip, int x, int y0, int y1) {
    // The scan reads 32-bit pixels, so a strip of another pixel size reports no ink, and
    // measureInk() then keeps its cells at full width.
    if (x < 0 || x >= strip.w || strip.format->BytesPerPixel != 4) return false;
    // The pitch counts bytes and may include padding, so rows are stepped in bytes and only then
    // indexed by pixel.
    const auto* bytes = static_cast<const uint8_t*>(strip.pixels);
    // Without an alpha channel every pixel shows.
    const uint32_t alpha = strip.format->Amask ? strip.format->Amask : ~0u;
    for (int y = std::max(0, y0); y < std::min(y1, strip.h); ++y)
        if ((reinterpret_cast<const uint32_t*>(bytes + y * strip.pitch)[x] & alpha) != 0) return true;
    return false;
}

// One line drawn with its rim at `top` of `surface`, aligned by `alignment` (0 left, 1 centre,
// 2 right); the colours go into the pixels.
void blitRimmedLine(TTF_Font* font, const std::string& line, SDL_Surface* surface, int surfaceWidth, int top,
                    int alignment, int rim, const Color4B& fillColor, const Color4B& rimColor) {
    // The outline is a setting of the font itself, which is shared through the cache. It goes back
    // to 0 before the fill is rendered, or the fill and later measurements would include the rim.
    TTF_SetFontOutline(font, rim);
    SDL_Surface* outline = TTF_RenderUTF8_Blended(
        font, line.c_str(), SDL_Color{rimColor.r, rimColor.g, rimColor.b, rimColor.a});
    TTF_SetFontOutline(font, 0);
    SDL_Surface* fill =
        TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{fillColor.r, fillColor.g, fillColor.b, fillColor.a});
    // The rim is copied, not blended: blending onto the cleared surface would darken its soft
    // edges. The fill is then blended so that the rim shows through around it. The fill's place
    // derives from the rim's, so without a rim surface the line is left out.
    if (outline) {
        SDL_SetSurfaceBlendMode(outline, SDL_BLENDMODE_NONE);
        SDL_Rect at{int(alignOffset(float(surfaceWidth), float(outline->w), alignment)), top, 0, 0};
        SDL_BlitSurface(outline, nullptr, surface, &at);
        // The fill lies on the rim, inset by its width.
        if (fill) {
            SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
            SDL_Rect inner{at.x + rim, top + rim, 0, 0};
            SDL_BlitSurface(fill, nullptr, surface, &inner);
        }
    }
    if (outline) SDL_FreeSurface(outline);
    if (fill) SDL_FreeSurface(fill);
}

} // namespace

Ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Ptr<Label> label(new Label());
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment)) return {};
    return label;
}

// The name is resolved to a file once, here; from then on the label is an ordinary TrueType one.
Ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions, TextHAlignment hAlignment,
                                       TextVAlignment vAlignment) {
    return createWithTTF(text, FontCache::systemFontFile(fontName), fontSize, dimensions, hAlignment, vAlignment);
}

Ptr<Label> Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar) {
    Ptr<Label> label(new Label());
    if (!label->initWithCharMap(charMapFile, itemWidth, itemHeight, startChar)) return {};
    return label;
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!init()) return false;
    // The fields are assigned directly so that the text is laid out once, where the setters would
    // each run their own layout.
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
    return true;
}

bool Label::initWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar) {
    // The cell sizes are divisors in measureInk() and relayoutCharMap(), so zero and negative ones
    // are refused before they are stored.
    if (!init() || itemWidth <= 0 || itemHeight <= 0) return false;
    charMapMode_ = true;
    charMap_ = TextureCache::getInstance()->addImage(charMapFile);
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    measureInk();
    relayout();
    return true;
}

// Stores one entry per whole cell, row by row, so a character's index finds its ink directly. A
// 320x64 strip of 32x32 cells gives 20 entries, and cell 13 starts at (96, 32). A partial cell at
// the right or bottom edge is dropped by the integer division.
void Label::measureInk() {
    cellInk_.clear();
    if (!charMap_) return;
    const int columns = charMap_->getPixelsWide() / itemWidth_, rows = charMap_->getPixelsHigh() / itemHeight_;
    const SDL_Surface* strip = charMap_->getSurface();
    for (int cell = 0; cell < columns * rows; ++cell) {
        const int x0 = cell % columns * itemWidth_, y0 = cell / columns * itemHeight_;
        auto inked = [&](int x) { return strip && columnInked(*strip, x, y0, y0 + itemHeight_); };
        // Trims blank columns from both sides. Ink in columns 12 to 19 of a 32-wide cell ends with
        // left 12 and right 20, a width of 8. In a blank cell left runs up to right, which selects
        // the full width.
        int left = 0, right = itemWidth_;
        while (left < right && !inked(x0 + left)) ++left;
        while (right > left && !inked(x0 + right - 1)) --right;
        cellInk_.push_back(left < right ? Ink{left, right - left} : Ink{0, itemWidth_});
    }
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    // Negative sizes become 0, meaning "not set". Clamping comes before the comparison, so
    // repeating a negative value causes no new layout.
    Size dimensions(std::max(0.f, width), std::max(0.f, height));
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    setHorizontalAlignment(h);
    setVerticalAlignment(v);
}

void Label::setHorizontalAlignment(TextHAlignment h) {
    if (h == hAlignment_) return;
    hAlignment_ = h;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment v) {
    if (v == vAlignment_) return;
    vAlignment_ = v;
    relayout();
}

// Plain TrueType text is rendered white and coloured in draw(), so a new colour needs no
// rendering. Character-map drawing does not read this colour.
void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) return;
    textColor_ = color;
    // A rimmed caption carries both colours in its pixels.
    if (outlineWidth_ > 0 && !charMapMode_) relayout();
}

void Label::setBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    relayout();
}

// Lays the text out on each call, even with unchanged values. A width of 0 or less removes the rim
// and returns the text to being tinted by textColor_ in draw().
void Label::enableOutline(const Color4B& colour, int width) {
    outlineColor_ = colour;
    outlineWidth_ = std::max(0, width);
    relayout();
}

void Label::setAdditionalKerning(float kerning) {
    if (kerning == kerning_) return;
    kerning_ = kerning;
    relayout();
}

void Label::relayout() {
    if (charMapMode_) relayoutCharMap();
    else relayoutTTF();
}

void Label::relayoutCharMap() {
    glyphSources_.clear();
    glyphLefts_.clear();
    const int columns = charMap_ ? charMap_->getPixelsWide() / itemWidth_ : 0;
    float pen = 0;
    // Each byte counts as one character. Reading it as unsigned keeps values above 127 positive;
    // with a start character of 48, the byte for '7' (55) gives index 7.
    for (unsigned char c : text_) {
        // Kerning goes between characters, not before the first. Inks of 8 and 10 with kerning 2
        // start at 0 and 10, and the label is 20 wide.
        if (!glyphLefts_.empty()) pen += kerning_;
        glyphLefts_.push_back(pen);
        const int index = int(c) - startChar_;
        // A gap still gets an empty rectangle so that both lists stay in step with the text. This
        // test also protects the division by columns below: when columns is 0, cellInk_ is empty
        // and each character ends here.
        if (index < 0 || index >= int(cellInk_.size())) {
            glyphSources_.push_back(Rect::ZERO);
            pen += float(itemWidth_);
            continue;
        }
        const Ink ink = cellInk_[size_t(index)];
        glyphSources_.push_back(Rect(float(index % columns * itemWidth_ + ink.left),
                                     float(index / columns * itemHeight_), float(ink.width), float(itemHeight_)));
        pen += float(ink.width);
    }
    lineCount_ = 1;
    // Negative kerning can pull the pen below zero, hence the clamp.
    setContentSize(Size(std::max(0.f, pen), float(itemHeight_)));
}

void Label::relayoutTTF() {
    TTF_Font* font = FontCache::getInstance()->getFont(fontFile_, int(std::lround(fontSize_)));
    // The cached font is shared: its style holds for this layout only.
    struct StyleScope {
        TTF_Font* font;
        ~StyleScope() {
            if (font) TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
        }
    } scope{bold_ ? font : nullptr};
    // The style is set before wrapping and measuring, because bold glyphs can be wider and the
    // lines must be measured as they will be rendered. The scope object restores it on the early
    // returns too.
    if (font && bold_) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    const int rim = outlineWidth_;
    int maxWidth = dimensions_.width > 0 ? int(dimensions_.width) : 0;
    std::vector<std::string> lines;
    if (!text_.empty() && font) lines = wrapText(font, text_, maxWidth);
    lineCount_ = int(lines.size());

    int lineSkip = font ? TTF_FontLineSkip(font) : 0;
    int textWidth = 0;
    for (const std::string& line : lines) textWidth = std::max(textWidth, measureTextWidth(font, line));
    // Lines are measured without their rim, so it is added once around the whole block: two lines
    // with a skip of 30, the widest 100, and a rim of 2 need 104x64.
    if (rim > 0 && textWidth > 0) textWidth += 2 * rim;
    int textHeight = lineCount_ * lineSkip + (rim > 0 && lineCount_ > 0 ? 2 * rim : 0);
    // Lines align inside the wrap width when there is one.
    int surfaceWidth = std::max(textWidth, maxWidth);

    Size box(dimensions_.width > 0 ? dimensions_.width : float(textWidth),
             dimensions_.height > 0 ? dimensions_.height : float(textHeight));
    setContentSize(box);

    // With no lines the height is 0 even when a width is set, so the old texture is dropped and
    // draw() shows nothing. The content size set above still holds.
    if (surfaceWidth <= 0 || textHeight <= 0) {
        textTexture_ = nullptr;
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, surfaceWidth, textHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        textTexture_ = nullptr;
        return;
    }
    SDL_FillRect(surface, nullptr, 0);
    int h = horizontalIndex(hAlignment_);
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line keeps its slot, since each line's top comes from its index.
        if (lines[i].empty()) continue;
        if (rim > 0) {
            blitRimmedLine(font, lines[i], surface, surfaceWidth, int(i) * lineSkip, h, rim, textColor_, outlineColor_);
            continue;
        }
        // White pixels let draw() give the text any colour by multiplication.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) continue;
        // Lines never overlap, so a plain copy keeps the glyphs' own alpha.
        SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
        SDL_Rect at{int(alignOffset(float(surfaceWidth), float(rendered->w), h)), int(i) * lineSkip, 0, 0};
        SDL_BlitSurface(rendered, nullptr, surface, &at);
        SDL_FreeSurface(rendered);
    }
    // The surface is handed to the texture and not freed here. An existing texture object is kept
    // and given the new pixels.
    if (textTexture_) textTexture_->setSurface(surface);
    else textTexture_ = Texture2D::createWithSurface(surface, "<label>");

    // The slack is negative when the text exceeds the box. Text 80 high in a box of 50, aligned to
    // the top, starts at -30, so the tops meet and the excess hangs out below.
    textRect_ = Rect(alignOffset(box.width, float(surfaceWidth), h),
                     alignOffset(box.height, float(textHeight), verticalIndex(vAlignment_)), float(surfaceWidth),
                     float(textHeight));
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
    if (displayedOpacity <= 0) return;
    Color3B tint = getDisplayedColor();
    // Adding a half rounds to the nearest step: 0.5 becomes 128.
    uint8_t opacity = uint8_t(displayedOpacity * 255 + 0.5f);
    Renderer::TextureDraw draw;
    if (!charMapMode_) {
        if (!textTexture_) return;
        draw.texture = textTexture_.get();
        draw.source = Rect(Vec2::ZERO, textTexture_->getContentSize());
        draw.local = textRect_;
        // A rimmed caption's pixels carry their colours already.
        const Color4B ink = outlineWidth_ > 0 ? Color4B(255, 255, 255, 255) : textColor_;
        draw.color = Color3B{multiply(tint.r, ink.r), multiply(tint.g, ink.g), multiply(tint.b, ink.b)};
        draw.opacity = multiply(opacity, ink.a);
        renderer.drawTexture(draw, nodeToWorld);
        return;
    }
    if (!charMap_) return;
    draw.texture = charMap_.get();
    draw.color = tint;
    draw.opacity = opacity;
    for (size_t i = 0; i < glyphSources_.size(); ++i) {
        if (glyphSources_[i].size.width <= 0) continue;
        draw.source = glyphSources_[i];
        // The target has the size of the source's ink, so glyphs are not stretched.
        draw.local = Rect(glyphLefts_[i], 0, glyphSources_[i].size.width, float(itemHeight_));
        renderer.drawTexture(draw, nodeToWorld);
    }
}

} // namespace eng
