/*
 * Builds a dimmed overlay with a centred panel that shows a title, a play sign, a note and a
 * countdown. create returns the overlay unattached, and the caller adds it to a scene and decides
 * when it goes. A timer on the overlay rewrites the countdown text but neither closes the overlay
 * nor reports the end. countdownLabel finds the label again through the panel's place among the
 * children and a tag, so both must stay as create sets them.
 */
#include "platform/AdvertisementStandIn.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "kit/KivTextManager.h"
#include "kit/KivTools.h"

#include <cmath>

namespace AdvertisementStandIn {

namespace {

constexpr const char* kFont = "fonts/font_pjw.ttf";
constexpr int kCountdownTag = 1;
constexpr float kRefreshSeconds = 0.1f;
const eng::Color4B kBrown(92, 51, 23, 255);
const eng::Color4B kRed(233, 75, 60, 255);

// Gives null when the label cannot be made, which is why callers test the result and skip that
// text. A width of 0 means no wrapping.
eng::Ptr<eng::Label> line(const std::string& text, float size, const eng::Color4B& colour, float width = 0) {
    auto label = eng::Label::createWithTTF(text, kFont, size, eng::Size(width, 0), eng::TextHAlignment::CENTER);
    if (!label) return nullptr;
    label->setTextColor(colour);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return label;
}

// A round "play" sign, so the panel reads as a video at a glance.
eng::Ptr<eng::DrawNode> playSign(float radius) {
    auto sign = eng::DrawNode::create();
    sign->drawDot(eng::Vec2::ZERO, radius, eng::Color4F(0.91f, 0.29f, 0.24f, 1));
    // The smaller white dot covers the middle of the red one and leaves a ring: at radius 50 the
    // white reaches 41, so the ring is 9 wide.
    sign->drawDot(eng::Vec2::ZERO, radius * 0.82f, eng::Color4F(1, 1, 1, 1));
    // The triangle as stacked bars, wide at its base on the left.
    const float h = radius * 0.9f, w = radius * 0.8f;
    // Each bar is 2 high and starts at the same left edge. At radius 50, h is 45 and w is 40: the
    // reach is 0 at y -22.5, about 39 at y -0.5, and shrinks again above. The left edge lies at
    // -16, so the tip points to about 24.
    for (float y = -h / 2; y < h / 2; y += 2) {
        const float reach = w * (1 - std::abs(y) / (h / 2));
        sign->drawSolidRect(eng::Vec2(-w * 0.4f, y), eng::Vec2(-w * 0.4f + reach, y + 2),
                            eng::Color4F(0.91f, 0.29f, 0.24f, 1));
    }
    return sign;
}

void swallowTouches(eng::Node* overlay) {
    auto swallow = eng::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Claiming the touch is enough to block what lies below; no end handler is needed because a
    // tap does nothing here.
    swallow->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, overlay);
}

} // namespace

// The text found under the key serves as the format into which the seconds are put.
std::string countdownText(int secondsLeft) {
    return KivTools::getFormattedString(KivTextManager::getStringByName("ad_standin_countdown"), secondsLeft);
}

eng::Ptr<eng::Node> create(float seconds) {
    const eng::Size screen = eng::Director::getInstance()->getVisibleSize();
    auto overlay = eng::LayerColor::create(eng::Color4B(0, 0, 0, 180));
    auto panel = eng::Sprite::create(kPanelPicture);
    panel->setPosition(screen.width / 2, screen.height / 2);
    overlay->addChild(panel);
    const eng::Size p = panel->getContentSize();

    if (auto title = line(KivTextManager::getStringByName("ad_standin_title"), 50, kBrown)) {
        title->setPosition(0.5f * p.width, 0.8f * p.height);
        panel->addChild(title);
    }
    auto sign = playSign(0.1f * p.height);
    sign->setPosition(0.5f * p.width, 0.58f * p.height);
    panel->addChild(sign);
    if (auto note = line(KivTextManager::getStringByName("ad_standin_note"), 28, kBrown, 0.8f * p.width)) {
        note->setPosition(0.5f * p.width, 0.36f * p.height);
        panel->addChild(note);
    }
    // Rounded up, so 2.5 seconds start as 3.
    const int whole = static_cast<int>(std::ceil(seconds));
    if (auto countdown = line(countdownText(whole), 38, kRed)) {
        countdown->setPosition(0.5f * p.width, 0.18f * p.height);
        countdown->setTag(kCountdownTag);
        panel->addChild(countdown);
        eng::Label* label = countdown.get();
        // The remaining time must outlive create, so it is shared with the scheduled function. The
        // label is held as a plain pointer, because it belongs to the overlay's own tree and the
        // timer runs on that overlay.
        auto left = std::make_shared<float>(seconds);
        overlay->schedule([label, left](float dt) {
            *left -= dt;
            // Taking off 0.001 before rounding up absorbs float error: 4.0000005 left shows 4, not
            // 5. The lower limit of 1 keeps the text from reaching 0 or going negative if the
            // overlay stays longer than planned.
            label->setString(countdownText(std::max(1, static_cast<int>(std::ceil(*left - 1e-3f)))));
        }, kRefreshSeconds, "countdown");
    }
    swallowTouches(overlay.get());
    return overlay;
}

// Looks only in the overlay's first child, which is the panel. The result is null for a null or
// empty overlay, and also when create could not make the countdown label.
eng::Label* countdownLabel(eng::Node* overlay) {
    if (!overlay || overlay->getChildren().empty()) return nullptr;
    return dynamic_cast<eng::Label*>(overlay->getChildren().front()->getChildByTag(kCountdownTag));
}

} // namespace AdvertisementStandIn
