#pragma once
// KivConfigManager: the remote configuration document, fetched once per run, and the prompts
// it switches on — rating and share after finished levels, the update offer on the main
// menu — plus the game count and the answered-prompt keys it keeps in the store. It is the
// host bridge's ConfigLink while it exists, and downloads the house-ad pictures.
//
// Nothing of the document is kept: until a fetch succeeds in this run the defaults apply.

#include "config/KivAdImgChecker.h"
#include "engine/base/Ref.h"
#include "platform/ConfigLink.h"

#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {
struct HttpResponse;
}
class KivCommentData;
class KivPromptData;
class KivShareData;
class KivUpdateData;

// Store keys.
extern const char* const data_last_comment_key; // text: comment key of the last rating
extern const char* const data_last_share_key;   // text: share key of the last share
extern const char* const data_game_count_key;   // int: starts plus finished levels

class KivConfigManager : public eng::Ref, public ConfigLink {
public:
    // Path of the document on the configuration server.
    static constexpr const char* kConfigPath = "/app/bubble/bubble.json";
    static constexpr double kConnectTimeoutSeconds = 15;
    static constexpr double kTransferTimeoutSeconds = 30;

    // Created on first use: reads the store and counts this start as one game.
    static KivConfigManager* getInstance();
    static void releaseInstance();
    // Request time-outs in seconds (tests shorten them); kept across releaseInstance.
    static void setRequestTimeouts(double connectSeconds, double transferSeconds);

    // Fetches the document at `url`, at most once per URL and run; the answer is applied on
    // the main thread.
    void initWithConfigUrl(const std::string& url);
    void setExtraRewardCallback(std::function<void(int)> callback) { extraRewardCallback_ = std::move(callback); }
    void setShareCallback(std::function<void()> callback) { shareCallback_ = std::move(callback); }

    // After each finished level: counts it and shows a due rating, else a due share prompt.
    // True when one was shown.
    bool gameOverAndCheck();
    bool checkComment();
    bool checkShare();
    // Offers the update when the document names a newer version; true when offered.
    bool checkUpgrade();

    // The host's reports (through ConfigLink).
    void commentEnd() override;
    bool shareGame() override;
    void shareEnd(bool reward) override;

    void addGameCount();
    void readData();
    void saveData();

    KivCommentData* getCommentData() const { return comment_.get(); }
    KivShareData* getShareData() const { return share_.get(); }
    KivUpdateData* getUpdateData() const { return update_.get(); }
    const std::string& getConfigUrl() const { return configUrl_; }
    int getGameCount() const { return gameCount_; }
    bool getIsLoading() const { return loading_; }
    const std::string& getLastCommentKey() const { return lastCommentKey_; }
    const std::string& getLastShareKey() const { return lastShareKey_; }

    // Makes the picture of a house ad ready to show: a picture kept from an earlier run is
    // checked again, else it is downloaded (redirects only within its origin) and checked. The
    // checks run off the main thread; a picture is kept only when it passes, and a kept one that
    // fails is deleted and downloaded afresh. Plain-named PNG/JPEG files only.
    void downloadImg(const std::string& url);
    void onDownloadImgCallback(const std::string& url, const eng::HttpResponse& response);
    // Whether the picture at `path` passed its check in this run (its texture is then in the
    // texture cache under `path`).
    static bool isImgChecked(const std::string& path);
    // The document or a picture is still on its way or being checked.
    bool isBusy() const;

    // ConfigLink: the channel settings and the share reward of the document.
    int getAdShowType() override;
    bool getIsShowMoreGameBtn() override;
    std::string getMoreGameUrl() override;
    bool getIsShowCommentBtn() override;
    bool getIsShowShareBtn() override;
    bool getIsShowFreeGoldBtn() override;
    int getShareRewardCount() override;

    ~KivConfigManager() override;

private:
    KivConfigManager();
    void onConfigLoaded(const eng::HttpResponse& response);
    // The sections of `object` in their fixed order.
    void applyConfig(const rapidjson::Value& object);
    void applyReviewMode();
    // Shows `prompt` through `show` when it is on, unanswered and due; true when shown.
    bool checkPrompt(const KivPromptData* prompt, const std::string& answeredKey, void (*show)(const std::string&));
    void downloadAdImages();
    void requestImg(const std::string& url);
    void endInFlight(const std::string& url);
    void onImgChecked(const std::string& url, bool kept, KivAdImgChecker::Outcome& outcome);
    KivAdImgChecker& checker();

    std::string configUrl_;
    bool loading_ = false;
    bool sentRequests_ = false;
    eng::Ptr<KivCommentData> comment_;
    eng::Ptr<KivShareData> share_;
    eng::Ptr<KivUpdateData> update_;
    int gameCount_ = 0;
    std::string lastCommentKey_ = "nil";
    std::string lastShareKey_ = "nil";
    std::function<void(int)> extraRewardCallback_;
    std::function<void()> shareCallback_;
    std::vector<std::string> imgUrlsInFlight_;
    std::set<std::string> checkedImgPaths_;
    std::unique_ptr<KivAdImgChecker> checker_;
};
