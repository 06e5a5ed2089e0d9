// Sprites drawn offscreen and probed pixel by pixel: placement by anchor, rotation, mirroring,
// opacity and colour, nested transforms, rotated and trimmed atlas frames, the missing-frame
// placeholder, and skipping what cannot be seen.

#include "RenderTestProbe.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

using eng::Ptr;
using eng::Sprite;
using eng::Vec2;
using namespace probe;

namespace {

// The fresh root is held only by the returned Ptr. Where a call is passed straight to draw, that
// Ptr lasts until the end of the statement, so the same child can go under a new root for the next
// draw.
Ptr<eng::Node> rootWith(Ptr<eng::Node> child) {
    Ptr<eng::Node> root = eng::Node::create();
    root->addChild(child);
    return root;
}

} // namespace

TEST(RenderSpriteTest, TheAnchorDecidesWhichPointOfThePictureSitsOnThePosition) {
    struct Case {
        Vec2 anchor;
        float left, bottom; // where the 40 × 20 picture must land for position (100, 100)
    };
    // The edges follow from position minus anchor times size. For the last case left is 100 - 0.1
    // × 40 = 96 and bottom is 100 - 1 × 20 = 80.
    const Case cases[] = {{{0, 0}, 100, 100}, {{0.5f, 0.5f}, 80, 90}, {{1, 1}, 60, 80}, {{0.1f, 1.0f}, 96, 80}};
    for (const Case& c : cases) {
        Ptr<Sprite> sprite = Sprite::createWithTexture(solidTexture(40, 20, kRed));
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(100, 100);
        auto r = draw(rootWith(sprite));
        SCOPED_TRACE(::testing::Message() << "anchor " << c.anchor.x << "," << c.anchor.y);
        // One pixel is one design point, so the .5 offsets hit pixel centres. The first two probes
        // read the corner pixels just inside the picture, and the four after them read the pixels
        // just outside each edge. A shift of one whole pixel in any direction fails at least one
        // of them.
        EXPECT_TRUE(near(at(*r, c.left + 0.5f, c.bottom + 0.5f), kRed));
        EXPECT_TRUE(near(at(*r, c.left + 39.5f, c.bottom + 19.5f), kRed));
        EXPECT_TRUE(near(at(*r, c.left - 0.5f, c.bottom + 10), kBlack));
        EXPECT_TRUE(near(at(*r, c.left + 40.5f, c.bottom + 10), kBlack));
        EXPECT_TRUE(near(at(*r, c.left + 20, c.bottom - 0.5f), kBlack));
        EXPECT_TRUE(near(at(*r, c.left + 20, c.bottom + 20.5f), kBlack));
    }
}

TEST(RenderSpriteTest, RotationIsClockwiseAboutTheAnchor) {
    // Left half red, right half blue; a quarter turn clockwise puts red on top.
    Ptr<Sprite> sprite = Sprite::createWithTexture(makeTexture(40, 20, kRed, kBlue));
    // No anchor is set, so the turn relies on the default anchor being the middle. The 40 × 20 box
    // around (100, 100) then becomes x 90..110, y 80..120.
    sprite->setPosition(100, 100);
    sprite->setRotation(90);
    auto r = draw(rootWith(sprite));
    EXPECT_TRUE(near(at(*r, 100, 115), kRed));
    EXPECT_TRUE(near(at(*r, 100, 85), kBlue));
    EXPECT_TRUE(near(at(*r, 115, 100), kBlack)); // the old width is gone sideways
    EXPECT_TRUE(near(at(*r, 100, 125), kBlack));

    // Mirrored, then turned: the blue end goes up.
    sprite->setScaleX(-1);
    // The blue end on top shows that the scale is applied before the rotation. Turning first and
    // mirroring in x afterwards would leave red on top.
    auto mirrored = draw(rootWith(sprite));
    EXPECT_TRUE(near(at(*mirrored, 100, 115), kBlue));
    EXPECT_TRUE(near(at(*mirrored, 100, 85), kRed));
    sprite->setScaleX(1);

    // The probes at (90, 110) and (110, 90) lie about 14 points from the centre along the turned
    // long axis, inside its half length of 20. (115, 115) lies about 21 points out across that
    // axis, where the half height is only 10.
    sprite->setRotation(45);
    auto diagonal = draw(rootWith(sprite));
    EXPECT_TRUE(near(at(*diagonal, 90, 110), kRed));  // left end turned up-left
    EXPECT_TRUE(near(at(*diagonal, 110, 90), kBlue)); // right end turned down-right
    EXPECT_TRUE(near(at(*diagonal, 115, 115), kBlack));
}

