#pragma once
// PanelParts: the pieces every front-end panel is made of — the dimmed backdrop, the modal
// touch catcher, frame buttons, labels in the game's font, and placement by fractions of a
// parent's size.

#include "engine/base/Color.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace PanelParts {

inline constexpr const char* kButtonSound = "sound/sound_button.wav";
inline constexpr const char* kFont = "fonts/font_pjw.ttf";

void playButtonSound();

// Black at half opacity over the whole screen.
eng::Ptr<eng::LayerColor> createDimLayer();
// Makes `panel` modal: a listener bound to it claims and swallows every touch that reaches it.
void swallowTouches(eng::Node* panel);
// Makes `area` (a bar, a strip of buttons) a solid surface: touches that begin on its picture
// go to its own buttons or nowhere, never to the screen behind it.
void swallowTouchesOn(eng::Node* area);

// The dimmed backdrop and the panel's background picture with its centre at fractions (fx, fy)
// of the screen, added to `panel`; the background, which holds the panel's parts.
eng::Sprite* addBackdrop(eng::Node* panel, const std::string& picture, float fx = 0.5f, float fy = 0.5f);
// An empty button menu at the origin of `parent`, added to it.
eng::Menu* addMenuOn(eng::Node* parent);

// The point at fractions (fx, fy) of `parent`'s content size.
eng::Vec2 at(const eng::Node* parent, float fx, float fy);
// Places `child` at fractions (fx, fy) of `parent`'s content size and adds it there.
void addAt(eng::Node* parent, eng::Node* child, float fx, float fy);
// The centre of the visible screen.
eng::Vec2 screenCentre();

eng::Ptr<eng::Sprite> frame(const std::string& frameName);
// The frame for the device language (the lettered pictures).
eng::Ptr<eng::Sprite> localFrame(const std::string& frameName);

// A standard button from three pictures (any nodes; `disabled` may be null) whose pressed look
// is `pressed` scaled by `pressedScale` about the button's centre.
eng::Ptr<eng::MenuItem> scaleButton(eng::Ptr<eng::Node> normal, eng::Ptr<eng::Node> pressed,
                                    eng::Ptr<eng::Node> disabled, eng::MenuCallback callback, float pressedScale);
// A standard button of one frame whose pressed look is the frame scaled by `pressedScale`;
// with `disabledFrame` it also has a disabled look.
eng::Ptr<eng::MenuItem> frameButton(const std::string& frameName, float pressedScale, eng::MenuCallback callback,
                                    const std::string& disabledFrame = "");

// A label in the game's font at `baseSize` times the record's font scale.
eng::Ptr<eng::Label> text(const std::string& content, float baseSize, const eng::Color3B& colour);
// A button of one frame, drawn at 90 %, with `caption` written on it in bold white with a dark
// rim in the game's font, scaled down to fit the face (for captions that have no lettered picture).
eng::Ptr<eng::MenuItem> letteredButton(const std::string& frameName, const std::string& caption,
                                       eng::MenuCallback callback);

// A character-map label from a strip of `glyphCount` equal glyphs, the first being `firstChar`.
eng::Ptr<eng::Label> charMapLabel(const std::string& stripFile, int glyphCount, char firstChar = '0');

} // namespace PanelParts
