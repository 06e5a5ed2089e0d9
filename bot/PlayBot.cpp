/*
 * Plays a level through player inputs, one step() per frame. When a shot is possible, decide()
 * traces a fan of aims, rates where each would land for the loaded and the next bubble, and
 * presses; finishTurn() releases on the following step, with pending_ linking the two. Each input
 * is logged with its frame number and applied at once. play() drives the frames through a harness,
 * while a host that runs its own frames calls step() and then result().
 */
#include "bot/PlayBot.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "gameplay/level/LevelData.h"
#include "play/GameLayer.h"
#include "ui/PanelTags.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kAimReach = 420;
constexpr int kFanLimit = 80; // degrees either side of straight up
constexpr float kPropButtonRadius = 60;
// Below every landing the board can rate (those reach −500 at worst).
constexpr float kOutOfReach = -5000;

eng::Node* openPanel() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByTag(TAG_PANEL) : nullptr;
}

// A shot needs the board at rest, a bubble in the launcher and no panel in the way; a press at
// another time would not be a shot.
bool canShoot(GameLayer* layer) {
    return layer->getGameState() == GAME_STATE_PLAYING && layer->getIsReadyToShoot() &&
           !layer->getBoard()->getIsRejustingPosition() && !layer->getLauncherQueue().empty() && !openPanel();
}
} // namespace

PlayBot::PlayBot(const BotPersona& persona, unsigned seed) : persona_(persona), hand_(seed) {}

// Only the harness's address is kept, so the harness must outlive the bot's use of play().
PlayBot::PlayBot(eng::testing::Harness& harness, const BotPersona& persona, unsigned seed)
    : harness_(&harness), persona_(persona), hand_(seed) {}

// Without a harness the loop does not run, and the result describes the level as it stands.
PlayBot::Result PlayBot::play(GameLayer* layer, double limitSeconds) {
    const long limitFrames = static_cast<long>(limitSeconds / eng::testing::Harness::kFrame);
    while (harness_ && step(layer, limitFrames)) harness_->runFrames(1);
    return result(layer);
}

bool PlayBot::step(GameLayer* layer, long limitFrames) {
    // An open press is finished before the limit and the result are checked, so it still gets its
    // release when time runs out between the two.
    if (pending_ != Pending::NONE) {
        finishTurn(layer);
    } else {
        if (frame_ >= limitFrames || layer->getGameState() == GAME_STATE_RESULT) return false;
        if (layer->getGameState() == GAME_STATE_PLAYING) {
            if (firstPlayFrame_ < 0) firstPlayFrame_ = frame_;
            // Refreshed on each playing step, so it keeps the last score seen before the state
            // moves on; result() reads the final score separately.
            passScore_ = LevelData::getInstance()->getScore();
        }
        decide(layer);
    }
    ++frame_;
    return true;
}

void PlayBot::decide(GameLayer* layer) {
    if (openPanel() && layer->getGameState() != GAME_STATE_RESULT) {
        // An offer or the pet's level-up: the bot takes neither and plays on or ends.
        give(PlayInput::Kind::BACK);
        return;
    }
    // The order matters: hasThought() starts and uses up the pause, so it may run only while a
    // shot is possible.
    if (!canShoot(layer) || !hasThought()) return;
    const auto& queue = layer->getLauncherQueue();
    const std::vector<Aim> fan = aimFan(layer);
    Choice now = bestShotFor(layer, fan, queue[0]->getBubbleIndex());
    if (queue.size() == 2) {
        const Choice swapped = bestShotFor(layer, fan, queue[1]->getBubbleIndex());
        // The margin must be beaten, not just met: with a margin of 40 and 130 for the loaded
        // bubble, 170 keeps it and 171 swaps.
        if (swapped.value > now.value + persona_.swapMargin) {
            swapButton_ = layer->getExchangeButton()->convertToWorldSpaceAR(eng::Vec2::ZERO);
            give(PlayInput::Kind::DOWN, swapButton_);
            shotAfterSwap_ = swapped.aim != nullptr;
            // Copied because the aim points into the local fan, which is gone when finishTurn()
            // needs it.
            if (swapped.aim) chosen_ = *swapped.aim;
            pending_ = Pending::SWAP_UP;
            return;
        }
    }
    if (!now.aim) return;
    target_ = handAim(layer, *now.aim);
    give(PlayInput::Kind::DOWN, target_);
    pending_ = Pending::SHOT_UP;
}

