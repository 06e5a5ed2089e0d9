#pragma once
// RecentPictures: the decoded pixels of picture files whose textures were just released, kept
// within a byte budget, so a screen that comes back (the map after a level, a level after the
// map) draws at once instead of decoding its files again. Off until a window turns it on:
// headless runs keep releasing what they release. An entry is keyed by the file's path, size
// and change time, so a file written anew (a downloaded picture) is never answered from here.
// Main thread only.

#include <cstddef>
#include <string>

struct SDL_Surface;

namespace eng {

class RecentPictures {
public:
    // Keeps up to `bytes` of pixels; 0 turns it off and frees what it kept.
    static void setBudget(size_t bytes);
    static size_t budget();
    static size_t keptBytes();

    // What the file is on disk: its size and change time (size -1: no such file).
    struct Stamp {
        long long size = -1;
        long long changedNs = 0;
        bool operator==(const Stamp& o) const { return size == o.size && changedNs == o.changedNs; }
    };
    static Stamp stampOf(const std::string& path);

    // Takes ownership of `surface`, decoded from `path` when it was `stamp` (taken before the
    // file was read, so pixels of an older file never pass for a newer one): kept, or freed.
    static void keep(const std::string& path, const Stamp& stamp, SDL_Surface* surface);
    // The kept pixels of `path` as it is on disk now, handed over (the entry goes); or null.
    static SDL_Surface* take(const std::string& path);
};

} // namespace eng
