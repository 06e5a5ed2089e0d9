#pragma once
// EditorPalette: a swatch of every kind a level grid may hold, drawn with the real bubble art
// (colours 1-5, specials 11-20, frozen 31-35, paint 41-45, split 51-55, box 60, fruit 61),
// and the eraser; a tap chooses what the board paints. 15 swatches a row, 50 points each.

#include "engine/scene/DrawNode.h"
#include "engine/scene/Menu.h"

#include <functional>
#include <vector>

class EditorSession;

class EditorPalette : public eng::Menu {
public:
    static constexpr float kSwatch = 50;
    static constexpr int kPerRow = 15;

    // The swatches in order; EditorSession::kEraser last.
    static const std::vector<int>& kinds();

    static eng::Ptr<EditorPalette> create(EditorSession* session, std::function<void()> chosen);
    bool init(EditorSession* session, std::function<void()> chosen);

    // The centre of `kind`'s swatch in world points.
    eng::Vec2 swatchCentre(int kind) const;
    void refresh();

private:
    eng::Vec2 localCentre(size_t index) const;

    EditorSession* session_ = nullptr;
    std::function<void()> chosen_;
    eng::DrawNode* highlight_ = nullptr;
};
