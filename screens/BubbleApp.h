#pragma once
// BubbleApp: the game's application object. At launch it fixes the design area and the frame
// rate and runs the first scene; in the background nothing ticks and the record is flushed;
// back in the foreground hearts and log-on days follow the clock.

#include "engine/platform/Application.h"

#include <string>

class BubbleApp : public eng::Application {
public:
    // Default of the share page setting; only its path is fixed.
    static constexpr const char* kDefaultShareUrl = "https://bubble.example.com/app/bubble/index.html";
    static constexpr const char* kDefaultConfigUrl = "https://bubble.example.com/app/bubble/bubble.json";
    static constexpr const char* kShareTitle = "玩一局，爽三天";
    static constexpr const char* kShareDescription = "一款老少皆宜的休闲小游戏，玩过才知道有多好玩！";

    // Name of the drawing view (the desktop window's title).
    static constexpr const char* kViewName = "KivBubble";

    BubbleApp() = default;

    // Empty for the default (or the BUBBLE_CONFIG_URL / BUBBLE_SHARE_URL environment variable).
    void setConfigUrl(const std::string& url) { configUrl_ = url; }
    // Opens level `level` (0-based) over the map instead of the splash; -1 for the splash.
    void setStartLevel(int level) { startLevel_ = level; }

    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

    // The share prompt's action: a rewarded share of the game's page to the WeChat timeline.
    static void shareCallback();

    // The settings as they stand: flag, then environment, then default.
    std::string getConfigUrl() const;
    static std::string getShareUrl();

private:
    std::string configUrl_;
    int startLevel_ = -1;
};
