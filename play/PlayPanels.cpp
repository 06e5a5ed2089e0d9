/*
 * Connects the play screen to the panels and the tutorial, so that it needs none of their classes.
 * The bars and the button are returned for the caller to place, while the openers build a panel,
 * hand it its callbacks and pass it to one shared helper that adds it to the running scene. The
 * tutorial functions forward to the GuideManager singleton and keep no state here.
 */
#include "play/PlayPanels.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "guide/GuideManager.h"
#include "kit/ScaleButton.h"
#include "panels/BubbleUpLayer.h"
#include "panels/GameOverLayer.h"
#include "panels/GamePropLayer.h"
#include "panels/GameTopLayer.h"
#include "panels/PauseLayer.h"
#include "panels/PetUpdateLayer.h"
#include "panels/TimeUpLayer.h"
#include "ui/PanelActions.h"
#include "ui/PanelTags.h"

namespace PlayPanels {

namespace {
constexpr float kPressedScale = 0.9f;

// A panel that could not be created, or a missing scene, makes this a silent no-op, so openers
// pass their result on unchecked. In that case none of the callbacks will run.
void openPanel(eng::Ptr<eng::Node> panel) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene && panel) scene->addChild(panel, Z_PANEL, TAG_PANEL);
}
} // namespace

eng::Ptr<eng::Node> createTopBar(Callback onPause) {
    eng::Ptr<GameTopLayer> bar = GameTopLayer::create();
    if (bar) bar->setOnPauseCallback(std::move(onPause));
    return bar;
}

eng::Ptr<eng::Node> createPropBar(Callback onLightning) {
    eng::Ptr<GamePropLayer> bar = GamePropLayer::create();
    if (bar) bar->setOnClickLightningPropCallback(std::move(onLightning));
    return bar;
}

// Two separate sprites of the same frame serve as the button's two pictures; the pressed look
// comes from the scale alone.
eng::Ptr<eng::MenuItem> createScaleButton(const std::string& frame, Callback onClick) {
    return ScaleButton::create(eng::Sprite::createWithSpriteFrameName(frame),
                               eng::Sprite::createWithSpriteFrameName(frame), std::move(onClick), kPressedScale);
}

void openPausePanel(Callback onContinue) {
    // Callbacks are set before the panel joins the scene, so it is never on show without them.
    eng::Ptr<PauseLayer> panel = PauseLayer::create();
    if (panel) panel->setOnContinueCallback(std::move(onContinue));
    openPanel(panel);
}

void openTimeUpOffer(Callback onReward, Callback onQuit) {
    eng::Ptr<TimeUpLayer> panel = TimeUpLayer::create();
    if (panel) panel->setBuyTimeEndedCallback(std::move(onReward), std::move(onQuit));
    openPanel(panel);
}

void openBubbleUpOffer(Callback onReward, Callback onQuit) {
    eng::Ptr<BubbleUpLayer> panel = BubbleUpLayer::create();
    if (panel) panel->setCallbacks(std::move(onReward), std::move(onQuit));
    openPanel(panel);
}

void openResultPanel() {
    openPanel(GameOverLayer::create());
    // The map comes next: its pictures decode while the result shows.
    PanelActions::prefetchLevelMap();
}

void openPetUpgradePanel(int petIndex) { openPanel(PetUpdateLayer::create(petIndex)); }

void showGameGuide(const BubbleMapPanel* board, std::function<void()> done) {
    GuideManager::getInstance()->showGameGuideWithCallback(std::move(done), board);
}

// Both conditions count: with the guide switched off, an unfinished lesson is not pending.
bool isFirstPlayLessonPending() {
    GuideManager* guide = GuideManager::getInstance();
    return guide->getIsGuideOpened() && !guide->getIsGameBaseGuideCompleted();
}

bool needBubbleFromGuide() { return GuideManager::getInstance()->needGetBubbleFromGuideList(); }

int bubbleFromGuide() { return GuideManager::getInstance()->getBubbleFromGuideList(); }

void showBaseOperationGuideIfNeeded() { GuideManager::getInstance()->showGameBaseOperationGuideIfNeeded(); }

} // namespace PlayPanels
