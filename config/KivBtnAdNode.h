#pragma once
// KivBtnAdNode: the pulsing house-advertisement button of the main menu. It shows the
// current button advertisement once its pictures are on disk (nothing before), follows the
// manager while on stage, and a tap opens the advertisement's page and moves to the next.

#include "engine/scene/Node.h"

class KivBtnAdNode : public eng::Node {
public:
    static eng::Ptr<KivBtnAdNode> create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Shows the current advertisement (nothing while none is ready or ads are off).
    void updateBtnNode();
    void onClickHandler(eng::Ref* sender);

    // The index of the advertisement on show; -1 when none.
    int getShownIndex() const { return shownIndex_; }
    bool getIsShown() const { return shown_; }

private:
    void clearContent();

    int shownIndex_ = -1;
    bool shown_ = false;
};
