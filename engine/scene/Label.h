#pragma once
// Label: text, anchored at its centre by default. Three kinds:
//   TrueType     createWithTTF(text, font file, size [, dimensions, alignments])
//   system font  createWithSystemFont(text, name, size ...) — names that are not files ("Arial")
//                use the bundled font
//   char map     createWithCharMap(glyph strip, glyph width, glyph height, first character)
// The content size always matches the current text: the dimensions when they are set (a width
// alone wraps lines at it and keeps the text's height), otherwise the rendered text's extent.
// TrueType text is rendered once per change of text, font or size; colours only tint it.

#include "engine/base/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    static Ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                    const Size& dimensions = Size::ZERO,
                                    TextHAlignment hAlignment = TextHAlignment::LEFT,
                                    TextVAlignment vAlignment = TextVAlignment::TOP);
    static Ptr<Label> createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                           const Size& dimensions = Size::ZERO,
                                           TextHAlignment hAlignment = TextHAlignment::LEFT,
                                           TextVAlignment vAlignment = TextVAlignment::TOP);
    // Glyph for character c: index c − startChar, left to right (rows wrap when the strip has
    // several). Characters outside the strip leave a gap of one cell. Glyphs stand side by side
    // by their ink (the cell's columns that are not wholly transparent), so a narrow '1' in a
    // wide cell does not open a hole in a number; an empty cell keeps its whole width.
    static Ptr<Label> createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                        int startChar);

    bool init() override;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment);
    bool initWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    // Text colour (TrueType); the node colour (setColor) tints on top of it.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }

    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // Zero width: no wrapping; zero height: the text's own height.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setMaxLineWidth(float width) { setWidth(width); }
    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    // TrueType captions: bold strokes, and a rim of `width` pixels in `colour` round every
    // glyph (0 for none); the rim widens the content box by `width` on every side.
    void setBold(bool bold);
    void enableOutline(const Color4B& colour, int width);
    bool isBold() const { return bold_; }
    int getOutlineWidth() const { return outlineWidth_; }

    // Extra space between character-map glyphs' ink (may be negative).
    void setAdditionalKerning(float kerning);
    float getAdditionalKerning() const { return kerning_; }

    // Lines of the current layout (TrueType); 1 for a char map.
    int getLineCount() const { return lineCount_; }
    bool isCharMap() const { return charMapMode_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

private:
    void relayout();
    void relayoutTTF();
    void relayoutCharMap();
    void measureInk();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_{255, 255, 255, 255};
    bool bold_ = false;
    int outlineWidth_ = 0;
    Color4B outlineColor_{0, 0, 0, 255};
    float kerning_ = 0;
    int lineCount_ = 0;

    // TrueType: the rendered text and where it sits in the content box.
    Ptr<Texture2D> textTexture_;
    Rect textRect_;

    // Char map: the strip, each cell's inked columns, and per character its source rect
    // (empty for gaps) and left edge in the label.
    struct Ink {
        int left = 0, width = 0;
    };
    bool charMapMode_ = false;
    Ptr<Texture2D> charMap_;
    int itemWidth_ = 0, itemHeight_ = 0, startChar_ = 0;
    std::vector<Ink> cellInk_;
    std::vector<Rect> glyphSources_;
    std::vector<float> glyphLefts_;
};

} // namespace eng
