#pragma once
// HeartLayer: the hearts panel — how many hearts there are, how long until all nine are back,
// and, while some are missing, offers to fill them for coins or to earn one by watching an
// advertisement. It turns to its full state by itself when the hearts are complete.

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "kit/KeyBackListener.h"

#include <string>

class HeartLayer : public eng::Layer, public KeyBackListener {
public:
    static constexpr int kMaxHearts = 9;
    static constexpr int kPricePerHeart = 15;
    static constexpr const char* kTickKey = "HeartLayer.tick";

    static eng::Ptr<HeartLayer> create();
    bool init() override;

    // Per-frame refresh while hearts are missing.
    void tick(float dt);
    bool isHeartFull() const;

    void onClose(eng::Ref* sender);
    void onBackGame(eng::Ref* sender);
    void onFillUp(eng::Ref* sender);
    void onWatchAd(eng::Ref* sender);
    void keyBackHandler() override;

    // Coins to fill up from `hearts`.
    static int fillUpPrice(int hearts) { return kPricePerHeart * (kMaxHearts - hearts); }
    // "h:mm:ss" of the seconds until all hearts are back.
    static std::string countdownText(int seconds);

    eng::Sprite* getBackground() const { return background_; }
    eng::Label* getHeartsLabel() const { return heartsLabel_; }
    // Null when the panel was built with full hearts.
    eng::Label* getCountdownLabel() const { return countdownLabel_; }
    eng::Label* getInfoLabel() const { return infoLabel_; }
    eng::Label* getAdviceLabel() const { return adviceLabel_; }
    eng::Label* getPriceLabel() const { return priceLabel_; }
    eng::MenuItem* getContinueButton() const { return continueButton_; }
    eng::MenuItem* getFillUpButton() const { return fillUpButton_; }
    eng::MenuItem* getWatchAdButton() const { return watchAdButton_; }

private:
    void addTitleAndHearts();
    void addButtons(bool full);
    void showFullState();
    // The countdown and its words side by side on the plate, or the full notice centred there.
    void layOutStatus();
    // The advice of text `key`, fitted between the plate and the buttons.
    void setAdvice(const std::string& key);

    eng::Sprite* background_ = nullptr;
    eng::Sprite* plate_ = nullptr;
    eng::Label* heartsLabel_ = nullptr;
    eng::Label* countdownLabel_ = nullptr;
    eng::Label* infoLabel_ = nullptr;
    eng::Label* adviceLabel_ = nullptr;
    eng::Label* priceLabel_ = nullptr;
    eng::MenuItem* continueButton_ = nullptr;
    eng::MenuItem* fillUpButton_ = nullptr;
    eng::MenuItem* watchAdButton_ = nullptr;
};
