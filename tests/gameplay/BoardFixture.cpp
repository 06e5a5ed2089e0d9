/*
 * Prepares a running scene with a play layer for board tests, then lets them build a board from
 * rows of numbers, shoot at its cells and read back the result. A test calls build() before the
 * helpers that use the board, since those go through the board pointer without checking it.
 * Results come back as text rows, fallen bubbles, a callback count and sound file names.
 */
#include "BoardFixture.h"

#include "engine/platform/AudioSilentEngine.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/board/FlyInfoEffect.h"
#include "kit/KivTextureManager.h"

#include <cstdlib>

void BoardFixture::SetUp() {
    KivTextureManager::getInstance()->addTextureByPlistFile("game/bubble.plist", "game/bubble.png");
    KivTextureManager::getInstance()->addTextureByPlistFile("game/game_effect.plist", "game/game_effect.png");
    KivTextureManager::getInstance()->addTextureByPlistFile("game/game.plist", "game/game.png");
    // A fixed seed gives std::rand the same sequence in each test.
    std::srand(7);
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    layer = eng::Node::create();
    scene->addChild(layer);
    harness.runScene(scene);
    // Drops the sounds asked for during setup, so a test's first takeEffects() starts from
    // nothing.
    takeEffects();
}

void BoardFixture::TearDown() {
    board = nullptr;
    layer = nullptr;
    fallen.clear();
    // Frames replaced by a test must not leak into the next one.
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
}

void BoardFixture::useEightyPointBubbles() {
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(
        eng::SpriteFrame::create(eng::Texture2D::placeholder(), eng::Rect(0, 0, 80, 80)), "bubble_bottom.png");
}

BubbleMapPanel* BoardFixture::build(const Rows& rows, int mode, float top) {
    // The level must be stored and selected before the panel is created, as create() takes no rows
    // itself.
    files.writeLevels({makeLevel(mode, 1, rows)});
    LevelData::getInstance()->setLevel(0);
    board = BubbleMapPanel::create();
    board->setPosition(0, top);
    board->setCallbacks([this](eng::Ref*) { ++comboCallbacks; },
                        [this](eng::Ref* sender) { fallen.emplace_back(static_cast<Bubble*>(sender)); });
    layer->addChild(board);
    return board;
}

eng::Vec2 BoardFixture::screenPointOf(int row, int column) const {
    return board->convertToWorldSpace(board->getCellCentre(row, column));
}

void BoardFixture::shoot(int row, int column, int kind, float angle) {
    const eng::Vec2 p = screenPointOf(row, column);
    board->setHasHandledShootBubble(false);
    // The cast cuts off fractions, so the shot may end just under one point from the cell's centre
    // on each axis.
    board->addShootOutBubbleToMap(static_cast<int>(p.x), static_cast<int>(p.y), kind, angle);
    harness.advance(0.1);
}

// A row holding kind 3, a gap and kind 12 reads "3 . 12".
std::vector<std::string> BoardFixture::picture() const {
    std::vector<std::string> rows;
    for (int r = 0; r < board->getRowCount(); ++r) {
        std::string line;
        for (int c = 0; c < board->getColumnCount(); ++c) {
            if (c) line += ' ';
            Bubble* b = board->getBubbleAt(r, c);
            line += b ? std::to_string(b->getBubbleIndex()) : ".";
        }
        rows.push_back(line);
    }
    return rows;
}

std::vector<std::string> BoardFixture::takeEffects() {
    eng::AudioSilentEngine* audio = harness.audio();
    // Copied before the requests are cleared; without an audio engine the list is empty.
    std::vector<std::string> files = audio ? audio->effectFiles() : std::vector<std::string>{};
    if (audio) audio->clearRequests();
    return files;
}

int BoardFixture::flyInfosOn(eng::Node* parent, int type) const {
    int n = 0;
    // Looks at direct children, not deeper ones.
    for (const eng::Ptr<eng::Node>& child : parent->getChildren()) {
        auto* effect = dynamic_cast<FlyInfoEffect*>(child.get());
        if (effect && effect->getInfoType() == type) ++n;
    }
    return n;
}

LevelData* BoardFixture::level() const { return LevelData::getInstance(); }
