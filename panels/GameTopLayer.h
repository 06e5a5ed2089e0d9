#pragma once
// GameTopLayer: the bar across the top of the play screen — the score, a bar filling toward the
// three-star score with a mark at each star, and the pause button. It also takes the device's
// back key during play: the panel on top gets it, and with none open the level pauses.

#include "engine/event/Event.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "gameplay/level/LevelDataHandler.h"

#include <vector>

class GameTopLayer : public eng::Layer, public LevelDataHandler {
public:
    static eng::Ptr<GameTopLayer> create();
    bool init() override;
    ~GameTopLayer() override;

    void onEnter() override;
    void onExit() override;

    // Called with this layer by the pause button and by an unclaimed back key.
    void setOnPauseCallback(eng::MenuCallback callback) { pauseCallback_ = std::move(callback); }
    void onPause(eng::Ref* sender);
    void onKeyHandler(eng::EventKeyboard::KeyCode keyCode, eng::Event* event);
    void dataChangeHandler() override;

    // Percentage of the bar for `score` against `threeStarScore`: whole percent, at most 100.
    static int progressPercent(int score, int threeStarScore);

    eng::Label* getScoreLabel() const { return scoreLabel_; }
    eng::ProgressTimer* getProgressBar() const { return progressBar_; }
    eng::MenuItem* getPauseButton() const { return pauseButton_; }
    const std::vector<eng::Sprite*>& getStarMarks() const { return starMarks_; }

private:
    void listenToBackKey();

    eng::MenuCallback pauseCallback_;
    eng::Label* scoreLabel_ = nullptr;
    eng::ProgressTimer* progressBar_ = nullptr;
    eng::MenuItem* pauseButton_ = nullptr;
    std::vector<eng::Sprite*> starMarks_;
    bool registered_ = false;
};
