#pragma once
// KivBtnAdNode: the rotating house-advertisement button on the main menu.
// Interim: no button advertisement is configured yet, so it stays empty.

#include "engine/scene/Node.h"

class KivBtnAdNode : public eng::Node {
public:
    static eng::Ptr<KivBtnAdNode> create();
    bool init() override;
    // Shows the current advertisement's picture (nothing while none is ready).
    void updateBtnNode();
};
