#pragma once
// NoticeBanner: a band of one or two lines of light text on dark brown, for a fact the player
// must see without a panel in the way — above all that progress cannot be saved. Its anchor is
// its centre; it catches no touches.

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

#include <string>

class NoticeBanner : public eng::Node {
public:
    // A band `width` points wide that wraps `text` inside it and grows to fit it.
    static eng::Ptr<NoticeBanner> create(const std::string& text, float width);
    // The notice that progress cannot be saved ("save_unavailable", or "record_in_use" when
    // another game holds the record), or null when the store can save. Menus put it where the
    // player looks first.
    static eng::Ptr<NoticeBanner> createIfProgressCannotBeSaved(float width);

    bool initWithText(const std::string& text, float width);
    eng::Label* getLabel() const { return label_; }

private:
    eng::Label* label_ = nullptr;
};
