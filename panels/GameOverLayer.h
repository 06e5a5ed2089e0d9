#pragma once
// GameOverLayer: the panel that ends every level. A cleared level shows the success view
// (stars flying into their slots, level, best score, score and bonus, best combo and the pet
// experience it earns, replay and next); otherwise the failure view (score, try again). It
// reads LevelData and GameData; the only thing it records is the combo experience, credited
// to the pet taken into the level. Every way out leads to the level map.

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "kit/KeyBackListener.h"

#include <array>
#include <vector>

class GameOverLayer : public eng::Layer, public KeyBackListener {
public:
    static constexpr int kLastLevelIndex = 69;
    // Its pictures that are files of their own, not frames of a sheet: the frame and the digits.
    static constexpr const char* kBackground = "common/bg742_889.png";
    static constexpr const char* kLevelDigits = "num/red_level_num.png";
    static constexpr const char* kWinDigits = "num/game_win_num.png";
    static constexpr const char* kScoreDigits = "num/gameover_num.png";
    // Worth decoding while the level is played: the panel opens in a busy frame.
    static constexpr std::array<const char*, 4> kPictures{{kBackground, kLevelDigits, kWinDigits, kScoreDigits}};
    static constexpr int kStarSlots = 3;
    // Where the stars sit, as fractions of the background, and how large.
    struct StarSlot {
        float x, y, scale;
    };
    static constexpr StarSlot kSlots[kStarSlots] = {{0.25f, 0.95f, 0.8f}, {0.5f, 0.98f, 1.0f}, {0.75f, 0.95f, 0.8f}};

    static eng::Ptr<GameOverLayer> create();
    bool init() override;

    // Pet experience for the level's best combo.
    static int comboReward(int maxCombo);

    void initSuccessView();
    void initFailView();
    // A star has landed in its slot.
    void showStarEffect(eng::Node* star);

    void onClose(eng::Ref* sender);
    void onReplay(eng::Ref* sender);
    void onNext(eng::Ref* sender);
    void keyBackHandler() override;

    eng::Sprite* getBackground() const { return background_; }
    // Stars that fly in (success view only).
    const std::vector<eng::Sprite*>& getFlyingStars() const { return flyingStars_; }
    eng::MenuItem* getCloseButton() const { return closeButton_; }
    eng::MenuItem* getReplayButton() const { return replayButton_; }
    // Null in the failure view.
    eng::MenuItem* getNextButton() const { return nextButton_; }
    // The labels by what they show; null when the view has none.
    eng::Label* getScoreLabel() const { return scoreLabel_; }
    eng::Label* getLevelLabel() const { return levelLabel_; }
    eng::Label* getBestScoreLabel() const { return bestScoreLabel_; }
    eng::Label* getExtraAwardLabel() const { return extraAwardLabel_; }
    eng::Label* getMaxComboLabel() const { return maxComboLabel_; }
    eng::Label* getComboRewardLabel() const { return comboRewardLabel_; }

private:
    void addCommonFrame();
    void addFlyingStars(int count);
    void addSuccessHeader();
    void addScoreBox();
    void addComboRows();
    void addSuccessButtons();
    // A line of text in the game's font anchored at (ax, 0.5) at fractions (fx, fy) of `parent`.
    eng::Label* addText(eng::Node* parent, const std::string& content, float size, const eng::Color3B& colour,
                        float ax, float fx, float fy);
    eng::Label* addNumber(eng::Node* parent, const std::string& strip, int value, float ax, float fx, float fy);

    eng::Sprite* background_ = nullptr;
    std::vector<eng::Sprite*> flyingStars_;
    eng::MenuItem* closeButton_ = nullptr;
    eng::MenuItem* replayButton_ = nullptr;
    eng::MenuItem* nextButton_ = nullptr;
    eng::Label* scoreLabel_ = nullptr;
    eng::Label* levelLabel_ = nullptr;
    eng::Label* bestScoreLabel_ = nullptr;
    eng::Label* extraAwardLabel_ = nullptr;
    eng::Label* maxComboLabel_ = nullptr;
    eng::Label* comboRewardLabel_ = nullptr;
};
