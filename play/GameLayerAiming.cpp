/*
 * Turns a touch into a shot and the shot into a bubble on the board. While the finger is down,
 * aimAt() turns the girl; lifting it computes trail_ and sends the queue's front bubble along it.
 * On arrival bubbleMoveEndedCallback() hands the bubble to the board and sets needPass_, which
 * passBubbleIfNeeded() waits for. readyToShoot_ stays false from the shot until that pass has
 * ended.
 */
#include "play/GameLayer.h"

#include "engine/platform/Director.h"
#include "gameplay/level/LevelData.h"

#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kGuideDotScale = 0.7f;
} // namespace

bool GameLayer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    const eng::Vec2 p = touch->getLocation();
    if (state_ != GAME_STATE_PLAYING || board_->getIsRejustingPosition() || p.y <= static_cast<float>(aimFloor_))
        return false;
    aimAt(p);
    return true;
}

void GameLayer::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (state_ != GAME_STATE_PLAYING) return;
    const eng::Vec2 p = touch->getLocation();
    // Dragging down to the aim floor only drops the aim; the touch goes on, so moving back up aims
    // again.
    if (p.y <= static_cast<float>(aimFloor_)) {
        cleanGuideLine();
        girl_->reset();
        return;
    }
    aimAt(p);
}

void GameLayer::onTouchEnded(eng::Touch* touch, eng::Event*) {
    if (state_ != GAME_STATE_PLAYING) return;
    const eng::Vec2 p = touch->getLocation();
    cleanGuideLine();
    if (p.y <= static_cast<float>(aimFloor_)) {
        girl_->reset();
        return;
    }
    girl_->hideArrow();
    // The trail must be worked out here: without the aiming prop, aimAt() leaves trail_ as the
    // last shot made it.
    calculateBubbleTrail(static_cast<int>(p.x), static_cast<int>(p.y));
    shootBubble();
}

void GameLayer::onTouchCancelled(eng::Touch*, eng::Event*) {
    cleanGuideLine();
    girl_->reset();
}

void GameLayer::aimAt(const eng::Vec2& p) {
    if (LevelData::getInstance()->getHasActivatedAimingProp()) {
        calculateBubbleTrail(static_cast<int>(p.x), static_cast<int>(p.y));
        showGuideLine();
        girl_->hideArrow();
    } else {
        girl_->showArrow();
    }
    girl_->setFireAngle(p);
}

void GameLayer::calculateBubbleTrail(int tx, int ty) {
    trail_.clear();
    trail_.push_back(launcherPoint_);
    const int x0 = static_cast<int>(launcherPoint_.x);
    const int y0 = static_cast<int>(launcherPoint_.y);
    const float screenWidth = eng::Director::getInstance()->getVisibleSize().width;
    // Limits for the bubble's centre, half a cell inside the map's edges. With a screen of 640, a
    // map of 600 and cells of 40, left is 40 and right is 600.
    const int left = static_cast<int>((screenWidth - static_cast<float>(board_->getMapWidth())) * 0.5f +
                                      static_cast<float>(board_->getGridWidth() / 2));
    const int right = static_cast<int>(screenWidth - static_cast<float>(left));

    float angle = MovingBubble::kVerticalMarker;
    if (tx != x0) {
        // atan() answers between -90 and 90 degrees, so a negative angle gets half a turn: an
        // offset of (-100, 100) gives -45, then 135. A target straight above would divide by zero
        // and keeps the marker.
        angle = std::atan(static_cast<float>(ty - y0) / static_cast<float>(tx - x0));
        if (angle < 0) angle += kPi;
    }
    // Nothing moves while the trail is worked out: one transform and one tangent per leg.
    const eng::AffineTransform toBoard = board_->getWorldToNodeTransform();
    BubbleMapPanel::FlightProbe probe(*board_);
    float slope = std::tan(angle);
    int originX = x0, originY = y0;
    int x = x0, y = y0;
    // 300 steps of 5 climb 1500 points at most. If nothing is hit by then, the trail ends at the
    // last bounce, or holds the launcher point alone, which shootBubble() refuses.
    for (int step = 0; step < kTrailSteps; ++step) {
        y += kTrailStepY;
        if (angle != MovingBubble::kVerticalMarker)
            x = static_cast<int>(static_cast<float>(y - originY) / slope + static_cast<float>(originX));
        if (probe.hasCollided(toBoard.apply(eng::Vec2(static_cast<float>(x), static_cast<float>(y))))) {
            trail_.emplace_back(static_cast<float>(x), static_cast<float>(y));
            break;
        }
        const int wall = x > right ? right : x < left ? left : x;
        if (wall == x) continue;
        // A step can overshoot the wall, so the bounce goes where the leg crosses it. From (320,
        // 100) at 45 degrees with right at 600, y = 385 gives x = 605; the bounce lands near (600,
        // 380) and the next leg leaves at 135 degrees.
        const int wallY = static_cast<int>(slope * static_cast<float>(wall - originX) + static_cast<float>(originY));
        trail_.emplace_back(static_cast<float>(wall), static_cast<float>(wallY));
        angle = kPi - angle;
        slope = std::tan(angle);
        originX = wall;
        originY = wallY;
        x = wall;
        y = wallY;
    }
}

