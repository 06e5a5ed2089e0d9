/*
 * Builds a notice from its text outward: the wrapped label's height decides the band's height,
 * then rim, band and label are stacked in that order. Both create functions end in initWithText,
 * and a failed init comes back as a null pointer.
 */
#include "ui/NoticeBanner.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/Layer.h"
#include "kit/KivTextManager.h"
#include "ui/PanelParts.h"

using namespace eng;

namespace {
constexpr float kPadding = 18;
constexpr float kTextSize = 26;
const Color4B kBand(92, 51, 23, 230); // the panels' dark brown, nearly opaque
const Color3B kTextColour{255, 244, 220};
const Color4B kRim(255, 244, 220, 255);
constexpr float kRimWidth = 3;
} // namespace

Ptr<NoticeBanner> NoticeBanner::create(const std::string& text, float width) {
    Ptr<NoticeBanner> banner(new NoticeBanner());
    if (!banner->initWithText(text, width)) return {};
    return banner;
}

Ptr<NoticeBanner> NoticeBanner::createIfProgressCannotBeSaved(float width) {
    UserDefault* store = UserDefault::getInstance();
    if (store->canSave()) return {};
    return create(KivTextManager::getStringByName(store->isRecordInUse() ? "record_in_use" : "save_unavailable"), width);
}

bool NoticeBanner::initWithText(const std::string& text, float width) {
    // The width must exceed 36, or no room is left for text between the paddings.
    if (!Node::init() || width <= 2 * kPadding) return false;
    auto label = PanelParts::text(text, kTextSize, kTextColour);
    label->setWidth(width - 2 * kPadding);
    label->setAlignment(TextHAlignment::CENTER);
    // Measured only after the wrap width is set: a width of 400 wraps at 364, and text 60 high
    // gives a band 96 high.
    const Size textSize = label->getContentSize();
    const Size size(width, textSize.height + 2 * kPadding);
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // A thin cream rim, as the panels have.
    addChild(LayerColor::create(kRim, size.width, size.height));
    auto band = LayerColor::create(kBand, size.width - 2 * kRimWidth, size.height - 2 * kRimWidth);
    band->setPosition(kRimWidth, kRimWidth);
    addChild(band);
    label->setPosition(size.width / 2, size.height / 2);
    // A plain pointer; the child list keeps the label alive.
    label_ = label.get();
    addChild(label);
    return true;
}
