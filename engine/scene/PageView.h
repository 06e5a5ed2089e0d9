#pragma once
// PageView: a horizontal row of pages, one view wide each, shown one at a time. A swipe of more
// than a sixth of the width (or a quick flick) turns to the neighbouring page; a shorter drag
// springs back. Every change of the current page is reported to the listener.

#include "engine/scene/ScrollView.h"

#include <functional>
#include <vector>

namespace eng {

class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using PageViewCallback = std::function<void(Ref* sender, EventType type)>;

    static constexpr float kTurnSeconds = 0.3f;

    static Ptr<PageView> create();
    bool init() override;

    // Pages are placed with their lower-left corner at (index × view width, 0).
    void addPage(Ptr<Node> page);
    void removeAllPages();
    const std::vector<Ptr<Node>>& getPages() const { return pages_; }

    // −1 while there are no pages.
    int getCurrentPageIndex() const { return currentIndex_; }
    // Shows the page at once; out-of-range indices are clamped.
    void setCurrentPageIndex(int index);
    // Slides to the page; the current index changes at once.
    void scrollToPage(int index, float seconds = kTurnSeconds);
    void addEventListener(PageViewCallback callback) { callback_ = std::move(callback); }

    void setContentSize(const Size& size) override;

    PageView() = default;

protected:
    void onDragEnded(const Vec2& velocity) override;

private:
    void layoutPages();
    // Clamps, stores and reports a change.
    int changeCurrentPage(int index);
    Vec2 positionOfPage(int index) const;

    std::vector<Ptr<Node>> pages_;
    int currentIndex_ = -1;
    PageViewCallback callback_;
};

} // namespace eng
