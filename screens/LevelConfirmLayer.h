#pragma once
// LevelConfirmLayer: the briefing over the map for the level LevelData holds — its stars, score
// goal and goal text, the pets that may come along, and the start button, which spends a heart
// (and a point of the chosen pet's strength) or, with no heart left, opens the hearts panel.

#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "kit/KeyBackListener.h"

#include <string>

class LevelConfirmLayer : public eng::Layer, public KeyBackListener {
public:
    static constexpr const char* kBackground = "common/bg742_889.png";
    static constexpr float kHeartFlightSeconds = 0.5f;
    static constexpr float kHeartLandedPause = 0.2f;

    static eng::Ptr<LevelConfirmLayer> create();
    bool init() override;
    ~LevelConfirmLayer() override;

    // A pet's frame was tapped (its tag is the pet); tapping the chosen one again unchooses it.
    void onChoosePet(eng::Ref* sender);
    // A locked pet's frame was tapped: a toast says how it joins; nothing is chosen.
    void onLockedPet(eng::Ref* sender);
    void onStart(eng::Ref* sender);
    // Ignored once a start has spent the heart: the level starts whatever else is tapped.
    void onClose(eng::Ref* sender);
    // Leaves the map for the loading screen.
    void startGame();
    void keyBackHandler() override;

    eng::Sprite* getBackground() const { return background_; }
    // The node holding the four pet frames.
    eng::Node* getPetStrip() const { return petStrip_; }
    eng::MenuItem* getStartButton() const { return startButton_; }
    eng::MenuItem* getCloseButton() const { return closeButton_; }
    // The level's mode with its measure ("Time limit: 60 s", "30 bubbles", ...); empty for an
    // unknown mode.
    static std::string modeText();
    // The choice marker, null until a pet was first tapped.
    eng::Sprite* getChoiceMarker() const { return choiceMarker_; }

private:
    void addStars();
    void addLevelInfo();
    void addGoals();
    void addPetChoice();
    void addPetFrame(int pet, eng::Menu* menu, const eng::Size& frameSize);
    void addButtons();
    void flyHeartToStart();

    eng::Sprite* background_ = nullptr;
    eng::Node* petStrip_ = nullptr;
    eng::Sprite* choiceMarker_ = nullptr;
    eng::MenuItem* startButton_ = nullptr;
    eng::MenuItem* closeButton_ = nullptr;
    eng::Vec2 heartTarget_;
    bool starting_ = false;
};
