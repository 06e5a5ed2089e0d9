/*
 * Mirrors the running level's score as a number and a filling bar. init builds the nodes, onEnter
 * registers with LevelData and pulls the current values, and each later notification runs
 * dataChangeHandler, which reads the score and the three-star target afresh. That handler uses the
 * label and bar unchecked, so init must have succeeded before the layer enters a scene. The pause
 * button and an unclaimed back key meet in onPause, which only forwards to the callback.
 */
#include "panels/GameTopLayer.h"

#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "gameplay/level/LevelData.h"
#include "ui/BackKeyChain.h"
#include "ui/PanelParts.h"

#include <algorithm>

using namespace eng;
using namespace PanelParts;

namespace {
constexpr float kFrameScale = 0.85f;
constexpr int kStarCount = 3;
// The marks sit where the bar reaches one, two and three stars.
constexpr float kStarMarkStep = 0.32f;
// The height of the bar's buttons and gauges: the middle of its beam, as a share of the picture.
constexpr float kRowY = 0.56f;
} // namespace

Ptr<GameTopLayer> GameTopLayer::create() { return createWith<GameTopLayer>(); }

GameTopLayer::~GameTopLayer() {
    // Needed only when the layer is destroyed without onExit having unregistered it.
    if (registered_) LevelData::getInstance()->removeDataChangeHandler(this);
}

int GameTopLayer::progressPercent(int score, int threeStarScore) {
    // A level without a three-star score has nothing left to fill.
    if (threeStarScore <= 0) return 100;
    // The division is done in double, since whole numbers would give 0 for any score below the
    // target. The cast drops the fraction: 1999 of 2000 gives 99, so the bar is full only once the
    // target is reached. A score of 3000 gives 150 and is clamped to 100.
    const int percent = static_cast<int>(static_cast<double>(score) / threeStarScore * 100);
    return std::clamp(percent, 0, 100);
}

bool GameTopLayer::init() {
    if (!Layer::init()) return false;
    const Size screen = Director::getInstance()->getVisibleSize();

    auto background = frame("top_bg.png");
    // Anchored at the middle of its top edge, the picture hangs from the top of the screen
    // whatever its height.
    background->setAnchorPoint(Vec2(0.5f, 1));
    background->setPosition(0.5f * screen.width, screen.height);
    addChild(background);
    // A tap on the bar is never an aim at the board beneath it.
    swallowTouchesOn(background.get());

    auto menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    background->addChild(menu);
    auto pause = frameButton("pause_button.png", 0.9f, [this](Ref* sender) { onPause(sender); });
    pause->setPosition(at(background.get(), 0.14f, kRowY));
    pauseButton_ = pause.get();
    menu->addChild(pause);

    auto score = charMapLabel("num/game_top_num.png", 10);
    score->setString("0");
    score->setAnchorPoint(Vec2(0.5f, 0.5f));
    score->setPosition(at(background.get(), 0.32f, kRowY + 0.01f));
    scoreLabel_ = score.get();
    background->addChild(score);

    auto barFrame = frame("process_frame.png");
    barFrame->setPosition(at(background.get(), 0.69f, kRowY + 0.03f));
    barFrame->setScale(kFrameScale);
    background->addChild(barFrame);
    auto glow = frame("glow.png");
    glow->setPosition(at(background.get(), 0.69f, kRowY + 0.01f));
    glow->setScale(kFrameScale);
    background->addChild(glow);

    auto bar = ProgressTimer::create(frame("process_bar.png"));
    bar->setType(ProgressTimer::Type::BAR);
    // The midpoint at the left and a change rate along x only make the bar grow from left to right
    // at full height.
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(0);
    bar->setPosition(at(barFrame.get(), 0.5f, 0.5f));
    progressBar_ = bar.get();
    // As children of the frame, the bar and the marks share its 0.85 scale and stay aligned with
    // it.
    barFrame->addChild(bar);
    for (int k = 1; k <= kStarCount; ++k) {
        auto star = frame("top_star.png");
        // Marks fall at 0.32, 0.64 and 0.96 of the frame's width. They are fixed and do not follow
        // the level's own star scores.
        star->setPosition(at(barFrame.get(), kStarMarkStep * k, 0.5f));
        starMarks_.push_back(star.get());
        barFrame->addChild(star);
    }

    listenToBackKey();
    return true;
}

void GameTopLayer::listenToBackKey() {
    listenToKeys(this, [this](EventKeyboard::KeyCode key, Event* event) { onKeyHandler(key, event); });
}

void GameTopLayer::onEnter() {
    Layer::onEnter();
    LevelData::getInstance()->addDataChangeHandler(this);
    registered_ = true;
    // Registering brings only later changes, so the present values are fetched at once; this also
    // replaces the "0" set in init.
    dataChangeHandler();
}

void GameTopLayer::onExit() {
    LevelData::getInstance()->removeDataChangeHandler(this);
    registered_ = false;
    Layer::onExit();
}

void GameTopLayer::onPause(Ref*) {
    // Without a callback a press has no effect.
    if (pauseCallback_) pauseCallback_(this);
}

void GameTopLayer::onKeyHandler(EventKeyboard::KeyCode keyCode, Event*) {
    if (keyCode != EventKeyboard::KeyCode::KEY_BACK) return;
    // Open panels are asked first; the level pauses only when none of them took the key.
    if (!dispatchBackKeyToPanels(Director::getInstance()->getRunningScene())) onPause(this);
}

void GameTopLayer::dataChangeHandler() {
    LevelData* level = LevelData::getInstance();
    scoreLabel_->setString(std::to_string(level->getScore()));
    progressBar_->setPercentage(static_cast<float>(progressPercent(level->getScore(), level->getScoreToEarnThreeStars())));
}
