#pragma once
// BubbleMapPanel: the board — the level's bubbles on an offset-row hexagonal grid (row 0 at
// the top, odd rows shifted right by half a cell), what the play screen asks of it (cells,
// neighbours, the flight test, the next colour), the resolution of each shot, the dropping
// of unheld bubbles and the board's own movements. One class, its behaviour split by concern:
//   BubbleMapPanel.cpp         building, wiring, geometry
//   BubbleMapPanelGrid.cpp     neighbours, rows, queries, visible colour samples
//   BubbleMapPanelFlight.cpp   the flight-point test
//   BubbleMapPanelShot.cpp     landing, matching, breaking, combos
//   BubbleMapPanelKindEffects.cpp what touched special bubbles do, filling around a cell
//   BubbleMapPanelDrop.cpp     fixed bubbles, dropping, balloons
//   BubbleMapPanelMotion.cpp   moving into view, repositioning, sinking, bouncing up
// Coordinates: the board's position is the top-left corner of row 0's band in its parent;
// "screen" points are the scene's (world) coordinates.

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "gameplay/bubble/Bubble.h"

#include <functional>
#include <map>
#include <vector>

class BubbleMapPanel : public eng::Node {
public:
    using Callback = std::function<void(eng::Ref* sender)>;
    // Makes the falling piece for a dropped bubble's kind (the play screen's physics bubble).
    using FallingBubbleFactory = std::function<eng::Ptr<Bubble>(int kindIndex)>;
    using BubbleList = std::vector<eng::Ptr<Bubble>>;

    static constexpr float kVisibleHeightFactor = 0.89f;
    static constexpr float kIpadVisibleHeightFactor = 0.86f;
    static constexpr float kBounceUpLine = 0.7f;
    static constexpr float kTerminalLine = 0.24f;
    static constexpr float kResolveDelay = 0.08f;

    // Built from LevelData's grid (a missing grid gives an empty board).
    static eng::Ptr<BubbleMapPanel> create() { return eng::createWith<BubbleMapPanel>(); }
    bool init() override;

    // --- building and wiring (BubbleMapPanel.cpp) --------------------------------------------
    void initMap();
    // Combo: called with the board after a shot that made a combo. Drop: called with each
    // falling bubble the board creates; the receiver adds it to the scene and keeps it.
    void setCallbacks(Callback comboCallback, Callback dropCallback);
    // Without one, falling pieces are plain bubbles.
    void setFallingBubbleFactory(FallingBubbleFactory factory) { fallingFactory_ = std::move(factory); }
    // Places the bubble at its cell's centre, adds it and maps it; raises the row count.
    void addBubble(eng::Ptr<Bubble> bubble);
    int convertToMapKey(int row, int column) const { return column + row * mapWidth_; }
    // Centre of cell (row, column) in board coordinates.
    eng::Vec2 getCellCentre(int row, int column) const;
    // W × columns, in points.
    int getMapWidth() const { return gridWidth_ * mapWidth_; }
    int getColumnCount() const { return mapWidth_; }
    int getRowCount() const { return rowCount_; }
    // The visible screen height the lines are fractions of.
    float getScreenHeight() const;

    // --- grid and queries (BubbleMapPanelGrid.cpp) --------------------------------------------
    // Present neighbours, in neighbour order: upper two, left, right, lower two.
    BubbleList getBubblesAround(Bubble* bubble) const;
    BubbleList getBubblesAroundCell(int row, int column) const;
    BubbleList getBubblesOnTheSameRow(int row) const;
    // The bubble in a cell, or null.
    Bubble* getBubbleAt(int row, int column) const;
    const std::map<int, eng::Ptr<Bubble>>& getBubbles() const { return bubbles_; }
    bool isBubbleVisibleOnScreen(Bubble* bubble) const;
    bool isMapCleared() const { return bubbles_.empty(); }
    bool isExistBubbleInMap(int type) const;
    void updateRowCount();
    int calculateMaxPositionY() const;
    int calculateMinPositionY() const;
    void updateVisibleBubblesSamplesList();
    const std::vector<int>& getVisibleColourSamples() const { return samples_; }
    // The kind of a new shot bubble: one of the sampled colours, or 1 with none.
    int getARandomBubble() const;

    // --- the flight test (BubbleMapPanelFlight.cpp) -------------------------------------------
    // Whether a flying bubble at this screen point has reached the board (or its top).
    bool hasCollidedWithBubblesInMap(const eng::Vec2& screenPoint) const;
    // The same test along one trail, for points already in the board's own space. The board
    // stands still while a trail is worked out, so the six neighbours of a cell are looked up
    // once per cell rather than once per step.
    class FlightProbe {
    public:
        explicit FlightProbe(const BubbleMapPanel& board) : board_(board) {}
        bool hasCollided(const eng::Vec2& boardPoint);

