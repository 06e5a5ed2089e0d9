/*
 * Gives an otherwise empty node one visible or timed job and chains its own removal behind it, so
 * a caller adds the node and forgets it.
 */
#include "gameplay/bubble/BubbleEffectNode.h"

#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/scene/Sprite.h"

void BubbleEffectNode::setAnimatioin(eng::Ptr<eng::Animation> animation) {
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName("button_frame.png");
    addChild(sprite);
    eng::Ptr<eng::Animate> play = eng::Animate::create(animation);
    sprite->runAction(play);
    // The node ends itself when the sprite's animation is over, so no child removes its parent.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(play->getDuration()), eng::CallFunc::create([this] { removeSelf(); })}));
}

void BubbleEffectNode::setFadeTime(float seconds) {
    // With no child sprite the fade shows nothing and simply keeps the node alive for that time.
    runAction(eng::Sequence::create({eng::FadeOut::create(seconds), eng::CallFunc::create([this] { removeSelf(); })}));
}

// Nothing may follow this call, since the parent may hold the last reference.
void BubbleEffectNode::removeSelf() { removeFromParent(); }
