// Clipping, bars and drawn shapes: the inverted clip leaves a hole where the stencil is, a bar
// at 50 % covers the left half, rectangle outlines and dots, and nested clip rectangles.

#include "RenderTestProbe.h"

#include "engine/action/ProgressTo.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using eng::Ptr;
using eng::Vec2;
using namespace probe;

namespace {

// Each channel comes out as 255 × (255 − 150) / 255 = 105, so this value means the dark layer was
// drawn over the white one exactly once.
const eng::Color4B kDimmed(105, 105, 105, 255); // white under black at alpha 150

// White background, then a clipping node holding a dark layer over the whole target.
Ptr<eng::Node> darkOverWhite(Ptr<eng::ClippingNode>& clip) {
    // The tree starts without a stencil. The clipping node comes back through the reference so
    // that a test can set stencil, inversion or position on it after it is already a child of the
    // root.
    Ptr<eng::Node> root = eng::Node::create();
    root->addChild(eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), 200, 200));
    clip = eng::ClippingNode::create();
    clip->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 150), 200, 200));
    root->addChild(clip);
    return root;
}

// The bar is 100 × 20 and anchored at its lower left corner, so full it covers x 50 to 150 and y
// 50 to 70. A midpoint of x = 0 with a change rate of (1, 0) keeps the left edge fixed and lets
// only the width follow the percentage.
Ptr<eng::ProgressTimer> bar(float percentage) {
    auto timer = eng::ProgressTimer::create(eng::Sprite::createWithTexture(solidTexture(100, 20, kGreen)));
    timer->setType(eng::ProgressTimer::Type::BAR);
    timer->setMidpoint(Vec2(0, 0));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(percentage);
    timer->setAnchorPoint(Vec2::ZERO);
    timer->setPosition(50, 50);
    return timer;
}

} // namespace

TEST(RenderClipTest, AnInvertedClipCutsAHoleWhereTheStencilIs) {
    Ptr<eng::ClippingNode> clip;
    Ptr<eng::Node> root = darkOverWhite(clip);
    // Red occurs nowhere else in this scene, so a stencil that was drawn by mistake would show up
    // in the white probes.
    Ptr<eng::Sprite> stencil = eng::Sprite::createWithTexture(solidTexture(40, 40, kRed));
    stencil->setPosition(100, 120);
    clip->setStencil(stencil);
    clip->setInverted(true);
    auto r = draw(root);
    EXPECT_TRUE(near(at(*r, 100, 120), kWhite));     // the hole, and the stencil is not drawn
    EXPECT_TRUE(near(at(*r, 81, 101), kWhite));      // just inside its corners
    EXPECT_TRUE(near(at(*r, 119, 139), kWhite));
    // The 40 × 40 stencil centred on (100, 120) spans x 80 to 120 and y 100 to 140. The first four
    // points lie one point beyond each of its sides, the last two far away near the corners of the
    // target.
    for (Vec2 p : {Vec2(79, 120), Vec2(121, 120), Vec2(100, 99), Vec2(100, 141), Vec2(10, 10), Vec2(190, 190)})
        EXPECT_TRUE(near(at(*r, p.x, p.y), kDimmed)) << p.x << "," << p.y;

    // Not inverted, only the stencil's rectangle shows the content.
    clip->setInverted(false);
    // The same tree is drawn again, so the changed flag has to take effect without rebuilding any
    // node.
    auto plain = draw(root);
    EXPECT_TRUE(near(at(*plain, 100, 120), kDimmed));
    EXPECT_TRUE(near(at(*plain, 10, 10), kWhite));

    // No stencil yet: the content is not clipped at all.
    clip->setStencil(nullptr);
    // Inversion is still off here. If a null stencil counted as an empty one, this point would be
    // white instead of dimmed.
    EXPECT_TRUE(near(at(*draw(root), 100, 120), kDimmed));
}

// A d × d picture: an opaque disc on transparent corners.
Ptr<eng::Texture2D> discTexture(int d) {
    SDL_Surface* s = makeSurface(d, d, eng::Color4B(0, 0, 0, 0), eng::Color4B(0, 0, 0, 0));
    const float r = d / 2.0f;
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            // Adding 0.5 measures from the centre of the pixel, which keeps the disc symmetric.
            // For d = 60 the corner pixel gives 29.5² + 29.5² = 1740.5, more than 30² = 900, and
            // stays transparent.
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            if (dx * dx + dy * dy > r * r) continue;
            SDL_Rect px{x, y, 1, 1};
            SDL_FillRect(s, &px, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        }
    return eng::Texture2D::createWithSurface(s, "<disc>");
}

