// The built levels and the tutorial: a guide shows on exactly the levels that bring something
// new (a special kind, the first time level, the first descending level), it explains what is
// new there, and its example bubbles cover board bubbles of their own kind.

#include "GuideFixture.h"

#include "gameplay/bubble/BubbleKind.h"
#include "gameplay/level/LevelData.h"

#include <map>
#include <set>

namespace {

constexpr int kLevelCount = 70;
constexpr int kTimeMode = 1, kDescending = 3;

// Specials every kind of which one guide explains; plain colours, bombs, universal bubbles
// and boxes have no guide of their own.
bool hasGuide(int family) {
    return family >= BUBBLE_KIND_THUNDER && family != BUBBLE_KIND_UNIVERSAL && family != BUBBLE_KIND_BOX;
}

struct Novelty {
    std::map<int, std::set<int>> kindsByLevel; // families first seen on each level index
    int firstTimeLevel = -1, firstDescendingLevel = -1;
};

Novelty readNovelties() {
    Novelty news;
    std::set<int> seen;
    LevelData* data = LevelData::getInstance();
    for (int index = 0; index < kLevelCount; ++index) {
        data->setLevel(index);
        for (const auto& row : data->getMapData().cells)
            for (int kind : row) {
                const int family = bubbleTypeOfKind(kind);
                if (kind > 0 && hasGuide(family) && seen.insert(family).second) news.kindsByLevel[index].insert(family);
            }
        if (data->getLevelType() == kTimeMode && news.firstTimeLevel < 0) news.firstTimeLevel = index;
        if (data->getLevelType() == kDescending && news.firstDescendingLevel < 0) news.firstDescendingLevel = index;
    }
    return news;
}

using GuideLevels = GuideFixture;

// Every example bubble lies over a board bubble of its own kind, in a row below the top line.
void expectExamplesCoverTheirOwnKind(const GuideLayer& shown, BubbleMapPanel& board) {
    const float topLine = board.getScreenHeight() * BubbleMapPanel::kVisibleHeightFactor;
    for (const eng::Ptr<Bubble>& example : shown.getExampleBubbles()) {
        EXPECT_LE(example->getPositionY() + 0.5f * static_cast<float>(board.getGridHeight()), topLine + 1)
            << "the example of kind " << example->getBubbleIndex() << " stands above the top line";
        const Bubble* under = nullptr;
        for (const auto& child : board.getChildren())
            if (auto* bubble = dynamic_cast<Bubble*>(child.get());
                bubble && board.convertToWorldSpace(bubble->getPosition()).distance(example->getPosition()) < 1)
                under = bubble;
        ASSERT_NE(under, nullptr) << "no board bubble under the example of kind " << example->getBubbleIndex();
        EXPECT_EQ(under->getBubbleIndex(), example->getBubbleIndex())
            << "at row " << under->getRowNumberInMap() << ", column " << under->getColumnNumberInMap();
    }
}

TEST_F(GuideLevels, EachGuideShowsWhereItsKindOrModeFirstAppearsAndCoversItsOwnBubbles) {
    const Novelty news = readNovelties();
    ASSERT_FALSE(news.kindsByLevel.empty());
    for (int index = 0; index < kLevelCount; ++index) {
        SCOPED_TRACE(testing::Message() << "level " << index + 1);
        ASSERT_NE(play(index), nullptr);
        GuideLayer* shown = overlay();
        const auto kinds = news.kindsByLevel.find(index);
        if (index == 0) {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->getGuideType(), GUIDE_SHOOT);
        } else if (index == news.firstTimeLevel) {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->getGuideType(), GUIDE_TIME_MODE);
        } else if (index == news.firstDescendingLevel) {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->getGuideType(), GUIDE_STRESS_MODE);
        } else if (kinds != news.kindsByLevel.end()) {
            ASSERT_NE(shown, nullptr) << "no guide explains what this level brings";
            std::set<int> explained;
            for (const eng::Ptr<Bubble>& example : shown->getExampleBubbles())
                explained.insert(example->getBubbleType());
            EXPECT_EQ(explained, kinds->second) << "the guide explains other kinds than the level brings";
        } else {
            EXPECT_EQ(shown, nullptr) << "a guide on a level that brings nothing new";
        }
        if (shown) expectExamplesCoverTheirOwnKind(*shown, *layer->getBoard());
    }
}

TEST_F(GuideLevels, ExamplesCoverTheirCellsOnABoardTallerThanTheScreen) {
    // The thunder guide's level index; the board settles with its top rows above the screen.
    const int thunderLevel = GuideManager::levelIndexIntroducing(GUIDE_THUNDER_BUBBLE);
    storeLevels("tall_thunder", thunderLevel + 1);
    ASSERT_NE(play(thunderLevel), nullptr);
    GuideLayer* shown = overlay();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->getGuideType(), GUIDE_THUNDER_BUBBLE);
    ASSERT_FALSE(shown->getExampleBubbles().empty());
    expectExamplesCoverTheirOwnKind(*shown, *layer->getBoard());
}

} // namespace
