// House advertisements over real HTTP: the menu button appears once its pictures are on disk
// and keeps them across runs, clicks open the page and rotate, unsafe names and things that
// are not pictures are never kept, redirects stay within the picture's origin, the folder holds
// only the document's pictures, dialog ads and interstitials take turns across runs.

#include "config/KivAdImgCheck.h"
#include "config/KivAdImgFolder.h"
#include "config/KivBtnAdManager.h"
#include "config/KivBtnAdNode.h"
#include "config/KivConfigUtils.h"
#include "config/KivDialogAdManager.h"
#include "config/KivInterstitialManager.h"
#include "config/KivInterstitialNode.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "tests/config/ConfigFixture.h"
#include "tests/config/HostilePictures.h"

#include <algorithm>

namespace {

// One entry of the ad list: the URLs of the normal and the pressed picture, and the page a click
// opens. An empty dow means there is no pressed picture.
struct BtnAd {
    std::string nor, dow, click;
};

// Writes the entries in the given order, which is also the index order the tests check. The
// strings go into the JSON unescaped, so they must not contain quotes or backslashes.
std::string btnAdDoc(const std::vector<BtnAd>& ads) {
    std::string list;
    for (const BtnAd& ad : ads)
        list += std::string(list.empty() ? "" : ",") + R"({"nor_ad_url": ")" + ad.nor + R"(", "dow_ad_url": ")" +
                ad.dow + R"(", "click_url": ")" + ad.click + R"("})";
    return R"({"channel_setting": {"in_review_version": "0.0.1"},
               "kiv_btn_ad": {"is_ad_enable": true, "ad_list": [)" + list + "]}}";
}

