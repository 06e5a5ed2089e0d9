// Labels drawn offscreen: wrapping stays inside the line width, sizes follow the text,
// alignment, text colour, the system-font mapping and character-map strips with kerning.

#include "RenderTestProbe.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using eng::Label;
using eng::Ptr;
using eng::Vec2;
using namespace probe;

namespace {

constexpr const char* kFont = "fonts/font_pjw.ttf";
constexpr int kTarget = 400;

// Columns and rows (design points) that hold any lit pixel.
struct Ink {
    // The bounds start inverted, so the first lit pixel replaces all four of them. They are only
    // set together, which is why any() needs to look at maxX alone.
    int minX = kTarget, maxX = -1, minY = kTarget, maxY = -1;
    bool any() const { return maxX >= 0; }
};

Ink inkOf(const eng::Renderer& r) {
    Ink ink;
    for (int y = 0; y < kTarget; ++y)
        for (int x = 0; x < kTarget; ++x) {
            eng::Color4B c = r.readPixel(x, y);
            // Faint edge pixels are ignored: the channels must add up to at least 60, so grey 20
            // still counts as ink and grey 19 does not.
            if (c.r + c.g + c.b < 60) continue;
            // Rows are read from the top, while label positions count upwards, so the row is
            // flipped: y = 0 becomes 399 and y = 399 becomes 0.
            int up = kTarget - 1 - y;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, up);
            ink.maxY = std::max(ink.maxY, up);
        }
    return ink;
}

// With the anchor at zero the content box starts at the target's lower left corner, so ink columns
// and rows compare directly with the content size. The root lives only for this call; the caller
// keeps the label and can draw it again after changing it.
std::unique_ptr<eng::Renderer> drawAtOrigin(Ptr<Label> label) {
    label->setAnchorPoint(Vec2::ZERO);
    Ptr<eng::Node> root = eng::Node::create();
    root->addChild(label);
    return draw(root, kTarget, kTarget);
}

class RenderLabelTest : public ::testing::Test {
protected:
    eng::testing::Harness harness_; // the built font on the search path
};

} // namespace

TEST_F(RenderLabelTest, WrappedTextStaysInsideItsLineWidth) {
    struct Case {
        const char* text;
        float width;
    };
    // Three ways to break a line: at spaces, between characters of a text without spaces, and
    // inside a single word.
    const Case cases[] = {{"the quick brown fox jumps over the lazy dog again and again", 200},
                          {"你好世界，泡泡龙游戏，每一个字都可以换行", 150},
                          {"Supercalifragilisticexpialidocious", 120}}; // one word wider than the line
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A height of 0 leaves the height to the text, so the box grows with the number of lines.
        Ptr<Label> label = Label::createWithTTF(c.text, kFont, 30, eng::Size(c.width, 0));
        ASSERT_TRUE(label);
        EXPECT_GE(label->getLineCount(), 2);
        // A fixed width is reported as it was given, not as the width of the longest line.
        EXPECT_EQ(label->getContentSize().width, c.width);
        Ink ink = inkOf(*drawAtOrigin(label));
        ASSERT_TRUE(ink.any());
        EXPECT_LT(ink.maxX, int(c.width));
        // The lines go downwards from the top of the content box, inside it.
        EXPECT_LE(ink.maxY, int(label->getContentSize().height));
        // One line at size 30 would hardly span more than 40 rows, so this shows that a second
        // line was really drawn, not just counted.
        EXPECT_GT(ink.maxY - ink.minY, 40);
    }
}

