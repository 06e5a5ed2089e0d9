/*
 * Builds the map's backdrop as sprites added to the scrolled content. addPath() asks
 * stonesBetween() for positions one stretch at a time, and stonesBetween() walks MapLayout's curve
 * in small steps, because equal steps of t are not equal distances along it. releaseSea() drops
 * the cached picture that addSea()'s tiles were made from.
 */
#include "screens/MapScenery.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "screens/MapLayout.h"
#include "ui/PanelParts.h"

#include <cmath>

using namespace eng;

namespace MapScenery {

namespace {
// Steps of the path parameter while walking it: fine enough that spacing errors stay small.
constexpr int kSamplesPerLevel = 200;
} // namespace

void addSea(Node* content, const Size& visible, float contentHeight) {
    // Tiles step by a whole screen, so the last may reach past contentHeight rather than leave a
    // strip bare: a height of 2500 over screens of 1000 takes three.
    for (float y = 0; y < contentHeight; y += visible.height) {
        auto tile = Sprite::create(kSeaPicture);
        tile->setAnchorPoint(Vec2::ZERO);
        tile->setPosition(0, y);
        tile->setScale(visible.width / tile->getContentSize().width, visible.height / tile->getContentSize().height);
        content->addChild(tile, kSeaZ);
    }
}

std::vector<Vec2> stonesBetween(int from, const Size& visible) {
    std::vector<Vec2> stones;
    const Vec2 start = MapLayout::pathPoint(static_cast<float>(from), visible);
    const Vec2 end = MapLayout::pathPoint(static_cast<float>(from + 1), visible);
    Vec2 previous = start;
    float walked = 0;
    for (int step = 1; step < kSamplesPerLevel; ++step) {
        const Vec2 point = MapLayout::pathPoint(static_cast<float>(from) + static_cast<float>(step) / kSamplesPerLevel,
                                                visible);
        walked += point.distance(previous);
        previous = point;
        if (walked < kStoneSpacing) continue;
        // Reset even where the clearance test below then drops the stone, so the rhythm carries on
        // past a button. The overshoot is not carried over, so gaps along the path come out
        // slightly longer than kStoneSpacing, not shorter.
        walked = 0;
        if (point.distance(start) < kButtonClearance || point.distance(end) < kButtonClearance) continue;
        stones.push_back(point);
    }
    return stones;
}

void addPath(Node* content, const Size& visible, int highestUnlocked) {
    for (int level = 0; level + 1 < MapLayout::kLevelCount; ++level) {
        // With highestUnlocked 3, the stretches from levels 0, 1 and 2 are walked and the one from
        // 3 is not.
        const char* frameName = level + 1 <= highestUnlocked ? kWalkedStoneFrame : kStoneFrame;
        for (const Vec2& at : stonesBetween(level, visible)) {
            auto stone = PanelParts::frame(frameName);
            stone->setPosition(at);
            content->addChild(stone, kPathZ);
        }
    }
}

void releaseSea() { TextureCache::getInstance()->removeTextureForKey(kSeaPicture); }

} // namespace MapScenery
