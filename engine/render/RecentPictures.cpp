/*
 * Holds surfaces in one list shared by the whole process, newest first, beside a running byte
 * total. Both setBudget and keep bring that total back under the budget by freeing from the old
 * end. A surface belongs to the list from keep until take hands it out or it is freed.
 */
#include "engine/render/RecentPictures.h"

#include <SDL.h>

#include <list>
#include <sys/stat.h>

namespace eng {

namespace {

struct Entry {
    std::string path;
    RecentPictures::Stamp stamp;
    SDL_Surface* surface = nullptr;
    size_t bytes = 0;
};

struct Kept {
    std::list<Entry> entries; // most recently kept first
    // Sum of the entries' bytes; whatever adds or removes an entry must adjust it too.
    size_t bytes = 0;
    size_t budget = 0;

    // Needs a non-empty list.
    void dropLast() {
        bytes -= entries.back().bytes;
        SDL_FreeSurface(entries.back().surface);
        entries.pop_back();
    }
};

// Never destroyed: textures released by caches torn down at exit still come here.
Kept& kept() {
    static auto* k = new Kept();
    return *k;
}

// Pitch counts row padding too: a pitch of 400 over 50 rows is 20000 bytes.
size_t bytesOf(const SDL_Surface* s) { return size_t(s->pitch) * size_t(s->h); }

} // namespace

void RecentPictures::setBudget(size_t bytes) {
    Kept& k = kept();
    k.budget = bytes;
    while (!k.entries.empty() && k.bytes > k.budget) k.dropLast();
}

size_t RecentPictures::budget() { return kept().budget; }

size_t RecentPictures::keptBytes() { return kept().bytes; }

RecentPictures::Stamp RecentPictures::stampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return {static_cast<long long>(info.st_size),
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

void RecentPictures::keep(const std::string& path, const Stamp& stamp, SDL_Surface* surface) {
    if (!surface) return;
    Kept& k = kept();
    const size_t bytes = bytesOf(surface);
    if (path.empty() || bytes > k.budget || stamp.size < 0) {
        SDL_FreeSurface(surface);
        return;
    }
    // One entry per path: the older pixels go first, or their bytes would count twice.
    for (auto it = k.entries.begin(); it != k.entries.end(); ++it) {
        if (it->path != path) continue;
        k.bytes -= it->bytes;
        SDL_FreeSurface(it->surface);
        k.entries.erase(it);
        break;
    }
    k.entries.push_front({path, stamp, surface, bytes});
    k.bytes += bytes;
    while (k.bytes > k.budget) k.dropLast();
}

SDL_Surface* RecentPictures::take(const std::string& path) {
    Kept& k = kept();
    for (auto it = k.entries.begin(); it != k.entries.end(); ++it) {
        if (it->path != path) continue;
        SDL_Surface* surface = nullptr;
        // A deleted file stamps as size -1, which keep refuses, so it matches no entry.
        if (it->stamp == stampOf(path)) surface = it->surface;
        else SDL_FreeSurface(it->surface); // the file changed: these pixels are not its own
        k.bytes -= it->bytes;
        k.entries.erase(it);
        return surface;
    }
    return nullptr;
}

} // namespace eng