TEST_F(RenderLabelTest, ContentSizeFollowsTheText) {
    Ptr<Label> label = Label::createWithTTF("Hi", kFont, 30);
    eng::Size small = label->getContentSize();
    EXPECT_GT(small.width, 10);
    EXPECT_GT(small.height, 20);
    label->setString("Hello there, player");
    EXPECT_GT(label->getContentSize().width, 4 * small.width);
    // The height comes from the line, not from the glyphs in it: "player" has descenders and "Hi"
    // has none, yet both measure the same.
    EXPECT_EQ(label->getContentSize().height, small.height);
    EXPECT_EQ(label->getLineCount(), 1);
    label->setString("two\nlines");
    EXPECT_EQ(label->getLineCount(), 2);
    // Two lines should be about twice as high as one; 1.8 leaves room for how the font spaces its
    // lines.
    EXPECT_GT(label->getContentSize().height, 1.8f * small.height);
    label->setFontSize(60);
    // Two lines at twice the size make about 2 × 2 = 4 times the first height, checked with a
    // margin.
    EXPECT_GT(label->getContentSize().height, 3.5f * small.height);
    label->setString("");
    // An empty text has no height either; it does not keep the height of one line.
    EXPECT_EQ(label->getContentSize(), eng::Size::ZERO);
    // Fixed dimensions are the box whatever the text.
    label->setDimensions(300, 100);
    label->setString("x");
    EXPECT_EQ(label->getContentSize(), eng::Size(300, 100));
}

TEST_F(RenderLabelTest, AlignmentPlacesTheTextInsideTheBox) {
    struct Case {
        eng::TextHAlignment h;
        eng::TextVAlignment v;
        bool left, bottom; // in which half of the 300 × 200 box the ink must sit
    };
    // The two cases sit in opposite corners, so a label that ignored its alignment would fail at
    // least one of them.
    const Case cases[] = {{eng::TextHAlignment::LEFT, eng::TextVAlignment::TOP, true, false},
                          {eng::TextHAlignment::RIGHT, eng::TextVAlignment::BOTTOM, false, true}};
    for (const Case& c : cases) {
        Ptr<Label> label = Label::createWithTTF("ok", kFont, 30, eng::Size(300, 200), c.h, c.v);
        Ink ink = inkOf(*drawAtOrigin(label));
        ASSERT_TRUE(ink.any());
        if (c.left) EXPECT_LT(ink.maxX, 150);
        else EXPECT_GT(ink.minX, 150);
        // Rows count upwards here, so the bottom half is the one below 100.
        if (c.bottom) EXPECT_LT(ink.maxY, 100);
        else EXPECT_GT(ink.minY, 100);
        EXPECT_LT(ink.maxX, 300);
        EXPECT_LT(ink.maxY, 200);
    }
    Ptr<Label> centred = Label::createWithTTF("ok", kFont, 30, eng::Size(300, 200), eng::TextHAlignment::CENTER,
                                              eng::TextVAlignment::CENTER);
    Ink ink = inkOf(*drawAtOrigin(centred));
    // The middle of the ink is compared, not the middle of the box. The tolerance allows for side
    // bearings and, vertically, for 'k' rising above 'o' with nothing below the baseline.
    EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 150, 6);
    EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 100, 10);
}

TEST_F(RenderLabelTest, TextColourAndNodeColourTintTheGlyphs) {
    Ptr<Label> label = Label::createWithTTF("MMMM", kFont, 60);
    label->setTextColor(eng::Color4B(255, 0, 0, 255));
    auto r = drawAtOrigin(label);
    // The brightest pixel of the text is pure red.
    eng::Color4B brightest(0, 0, 0, 255);
    // Glyph edges are blended with the black target, so the pixel with the most red is taken as
    // one the stroke covers fully. An empty drawing leaves the value black and fails the check.
    for (int y = 0; y < kTarget; ++y)
        for (int x = 0; x < kTarget; ++x)
            if (r->readPixel(x, y).r > brightest.r) brightest = r->readPixel(x, y);
    EXPECT_TRUE(near(brightest, kRed, 2));
    // The node colour multiplies the text colour: red 255 × 0 gives 0. Were it ignored, the red
    // text would still count as ink.
    label->setColor(eng::Color3B{0, 0, 0});
    EXPECT_FALSE(inkOf(*drawAtOrigin(label)).any());
}

