#pragma once
// PetSkillPanel: a small card naming a pet's skill and what it does, shown over the pet house.
// It swallows every touch; a touch that ends outside the card, or the back key, closes it.
// The card is centred on the panel's position.

#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "kit/KeyBackListener.h"

class PetSkillPanel : public eng::Node, public KeyBackListener {
public:
    // Null for a pet index outside 0-3.
    static eng::Ptr<PetSkillPanel> create(int petIndex);
    bool init(int petIndex);

    void keyBackHandler() override;

    int getPetIndex() const { return petIndex_; }
    // The card in the panel's own coordinates.
    const eng::Rect& getBackgroundRect() const { return backgroundRect_; }
    eng::Label* getNameLabel() const { return nameLabel_; }
    eng::Label* getInfoLabel() const { return infoLabel_; }

private:
    void listenToTouches();

    int petIndex_ = 0;
    eng::Rect backgroundRect_;
    eng::Label* nameLabel_ = nullptr;
    eng::Label* infoLabel_ = nullptr;
};
