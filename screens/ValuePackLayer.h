#pragma once
// ValuePackLayer: the one-time value pack offer, bought through the host.

#include "engine/scene/Layer.h"
#include "kit/KeyBackListener.h"

class ValuePackLayer : public eng::Layer, public KeyBackListener {
public:
    static eng::Ptr<ValuePackLayer> create();
    bool init() override;
    void keyBackHandler() override;
};
