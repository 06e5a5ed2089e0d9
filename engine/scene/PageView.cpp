/*
 * Moves one inner container so that a single page of its row fills the view. currentIndex_ ties
 * the parts together: layoutPages derives page and container positions from it, and
 * changeCurrentPage clamps, stores and reports new values. A finished drag is turned into a target
 * index and then follows the same path as scrollToPage.
 */
#include "engine/scene/PageView.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kTurnShare = 1.0f / 6; // of the view width
constexpr float kFlickSpeed = 400;     // points per second
} // namespace

Ptr<PageView> PageView::create() { return createWith<PageView>(); }

bool PageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::HORIZONTAL);
    setBounceEnabled(true);
    setScrollBarEnabled(false);
    return true;
}

void PageView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    layoutPages();
}

void PageView::addPage(Ptr<Node> page) {
    if (!page) return;
    pages_.push_back(page);
    // The list took its reference first, because this move leaves page null.
    addChild(std::move(page));
    layoutPages();
    if (currentIndex_ < 0) changeCurrentPage(0);
}

void PageView::removeAllPages() {
    for (auto& page : pages_)
        if (page->getParent() == getInnerContainer()) getInnerContainer()->removeChild(page.get());
    pages_.clear();
    // Reset before layoutPages, which then leaves the container where it is; the listener is not
    // told.
    currentIndex_ = -1;
    layoutPages();
}

// Negative because the container slides left: with a width of 320, page 2 sits at x = -640.
Vec2 PageView::positionOfPage(int index) const { return {-getContentSize().width * index, 0}; }

void PageView::layoutPages() {
    const Size& view = getContentSize();
    setInnerContainerSize(Size(view.width * std::max<size_t>(1, pages_.size()), view.height));
    for (size_t i = 0; i < pages_.size(); ++i) {
        Node* page = pages_[i].get();
        Vec2 anchor = page->getAnchorPointInPoints();
        // Shifts by the scaled anchor so the left edges line up: at width 320, page 1 with a pivot
        // of 150 goes to x = 470.
        Vec2 pivot = page->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : anchor;
        page->setPosition(Vec2(view.width * i + pivot.x * page->getScaleX(), pivot.y * page->getScaleY()));
    }
    if (currentIndex_ >= 0) setInnerContainerPosition(positionOfPage(currentIndex_));
}

int PageView::changeCurrentPage(int index) {
    if (pages_.empty()) return currentIndex_ = -1;
    index = std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
    if (index != currentIndex_) {
        currentIndex_ = index;
        if (callback_) {
            // The listener may remove the view.
            Ptr<PageView> keepAlive(this);
            // Called through a copy, since the listener may replace callback_ while running.
            PageViewCallback callback = callback_;
            callback(this, EventType::TURNING);
        }
    }
    return currentIndex_;
}

void PageView::setCurrentPageIndex(int index) {
    int page = changeCurrentPage(index);
    if (page >= 0) startAutoScroll(positionOfPage(page), 0, false);
}

void PageView::scrollToPage(int index, float seconds) {
    int page = changeCurrentPage(index);
    if (page >= 0) startAutoScroll(positionOfPage(page), seconds, true);
}

void PageView::onDragEnded(const Vec2& velocity) {
    if (pages_.empty()) return;
    float width = getContentSize().width;
    // How far the row was pulled from the current page, in pages (positive: towards the next).
    float pulled = width > 0 ? (positionOfPage(currentIndex_).x - getInnerContainerPosition().x) / width : 0;
    int target = currentIndex_;
    // A flick counts only in the direction of the pull. At width 300, a pull of 60 gives 0.2,
    // above 1/6, and turns.
    if (pulled > kTurnShare || (pulled > 0 && velocity.x < -kFlickSpeed)) ++target;
    else if (pulled < -kTurnShare || (pulled < 0 && velocity.x > kFlickSpeed)) --target;
    // An unchanged target springs back without a report; one past either end is clamped.
    scrollToPage(target);
}

} // namespace eng
