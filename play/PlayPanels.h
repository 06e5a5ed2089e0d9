#pragma once
// The panels and tutorial steps the play screen opens, in one place: each opener adds its
// panel to the running scene under TAG_PANEL (z-order 1) with the callbacks given, reward or
// continue first, quit second.

#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

class BubbleMapPanel;

namespace PlayPanels {

using Callback = eng::MenuCallback;

// The top bar (score, stars, pause; it also takes the back key) and the prop bar.
eng::Ptr<eng::Node> createTopBar(Callback onPause);
eng::Ptr<eng::Node> createPropBar(Callback onLightning);
// The standard button that shrinks to 90 % while pressed, from one sprite frame.
eng::Ptr<eng::MenuItem> createScaleButton(const std::string& frame, Callback onClick);

void openPausePanel(Callback onContinue);
void openTimeUpOffer(Callback onReward, Callback onQuit);
void openBubbleUpOffer(Callback onReward, Callback onQuit);
void openResultPanel();
void openPetUpgradePanel(int petIndex);

// Tutorial: `done` runs once no step is due (at once when there is none); example bubbles
// stand on `board`'s cells.
void showGameGuide(const BubbleMapPanel* board, std::function<void()> done);
// The first-play lesson is on and not yet done: the launcher starts with pink, then yellow.
bool isFirstPlayLessonPending();
bool needBubbleFromGuide();
int bubbleFromGuide();
void showBaseOperationGuideIfNeeded();

} // namespace PlayPanels