    private:
        const BubbleMapPanel& board_;
        int row_ = -1, column_ = 0;
        Bubble* near_[6] = {};
    };

    // --- shot resolution (BubbleMapPanelShot.cpp) ---------------------------------------------
    // Snaps a shot ending at screen (x, y) into a cell, shakes its neighbours and resolves it
    // 0.08 s later; `angle` is the last leg's direction in radians (90 = straight up).
    void addShootOutBubbleToMap(int x, int y, int kindIndex, float angle);
    void handleShootedBubble(float elapsed);
    BubbleList searchLinkedBubbles(Bubble* start, bool sameColor);
    BubbleList getBubblesAroundUnsearched(Bubble* bubble, bool sameColor);
    BubbleList getLinkedBubblesWithSameColor(Bubble* bubble);
    void resetAllBubblesSearchTag();
    void breakBubbles(const BubbleList& bubbles, bool colorTheColorless);
    // Takes a bubble off the board without any effect; one no longer on it changes nothing.
    void removeBubble(Bubble* bubble);
    void removeBubbles(const BubbleList& bubbles);
    void showComboBubbleEffect(const eng::Vec2& point);
    // The shot placed by the last addShootOutBubbleToMap until it is resolved, or null.
    Bubble* getShotBubble() const { return shotBubble_.get(); }

    // --- special kinds (BubbleMapPanelKindEffects.cpp) -------------------------------------
    void handleShootSpecialBubble(Bubble* bubble);
    // Fills the free neighbour cells (never an odd row's last column); a negative kind draws
    // a random colour per cell.
    void fillAroundWithBubble(int row, int column, int kindIndex);

    // --- dropping (BubbleMapPanelDrop.cpp) ----------------------------------------------------
    void updateFixBubbleList();
    void dropBubblesHasntLinkedToFixdedBubble();
    void handleBubbleDropping(Bubble* bubble);
    const BubbleList& getFixedBubbles() const { return fixedBubbles_; }

    // --- motion (BubbleMapPanelMotion.cpp) ----------------------------------------------------
    void moveToTop();
    void rejustMapPositionYEndCallback();
    void rejustMapPositionAfterShootABubble();
    void bounceUpWhenGotCombo(int comboCount);
    void bounceUpEndedCallback();
    void pressDown(float seconds);
    // Screen y of the centre of the first empty row below the bubbles.
    float getBottomLineY() const;
    bool isLowestBubbleBelowTerminalLine() const;
    bool isLowestBubbleBelowBounceUpLine() const;
    int bottomRowDistanceFromEndLine() const;
    bool getIsBouncingUp() const { return isBouncingUp_; }
    eng::Sprite* getPressBoard() const { return pressBoard_.get(); }

    virtual bool getIsRejustingPosition() const { return isRejustingPosition_; }
    virtual bool getHasHandledShootBubble() const { return hasHandledShootBubble_; }
    virtual void setHasHandledShootBubble(bool handled) { hasHandledShootBubble_ = handled; }
    virtual int getGridWidth() const { return gridWidth_; }
    virtual int getGridHeight() const { return gridHeight_; }

private:
    // The cell a shot at board point p lands in (row, column), or false when none is free.
    bool findLandingCell(const eng::Vec2& p, int& row, int& column) const;
    bool isCellOnBoard(int row, int column) const { return row >= 0 && column >= 0 && column < mapWidth_; }
    void resolvePlainShot(bool& combo);
    void resolveBombShot(bool& combo);
    void resolveThunderShot(bool& combo);
    void resolveUniversalShot(bool& combo);
    void finishShot(bool combo, const eng::Vec2& shotPosition);
    void breakAndRemoveShotBubble();
    // The clear sound, the break effect, and off the board unless it was frozen.
    void breakWithSound(Bubble* bubble);
    bool isOnBoard(Bubble* bubble) const;
    void addEffectToParent(eng::Ptr<eng::Node> effect, const eng::Vec2& positionInParent);

    bool isRejustingPosition_ = false;
    bool hasHandledShootBubble_ = false;
    int gridWidth_ = 0;
    int gridHeight_ = 0;
    float visibleHeightFactor_ = kVisibleHeightFactor;
    Callback comboCallback_;
    Callback dropCallback_;
    std::map<int, eng::Ptr<Bubble>> bubbles_;
    std::vector<int> samples_;
    BubbleList fixedBubbles_;
    eng::Ptr<Bubble> shotBubble_;
    eng::Ptr<eng::Sprite> pressBoard_;
    int rowCount_ = 0;
    int mapWidth_ = 0;
    bool isBouncingUp_ = false;
    FallingBubbleFactory fallingFactory_;
};
