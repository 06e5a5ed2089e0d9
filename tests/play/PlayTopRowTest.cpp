// The board's top rows against the bar across the top of the play screen: a resting bubble is
// either in plain sight or out of it, never half under the bar's picture.

#include "PlayFixture.h"

#include "bot/PlaySession.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Layer.h"
#include "panels/GameTopLayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Which screen points the bar's picture hides: it is drawn alone over two backgrounds, and a
// point hides what is behind it when the two pictures hardly differ there.
class BarCoverage {
public:
    BarCoverage() {
        for (const eng::Color4B& background : {eng::Color4B(255, 0, 255, 255), eng::Color4B(0, 255, 0, 255)}) {
            eng::Ptr<eng::Node> root = eng::Node::create();
            root->addChild(eng::LayerColor::create(background));
            root->addChild(GameTopLayer::create());
            pictures_.push_back(eng::renderOffscreen(root.get(), eng::Size(750, 1334), 750, 1334));
        }
    }
    bool ready() const { return pictures_[0] && pictures_[1]; }
    bool covers(float x, float y) const {
        if (y >= 1334) return true; // above the screen: out of sight as much as under the bar
        if (x < 0 || x >= 750 || y < 0) return false;
        const eng::Color4B a = pictures_[0]->readPixelAtDesign(eng::Vec2(x, y));
        const eng::Color4B b = pictures_[1]->readPixelAtDesign(eng::Vec2(x, y));
        // Hidden, not merely shaded: the bar's soft shadow lets the bubble show through.
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 765 / 2;
    }
    // The share of the vertical line through a bubble's centre that the bar covers.
    float coveredShare(const eng::Vec2& centre, float radius) const {
        int covered = 0, total = 0;
        for (float y = centre.y - radius + 0.5f; y < centre.y + radius; y += 1, ++total) covered += covers(centre.x, y);
        return total ? static_cast<float>(covered) / static_cast<float>(total) : 0;
    }

private:
    std::vector<std::unique_ptr<eng::Renderer>> pictures_;
};

using PlayTopRow = PlayFixture;

} // namespace

TEST_F(PlayTopRow, NoRestingBubbleIsHalfUnderTheTopBar) {
    // Boards taller than the screen start with rows above the top line, which the bar must
    // then hide; what the tutorial points at is in sight (GuideLevelsTest).
    for (int index = 0; index < 8; ++index) {
        SCOPED_TRACE(testing::Message() << "level " << index + 1);
        layer = PlaySession::open(harness, index, -1, 7);
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(waitUntilReady(8));
        // Drawn once the play sheets are in, as the screen draws it.
        const BarCoverage bar;
        ASSERT_TRUE(bar.ready());
        BubbleMapPanel* board = layer->getBoard();
        for (const auto& [key, bubble] : board->getBubbles()) {
            const eng::Vec2 centre = board->convertToWorldSpace(bubble->getPosition());
            const float share = bar.coveredShare(centre, 0.5f * static_cast<float>(board->getGridWidth()));
            EXPECT_TRUE(share <= 0.15f || share >= 0.85f)
                << "row " << bubble->getRowNumberInMap() << " column " << bubble->getColumnNumberInMap() << ": "
                << static_cast<int>(share * 100) << "% under the bar";
        }
    }
}