class HouseAd : public ConfigFixture {
protected:
    // A fresh scene holding the menu's advertisement button, as the menu builds it.
    KivBtnAdNode* showButtonOnScene() {
        auto scene = eng::Scene::create();
        auto node = KivBtnAdNode::create();
        node->setPosition(eng::Vec2(0.39f * 750, 0.12f * 1334));
        scene->addChild(node, 10);
        game.runScene(scene);
        node->updateBtnNode();
        // The scene's child list keeps the node alive after the local pointer goes. The returned
        // pointer is therefore good only as long as that scene, and tests take a new one after
        // each restart.
        return node.get();
    }
    static eng::MenuItem* buttonOf(KivBtnAdNode* node) {
        // The button sits two levels down, as the first child of the node's first child. Neither
        // exists until an ad is ready, so nullptr means that no button is shown.
        if (node->getChildren().empty() || node->getChildren()[0]->getChildren().empty()) return nullptr;
        return dynamic_cast<eng::MenuItem*>(node->getChildren()[0]->getChildren()[0].get());
    }
    void tapButton(KivBtnAdNode* node) {
        eng::MenuItem* item = buttonOf(node);
        ASSERT_NE(item, nullptr);
        eng::Size size = item->getContentSize();
        // Converts the middle of the item from its own space to world space, so the tap lands on
        // the button whatever its position and current scale.
        game.tap(item->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
    }
    bool onDisk(const std::string& name) {
        return eng::FileUtils::getInstance()->isFileExist(KivConfigUtils::getAdImgDir() + name);
    }
    std::vector<std::string> openedUrls() {
        // Keeps the order of the calls, so a test can compare which page each click opened.
        std::vector<std::string> urls;
        for (const auto& call : game.host().calls())
            if (call.method == "openWebUrl") urls.push_back(call.args.at(0));
        return urls;
    }
};

TEST_F(HouseAd, TheButtonAppearsOnlyOnceItsPicturesAreOnDiskAndKeepsThemForLaterRuns) {
    const std::string doc =
        btnAdDoc({{pictures.url("/ads/nor.png"), pictures.url("/ads/dow.png"), "https://a.example.org/"}});
    // First run: the picture server has nothing yet.
    KivBtnAdNode* node = showButtonOnScene();
    load(doc);
    EXPECT_FALSE(node->getIsShown());
    EXPECT_EQ(buttonOf(node), nullptr);
    // The request was made and answered with 404, so the missing file below is the result of a
    // failed download and not of one that was skipped.
    EXPECT_EQ(pictures.requests("/ads/nor.png"), 1);
    EXPECT_FALSE(onDisk("nor.png"));

    // Next run: the pictures arrive while the button is on stage.
    game.restartGame();
    // The pictures must be served before load, because load waits for the downloads that the
    // document starts.
    servePicture("/ads/nor.png");
    servePicture("/ads/dow.png");
    node = showButtonOnScene();
    // The button waits for the document: the node is on stage, but nothing has told it yet which
    // ads exist.
    EXPECT_FALSE(node->getIsShown());
    load(doc);
    EXPECT_TRUE(node->getIsShown());
    EXPECT_NE(buttonOf(node), nullptr);
    EXPECT_TRUE(onDisk("nor.png") && onDisk("dow.png"));

    // A run without the picture server: the button shows from disk, nothing is fetched.
    pictures.stop();
    game.restartGame();
    node = showButtonOnScene();
    load(doc);
    EXPECT_TRUE(node->getIsShown());
    // The two requests are the 404 of the first run and the download of the second. The counts can
    // still be read after stop, which does not clear them.
    EXPECT_EQ(pictures.requests("/ads/nor.png"), 2);
    EXPECT_EQ(pictures.requests("/ads/dow.png"), 2);
    // It pulses between 0.8 and 1.
    eng::MenuItem* item = buttonOf(node);
    float smallest = 1, largest = 0;
    // The 30 frames have to cover both ends of the pulse. smallest starts at the upper end and
    // largest below the lower one, so the scales seen replace them.
    for (int frame = 0; frame < 30; ++frame) {
        game.runFrames(1);
        smallest = std::min(smallest, item->getScale());
        largest = std::max(largest, item->getScale());
    }
    EXPECT_NEAR(smallest, 0.8f, 0.01f);
    EXPECT_NEAR(largest, 1.0f, 0.01f);
}

// The menu makes its button before its transition puts it on stage; an ad that becomes ready in
// between must still show.
TEST_F(HouseAd, AButtonMadeBeforeItsAdWasReadyShowsItWhenItComesOnStage) {
    const std::string doc =
        btnAdDoc({{pictures.url("/ads/nor.png"), pictures.url("/ads/dow.png"), "https://a.example.org/"}});
    servePicture("/ads/nor.png");
    servePicture("/ads/dow.png");
    showButtonOnScene();
    load(doc);
    ASSERT_TRUE(onDisk("nor.png") && onDisk("dow.png"));

    game.restartGame();
    auto node = KivBtnAdNode::create();
    node->updateBtnNode(); // as the menu builds it: nothing ready yet
    EXPECT_FALSE(node->getIsShown());
    load(doc); // its pictures are checked from disk while it waits off stage
    auto scene = eng::Scene::create();
    scene->addChild(node, 10);
    game.runScene(scene);
    EXPECT_TRUE(node->getIsShown());
    EXPECT_NE(buttonOf(node.get()), nullptr);
}

TEST_F(HouseAd, LinksBesideTheDocumentAreFetchedFromTheDocumentsOwnServer) {
    // The pictures on the document's server, named relative to it, whatever its port.
    server.serve("/app/bubble/ads/nor.png", ConfigTestServer::Reply{200, pngBytes()});
    server.serve("/app/bubble/ads/dow.png", ConfigTestServer::Reply{200, pngBytes()});
    load(btnAdDoc({{"ads/nor.png", "./ads/dow.png", "page.html"}}));
    EXPECT_EQ(server.requests("/app/bubble/ads/nor.png"), 1);
    EXPECT_EQ(server.requests("/app/bubble/ads/dow.png"), 1);
    KivBtnAdNode* node = showButtonOnScene();
    ASSERT_TRUE(node->getIsShown());
    tapButton(node);
    EXPECT_EQ(openedUrls(), std::vector<std::string>{server.url("/app/bubble/page.html")});
}

TEST_F(HouseAd, EachClickOpensTheShownAdsPageAndSwitchesToTheOtherReadyAd) {
    // Both ads have their pictures served up front, so both are ready when load returns and the
    // first in the list is shown.
    const std::string first = servePicture("/one.png");
    const std::string second = servePicture("/two.png");
    KivBtnAdNode* node = showButtonOnScene();
    // The second has no pressed picture: ready as soon as its normal one is on disk.
    load(btnAdDoc({{first, first, "https://one.example.org/"}, {second, "", "https://two.example.org/"}}));
    ASSERT_EQ(node->getShownIndex(), 0);
    // The page opened belongs to the ad that was showing at the moment of the tap; the switch
    // comes after. The first tap opens page one and shows index 1, and the second opens page two
    // and wraps to index 0.
    tapButton(node);
    EXPECT_EQ(node->getShownIndex(), 1);
    tapButton(node);
    EXPECT_EQ(node->getShownIndex(), 0);
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{"https://one.example.org/", "https://two.example.org/"}));

    game.restartGame();
    node = showButtonOnScene();
    load(btnAdDoc({{first, "", "https://one.example.org/"}}));
    tapButton(node);
    EXPECT_EQ(node->getShownIndex(), 0); // one ad: the button stays
    EXPECT_TRUE(node->getIsShown());
}