TEST(RenderSpriteTest, NegativeScaleAndFlippingMirrorInPlace) {
    // Both ways of mirroring must give the same picture, so they share one set of probes. The box
    // stays at x 80..120 because it is mirrored about its own middle.
    for (int way = 0; way < 2; ++way) {
        Ptr<Sprite> sprite = Sprite::createWithTexture(makeTexture(40, 20, kRed, kBlue));
        sprite->setPosition(100, 100);
        if (way == 0) sprite->setScaleX(-1);
        else sprite->setFlippedX(true);
        auto r = draw(rootWith(sprite));
        SCOPED_TRACE(way == 0 ? "scale x -1" : "flipped x");
        EXPECT_TRUE(near(at(*r, 85, 100), kBlue));
        EXPECT_TRUE(near(at(*r, 115, 100), kRed));
        EXPECT_TRUE(near(at(*r, 125, 100), kBlack));
    }
    // A vertical mirror of a picture that is red on top turns it red at the bottom.
    SDL_Surface* s = makeSurface(20, 40, kBlue, kBlue);
    // Surface rows run downwards from the top, so y 0..20 is the upper half of the picture,
    // although design points count upwards.
    SDL_Rect top{0, 0, 20, 20};
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    Ptr<Sprite> upright = Sprite::createWithTexture(eng::Texture2D::createWithSurface(s));
    upright->setPosition(100, 100);
    // The factor of 2 makes the picture 80 points high, y 60..140, and the sign swaps its ends.
    // Red then covers 60..100 and blue 100..140.
    upright->setScaleY(-2);
    auto r = draw(rootWith(upright));
    EXPECT_TRUE(near(at(*r, 100, 70), kRed));
    EXPECT_TRUE(near(at(*r, 100, 130), kBlue));
}

TEST(RenderSpriteTest, OpacityCascadesAndColourTints) {
    Ptr<eng::Node> parent = eng::Node::create();
    Ptr<Sprite> sprite = Sprite::createWithTexture(solidTexture(20, 20, kWhite));
    sprite->setPosition(100, 100);
    parent->addChild(sprite);

    sprite->setOpacity(128);
    // The renderer returned by draw is a temporary that lives until the end of the statement, long
    // enough for the pixel to be read. White at 128 / 255 over black gives 128 in each colour
    // channel, while the target itself stays opaque.
    EXPECT_TRUE(near(at(*draw(rootWith(parent)), 100, 100), eng::Color4B(128, 128, 128, 255)));
    // The two opacities multiply: 128 × 128 / 255 is about 64, within the tolerance of near.
    parent->setOpacity(128);
    EXPECT_TRUE(near(at(*draw(rootWith(parent)), 100, 100), eng::Color4B(64, 64, 64, 255)));
    sprite->setOpacity(0);
    EXPECT_TRUE(near(at(*draw(rootWith(parent)), 100, 100), kBlack));

    // Both opacities go back to full first, so the next probe measures the tint alone.
    parent->setOpacity(255);
    sprite->setOpacity(255);
    sprite->setColor(eng::Color3B{0, 255, 0});
    EXPECT_TRUE(near(at(*draw(rootWith(parent)), 100, 100), kGreen));
    // Tint and opacity also apply on the rotated path.
    sprite->setRotation(30);
    // The sprite turns about its middle, which is also the probed point, so the angle cannot move
    // the picture off it. Half of the green tint gives 128 in the green channel.
    sprite->setOpacity(128);
    EXPECT_TRUE(near(at(*draw(rootWith(parent)), 100, 100), eng::Color4B(0, 128, 0, 255)));
}

