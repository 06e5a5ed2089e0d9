/*
 * Gives a node the size of the visible area and, for the coloured kind, fills its rectangle with
 * one colour. The shorter init forms of LayerColor lead to the three-argument one, which sets size
 * and colour. The fill is stored as the node's own colour and opacity, so draw() works from the
 * opacity and transform that Node::visit() hands down.
 */
#include "engine/scene/Layer.h"

#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

Ptr<Layer> Layer::create() { return createWith<Layer>(); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

Ptr<LayerColor> LayerColor::create(const Color4B& color) { return createWith<LayerColor>(color); }

Ptr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    return createWith<LayerColor>(color, width, height);
}

bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(const Color4B& color) {
    Size visible = Director::getInstance()->getVisibleSize();
    return init(color, visible.width, visible.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    // The colour and alpha are the fill's own: a dim backdrop must not darken the panel on it.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    setContentSize(Size(width, height));
    setColor4B(color);
    return true;
}

void LayerColor::setColor4B(const Color4B& color) {
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
}

Color4B LayerColor::getColor4B() const {
    // These are the node's own values; draw() uses the displayed ones, which ancestors may tint or
    // fade.
    const Color3B& c = getColor();
    return Color4B(c.r, c.g, c.b, getOpacity());
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
    // Rounds to the nearest step: 0.5 * 255 = 127.5 becomes 128. Anything under half a step
    // becomes 0 and the fill is skipped.
    int alpha = static_cast<int>(std::lround(displayedOpacity * 255));
    if (alpha <= 0) return;
    Color3B c = getDisplayedColor();
    renderer.fillRect(nodeToWorld, Rect(Vec2::ZERO, getContentSize()),
                      Color4B(c.r, c.g, c.b, static_cast<uint8_t>(std::min(alpha, 255))));
}

} // namespace eng