void PlayBot::finishTurn(GameLayer* layer) {
    if (pending_ == Pending::SWAP_UP) {
        give(PlayInput::Kind::UP, swapButton_);
        pending_ = Pending::NONE;
        if (!shotAfterSwap_) return;
        // The shot goes down in the frame the swap ends, with the bubble swapped in.
        target_ = handAim(layer, chosen_);
        give(PlayInput::Kind::DOWN, target_);
        pending_ = Pending::SHOT_UP;
        return;
    }
    give(PlayInput::Kind::MOVE, target_);
    give(PlayInput::Kind::UP, target_);
    // Counted at the release, so a swap does not count as a shot.
    ++shots_;
    pending_ = Pending::NONE;
}

PlayBot::Result PlayBot::result(GameLayer* layer) const {
    Result result;
    LevelData* level = LevelData::getInstance();
    result.passScore = passScore_;
    result.finished = layer->getGameState() == GAME_STATE_RESULT;
    result.level = level->getLevel() + 1;
    result.won = level->getIsLevelCleared();
    result.score = level->getScore();
    result.stars = result.won ? level->getEarnedStarsCount() : 0;
    result.shots = shots_;
    // Time runs from the first playing step, not from the bot's first step, and is 0 if play never
    // began.
    result.seconds = firstPlayFrame_ < 0 ? 0 : static_cast<double>(frame_ - firstPlayFrame_) * eng::testing::Harness::kFrame;
    result.maxCombo = level->getMaxCombo();
    result.persona = persona_.name;
    return result;
}

void PlayBot::give(PlayInput::Kind kind, const eng::Vec2& point) {
    const PlayInput input{frame_, kind, point};
    inputs_.push_back(input);
    applyPlayInput(input);
}

namespace {
// The prop buttons stand in a column on the right: a finger put down there uses a prop
// instead of aiming, so the bot aims through a nearer point of the same ray.
bool isOnPropButtons(const eng::Vec2& p) {
    const eng::Size screen = eng::Director::getInstance()->getVisibleSize();
    // On a 750 by 1334 screen this covers x from 615 up and y up to about 527.
    return p.x >= 0.9f * screen.width - kPropButtonRadius && p.y <= 0.35f * screen.height + kPropButtonRadius;
}
} // namespace

bool PlayBot::aimPointOnRay(GameLayer* layer, const eng::Vec2& direction, eng::Vec2& point) {
    const eng::Vec2 hands = layer->getLauncherPoint();
    // Tries reaches from 420 down to 220 in steps of 20 and takes the first point clear of the
    // buttons. Falling to the aim floor ends the search, since nearer points on an upward ray lie
    // no higher.
    for (float reach = kAimReach; reach >= kAimReach / 2; reach -= 20) {
        point = eng::Vec2(std::floor(hands.x + direction.x * reach), std::floor(hands.y + direction.y * reach));
        if (point.y <= static_cast<float>(layer->getAimFloor())) return false;
        if (!isOnPropButtons(point)) return true;
    }
    return false;
}

