#pragma once
// FlyInfoEffect: the short-lived number that pops up where something scored or changed a
// counter. It animates at once and removes itself from its parent when done (about 1 s,
// 1.5 s for a combo); the caller positions it and adds it.

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

enum FLY_INFO_TYPE {
    FLY_INFO_ADD_TIME = 0,     // seconds added by a time bubble
    FLY_INFO_BUBBLE_COUNT = 1, // bubbles taken by a count bubble
    FLY_INFO_SCORE = 2,        // a score
    FLY_INFO_COMBO = 3,        // a combo's award
};

class FlyInfoEffect : public eng::Node {
public:
    static eng::Ptr<FlyInfoEffect> create(FLY_INFO_TYPE type, int number);
    bool init(FLY_INFO_TYPE type, int number);

    FLY_INFO_TYPE getInfoType() const { return type_; }
    // The number shown (doubled for scores and combos while the double-score prop is on).
    int getFlyNum() const { return number_; }
    // The main number label ("" text when its strip is missing); the combo count is separate.
    eng::Label* getNumberLabel() const { return numberLabel_.get(); }
    eng::Label* getComboCountLabel() const { return comboCountLabel_.get(); }
    void removeSelfFromView();

private:
    void showCounterChange();
    void showScore();
    void showCombo();

    FLY_INFO_TYPE type_ = FLY_INFO_SCORE;
    int number_ = 0;
    eng::Ptr<eng::Label> numberLabel_;
    eng::Ptr<eng::Label> comboCountLabel_;
};