TEST(RenderSpriteTest, NestedTransformsCompose) {
    // Parent turned a quarter clockwise and doubled; the child's 10 × 5 box sits at (10, 0) in it.
    Ptr<eng::Node> parent = eng::Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->setRotation(90);
    Ptr<Sprite> child = Sprite::createWithTexture(solidTexture(10, 5, kGreen));
    // With the anchor at the lower left, the child's position is the corner of its box, not the
    // middle.
    child->setAnchorPoint(Vec2::ZERO);
    child->setPosition(10, 0);
    parent->addChild(child);
    auto r = draw(rootWith(parent));

    // Box (10..20) × (0..5) → doubled (20..40) × (0..10) → turned: x 100..110, y 60..80.
    Vec2 centre = child->convertToWorldSpace(Vec2(5, 2.5f));
    // The child's middle (5, 2.5) is (15, 2.5) in the parent and (30, 5) after doubling. A
    // clockwise quarter turn maps (x, y) to (y, -x), giving (5, -30), and the parent's position
    // makes that (105, 70). The pixel probes below then check that drawing agrees with this
    // conversion.
    EXPECT_NEAR(centre.x, 105, 1e-3);
    EXPECT_NEAR(centre.y, 70, 1e-3);
    EXPECT_TRUE(near(at(*r, 105, 70), kGreen));
    // This probe and the next sit one point inside opposite corners of the box, so its extent is
    // checked as well as its middle.
    EXPECT_TRUE(near(at(*r, 101, 61), kGreen));
    EXPECT_TRUE(near(at(*r, 109, 79), kGreen));
    EXPECT_TRUE(near(at(*r, 105, 85), kBlack));
    EXPECT_TRUE(near(at(*r, 95, 70), kBlack));
    EXPECT_TRUE(near(at(*r, 115, 70), kBlack));
}

TEST(RenderSpriteTest, RotatedAndTrimmedFramesDrawUpright) {
    // Stored turned clockwise: the upright picture's left (red) half is on top in the texture.
    SDL_Surface* stored = makeSurface(20, 40, kBlue, kBlue);
    SDL_Rect top{0, 0, 20, 20};
    SDL_FillRect(stored, &top, SDL_MapRGBA(stored->format, 255, 0, 0, 255));
    auto texture = eng::Texture2D::createWithSurface(stored);
    auto rotated = eng::SpriteFrame::create(texture, eng::Rect(0, 0, 40, 20), true);
    Ptr<Sprite> sprite = Sprite::createWithSpriteFrame(rotated);
    // The frame's rectangle is given in upright size, 40 × 20, although it takes up 20 × 40 in the
    // texture. The content size must be the upright one, or anchors and layout would use swapped
    // sides.
    EXPECT_EQ(sprite->getContentSize(), eng::Size(40, 20));
    sprite->setPosition(100, 100);
    auto r = draw(rootWith(sprite));
    EXPECT_TRUE(near(at(*r, 85, 100), kRed));
    EXPECT_TRUE(near(at(*r, 115, 100), kBlue));
    // Drawn as stored, the picture would reach y 120 and cover this point. Upright it ends at y
    // 110.
    EXPECT_TRUE(near(at(*r, 100, 112), kBlack));

    // A 10 × 10 picture trimmed out of 30 × 30, its centre 5 points right of the original's.
    auto trimmed = eng::SpriteFrame::create(solidTexture(10, 10, kGreen), eng::Rect(0, 0, 10, 10), false,
                                            Vec2(5, 0), eng::Size(30, 30));
    Ptr<Sprite> small = Sprite::createWithSpriteFrame(trimmed);
    // The content size is the untrimmed 30 × 30, so trimming an atlas does not move or resize what
    // is laid out by it.
    EXPECT_EQ(small->getContentSize(), eng::Size(30, 30));
    small->setAnchorPoint(Vec2::ZERO);
    auto t = draw(rootWith(small));
    // The original's middle is (15, 15) and the offset moves the picture's middle to (20, 15), so
    // it covers x 15..25, y 10..20. Without the offset it would cover x 10..20, and the probe at x
    // 12 would be green.
    EXPECT_TRUE(near(at(*t, 20, 15), kGreen));
    EXPECT_TRUE(near(at(*t, 12, 15), kBlack));
    EXPECT_TRUE(near(at(*t, 20, 22), kBlack));
}

