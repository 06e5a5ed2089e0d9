/*
 * Removes the bubbles that have lost their hold on the board. The holders, magnets and bubbles in
 * row 0, are gathered first; a search through touching bubbles then tags what they reach, and
 * whatever stays untagged is dropped. The drop reads the holder list as it stands, so the list has
 * to be rebuilt before it.
 */
#include "gameplay/board/BubbleMapPanel.h"

#include "engine/action/Actions.h"
#include "kit/KivAnimationManager.h"

void BubbleMapPanel::updateFixBubbleList() {
    fixedBubbles_.clear();
    for (const auto& [key, bubble] : bubbles_)
        if (bubble->getBubbleType() == BUBBLE_KIND_MAGNET || bubble->getRowNumberInMap() == 0)
            fixedBubbles_.push_back(bubble);
}

void BubbleMapPanel::dropBubblesHasntLinkedToFixdedBubble() {
    BubbleList drop;
    // A magnet with nothing around it holds nothing, not even itself.
    for (const eng::Ptr<Bubble>& fixed : fixedBubbles_)
        if (fixed->getBubbleType() == BUBBLE_KIND_MAGNET && getBubblesAround(fixed).empty()) drop.push_back(fixed);
    resetAllBubblesSearchTag();
    const BubbleList holders = fixedBubbles_;
    // Colour plays no part here. The searches share one set of tags, so each adds to what earlier
    // ones reached. A lone magnet gets tagged too, which keeps it from entering the drop list
    // twice.
    for (const eng::Ptr<Bubble>& fixed : holders) searchLinkedBubbles(fixed, false);
    for (const auto& [key, bubble] : bubbles_)
        if (bubble->getSearchTag() == 0) drop.push_back(bubble);
    // Removal waits until the map walk is over, since erasing inside it would invalidate the
    // iterator.
    for (const eng::Ptr<Bubble>& bubble : drop) {
        handleBubbleDropping(bubble);
        removeBubble(bubble);
    }
}

void BubbleMapPanel::handleBubbleDropping(Bubble* bubble) {
    if (bubble->getBubbleType() == BUBBLE_KIND_BALLOON) {
        eng::Ptr<eng::Sprite> balloon = eng::Sprite::createWithSpriteFrameName("balloon.png");
        balloon->setPosition(bubble->getPosition());
        const eng::Size size = balloon->getContentSize();
        eng::Ptr<eng::Sprite> string = eng::Sprite::createWithSpriteFrameName("balloon_string_0.png");
        string->setAnchorPoint(eng::Vec2(0.5f, 1));
        string->setPosition(0.5f * size.width, 0.1f * size.height);
        string->runAction(eng::RepeatForever::create(
            eng::Animate::create(KivAnimationManager::getAnimationByName("balloon_string", 4, 0.1f))));
        balloon->addChild(string);
        balloon->runAction(eng::EaseBackIn::create(eng::Sequence::create(
            {eng::MoveBy::create(3.0f, eng::Vec2(0, getScreenHeight())), eng::RemoveSelf::create()})));
        addChild(balloon);
        return;
    }
    eng::Ptr<Bubble> falling =
        fallingFactory_ ? fallingFactory_(bubble->getBubbleIndex()) : Bubble::createWithIndex(bubble->getBubbleIndex());
    if (!falling) return;
    // World space, because the falling copy is handed to the callback and not added to this board.
    falling->setPosition(convertToWorldSpace(bubble->getPosition()));
    if (dropCallback_) dropCallback_(falling);
}
