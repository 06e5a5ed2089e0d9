#pragma once
// EditorBoard: the draft's board at play scale with the real bubble art, a faint mark on each
// empty cell that can hold a bubble, and a red frame and number beside each cell a check
// names. Press and drag paint the chosen kind (the eraser, or the mouse's right button, clears)
// as one undo step.

#include "engine/event/EventListenerTouch.h"
#include "engine/scene/Node.h"

#include <functional>

class EditorSession;

class EditorBoard : public eng::Node {
public:
    static constexpr float kCell = 75;  // the play screen's bubble width
    static constexpr float kRowStep = 64; // its row height (0.866 of the width)
    static constexpr float kHeight = 13 * kRowStep + 11;

    // `changed` runs after every paint (the scene refreshes what depends on the draft).
    static eng::Ptr<EditorBoard> create(EditorSession* session, std::function<void()> changed);
    bool init(EditorSession* session, std::function<void()> changed);

    // Rebuilds the cells and marks from the draft.
    void refresh();

    // The centre of cell (row, column) in world points: where a finger paints it.
    eng::Vec2 cellCentre(int row, int column) const;
    // The cell under a world point; false when there is none.
    bool cellAt(const eng::Vec2& world, int& row, int& column) const;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);

private:
    eng::Vec2 localCentre(int row, int column) const;
    void paintAt(const eng::Vec2& world);

    EditorSession* session_ = nullptr;
    std::function<void()> changed_;
    eng::Node* cells_ = nullptr;
    bool erasing_ = false; // this stroke is the right button's
};
