#pragma once
// PauseLayer: the panel over a paused level — switches for music, sound effects and tutorial
// tips, and the ways on: continue (also the close button and the back key), restart the level
// from its briefing, or leave for the level map. Restart and leave record nothing.

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "kit/KeyBackListener.h"
#include "ui/SettingSwitches.h"

class PauseLayer : public eng::Layer, public KeyBackListener {
public:
    static constexpr const char* kMusic = "sound/music_ingame.mp3";

    static eng::Ptr<PauseLayer> create();
    bool init() override;

    // Called with the panel when play goes on; optional.
    void setOnContinueCallback(eng::MenuCallback callback) { continueCallback_ = std::move(callback); }

    // Each receives the toggle, already showing its new state (0 on, 1 off).
    void onMusic(eng::Ref* sender);
    void onSound(eng::Ref* sender);
    void onGuide(eng::Ref* sender);
    void onClose(eng::Ref* sender);
    void onContinue(eng::Ref* sender);
    void onRestart(eng::Ref* sender);
    void onLeave(eng::Ref* sender);
    void keyBackHandler() override;

    eng::Sprite* getBackground() const { return background_; }
    eng::MenuItemToggle* getMusicToggle() const { return switches_.music; }
    eng::MenuItemToggle* getSoundToggle() const { return switches_.sound; }
    eng::MenuItemToggle* getGuideToggle() const { return switches_.tips; }
    eng::MenuItem* getCloseButton() const { return closeButton_; }
    eng::MenuItem* getContinueButton() const { return continueButton_; }
    eng::MenuItem* getRestartButton() const { return restartButton_; }
    eng::MenuItem* getLeaveButton() const { return leaveButton_; }

private:
    void addBg();
    void addSoundAndGuideSettingsButtons();
    void addGameOperationButtons();

    eng::MenuCallback continueCallback_;
    eng::Sprite* background_ = nullptr;
    SettingSwitches::Toggles switches_;
    eng::MenuItem* closeButton_ = nullptr;
    eng::MenuItem* continueButton_ = nullptr;
    eng::MenuItem* restartButton_ = nullptr;
    eng::MenuItem* leaveButton_ = nullptr;
};
