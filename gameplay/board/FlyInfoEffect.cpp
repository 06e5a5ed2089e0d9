/*
 * Shows a short-lived number, such as a time change, a score or a combo award, that animates and
 * then removes itself. create passes type and number to init, which picks one of three layouts;
 * each builds its labels from glyph strips and starts its own action sequence. LevelData is read
 * while the effect is being built, so the combo count must be up to date before create is called.
 */
#include "gameplay/board/FlyInfoEffect.h"

#include "engine/action/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "gameplay/level/LevelData.h"
#include "kit/KivTextManager.h"

#include <cstdio>

namespace {

// A number label from a glyph strip of `glyphs` equal glyphs starting at '0'; null when the
// strip is missing.
eng::Ptr<eng::Label> stripLabel(const char* strip, int glyphs, const std::string& text) {
    eng::Texture2D* picture = eng::TextureCache::getInstance()->addImage(strip);
    // A strip with fewer pixels than glyphs would give a glyph width of 0. Otherwise the width is
    // an even share: 110 pixels for 11 glyphs makes 10 each.
    if (!picture || picture->getPixelsWide() < glyphs) return nullptr;
    eng::Ptr<eng::Label> label =
        eng::Label::createWithCharMap(strip, picture->getPixelsWide() / glyphs, picture->getPixelsHigh(), '0');
    if (label) label->setString(text);
    return label;
}

std::string formatted(const char* format, int value) {
    // Room for any int with a colon: the longest, -2147483648, needs 13 characters with the
    // terminator.
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Lettered pictures come from an atlas when one is loaded, else from their own file.
eng::Ptr<eng::Sprite> localPicture(const std::string& name) {
    std::string local = KivTextManager::getLocalImg(name);
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(local))
        return eng::Sprite::createWithSpriteFrameName(local);
    return eng::Sprite::create(local);
}

} // namespace

eng::Ptr<FlyInfoEffect> FlyInfoEffect::create(FLY_INFO_TYPE type, int number) {
    return eng::createWith<FlyInfoEffect>(type, number);
}

bool FlyInfoEffect::init(FLY_INFO_TYPE type, int number) {
    if (!eng::Node::init()) return false;
    // Both are stored before the layout is chosen, because showScore and showCombo work on
    // number_.
    type_ = type;
    number_ = number;
    switch (type) {
    case FLY_INFO_ADD_TIME:
    case FLY_INFO_BUBBLE_COUNT: showCounterChange(); break;
    case FLY_INFO_SCORE: showScore(); break;
    case FLY_INFO_COMBO: showCombo(); break;
    }
    return true;
}

void FlyInfoEffect::showCounterChange() {
    // Time and count bubbles always change their counter by 5, whatever number was given.
    numberLabel_ = stripLabel("num/double_hit_num.png", 10, formatted(":%i", 5));
    if (numberLabel_) {
        numberLabel_->setAnchorPoint(eng::Vec2(0.5f, 0));
        addChild(numberLabel_);
    }
    setScale(0.6f);
    // Swells from 0.6 to 1.2 and settles at 1.0, then leaves after one second in all.
    runAction(eng::Sequence::create({eng::ScaleTo::create(0.5f, 1.2f), eng::ScaleTo::create(0.5f, 1.0f),
                                     eng::CallFunc::create([this] { removeSelfFromView(); })}));
}

void FlyInfoEffect::showScore() {
    if (LevelData::getInstance()->getHasActivatedDoubleProp()) number_ *= 2;
    // The colon follows '9' in ASCII, so it picks the eleventh glyph of this strip. A number of 10
    // shows as :10, or :20 with the double prop active.
    numberLabel_ = stripLabel("num/exp_num.png", 11, formatted(":%i", number_));
    if (numberLabel_) {
        numberLabel_->setAnchorPoint(eng::Vec2(0.5f, 0));
        addChild(numberLabel_);
    }
    setOpacity(0);
    setScale(0.6f);
    // The rise takes 0.8 s and the two fades 1.0 s together; the spawn ends with the longer, so
    // the removal waits until the number has faded out.
    runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveBy::create(0.8f, eng::Vec2(0, 50)),
                             eng::Sequence::create({eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f)})}),
         eng::CallFunc::create([this] { removeSelfFromView(); })}));
}

void FlyInfoEffect::showCombo() {
    if (LevelData::getInstance()->getHasActivatedDoubleProp()) number_ *= 2;
    numberLabel_ = stripLabel("num/exp_num.png", 11, formatted(":%i", number_));
    if (numberLabel_) {
        numberLabel_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        addChild(numberLabel_);
    }
    comboCountLabel_ = stripLabel("num/double_hit_num.png", 10,
                                  formatted("%d", LevelData::getInstance()->getComboCount()));
    eng::Ptr<eng::Sprite> word = localPicture("double_hit_str.png");
    // A missing count label takes no width, which leaves the word centred alone.
    const float u = comboCountLabel_ ? comboCountLabel_->getContentSize().width : 0;
    const float v = word->getContentSize().width;
    if (comboCountLabel_) {
        comboCountLabel_->setAnchorPoint(eng::Vec2(0, 1));
        // Count and word sit side by side, centred on x = 0 and hanging below the award: with
        // widths 40 and 120 the count spans -80 to -40 and the word -40 to 80.
        comboCountLabel_->setPosition(-(u + v) / 2, 0);
        addChild(comboCountLabel_);
    }
    word->setAnchorPoint(eng::Vec2(1, 1));
    word->setPosition((u + v) / 2, 0);
    addChild(word);
    runAction(eng::Sequence::create({eng::ScaleTo::create(0.5f, 1.5f), eng::FadeOut::create(1.0f),
                                     eng::CallFunc::create([this] { removeSelfFromView(); })}));
}

// Runs as the last step of each sequence, because leaving the parent can release the effect.
void FlyInfoEffect::removeSelfFromView() { removeFromParent(); }
