#pragma once
// Painters by manifest name. Each art family registers its own.

#include <cairo.h>

#include <functional>
#include <map>
#include <string>

#include "Paint.h"

namespace assetgen {

using Painter = std::function<void(cairo_t*, const Paint&, Rng&)>;

class Painters {
public:
    void add(const std::string& name, Painter painter);
    // Null when no painter of that name exists.
    const Painter* find(const std::string& name) const;

private:
    std::map<std::string, Painter> painters_;
};

// Every family of the game's art.
void addBubbleArt(Painters& p);
void addEffectArt(Painters& p);
void addButtonArt(Painters& p);
void addPanelArt(Painters& p);
void addIconArt(Painters& p);
void addSceneryArt(Painters& p);
void addMapArt(Painters& p);
void addPlayArt(Painters& p);
void addPetArt(Painters& p);
void addGirlArt(Painters& p);
void addTextArt(Painters& p);
void addAppIconArt(Painters& p);

inline Painters allPainters() {
    Painters p;
    addBubbleArt(p);
    addEffectArt(p);
    addButtonArt(p);
    addPanelArt(p);
    addIconArt(p);
    addSceneryArt(p);
    addMapArt(p);
    addPlayArt(p);
    addPetArt(p);
    addGirlArt(p);
    addTextArt(p);
    addAppIconArt(p);
    return p;
}

} // namespace assetgen