TEST(RenderClipTest, BelowFullAlphaThresholdTheHoleTakesTheStencilsShape) {
    Ptr<eng::ClippingNode> clip;
    Ptr<eng::Node> root = darkOverWhite(clip);
    Ptr<eng::Sprite> stencil = eng::Sprite::createWithTexture(discTexture(60));
    stencil->setPosition(100, 100);
    clip->setStencil(stencil);
    clip->setInverted(true);
    auto square = draw(root);
    // The stencil spans 70 to 130 on both axes, so (72, 72) is inside its rectangle but about 39.6
    // from the centre, well outside the disc's radius of 30. The point therefore tells the two
    // shapes apart.
    EXPECT_TRUE(near(at(*square, 72, 72), kWhite)) << "at threshold 1 the hole is the rectangle";

    clip->setAlphaThreshold(0.5f);
    auto round = draw(root);
    // The points on the axes are 27 or 28 from the centre and (115, 115) about 21, all within the
    // radius of 30.
    for (Vec2 p : {Vec2(100, 100), Vec2(72, 100), Vec2(127, 100), Vec2(100, 72), Vec2(100, 127), Vec2(115, 115)})
        EXPECT_TRUE(near(at(*round, p.x, p.y), kWhite)) << "inside the disc " << p.x << "," << p.y;
    // The first four points are in the corners of the stencil's rectangle, where the picture is
    // transparent; the last two are outside even the rectangle.
    for (Vec2 p : {Vec2(72, 72), Vec2(127, 127), Vec2(72, 127), Vec2(127, 72), Vec2(60, 100), Vec2(10, 10)})
        EXPECT_TRUE(near(at(*round, p.x, p.y), kDimmed)) << "outside the disc " << p.x << "," << p.y;

    // Scaled with its node, and back to the rectangle when the stencil is no sprite.
    stencil->setScale(0.5f);
    auto small = draw(root);
    EXPECT_TRUE(near(at(*small, 100, 100), kWhite));
    // At half scale the radius is 15, so a point 18 from the centre is dimmed although it was
    // inside the disc at full size.
    EXPECT_TRUE(near(at(*small, 118, 100), kDimmed));
    clip->setStencil(eng::Node::create());
    EXPECT_TRUE(near(at(*draw(root), 100, 100), kDimmed)) << "an empty node cuts no hole";
}

TEST(RenderClipTest, TheStencilFollowsTheClippingNodesTransform) {
    Ptr<eng::ClippingNode> clip;
    Ptr<eng::Node> root = darkOverWhite(clip);
    clip->setPosition(30, 0);
    clip->getChildren()[0]->setPosition(-30, 0); // keep the dark layer on the whole target
    Ptr<eng::Sprite> stencil = eng::Sprite::createWithTexture(solidTexture(20, 20, kRed));
    stencil->setPosition(50, 50);
    clip->setStencil(stencil);
    clip->setInverted(true);
    auto r = draw(root);
    // The stencil sits at (50, 50) inside a clipping node moved by 30, so the hole is centred on
    // (80, 50) and spans x 70 to 90. The next probe, (50, 50), is where it would be if the node's
    // position were ignored.
    EXPECT_TRUE(near(at(*r, 80, 50), kWhite));
    EXPECT_TRUE(near(at(*r, 50, 50), kDimmed));
}

TEST(RenderClipTest, ABarFillsFromTheLeftByItsPercentage) {
    struct Case {
        float percentage;
        float filledUpTo; // x where the green ends on a 100-point bar starting at 50
    };
    // The green ends at 50 plus the percentage, because the bar is 100 points long: 25 % gives 50
    // + 25 = 75.
    for (const Case& c : {Case{50, 100}, Case{100, 150}, Case{25, 75}, Case{0, 50}}) {
        SCOPED_TRACE(c.percentage);
        Ptr<eng::Node> root = eng::Node::create();
        root->addChild(bar(c.percentage));
        auto r = draw(root);
        // At 0 % there is no green to find, so just the black probes run, the first of them right
        // at the bar's left edge.
        if (c.percentage > 0) {
            EXPECT_TRUE(near(at(*r, 50.5f, 60), kGreen));
            EXPECT_TRUE(near(at(*r, c.filledUpTo - 0.5f, 60), kGreen));
        }
        EXPECT_TRUE(near(at(*r, c.filledUpTo + 0.5f, 60), kBlack));
        // The bar's top is at 50 + 20 = 70. At 50 and 100 % column 75 is filled, so this probe
        // checks that the green stops there.
        EXPECT_TRUE(near(at(*r, 75, 71), kBlack)); // full height only
    }
}

TEST(RenderClipTest, ProgressToMovesTheBarOverTime) {
    eng::testing::Harness harness;
    Ptr<eng::Scene> scene = eng::Scene::create();
    Ptr<eng::ProgressTimer> timer = bar(10);
    scene->addChild(timer);
    harness.runScene(scene);
    timer->runAction(eng::ProgressTo::create(1.0f, 50));
    harness.advance(0.5);
    // ProgressTo starts from the current percentage: halfway from 10 to 50 is 30. The tolerance
    // allows for how the time is cut into frames, while the end value below has to be exact.
    EXPECT_NEAR(timer->getPercentage(), 30, 0.5);
    harness.advance(0.5);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 50);
    // This action brings its own start value, so it runs from 100 down to 0 even though the bar
    // stands at 50.
    timer->runAction(eng::ProgressFromTo::create(0.2f, 100, 0));
    harness.advance(0.2);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
}