TEST_F(RenderLabelTest, SystemFontNamesUseTheBundledFont) {
    Ptr<Label> system = Label::createWithSystemFont("Waiting", "Arial", 24);
    Ptr<Label> bundled = Label::createWithTTF("Waiting", kFont, 24);
    // Without this, two empty labels would also pass the comparison of sizes below.
    EXPECT_GT(system->getContentSize().width, 0);
    EXPECT_EQ(system->getContentSize(), bundled->getContentSize());
    // A font file that is missing falls back to the bundled font instead of vanishing.
    eng::setLogEnabled(false);
    Ptr<Label> missing = Label::createWithTTF("Waiting", "fonts/not_here.ttf", 24);
    eng::setLogEnabled(true);
    EXPECT_EQ(missing->getContentSize(), bundled->getContentSize());
}

TEST_F(RenderLabelTest, CharMapDrawsOneGlyphPerCharacterWithKerning) {
    // Ten 8 × 12 glyphs for '0'..'9', glyph i filled with grey level 20 × (i + 1).
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 80, 12, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < 10; ++i) {
        SDL_Rect glyph{i * 8, 0, 8, 12};
        Uint8 v = Uint8(20 * (i + 1));
        SDL_FillRect(strip, &glyph, SDL_MapRGBA(strip->format, v, v, v, 255));
    }
    // writePng frees the strip, so it must not be used after this. The file has to exist before
    // the label asks for it by name.
    writePng(harness_.writableDir() + "digits.png", strip);
    harness_.addAssetDir(harness_.writableDir());

    Ptr<Label> label = Label::createWithCharMap("digits.png", 8, 12, '0');
    ASSERT_TRUE(label);
    label->setString("205");
    // Three cells of 8 make 24. The samples below hit the middle of each cell at x = 4, 12 and 20,
    // and 26 lies past the end.
    EXPECT_EQ(label->getContentSize(), eng::Size(24, 12));
    auto r = drawAtOrigin(label);
    EXPECT_TRUE(near(at(*r, 4, 6), eng::Color4B(60, 60, 60, 255)));   // '2'
    EXPECT_TRUE(near(at(*r, 12, 6), eng::Color4B(20, 20, 20, 255)));  // '0'
    EXPECT_TRUE(near(at(*r, 20, 6), eng::Color4B(120, 120, 120, 255))); // '5'
    EXPECT_TRUE(near(at(*r, 26, 6), kBlack));

    // Negative kerning pulls the glyphs together; a character outside the strip leaves a gap.
    label->setAdditionalKerning(-2);
    // ':' follows '9' in ASCII, so its index is 10, one past the strip. The width is 3 × 8 − 2 × 2
    // = 20: the nines cover columns 0 to 7 and 12 to 19, and x = 9 falls in the gap.
    label->setString("9:9");
    EXPECT_EQ(label->getContentSize(), eng::Size(20, 12));
    auto k = drawAtOrigin(label);
    EXPECT_TRUE(near(at(*k, 3, 6), eng::Color4B(200, 200, 200, 255)));
    EXPECT_TRUE(near(at(*k, 9, 6), kBlack));
    EXPECT_TRUE(near(at(*k, 16, 6), eng::Color4B(200, 200, 200, 255)));
}

