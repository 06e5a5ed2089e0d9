#pragma once
// GamePropLayer: the three prop buttons at the right edge of the play screen (lightning,
// aiming, double score) with their stock badges. A press uses the prop, or opens the purchase
// offer when the stock is empty; a ring marks the aiming and double-score props once active.

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "kit/KivDataChangeListener.h"

#include <array>

class GamePropLayer : public eng::Layer, public KivDataChangeListener {
public:
    static constexpr int kPropCount = 3;
    // The active-prop ring on each button.
    static constexpr int kRingTag = 307;

    static eng::Ptr<GamePropLayer> create();
    bool init() override;
    ~GamePropLayer() override;

    void onEnter() override;
    void onExit() override;

    // Called with this layer when the lightning is pressed with stock; the play layer decides
    // whether it applies now and takes the prop then.
    void setOnClickLightningPropCallback(eng::MenuCallback callback) { lightningCallback_ = std::move(callback); }
    void onLightning(eng::Ref* sender);
    void onAiming(eng::Ref* sender);
    void onDouble(eng::Ref* sender);
    // Opens the purchase offer for prop 0-2 on the running scene.
    void buyProp(int propIndex);
    void datachangeHandler() override;

    eng::MenuItem* getPropButton(int propIndex) const;
    eng::Label* getCountLabel(int propIndex) const;
    // The ring that shows the prop is active (hidden until then).
    eng::Node* getRing(int propIndex) const;

private:
    // Aiming and double score: switched on for the rest of the level, once.
    void activateLevelProp(int propIndex, bool alreadyActive, void (*activate)());

    eng::MenuCallback lightningCallback_;
    std::array<eng::MenuItem*, kPropCount> buttons_{};
    std::array<eng::Label*, kPropCount> counts_{};
    bool registered_ = false;
};
