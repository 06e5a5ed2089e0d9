#pragma once
// The engine's demo scene, shown by `bubble play` and `bubble shot --scene test` until the game's
// own scenes take over: a sky, a small board of bubbles, a title, a filling bar and a shooter.
// A click on a bubble pops it; a click elsewhere shoots the shooter's bubble there. Back quits.

#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <vector>

class TestScene : public eng::Scene {
public:
    static constexpr float kBubbleSize = 75;

    static eng::Ptr<TestScene> create();
    bool init() override;

    // What a click at a design point does: pop the bubble there, or shoot one to it.
    void click(const eng::Vec2& point);
    size_t getBubbleCount() const { return bubbles_.size(); }
    int getPopCount() const { return pops_; }
    int getShotCount() const { return shots_; }

private:
    void addBackground();
    void addBoard();
    void addTitleAndBar();
    void addShooterAndFloor();
    void listenForInput();
    eng::Ptr<eng::Sprite> makeBubble(int colour);
    void loadShooter();

    std::vector<eng::Ptr<eng::Sprite>> bubbles_;
    eng::Ptr<eng::Sprite> shooter_;
    int nextColour_ = 0;
    int pops_ = 0, shots_ = 0;
};

// Runs the demo scene as the application.
class TestSceneApp : public eng::Application {
public:
    bool onLaunch() override;
};
