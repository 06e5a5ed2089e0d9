/*
 * Keeps painters in a map by name, where adding a name again replaces its painter.
 */
#include "Painters.h"

namespace assetgen {

void Painters::add(const std::string& name, Painter painter) { painters_[name] = std::move(painter); }

const Painter* Painters::find(const std::string& name) const {
    auto it = painters_.find(name);
    return it == painters_.end() ? nullptr : &it->second;
}

} // namespace assetgen