void GameLayer::showGuideLine() {
    cleanGuideLine();
    if (trail_.size() < 2) return;
    const int spacing = board_->getGridWidth() / 3;
    if (spacing <= 0) return;
    for (size_t i = 1; i < trail_.size(); ++i) {
        const eng::Vec2 p0 = trail_[i - 1], p1 = trail_[i];
        const int n = static_cast<int>(p0.distance(p1) / static_cast<float>(spacing));
        for (int j = 0; j < n; ++j) {
            // The leg's end gets no dot of its own: with a spacing of 20, a leg of 100 has dots at
            // 0, 20, 40, 60 and 80.
            const eng::Vec2 at = p0 + (p1 - p0) / static_cast<float>(n) * static_cast<float>(j);
            eng::Ptr<eng::Sprite> dot = eng::Sprite::createWithSpriteFrameName("guide_point.png");
            dot->setScale(kGuideDotScale);
            dot->setPosition(static_cast<float>(static_cast<int>(at.x)), static_cast<float>(static_cast<int>(at.y)));
            addChild(dot);
            guideDots_.push_back(dot);
        }
    }
}

void GameLayer::cleanGuideLine() {
    for (const eng::Ptr<eng::Sprite>& dot : guideDots_) dot->removeFromParent();
    guideDots_.clear();
}

void GameLayer::shootBubble() {
    if (!readyToShoot_ || trail_.size() < 2 || launcherQueue_.empty()) return;
    readyToShoot_ = false;
    board_->setHasHandledShootBubble(false);
    MovingBubble* bubble = launcherQueue_[0];
    bubble->stopAllActions();
    bubble->moveStraightByTrackList(trail_, kShotSpeed, [this](eng::Ref* sender) { bubbleMoveEndedCallback(sender); });
    if (bubble->getBubbleIndex() != BUBBLE_KIND_THUNDER) {
        LevelData* level = LevelData::getInstance();
        if (level->getLevelType() == 2) level->reduceBullet(1);
        level->addOneShootOutBubble();
    }
    girl_->shootBubble();
}

void GameLayer::bubbleMoveEndedCallback(eng::Ref* sender) {
    if (auto* bubble = dynamic_cast<MovingBubble*>(sender)) {
        // Keeps the bubble alive while it leaves its parent and the queue.
        eng::Ptr<MovingBubble> keep(bubble);
        const eng::Vec2 at = bubble->getPosition();
        board_->addShootOutBubbleToMap(static_cast<int>(at.x), static_cast<int>(at.y), bubble->getBubbleIndex(),
                                       bubble->getLastAngle());
        bubble->removeFromParent();
        std::erase(launcherQueue_, keep);
    }
    LevelData* level = LevelData::getInstance();
    // The bullet was taken off when the shot was fired, so zero here means no bubble is left to
    // pass.
    if (!(level->getLevelType() == 2 && level->getBulletLeftCount() < 1)) needPass_ = true;
}