TEST_F(HouseAd, UnsafePictureNamesAreSkippedWithOneLogLineAndNeverFetched) {
    // In order: no file name at all, a parent directory, a query text, percent-encoded separators,
    // and a name of 101 + 4 = 105 characters, which is over the limit of 100.
    const std::vector<std::string> unsafe = {
        pictures.url("/ads/"), pictures.url("/a/.."), pictures.url("/x.png?v=1"),
        pictures.url("/a%2F..%2Fb.png"), pictures.url("/" + std::string(101, 'n') + ".png"),
    };
    std::vector<BtnAd> ads;
    for (const std::string& url : unsafe) ads.push_back({url, "", "https://a.example.org/"});
    ads.push_back({"file:///etc/passwd", "", ""}); // not http: never even read
    KivBtnAdNode* node = showButtonOnScene();
    // Keeps the expected messages out of the test output. logCount goes on counting while logging
    // is off, which the check below relies on.
    eng::setLogEnabled(false);
    int before = eng::logCount();
    load(btnAdDoc(ads));
    EXPECT_EQ(eng::logCount() - before, static_cast<int>(unsafe.size()));
    eng::setLogEnabled(true);
    EXPECT_EQ(pictures.totalRequests(), 0);
    EXPECT_FALSE(node->getIsShown());
    EXPECT_TRUE(eng::FileUtils::getInstance()->listFiles(KivConfigUtils::getAdImgDir()).empty());
    EXPECT_EQ(KivBtnAdManager::getInstance()->getBtnAdDataByIndex(5)->getNorImgUrl(), "");
}

TEST_F(HouseAd, DownloadsThatAreNotWholePicturesAreNeverKept) {
    std::string png = pngBytes();
    pictures.serve("/page.png", "<html>hello</html>");
    // The header announces the whole picture but half of it is sent, as when a connection breaks
    // during a download.
    pictures.serve("/cut.png", ConfigTestServer::Reply{200, png, false, png.size() / 2});
    // Starts with a whole picture followed by 3 MiB of zero bytes, so its size is what rules it
    // out.
    pictures.serve("/huge.png", png + std::string(3u << 20, '\0'));
    // The body is a whole picture, so the 404 status alone has to be enough to refuse it.
    pictures.serve("/gone.png", ConfigTestServer::Reply{404, png});
    KivBtnAdNode* node = showButtonOnScene();
    eng::setLogEnabled(false);
    load(btnAdDoc({{pictures.url("/page.png"), "", ""}, {pictures.url("/cut.png"), "", ""},
                   {pictures.url("/huge.png"), "", ""}, {pictures.url("/gone.png"), "", ""}}));
    eng::setLogEnabled(true);
    // All four were really requested, so the empty directory below shows that the answers were
    // refused and not that the downloads were skipped.
    EXPECT_EQ(pictures.totalRequests(), 4);
    EXPECT_TRUE(eng::FileUtils::getInstance()->listFiles(KivConfigUtils::getAdImgDir()).empty());
    EXPECT_FALSE(node->getIsShown());
}

