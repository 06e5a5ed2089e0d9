/*
 * Draws the draft's grid as bubbles and turns touches into paint strokes. A touch position is
 * mapped to a cell by cellAt() and painted into the session's draft by paintAt(); when the draft
 * reports a change, refresh() rebuilds the whole picture and the owner's callback runs. The board
 * keeps no copy of the level, so after a change to the draft made elsewhere refresh() has to be
 * called to show it.
 */
#include "editor/EditorBoard.h"

#include "editor/EditorSession.h"
#include "editor/EditorWidgets.h"
#include "editor/LevelChecks.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "gameplay/bubble/Bubble.h"

#include <algorithm>
#include <cmath>

namespace {
const eng::Color4B kSky{126, 200, 242, 255};
const eng::Color4B kRowsInUse{223, 244, 255, 255};
const eng::Color4F kEmptyMark{0.35f, 0.55f, 0.75f, 0.6f};
const eng::Color4F kProblemFrame{0.9f, 0.1f, 0.05f, 1.0f};
} // namespace

eng::Ptr<EditorBoard> EditorBoard::create(EditorSession* session, std::function<void()> changed) {
    eng::Ptr<EditorBoard> board(new EditorBoard());
    if (!board->init(session, std::move(changed))) return nullptr;
    return board;
}

bool EditorBoard::init(EditorSession* session, std::function<void()> changed) {
    if (!eng::Node::init()) return false;
    session_ = session;
    changed_ = std::move(changed);
    setContentSize(eng::Size(EditedLevel::kColumns * kCell, kHeight));
    addChild(eng::LayerColor::create(kSky, EditedLevel::kColumns * kCell, kHeight));
    auto cells = eng::Node::create();
    cells_ = cells.get();
    addChild(cells, 1);
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        eng::EventListenerTouchOneByOne::forwardingTo(this, true), this);
    // Needs session_ and cells_, so it comes last.
    refresh();
    return true;
}

// Row 0 is at the top while y grows upwards, hence the subtraction. An odd row sits half a cell
// further right: its column 0 is centred at kCell, that of an even row at half a cell, rounded
// down.
eng::Vec2 EditorBoard::localCentre(int row, int column) const {
    const float x = column * kCell + (row % 2 != 0 ? kCell : std::floor(kCell / 2));
    return eng::Vec2(x, kHeight - (row * kRowStep + kRowStep / 2));
}

eng::Vec2 EditorBoard::cellCentre(int row, int column) const { return convertToWorldSpace(localCentre(row, column)); }

// The inverse of localCentre(); row and column are written only on success.
bool EditorBoard::cellAt(const eng::Vec2& world, int& row, int& column) const {
    const eng::Vec2 local = convertToNodeSpace(world);
    const int rows = session_->draft().level().source.grid.rows;
    const int r = static_cast<int>(std::floor((kHeight - local.y) / kRowStep));
    // Rows past the board's limit cannot be hit: with 15 rows in the source, 13 and 14 (counted
    // from 0) are refused.
    if (local.y > kHeight || r < 0 || r >= std::min(rows, EditedLevel::kMaxRows)) return false;
    const float shift = r % 2 != 0 ? kCell / 2 : 0;
    const int c = static_cast<int>(std::floor((local.x - shift) / kCell));
    // Takes care of both sides as well: left of the board gives a negative column, and an odd row
    // ends at column 8.
    if (!EditedLevel::isPaintable(r, c)) return false;
    row = r;
    column = c;
    return true;
}

void EditorBoard::refresh() {
    cells_->removeAllChildren();
    const EditedLevel& level = session_->draft().level();
    const MapData& grid = level.source.grid;
    const float used = std::min(kHeight, grid.rows * kRowStep + 11);
    auto band = eng::LayerColor::create(kRowsInUse, EditedLevel::kColumns * kCell, used);
    band->setPosition(0, kHeight - used);
    cells_->addChild(band);
    auto marks = eng::DrawNode::create(2);
    cells_->addChild(marks, 1);
    // A source may hold more rows than the board shows; those are kept as they are.
    const int shown = std::min(grid.rows, EditedLevel::kMaxRows);
    for (int r = 0; r < shown; ++r)
        for (int c = 0; c < grid.columns; ++c) {
            if (!EditedLevel::isPaintable(r, c)) continue;
            const int kind = grid.at(r, c);
            if (kind <= 0) {
                marks->drawDot(localCentre(r, c), 6, kEmptyMark);
                continue;
            }
            // A kind for which no bubble can be made leaves its place bare, without even the dot
            // of an empty cell.
            if (auto bubble = Bubble::createWithMapData(kind, r, c)) {
                bubble->setPosition(localCentre(r, c));
                cells_->addChild(bubble, 2);
            }
        }
    const std::vector<LevelProblem> problems = checkLevel(level);
    auto frames = eng::DrawNode::create(4);
    cells_->addChild(frames, 3);
    int number = 0;
    for (const LevelProblem& problem : problems) {
        // Counted before the skip, so a tag matches the problem's place in checkLevel()'s list:
        // when the first concerns no cell and the second does, that cell is tagged 2.
        ++number;
        if (!problem.atCell() || problem.row >= shown) continue;
        const eng::Vec2 centre = localCentre(problem.row, problem.column);
        const float half = kCell / 2 - 1;
        frames->drawRect(centre - eng::Vec2(half, half), centre + eng::Vec2(half, half), kProblemFrame);
        auto tag = EditorWidgets::label(std::to_string(number), 22, EditorWidgets::kWarning);
        tag->setPosition(centre + eng::Vec2(half - 8, half - 10));
        cells_->addChild(tag, 4);
    }
}

void EditorBoard::paintAt(const eng::Vec2& world) {
    int row = 0, column = 0;
    if (!cellAt(world, row, column)) return;
    // A drag calls this for every move, so the rebuild and the callback are skipped when the draft
    // reports no change.
    if (session_->draft().paint(row, column, erasing_ ? EditorSession::kEraser : session_->kind())) {
        refresh();
        if (changed_) changed_();
    }
}

bool EditorBoard::onTouchBegan(eng::Touch* touch, eng::Event*) {
    int row = 0, column = 0;
    const eng::Vec2 local = convertToNodeSpace(touch->getLocation());
    if (local.x < 0 || local.y < 0 || local.x > getContentSize().width || local.y > kHeight) return false;
    // The right button clears whatever kind is chosen.
    erasing_ = touch->isSecondary();
    if (!cellAt(touch->getLocation(), row, column)) return true; // on the board, not on a cell
    session_->draft().beginStroke();
    paintAt(touch->getLocation());
    return true;
}

// erasing_ was set when the touch began and holds for the whole drag.
void EditorBoard::onTouchMoved(eng::Touch* touch, eng::Event*) { paintAt(touch->getLocation()); }
void EditorBoard::onTouchEnded(eng::Touch*, eng::Event*) {}
void EditorBoard::onTouchCancelled(eng::Touch*, eng::Event*) {}
