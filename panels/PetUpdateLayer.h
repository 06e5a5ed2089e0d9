#pragma once
// PetUpdateLayer: the short celebration when the pet in play goes up a level. Its bar fills in
// 0.5 s, the level and the maximum strength step from their old to their new values, and 4 s
// later the panel goes by itself; lifting a finger anywhere, or the back key, closes it sooner.

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "kit/KeyBackListener.h"
#include "ui/SceneResources.h"

class PetUpdateLayer : public eng::Layer, public KeyBackListener {
public:
    static constexpr float kFillSeconds = 0.5f;
    static constexpr float kShowSeconds = 4.0f;

    // For the level's current pet.
    static eng::Ptr<PetUpdateLayer> create();
    // For pet 0-3, which has just reached its recorded level; null for other indices.
    static eng::Ptr<PetUpdateLayer> create(int petIndex);
    bool init(int petIndex);

    void removeSelf();
    void keyBackHandler() override;

    int getPetIndex() const { return petIndex_; }
    eng::ProgressTimer* getProgressBar() const { return progressBar_; }
    // The numbers after the arrows: old values first, new ones once the bar is full.
    eng::Label* getLevelNumber() const { return levelNumber_; }
    eng::Label* getStrengthNumber() const { return strengthNumber_; }
    eng::Label* getLevelFrom() const { return levelFrom_; }
    eng::Label* getStrengthFrom() const { return strengthFrom_; }

private:
    void addPetAndBar(eng::Node* background);
    void addRows(eng::Node* background, int level);
    void showNewValues(int level);

    SceneResources resources_;
    int petIndex_ = 0;
    eng::ProgressTimer* progressBar_ = nullptr;
    eng::Label* levelNumber_ = nullptr;
    eng::Label* strengthNumber_ = nullptr;
    eng::Label* levelFrom_ = nullptr;
    eng::Label* strengthFrom_ = nullptr;
};