TEST(RenderSpriteTest, AMissingFrameShowsMagentaAndIsLoggedOnce) {
    // Turning output off keeps the expected complaints out of the test log. They must still be
    // counted, as the check on logCount shows.
    eng::setLogEnabled(false);
    eng::resetLogCount();
    Ptr<Sprite> sprite = Sprite::createWithSpriteFrameName("no_such_frame_for_render_test.png");
    ASSERT_TRUE(sprite);
    Ptr<Sprite> again = Sprite::createWithSpriteFrameName("no_such_frame_for_render_test.png");
    Ptr<Sprite> file = Sprite::create("no/such/picture.png");
    eng::setLogEnabled(true);
    // The frame name is used twice and counts once, and the missing picture file adds the second
    // line.
    EXPECT_EQ(eng::logCount(), 2); // one line per missing name, not per use
    ASSERT_TRUE(file);
    // The placeholder needs a size of its own, since there is no picture to take one from. With
    // zero width nothing would show at the probed point.
    EXPECT_GT(sprite->getContentSize().width, 0);
    sprite->setPosition(100, 100);
    EXPECT_TRUE(near(at(*draw(rootWith(sprite)), 100, 100), eng::Color4B(255, 0, 255, 255)));
}

TEST(RenderSpriteTest, WhatCannotBeSeenIsNotDrawn) {
    Ptr<eng::Node> root = eng::Node::create();
    Ptr<Sprite> offTarget = Sprite::createWithTexture(solidTexture(20, 20, kRed));
    offTarget->setPosition(500, 500);
    Ptr<Sprite> hidden = Sprite::createWithTexture(solidTexture(20, 20, kRed));
    hidden->setPosition(50, 50);
    hidden->setVisible(false);
    Ptr<Sprite> shown = Sprite::createWithTexture(solidTexture(20, 20, kBlue));
    shown->setPosition(150, 150);
    root->addChild(offTarget);
    root->addChild(hidden);
    root->addChild(shown);
    auto r = draw(root);
    // Of the three sprites one is drawn and one is counted as skipped, so the two unseen ones are
    // not both counted. A change to how either is passed over shows up in these numbers.
    EXPECT_EQ(r->getDrawCount(), 1);
    EXPECT_EQ(r->getSkippedCount(), 1);
    EXPECT_TRUE(near(at(*r, 50, 50), kBlack));
    EXPECT_TRUE(near(at(*r, 150, 150), kBlue));
}

TEST(RenderSpriteTest, ZOrderThenInsertionDecidesWhatIsOnTop) {
    Ptr<eng::Node> root = eng::Node::create();
    // All squares have the same size and place, so the probed pixel shows whichever was drawn
    // last.
    auto add = [&](const eng::Color4B& c, int z) {
        Ptr<Sprite> s = Sprite::createWithTexture(solidTexture(20, 20, c));
        s->setPosition(100, 100);
        root->addChild(s, z);
    };
    add(kRed, 1);
    // Green is added after red, but its lower z puts it beneath both of the others.
    add(kGreen, -1);
    add(kBlue, 1); // same z as red, added later: on top
    EXPECT_TRUE(near(at(*draw(root), 100, 100), kBlue));
}
