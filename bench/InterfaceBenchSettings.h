#pragma once
// The settings the interface's benchmarks create their game with: the window's size, English,
// the built assets, and a configuration address that answers nothing at once.

#include "embed/bubble_embed.h"

#include <string>

namespace benchgame {

constexpr int kWidth = 450, kHeight = 800;
// A closed port: the configuration fetch fails at once, as with no network.
constexpr const char* kConfigUrl = "http://127.0.0.1:9/app/bubble/bubble.json";

// `assets` and `writable` must outlive the game's creation.
inline bubble_settings settings(const std::string& assets, const std::string& writable, int pixelOrder) {
    bubble_settings s;
    bubble_settings_init(&s);
    s.assets_dir = assets.c_str();
    s.writable_dir = writable.c_str();
    s.language = "en";
    s.width = kWidth;
    s.height = kHeight;
    s.pixel_order = pixelOrder;
    s.config_url = kConfigUrl;
    return s;
}

} // namespace benchgame
