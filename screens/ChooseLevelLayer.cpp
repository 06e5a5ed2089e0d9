#include "screens/ChooseLevelLayer.h"

#include "engine/scene/Layer.h"

using namespace eng;

Ptr<ChooseLevelLayer> ChooseLevelLayer::create() { return createWith<ChooseLevelLayer>(); }

bool ChooseLevelLayer::init() {
    if (!Layer::init()) return false;
    addChild(LayerColor::create(Color4B(85, 138, 235, 255)));
    return true;
}
