#pragma once
// The editor's flat controls: labels in the game's font and plain coloured buttons with a
// caption, in the palette of the game's panels (cream, wood, red and blue buttons).

#include "engine/base/Color.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"

#include <string>
#include <utility>
#include <vector>

namespace EditorWidgets {

inline const eng::Color4B kPanel{255, 244, 220, 255};  // cream
inline const eng::Color4B kWood{139, 90, 43, 255};
inline const eng::Color4B kRed{233, 75, 60, 255};
inline const eng::Color4B kBlue{58, 141, 222, 255};
inline const eng::Color4B kGreen{63, 174, 90, 255};
inline const eng::Color4B kGrey{150, 140, 125, 255};
inline const eng::Color3B kInk{92, 51, 23};             // dark brown text
inline const eng::Color3B kWhite{255, 255, 255};
inline const eng::Color3B kWarning{200, 30, 20};

// A label anchored at (ax, ay) of itself, `size` points high, single line unless `width` > 0.
eng::Ptr<eng::Label> label(const std::string& text, float size, const eng::Color3B& colour, float ax = 0.5f,
                           float ay = 0.5f, float width = 0);

// A button of `width` × `height` points with `caption` in white at its centre; it darkens while
// pressed and greys out when disabled.
eng::Ptr<eng::MenuItem> button(const std::string& caption, float width, float height, const eng::Color4B& colour,
                               eng::MenuCallback callback, float textSize = 26);

// Makes `layer` a modal panel: the screen dimmed, every touch kept, and a cream panel of
// `width` × `height` points with a wooden rim centred at (375, centreY). Answers the panel.
eng::Node* modalPanel(eng::Node* layer, float width, float height, float centreY);

// The buttons a screen shows, by caption, so a test can press them as a person would.
class ButtonIndex {
public:
    void add(const std::string& caption, eng::MenuItem* item) { items_.emplace_back(caption, item); }
    // Null when no button has that caption.
    eng::MenuItem* find(const std::string& caption) const;
    void clear() { items_.clear(); }

private:
    std::vector<std::pair<std::string, eng::MenuItem*>> items_;
};

} // namespace EditorWidgets
