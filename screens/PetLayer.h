#pragma once
// PetLayer: the pet house, one page per pet.

#include "engine/scene/Layer.h"
#include "kit/KeyBackListener.h"

class PetLayer : public eng::Layer, public KeyBackListener {
public:
    static eng::Ptr<PetLayer> create();
    bool init() override;
    void keyBackHandler() override;
};