std::vector<PlayBot::Aim> PlayBot::aimFan(GameLayer* layer) const {
    std::vector<Aim> fan;
    // At least 1, as a zero step would divide by zero below.
    const int step = std::max(1, persona_.fanStepDegrees);
    // Starting from a multiple of the step keeps the fan symmetric with straight up in it: a step
    // of 6 runs from -78 to 78, a step of 2 from -80 to 80.
    for (int degrees = -(kFanLimit / step) * step; degrees <= kFanLimit; degrees += step) {
        const float a = static_cast<float>(degrees) * kPi / 180;
        eng::Vec2 target;
        // Degrees are measured from straight up, hence sine for x and cosine for y.
        if (!aimPointOnRay(layer, eng::Vec2(std::sin(a), std::cos(a)), target)) continue;
        layer->calculateBubbleTrail(static_cast<int>(target.x), static_cast<int>(target.y));
        const auto& trail = layer->getTrail();
        if (trail.size() < 2) continue;
        // Bubbles far above the screen lie beyond the trail's reach: such a ray is kept as a
        // last resort, since the shot still flies on and lands.
        const bool reaches = layer->getBoard()->hasCollidedWithBubblesInMap(trail.back());
        fan.push_back(Aim{static_cast<float>(degrees), target, trail.back(), trail.size(), reaches});
    }
    return fan;
}

// An exact persona returns before drawing a random number. If the miss leads to a point that
// cannot be used, the exact aim is taken instead.
eng::Vec2 PlayBot::handAim(GameLayer* layer, const Aim& aim) {
    if (persona_.aimErrorDegrees <= 0) return aim.target;
    const float a = (aim.degrees + persona_.aimErrorDegrees * handNoise()) * kPi / 180;
    eng::Vec2 target;
    return aimPointOnRay(layer, eng::Vec2(std::sin(a), std::cos(a)), target) ? target : aim.target;
}

float PlayBot::handNoise() {
    // For a 32-bit draw the shift leaves 24 bits, which a float holds exactly, so the unit stays
    // below 1. The final noise lies between -3 and 3 with a spread of 1, so an error of 1.5
    // degrees misses by 4.5 at most.
    auto unit = [this] { return static_cast<float>(hand_() >> 8) / 16777216.0f; };
    // Three uniform draws add up to a bell of spread 0.5 around 1.5.
    return (unit() + unit() + unit() - 1.5f) * 2;
}

bool PlayBot::hasThought() {
    // The pause starts when a shot becomes possible.
    if (readyFrame_ < 0) readyFrame_ = frame_ + thinkFrames();
    if (frame_ < readyFrame_) return false;
    // -1 means no pause is running, so the next possible shot draws a fresh one.
    readyFrame_ = -1;
    return true;
}

long PlayBot::thinkFrames() {
    if (persona_.thinkSecondsMax <= 0) return 0;
    const double unit = static_cast<double>(hand_() >> 8) / 16777216.0;
    // With a range of 0.6 to 1.6, a unit of 0.5 gives 1.1 seconds.
    const double seconds = persona_.thinkSecondsMin + unit * (persona_.thinkSecondsMax - persona_.thinkSecondsMin);
    return static_cast<long>(seconds / eng::testing::Harness::kFrame);
}

// The returned choice points into fan, which must outlive it. On equal values the earlier aim,
// further left, wins.
PlayBot::Choice PlayBot::bestShotFor(GameLayer* layer, const std::vector<Aim>& fan, int bubbleIndex) const {
    Choice best;
    for (const Aim& aim : fan) {
        // Straight shots are steadier than bounces: a small tie-breaker.
        const float bounces = 0.5f * static_cast<float>(aim.trailPoints);
        const float value = aim.reachesBoard ? rateLanding(layer, aim.end, bubbleIndex) - bounces
                                             : kOutOfReach + aim.end.y / 200 - bounces;
        if (value > best.value) best = Choice{&aim, value};
    }
    return best;
}