TEST_F(HouseAd, APictureDamagedOnDiskIsDeletedAndDownloadedAfresh) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory(KivConfigUtils::getAdImgDir()));
    ASSERT_TRUE(files->writeStringToFile("damaged", KivConfigUtils::getAdImgDir() + "old.png"));
    KivBtnAdNode* node = showButtonOnScene();
    eng::setLogEnabled(false);
    load(btnAdDoc({{pictures.url("/old.png"), "", ""}}));
    eng::setLogEnabled(true);
    EXPECT_EQ(pictures.totalRequests(), 1); // checked, refused, asked for again: the server has none
    EXPECT_FALSE(node->getIsShown());
    EXPECT_FALSE(onDisk("old.png"));

    game.restartGame();
    ASSERT_TRUE(files->writeStringToFile("damaged", KivConfigUtils::getAdImgDir() + "old.png"));
    servePicture("/old.png");
    node = showButtonOnScene();
    eng::setLogEnabled(false);
    load(btnAdDoc({{pictures.url("/old.png"), "", ""}}));
    eng::setLogEnabled(true);
    EXPECT_TRUE(node->getIsShown());
    EXPECT_EQ(files->getStringFromFile(KivConfigUtils::getAdImgDir() + "old.png"), pngBytes());
}

TEST_F(HouseAd, APictureFollowsRedirectsWithinItsOriginOnly) {
    // Same host, another port: another origin.
    server.serve("/elsewhere.png", pngBytes());
    pictures.serve("/away.png", ConfigTestServer::Reply{302, "", false, std::string::npos, 0, server.url("/elsewhere.png")});
    pictures.serve("/moved.png", ConfigTestServer::Reply{301, "", false, std::string::npos, 0, pictures.url("/real.png")});
    servePicture("/real.png");
    showButtonOnScene();
    eng::setLogEnabled(false);
    load(btnAdDoc({{pictures.url("/away.png"), "", ""}, {pictures.url("/moved.png"), "", ""}}));
    eng::setLogEnabled(true);
    EXPECT_EQ(server.requests("/elsewhere.png"), 0);
    EXPECT_FALSE(onDisk("away.png"));
    EXPECT_EQ(pictures.requests("/real.png"), 1);
    EXPECT_TRUE(onDisk("moved.png"));
}

TEST_F(HouseAd, TheFolderKeepsOnlyTheDocumentsPicturesWithinItsCapAndNoHalfWrittenFiles) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string dir = KivConfigUtils::getAdImgDir();
    ASSERT_TRUE(files->createDirectory(dir));
    for (const char* name : {"gone.png", "keep.png", "keep.png.tmp4242_7"})
        ASSERT_TRUE(files->writeStringToFile(pngBytes(), dir + name));
    game.restartGame(); // a start: the interrupted write's leftover goes at once
    config();
    EXPECT_FALSE(onDisk("keep.png.tmp4242_7"));

    // Nine pictures of nearly 2 MiB each that do not compress: the ninth does not fit in 16 MiB.
    const std::string big = hostile::png(720, 720, hostile::pngRowBytes(720, 720), true);
    ASSERT_LT(big.size(), KivAdImgCheck::kMaxBytes);
    std::vector<BtnAd> ads{{pictures.url("/keep.png"), "", ""}};
    for (int i = 1; i <= 9; ++i) {
        pictures.serve("/big" + std::to_string(i) + ".png", big);
        ads.push_back({pictures.url("/big" + std::to_string(i) + ".png"), "", ""});
    }
    eng::setLogEnabled(false);
    load(btnAdDoc(ads));
    eng::setLogEnabled(true);
    EXPECT_FALSE(onDisk("gone.png"));
    EXPECT_TRUE(onDisk("keep.png"));
    EXPECT_EQ(pictures.requests("/keep.png"), 0); // kept from before and checked again
    long long total = 0;
    for (const std::string& name : files->listFiles(dir)) total += files->getFileSize(dir + name);
    EXPECT_LE(total, KivAdImgFolder::kMaxBytes);
    EXPECT_TRUE(onDisk("big8.png"));
    EXPECT_FALSE(onDisk("big9.png"));
}

