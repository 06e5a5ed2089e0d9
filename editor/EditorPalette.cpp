/*
 * Lays out a fixed list of bubble kinds as a grid of tappable swatches and tells the session which
 * one was chosen. A kind's index in kinds() gives its place through localCentre(), which the menu
 * items, the red frame and swatchCentre() share. The swatches are built once, in init(); refresh()
 * then redraws just the frame from session_->kind(), so the choice itself lives in the session.
 */
#include "editor/EditorPalette.h"

#include "editor/EditorSession.h"
#include "editor/EditorWidgets.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "gameplay/bubble/Bubble.h"

#include <algorithm>

namespace {
constexpr float kBubbleScale = 0.6f; // 75-point art in a 50-point swatch
}

// The order here is the layout: 33 entries at 15 a row make two full rows and a third with 60, 61
// and the eraser. EditorScene::buildTools() places its buttons to the right of those three, so a
// longer list would run under them.
const std::vector<int>& EditorPalette::kinds() {
    static const std::vector<int> all = {1,  2,  3,  4,  5,  11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 31, 32,
                                         33, 34, 35, 41, 42, 43, 44, 45, 51, 52, 53, 54, 55, 60, 61, EditorSession::kEraser};
    return all;
}

eng::Ptr<EditorPalette> EditorPalette::create(EditorSession* session, std::function<void()> chosen) {
    eng::Ptr<EditorPalette> palette(new EditorPalette());
    if (!palette->init(session, std::move(chosen))) return nullptr;
    return palette;
}

// Rows run down from the menu's origin, hence the negative y: index 17 is row 1, column 2, centred
// at (125, -75).
eng::Vec2 EditorPalette::localCentre(size_t index) const {
    const int row = static_cast<int>(index) / kPerRow, column = static_cast<int>(index) % kPerRow;
    return eng::Vec2(column * kSwatch + kSwatch / 2, -(row * kSwatch + kSwatch / 2));
}

bool EditorPalette::init(EditorSession* session, std::function<void()> chosen) {
    if (!eng::Menu::init()) return false;
    session_ = session;
    chosen_ = std::move(chosen);
    const std::vector<int>& all = kinds();
    for (size_t i = 0; i < all.size(); ++i) {
        const int kind = all[i];
        // Called twice below, so the item gets a separate node for each of its two faces. A kind
        // that yields no bubble keeps a bare square, and the swatches after it stay in place.
        auto face = [kind]() -> eng::Ptr<eng::Node> {
            auto square = eng::LayerColor::create(eng::Color4B(255, 244, 220, 255), kSwatch - 2, kSwatch - 2);
            if (kind == EditorSession::kEraser) {
                auto text = EditorWidgets::label("erase", 15, EditorWidgets::kWarning);
                text->setPosition((kSwatch - 2) / 2, (kSwatch - 2) / 2);
                square->addChild(text);
            } else if (auto bubble = Bubble::createWithIndex(kind)) {
                bubble->setScale(kBubbleScale);
                bubble->setPosition((kSwatch - 2) / 2, (kSwatch - 2) / 2);
                square->addChild(bubble);
            }
            return square;
        };
        auto item = eng::MenuItemSprite::create(face(), face(), [this, kind](eng::Ref*) {
            // Stored before refresh(), which reads the kind back to place the frame.
            session_->setKind(kind);
            refresh();
            if (chosen_) chosen_();
        });
        item->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        item->setPosition(localCentre(i));
        addChild(item);
    }
    auto highlight = eng::DrawNode::create(4);
    highlight_ = highlight.get();
    addChild(highlight, 5);
    refresh();
    return true;
}

void EditorPalette::refresh() {
    eng::DrawNode* frame = highlight_;
    frame->clear();
    const std::vector<int>& all = kinds();
    const auto it = std::find(all.begin(), all.end(), session_->kind());
    // The old frame is already cleared, so a kind without a swatch shows none.
    if (it == all.end()) return;
    const eng::Vec2 centre = localCentre(static_cast<size_t>(it - all.begin()));
    const float half = kSwatch / 2 - 1;
    frame->drawRect(centre - eng::Vec2(half, half), centre + eng::Vec2(half, half), eng::Color4F(0.91f, 0.29f, 0.24f, 1));
}

// `kind` must be one that kinds() lists, as its index there gives the position.
eng::Vec2 EditorPalette::swatchCentre(int kind) const {
    const std::vector<int>& all = kinds();
    const auto it = std::find(all.begin(), all.end(), kind);
    return convertToWorldSpace(localCentre(static_cast<size_t>(it - all.begin())));
}