float PlayBot::rateLanding(GameLayer* layer, const eng::Vec2& end, int bubbleIndex) const {
    BubbleMapPanel* board = layer->getBoard();
    // The cell the board will snap the shot into: the one under the arrival point, or the one
    // below it when that is taken.
    const eng::Vec2 p = board->convertToNodeSpace(end);
    const int gw = board->getGridWidth(), gh = board->getGridHeight();
    // Rows count downwards from 0 while y falls: y = -150 with cells 64 high gives row 2.
    int row = std::max(0, -static_cast<int>(p.y) / gh);
    auto columnOf = [&](int r) {
        const int px = static_cast<int>(p.x);
        // Odd rows sit half a cell to the right: with cells 75 wide, x = 100 is column 1 in an
        // even row and column 0 in an odd one. The clamp holds arrivals at the walls inside the
        // board.
        return std::clamp((r % 2 != 0 ? px - gw / 2 : px) / gw, 0, board->getColumnCount() - 1);
    };
    int column = columnOf(row);
    // The column is worked out again because the row below has the other offset.
    if (board->getBubbleAt(row, column)) column = columnOf(++row);
    const BubbleMapPanel::BubbleList touching = board->getBubblesAroundCell(row, column);
    // Nothing holds it there: it would only fall.
    if (touching.empty() && row > 0) return -500;

    float value = end.y / 200; // higher landings keep the board short
    for (const auto& b : touching) {
        const int type = b->getBubbleType();
        if (type == BUBBLE_KIND_BALLOON || type == BUBBLE_KIND_MACHINE || type == BUBBLE_KIND_FRUIT) value += 5;
        if (isSpecialBubbleType(type)) value += 3;
    }
    if (bubbleIndex == BUBBLE_KIND_THUNDER) return value + 200;
    // Four neighbours make a bomb worth 90 on top of value.
    if (bubbleIndex == BUBBLE_KIND_BOMB) return value + 30 + 15 * static_cast<float>(touching.size());

    // The same-colour group the shot would join (the universal bubble joins the largest).
    size_t bestGroup = 0;
    for (int colour = 1; colour <= 5; ++colour) {
        if (bubbleIndex != BUBBLE_KIND_UNIVERSAL && colour != bubbleIndex) continue;
        auto matches = [colour](Bubble* b) {
            return (b->getBubbleType() == 0 || b->getBubbleType() == BUBBLE_KIND_FROZEN) &&
                   b->getNormalBubbleIndex() == colour;
        };
        std::set<Bubble*> group;
        std::vector<Bubble*> open;
        // Flood fill from the touching bubbles; the set lets each bubble in once, so the search
        // ends.
        for (const auto& b : touching)
            if (matches(b) && group.insert(b.get()).second) open.push_back(b.get());
        while (!open.empty()) {
            Bubble* b = open.back();
            open.pop_back();
            for (const auto& n : board->getBubblesAround(b))
                if (matches(n) && group.insert(n.get()).second) open.push_back(n.get());
        }
        bestGroup = std::max(bestGroup, group.size());
    }
    // The group leaves out the shot itself, so two on the board make three with it: 120 extra,
    // against 20 for a single match.
    if (bestGroup >= 2) return value + 100 + 10 * static_cast<float>(bestGroup);
    return value + 20 * static_cast<float>(bestGroup);
}

// Gives one line without a newline. snprintf cuts the text at the buffer's size, and the persona
// name is limited to 16 characters and written without escaping.
std::string PlayBot::toJson(const Result& r) {
    char line[352];
    std::snprintf(line, sizeof line,
                  "{\"level\": %d, \"seed\": %u, \"won\": %s, \"score\": %d, \"pass_score\": %d, \"stars\": %d, \"shots\": %d, "
                  "\"seconds\": %.2f, \"max_combo\": %d, \"finished\": %s, \"persona\": \"%.16s\"}",
                  r.level, r.seed, r.won ? "true" : "false", r.score, r.passScore, r.stars, r.shots, r.seconds, r.maxCombo,
                  r.finished ? "true" : "false", r.persona.c_str());
    return line;
}