TEST_F(RenderLabelTest, CharMapGlyphsStandSideBySideByTheirInk) {
    // Ten 8 × 12 cells whose glyph inks only columns 2..5; cell '9' is left empty.
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 80, 12, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(strip, nullptr, SDL_MapRGBA(strip->format, 0, 0, 0, 0));
    for (int i = 0; i < 9; ++i) {
        // Cell i is inked from column 8i + 2 for four columns; the loop stops at 8, which keeps
        // the cell of '9' clear.
        SDL_Rect ink{i * 8 + 2, 0, 4, 12};
        Uint8 v = Uint8(20 * (i + 1));
        SDL_FillRect(strip, &ink, SDL_MapRGBA(strip->format, v, v, v, 255));
    }
    writePng(harness_.writableDir() + "narrow.png", strip);
    harness_.addAssetDir(harness_.writableDir());

    Ptr<Label> label = Label::createWithCharMap("narrow.png", 8, 12, '0');
    ASSERT_TRUE(label);
    label->setString("10");
    EXPECT_EQ(label->getContentSize(), eng::Size(8, 12)) << "two inks of 4, no empty columns between";
    auto r = drawAtOrigin(label);
    EXPECT_TRUE(near(at(*r, 1, 6), eng::Color4B(40, 40, 40, 255)));  // '1'
    EXPECT_TRUE(near(at(*r, 5, 6), eng::Color4B(20, 20, 20, 255)));  // '0' right after it
    EXPECT_TRUE(near(at(*r, 9, 6), kBlack));

    // Kerning spaces the inks; an empty cell keeps its whole width.
    label->setAdditionalKerning(1);
    label->setString("191");
    // The first '1' takes columns 0 to 3, kerning column 4, the empty '9' columns 5 to 12, kerning
    // column 13 and the last '1' columns 14 to 17.
    EXPECT_EQ(label->getContentSize(), eng::Size(4 + 1 + 8 + 1 + 4, 12));
    auto k = drawAtOrigin(label);
    EXPECT_TRUE(near(at(*k, 4, 6), kBlack));
    EXPECT_TRUE(near(at(*k, 15, 6), eng::Color4B(40, 40, 40, 255)));
}

TEST_F(RenderLabelTest, ARimmedBoldCaptionCarriesBothColoursAndGrowsByItsRim) {
    Ptr<Label> plain = Label::createWithTTF("I", kFont, 60);
    Ptr<Label> caption = Label::createWithTTF("I", kFont, 60);
    caption->setTextColor(eng::Color4B(255, 255, 255, 255));
    caption->setBold(true);
    caption->enableOutline(eng::Color4B(200, 0, 0, 255), 4);
    // A rim of 4 on both sides adds 8. Bold may widen the stroke further, so the width is only a
    // lower bound, while the height must match exactly.
    EXPECT_GE(caption->getContentSize().width, plain->getContentSize().width + 8);
    EXPECT_EQ(caption->getContentSize().height, plain->getContentSize().height + 8);

    // Along the middle row: red rim, then the white stroke, then red again.
    auto r = drawAtOrigin(caption);
    const int y = int(caption->getContentSize().height / 2);
    int firstRed = -1, firstWhite = -1, lastRed = -1;
    for (int x = 0; x < int(caption->getContentSize().width); ++x) {
        const eng::Color4B c = at(*r, x, y);
        // White fails the green limit, so only rim pixels count as red. lastRed moves on with each
        // red pixel after the fill and ends on the closing rim.
        if (c.r > 150 && c.g < 60) {
            if (firstRed < 0) firstRed = x;
            if (firstWhite >= 0) lastRed = x;
        }
        if (c.r > 230 && c.g > 230 && c.b > 230 && firstWhite < 0) firstWhite = x;
    }
    EXPECT_GE(firstRed, 0) << "the rim shows";
    EXPECT_GT(firstWhite, firstRed) << "the fill lies inside the rim";
    EXPECT_GT(lastRed, firstWhite) << "and the rim closes after it";
    // A later colour change repaints the fill.
    caption->setTextColor(eng::Color4B(0, 0, 255, 255));
    auto blue = drawAtOrigin(caption);
    // Two columns into the stroke keeps clear of its blended edge; the wide tolerance covers what
    // remains of the rim's colour.
    EXPECT_TRUE(near(at(*blue, firstWhite + 2, y), eng::Color4B(0, 0, 255, 255), 40));
}
