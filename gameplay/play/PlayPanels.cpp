/*
 * Links the play screen to its bars, panels and guide, each compiled in only when its header is
 * found. Without the header a function falls back to a null bar, a neutral answer or an immediate
 * callback, so that play is not left waiting for a panel that never opens. Callers therefore need
 * no conditions of their own, but they must accept a null bar and callbacks that run before the
 * call returns. Panels that do exist go onto the running scene through openPanel.
 */
#include "gameplay/play/PlayPanels.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kit/ScaleButton.h"
#include "screens/PanelTags.h"

#if __has_include("panels/GameTopLayer.h")
#include "panels/GameTopLayer.h"
#endif
#if __has_include("panels/GamePropLayer.h")
#include "panels/GamePropLayer.h"
#endif
#if __has_include("panels/PauseLayer.h")
#include "panels/PauseLayer.h"
#endif
#if __has_include("panels/TimeUpLayer.h")
#include "panels/TimeUpLayer.h"
#endif
#if __has_include("panels/BubbleUpLayer.h")
#include "panels/BubbleUpLayer.h"
#endif
#if __has_include("panels/GameOverLayer.h")
#include "panels/GameOverLayer.h"
#endif
#if __has_include("panels/PetUpdateLayer.h")
#include "panels/PetUpdateLayer.h"
#endif
#if __has_include("guide/GuideManager.h")
#include "guide/GuideManager.h"
#endif

namespace PlayPanels {

namespace {
constexpr float kPressedScale = 0.9f;

// With no running scene or no panel nothing is added, and no callback is called from here either.
void openPanel(eng::Ptr<eng::Node> panel) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene && panel) scene->addChild(panel, Z_PANEL, TAG_PANEL);
}
} // namespace

// The callback goes unread in a build without the bar, hence maybe_unused.
eng::Ptr<eng::Node> createTopBar([[maybe_unused]] Callback onPause) {
#if __has_include("panels/GameTopLayer.h")
    eng::Ptr<GameTopLayer> bar = GameTopLayer::create();
    if (bar) bar->setOnPauseCallback(std::move(onPause));
    return bar;
#else
    return nullptr;
#endif
}

eng::Ptr<eng::Node> createPropBar([[maybe_unused]] Callback onLightning) {
#if __has_include("panels/GamePropLayer.h")
    eng::Ptr<GamePropLayer> bar = GamePropLayer::create();
    if (bar) bar->setOnClickLightningPropCallback(std::move(onLightning));
    return bar;
#else
    return nullptr;
#endif
}

// Both sprites show the same frame, so a press is shown by the scale and not by a second picture.
eng::Ptr<eng::MenuItem> createScaleButton(const std::string& frame, Callback onClick) {
    return ScaleButton::create(eng::Sprite::createWithSpriteFrameName(frame),
                               eng::Sprite::createWithSpriteFrameName(frame), std::move(onClick), kPressedScale);
}

void openPausePanel(Callback onContinue) {
#if __has_include("panels/PauseLayer.h")
    eng::Ptr<PauseLayer> panel = PauseLayer::create();
    if (panel) panel->setOnContinueCallback(std::move(onContinue));
    openPanel(panel);
#else
    // With no panel to close, the pause ends at once. The argument is null, so the callback must
    // not rely on it.
    if (onContinue) onContinue(nullptr);
#endif
}

// Exactly one of the two callbacks is meant to answer the offer. Both are handed over to the
// panel, which decides when to call them.
void openTimeUpOffer(Callback onReward, Callback onQuit) {
#if __has_include("panels/TimeUpLayer.h")
    eng::Ptr<TimeUpLayer> panel = TimeUpLayer::create();
    if (panel) panel->setBuyTimeEndedCallback(std::move(onReward), std::move(onQuit));
    openPanel(panel);
#else
    (void)onReward;
    // No offer can be accepted without the panel, so this takes the quit path and never grants the
    // reward.
    if (onQuit) onQuit(nullptr);
#endif
}

void openBubbleUpOffer(Callback onReward, Callback onQuit) {
#if __has_include("panels/BubbleUpLayer.h")
    eng::Ptr<BubbleUpLayer> panel = BubbleUpLayer::create();
    if (panel) panel->setCallbacks(std::move(onReward), std::move(onQuit));
    openPanel(panel);
#else
    (void)onReward;
    // As with the time offer, a missing panel counts as declining.
    if (onQuit) onQuit(nullptr);
#endif
}

// Does nothing when the panel is not built in, and the caller gets no sign of it.
void openResultPanel() {
#if __has_include("panels/GameOverLayer.h")
    openPanel(GameOverLayer::create());
#endif
}

void openPetUpgradePanel([[maybe_unused]] int petIndex) {
#if __has_include("panels/PetUpdateLayer.h")
    openPanel(PetUpdateLayer::create(petIndex));
#endif
}

void showGameGuide(std::function<void()> done) {
#if __has_include("guide/GuideManager.h")
    GuideManager::getInstance()->showGameGuideWithCallback(std::move(done));
#else
    // The caller continues through done, so it has to run even when there is no guide to show.
    if (done) done();
#endif
}

bool isFirstPlayLessonPending() {
#if __has_include("guide/GuideManager.h")
    GuideManager* guide = GuideManager::getInstance();
    // Pending means that guides are switched on and the basic lesson has not been completed; with
    // guides off it is never pending.
    return guide->getIsGuideOpened() && !guide->getIsGameBaseGuideCompleted();
#else
    return false;
#endif
}

bool needBubbleFromGuide() {
#if __has_include("guide/GuideManager.h")
    return GuideManager::getInstance()->needGetBubbleFromGuideList();
#else
    // Saying no leaves the choice of bubble to the normal game.
    return false;
#endif
}

int bubbleFromGuide() {
#if __has_include("guide/GuideManager.h")
    return GuideManager::getInstance()->getBubbleFromGuideList();
#else
    // Still a real bubble index, since 0 stands for an empty cell in a level grid.
    return 1;
#endif
}

void showBaseOperationGuideIfNeeded() {
#if __has_include("guide/GuideManager.h")
    GuideManager::getInstance()->showGameBaseOperationGuideIfNeeded();
#endif
}

} // namespace PlayPanels