TEST(RenderClipTest, DrawNodeOutlinesFillsAndDots) {
    Ptr<eng::DrawNode> shapes = eng::DrawNode::create();
    shapes->setLineWidth(2);
    shapes->drawRect(Vec2(20, 20), Vec2(80, 60), eng::Color4F{1, 1, 0, 1});
    shapes->drawSolidRect(Vec2(120, 20), Vec2(160, 60), eng::Color4F{0, 0, 1, 1});
    shapes->drawDot(Vec2(100, 150), 10, eng::Color4F{1, 0, 0, 1});
    Ptr<eng::Node> root = eng::Node::create();
    root->addChild(shapes);
    auto r = draw(root);
    const eng::Color4B yellow(255, 255, 0, 255);
    // Four probes, each half a point inside one side of the rectangle, so a missing side fails on
    // its own line.
    EXPECT_TRUE(near(at(*r, 20.5f, 40), yellow));
    EXPECT_TRUE(near(at(*r, 79.5f, 40), yellow));
    EXPECT_TRUE(near(at(*r, 50, 59.5f), yellow));
    EXPECT_TRUE(near(at(*r, 50, 20.5f), yellow));
    EXPECT_TRUE(near(at(*r, 50, 40), kBlack)); // an outline, not a fill
    // With a line width of 2 the left side reaches at most x = 22, so 23.5 must already be
    // background.
    EXPECT_TRUE(near(at(*r, 23.5f, 40), kBlack));
    EXPECT_TRUE(near(at(*r, 140, 40), kBlue));
    EXPECT_TRUE(near(at(*r, 100, 150), kRed));
    // The dot's radius is 10: 8 above its centre is still red, 13 above it is black.
    EXPECT_TRUE(near(at(*r, 100, 158), kRed));
    EXPECT_TRUE(near(at(*r, 100, 163), kBlack));
    shapes->clear();
    // This point was blue before clear(), so black shows that the redraw no longer has the old
    // shapes.
    EXPECT_TRUE(near(at(*draw(root), 140, 40), kBlack));
}

TEST(RenderClipTest, NestedClipRectanglesIntersect) {
    auto r = eng::Renderer::createOffscreen(200, 200);
    r->setDesignSize(eng::Size(200, 200));
    r->beginFrame();
    r->pushClipRect(eng::Rect(0, 0, 100, 100));
    r->pushClipRect(eng::Rect(50, 50, 100, 100));
    // The fill covers the whole target but may only show where both rectangles overlap, x and y
    // from 50 to 100. Of the probes below, (40, 75) is in the first rectangle only and (120, 120)
    // in the second only.
    r->fillWorldRect(eng::Rect(0, 0, 200, 200), kRed);
    r->popClipRect();
    // One pop must bring back the outer rectangle. This square lies wholly outside the inner one,
    // so it would vanish if the inner clip were still in force.
    r->fillWorldRect(eng::Rect(0, 0, 30, 30), kBlue);
    r->popClipRect();
    // Outside both rectangles, so it appears only once the clip stack is empty again.
    r->fillWorldRect(eng::Rect(180, 180, 20, 20), kGreen);
    r->endFrame();
    EXPECT_TRUE(near(at(*r, 75, 75), kRed));
    EXPECT_TRUE(near(at(*r, 40, 75), kBlack));
    EXPECT_TRUE(near(at(*r, 120, 120), kBlack));
    EXPECT_TRUE(near(at(*r, 15, 15), kBlue));
    EXPECT_TRUE(near(at(*r, 190, 190), kGreen));
}

TEST(RenderClipTest, ClipsThatDoNotMeetDrawNothingAtAll) {
    auto r = eng::Renderer::createOffscreen(200, 200);
    r->setDesignSize(eng::Size(200, 200));
    r->beginFrame();
    r->pushClipRect(eng::Rect(0, 0, 100, 200));
    r->pushClipRect(eng::Rect(100, 0, 100, 200)); // meets the first only along a line
    // The overlap has zero width. If an empty overlap were taken for "no clip", this fill would
    // turn the whole target red.
    r->fillWorldRect(eng::Rect(0, 0, 200, 200), kRed);
    r->fillCircle(eng::AffineTransform::IDENTITY, eng::Vec2(100, 100), 50, kBlue);
    r->popClipRect();
    r->popClipRect();
    r->endFrame();
    // The columns lie on both sides of the shared edge at x = 100. Row 100 would catch the fill or
    // the circle, row 10 only the fill, since the circle spans y 50 to 150.
    for (int x : {98, 99, 100, 101}) {
        EXPECT_TRUE(near(at(*r, x, 100), kBlack)) << x;
        EXPECT_TRUE(near(at(*r, x, 10), kBlack)) << x;
    }
}