// Only the first ad has an English text. With the fixture's language set to English it shows
// "One", while the other two fall back to ad_msg.
std::string dialogDoc() {
    return R"({"channel_setting": {"in_review_version": "0.0.1"}, "kiv_dialog_ad": {"is_ad_enable": true,
        "ad_list": [{"ad_msg": "one", "ad_msg_en": "One", "ad_url": "https://1.example.org/"},
                    {"ad_msg": "two", "ad_url": "https://2.example.org/"},
                    {"ad_msg": "three", "ad_url": "https://3.example.org/"}]}})";
}

TEST_F(HouseAd, DialogAdsTakeTurnsAcrossRunsAndShowOncePerRun) {
    std::vector<std::string> shown;
    // Four runs over three ads, so the last run shows that the turn wraps back to the first. The
    // turn has to be stored, because each pass begins with a restart.
    for (int run = 0; run < 4; ++run) {
        game.restartGame();
        load(dialogDoc());
        KivDialogAdManager* dialogs = KivDialogAdManager::getInstance();
        // Set again in each run, on the instance fetched after the restart.
        dialogs->setIsOnlyShowOneTime(true);
        EXPECT_TRUE(dialogs->showKivDialogAd());
        EXPECT_FALSE(dialogs->showKivDialogAd());
        // The refused second call leaves no record at the host, so the last call is still the
        // dialog that was shown.
        const auto& args = game.host().calls().back().args;
        EXPECT_EQ(args.at(2), "0"); // never forced
        shown.push_back(args.at(0));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"One", "two", "three", "One"}));
}

TEST_F(HouseAd, AnInterstitialShowsTheNextReadyPictureAndATapOnItOpensItsPage) {
    // Only the second picture is served; the request for full1.png gets a 404, so the first ad is
    // not ready.
    servePicture("/full2.png");
    const std::string doc = R"({"channel_setting": {"in_review_version": "0.0.1"},
        "kiv_insterstitial_ad": {"is_ad_enable": true, "ad_list": [
          {"ad_img_url": ")" + pictures.url("/full1.png") + R"(", "click_url": "https://1.example.org/"},
          {"ad_img_url": ")" + pictures.url("/full2.png") + R"(", "click_url": "https://2.example.org/"}]}})";
    // The interstitial is added as a child of the running scene, so a scene has to be running
    // before it is shown.
    game.runScene(eng::Scene::create());
    load(doc);
    KivInterstitialManager* ads = KivInterstitialManager::getInstance();
    ads->setIsOnlyShowOneTime(true);
    ASSERT_TRUE(ads->showKivInterstitial()); // the first has no picture: the second shows
    EXPECT_FALSE(ads->showKivInterstitial()); // once per run
    // The turn started at 0, skipped the ad that was not ready, showed index 1 and moved on: (1 +
    // 1) % 2 = 0.
    EXPECT_EQ(ads->getAdIndex(), 0);          // the turn moved past the one shown
    auto* scene = game.runningScene();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* ad = dynamic_cast<KivInterstitialNode*>(scene->getChildren()[0].get());
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->getLocalZOrder(), KivInterstitialManager::kZOrder);

    game.tap(eng::Vec2(20, 20)); // outside the picture: swallowed, nothing happens
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    // The middle of the 750 x 1334 stage, where the picture is. The tap opens the page and also
    // removes the ad.
    game.tap(eng::Vec2(375, 667));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{"https://2.example.org/"}));

    // The next run starts at the first again, which still has no picture; the X closes.
    game.restartGame();
    game.runScene(eng::Scene::create());
    load(doc);
    ASSERT_TRUE(KivInterstitialManager::getInstance()->showKivInterstitial());
    scene = game.runningScene();
    // Taken from the new scene, as the pointers from before the restart belong to the previous
    // run.
    eng::Node* close = scene->getChildren()[0]->getChildByName("close");
    ASSERT_NE(close, nullptr);
    game.tap(close->convertToWorldSpace(eng::Vec2(close->getContentSize().width / 2, close->getContentSize().height / 2)));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The one page recorded is still that of the first run, so closing with the X opened none.
    EXPECT_EQ(openedUrls().size(), 1u);
}

} // namespace
