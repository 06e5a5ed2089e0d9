#pragma once
// CheckHeartButton: the main menu's hanging heart sign — the hearts and, while some are
// missing, the time until all are back, refreshed once a second. Tapping it opens the hearts
// panel.

#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

#include <string>

class CheckHeartButton : public eng::Node {
public:
    static constexpr const char* kTickKey = "CheckHeartButton.tick";

    static eng::Ptr<CheckHeartButton> create();
    bool init() override;

    void onCheckHeart(eng::Ref* sender);
    // Once a second while the hearts were missing when the sign was built.
    void tick(float dt);

    // "mm:ss" of the seconds until all hearts are back.
    static std::string countdownText(int seconds);

    eng::Label* getHeartsLabel() const { return heartsLabel_; }
    // Null when the sign was built with full hearts.
    eng::Label* getCountdownLabel() const { return countdownLabel_; }
    eng::MenuItem* getButton() const { return button_; }

private:
    eng::Label* heartsLabel_ = nullptr;
    eng::Label* countdownLabel_ = nullptr;
    eng::MenuItem* button_ = nullptr;
};
