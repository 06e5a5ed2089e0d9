#pragma once
// Bubble: one piece of the board — its kind, colour, grid cell and counters — drawn from
// pictures chosen by its kind. The kind index (BubbleKind.h) describes it completely; the
// board decides what each kind does. PhysicsBubble (the falling piece) derives from it.

#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "gameplay/bubble/BubbleKind.h"

#include <vector>

class Bubble : public eng::Node {
public:
    // A machine starts with this many lives (and a full life bar).
    static constexpr int kMachineLife = 3;

    // A bubble of that kind for grid cell (row, column); the caller positions it.
    static eng::Ptr<Bubble> createWithMapData(int index, int row, int column);
    // The same at cell (0, 0), where no grid cell applies.
    static eng::Ptr<Bubble> createWithIndex(int index);

    virtual bool initWithMapData(int index, int row, int column);

    // Rebuilds the picture and its extras from the current bubble index.
    void setUpBubbleView();
    // Sets both indices to `index`, then rebuilds; kinds 11-20, 60, 61 keep the previous type.
    void changeType(int index);
    bool isSpecialBubble() const;
    // Whether the point (same parent space) is closer than 0.9 × width to the centre.
    bool hasCollidedWithOtherBubbleByPosition(int x, int y) const;
    // A short push away from a bubble that has just landed; `angle` in radians, 90 = up.
    void shake(float angle);
    // The break effect of the kind (plain kinds score 10); the board removes the bubble.
    void bubbleBreak();
    void updateMachineBubblesLifeBar();

    virtual int getBubbleType() const { return bubbleType_; }
    virtual int getBubbleIndex() const { return bubbleIndex_; }
    virtual int getNormalBubbleIndex() const { return normalBubbleIndex_; }
    virtual int getRowNumberInMap() const { return row_; }
    virtual int getColumnNumberInMap() const { return column_; }
    virtual int getLife() const { return life_; }
    virtual void setLife(int life) { life_ = life; }
    virtual int getSearchTag() const { return searchTag_; }
    virtual void setSearchTag(int tag) { searchTag_ = tag; }

    // Width of "bubble_bottom.png"; every collision distance derives from it.
    float getBubbleWidth() const { return width_; }
    eng::Sprite* getView() const { return view_.get(); }
    // The machine's life bar, null for other kinds.
    eng::ProgressTimer* getLifeBar() const { return lifeBar_.get(); }
    // Overlay sprites of the current kind (the split halos).
    const std::vector<eng::Ptr<eng::Sprite>>& getOverlays() const { return overlays_; }

protected:
    void clearView();
    void startKindExtras();
    void addMachineLifeBar();

    int bubbleType_ = 0;
    int bubbleIndex_ = 0;
    int normalBubbleIndex_ = 0;
    int row_ = 0;
    int column_ = 0;
    int life_ = 1;
    int searchTag_ = 0;
    eng::Ptr<eng::Sprite> view_;
    std::vector<eng::Ptr<eng::Sprite>> overlays_;
    float width_ = 0;
    eng::Size bottomSize_;
    eng::Ptr<eng::ProgressTimer> lifeBar_;
    eng::Ptr<eng::Sprite> lifeBarBackground_;
};
