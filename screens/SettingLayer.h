#pragma once
// SettingLayer: the settings panel of the main menu — switches for music, sound effects and
// tutorial tips (kept by their owners across restarts), and, where the channel and the host
// allow, rating the game, sharing it and the maker's other games.

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "kit/KeyBackListener.h"
#include "ui/SettingSwitches.h"
#include "ui/SceneResources.h"

#include <vector>

class SettingLayer : public eng::Layer, public KeyBackListener {
public:
    static eng::Ptr<SettingLayer> create();
    bool init() override;

    // Each receives the toggle, already showing its new state (0 on, 1 off).
    void onMusic(eng::Ref* sender);
    void onSound(eng::Ref* sender);
    void onGuide(eng::Ref* sender);
    void onRate(eng::Ref* sender);
    void onShare(eng::Ref* sender);
    void onMoreGames(eng::Ref* sender);
    void onClose(eng::Ref* sender);
    void keyBackHandler() override;

    eng::Sprite* getBackground() const { return background_; }
    eng::MenuItemToggle* getMusicToggle() const { return switches_.music; }
    eng::MenuItemToggle* getSoundToggle() const { return switches_.sound; }
    eng::MenuItemToggle* getGuideToggle() const { return switches_.tips; }
    eng::MenuItem* getCloseButton() const { return closeButton_; }
    // Null when the channel or the host leaves the button out.
    eng::MenuItem* getRateButton() const { return rateButton_; }
    eng::MenuItem* getShareButton() const { return shareButton_; }
    eng::MenuItem* getMoreGamesButton() const { return moreGamesButton_; }

private:
    void addTitle();
    void addSwitches(float rowY);
    void addButtons();

    SceneResources resources_;
    eng::Sprite* background_ = nullptr;
    // No optional buttons: a shorter panel, so its parts sit differently.
    bool compact_ = false;
    SettingSwitches::Toggles switches_;
    eng::MenuItem* closeButton_ = nullptr;
    eng::MenuItem* rateButton_ = nullptr;
    eng::MenuItem* shareButton_ = nullptr;
    eng::MenuItem* moreGamesButton_ = nullptr;
};
