/*
 * Makes the editor's shared look from flat colour layers and text: labels, bordered buttons and
 * the frame of a modal panel. button() builds its faces through face(), which uses label() for the
 * caption. ButtonIndex lets a screen find a button by caption after building it.
 */
#include "editor/EditorWidgets.h"

#include "engine/scene/Layer.h"
#include "ui/PanelParts.h"

namespace EditorWidgets {

namespace {

// `by` should lie between 0 and 1 so the result fits a byte; 200 at 0.75 gives 150. Alpha is kept.
eng::Color4B darker(const eng::Color4B& c, float by) {
    auto scale = [by](unsigned char v) { return static_cast<unsigned char>(static_cast<float>(v) * by); };
    return eng::Color4B(scale(c.r), scale(c.g), scale(c.b), c.a);
}

// The rim shows as a 2-point border because the body is 4 points smaller and shifted by 2: a 220
// by 64 button has a 216 by 60 body.
eng::Ptr<eng::Node> face(const std::string& caption, float width, float height, const eng::Color4B& colour,
                         float textSize) {
    auto rim = eng::LayerColor::create(darker(colour, 0.75f), width, height);
    auto body = eng::LayerColor::create(colour, width - 4, height - 4);
    body->setPosition(2, 2);
    rim->addChild(body);
    auto text = label(caption, textSize, kWhite);
    text->setPosition(width / 2, height / 2);
    rim->addChild(text, 1);
    return rim;
}

} // namespace

eng::Ptr<eng::Label> label(const std::string& text, float size, const eng::Color3B& colour, float ax, float ay,
                           float width) {
    auto result = eng::Label::createWithTTF(text, PanelParts::kFont, size);
    // Falls back to a system font when the game's font gives no label.
    if (!result) result = eng::Label::createWithSystemFont(text, "Arial", size);
    result->setAnchorPoint(eng::Vec2(ax, ay));
    result->setTextColor(eng::Color4B(colour.r, colour.g, colour.b, 255));
    // Zero or less leaves the label at its natural width.
    if (width > 0) result->setWidth(width);
    return result;
}

// Centres the frame on x 375, the middle of the 750-point design width, so a width of 600 starts
// at 75. The returned pointer is plain: `layer` holds the frame, and the caller adds its content
// to it.
eng::Node* modalPanel(eng::Node* layer, float width, float height, float centreY) {
    layer->addChild(PanelParts::createDimLayer());
    PanelParts::swallowTouches(layer);
    auto frame = eng::LayerColor::create(kWood, width, height);
    frame->setPosition(375 - width / 2, centreY - height / 2);
    auto inner = eng::LayerColor::create(kPanel, width - 12, height - 12);
    inner->setPosition(6, 6);
    frame->addChild(inner);
    layer->addChild(frame, 1);
    return frame.get();
}

eng::Ptr<eng::MenuItem> button(const std::string& caption, float width, float height, const eng::Color4B& colour,
                               eng::MenuCallback callback, float textSize) {
    // Three separate faces: normal, darker while pressed, and grey for a disabled button such as
    // Undo with nothing to undo.
    auto item = eng::MenuItemSprite::create(face(caption, width, height, colour, textSize),
                                            face(caption, width, height, darker(colour, 0.8f), textSize),
                                            face(caption, width, height, kGrey, textSize), std::move(callback));
    // Centred, so callers give the button's middle as its position.
    item->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return item;
}

// The first entry wins if a caption was added twice; an unknown caption gives null.
eng::MenuItem* ButtonIndex::find(const std::string& caption) const {
    for (const auto& [name, item] : items_)
        if (name == caption) return item;
    return nullptr;
}

} // namespace EditorWidgets
