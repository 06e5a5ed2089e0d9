#pragma once
// StarBoxLayer: the panel of one of the map's six star boxes. It shows the player's stars
// against the box's threshold; once they suffice, taking the reward pays the box's coins (once
// for ever), shows the reward notice and silences the box on the map.

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "kit/KeyBackListener.h"
#include "ui/SceneResources.h"

class StarBoxLayer : public eng::Layer, public KeyBackListener {
public:
    static constexpr int kBoxCount = 6;
    static constexpr int kStarsNeeded[kBoxCount] = {30, 60, 90, 120, 150, 180};
    static constexpr int kCoins[kBoxCount] = {500, 600, 750, 1000, 1500, 2000};

    static eng::Ptr<StarBoxLayer> create();
    bool init() override;

    // Which box (0-5) the panel is about; with too few stars the take button is disabled.
    void setBoxIndex(int box);
    int getBoxIndex() const { return box_; }
    // The map's button of this box, silenced when the reward is taken; not owned.
    void setMenuItem(eng::MenuItem* item) { boxButton_ = item; }

    void onOK(eng::Ref* sender);
    void onClose(eng::Ref* sender);
    void keyBackHandler() override;

    eng::Sprite* getBackground() const { return background_; }
    eng::Label* getStarsLabel() const { return starsLabel_; }
    // What the chest pays, on the plate under it ("+500").
    eng::Label* getPayLabel() const { return payLabel_; }
    eng::MenuItem* getTakeButton() const { return takeButton_; }

private:
    void addTitleAndStars();
    void addPay();
    void addButtons();
    void showRewardNotice(int coins);

    SceneResources resources_;
    int box_ = -1;
    eng::Sprite* background_ = nullptr;
    eng::Label* starsLabel_ = nullptr;
    eng::Label* payLabel_ = nullptr;
    eng::MenuItem* takeButton_ = nullptr;
    eng::MenuItem* boxButton_ = nullptr;
};
