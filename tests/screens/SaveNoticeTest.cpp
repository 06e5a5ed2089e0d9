// The notice that progress cannot be saved: there exactly when the store cannot keep the
// record, in both languages, its text inside its band.

#include "tests/screens/ScreenTestSupport.h"

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "kit/KivTextManager.h"
#include "ui/NoticeBanner.h"

#include <gtest/gtest.h>

namespace {

// Something in the store's place that cannot be opened, as a store of another owner.
void makeStoreUnopenable() {
    eng::UserDefault::reset();
    const std::string path = eng::UserDefault::getFilePath();
    eng::FileUtils::getInstance()->removeFile(path);
    ASSERT_TRUE(eng::FileUtils::getInstance()->createDirectory(path));
}

} // namespace

TEST(SaveNotice, AppearsOnlyWhenTheStoreCannotSaveInBothLanguagesAndFitsItsBand) {
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        ScreenHarness game;
        eng::Device::setLanguageOverride(lang);
        KivTextManager::releaseInstance();
        game.runScene(eng::Scene::create());
        EXPECT_FALSE(NoticeBanner::createIfProgressCannotBeSaved(700)) << "a store that saves needs no notice";

        makeStoreUnopenable();
        eng::setLogEnabled(false);
        auto notice = NoticeBanner::createIfProgressCannotBeSaved(700);
        eng::setLogEnabled(true);
        ASSERT_TRUE(notice);
        const std::string expected = KivTextManager::getStringByName("save_unavailable");
        EXPECT_FALSE(expected.empty());
        EXPECT_NE(expected, "save_unavailable");
        EXPECT_EQ(notice->getLabel()->getString(), expected);
        const eng::Size band = notice->getContentSize(), text = notice->getLabel()->getContentSize();
        EXPECT_FLOAT_EQ(band.width, 700);
        EXPECT_LE(text.width, band.width - 30);
        EXPECT_LT(text.height, band.height);
        EXPECT_LE(band.height, 200) << "two or three lines, not a wall";

        notice->setPosition(375, 1200);
        game.scene()->addChild(notice);
        game.advance(0.1);
        if (const char* dir = std::getenv("BUBBLE_SHOT_DIR"))
            game.screenshot(std::string(dir) + "/save_notice_" + lang + ".png");
        eng::UserDefault::reset();
    }
    eng::Device::resetForTests();
    KivTextManager::releaseInstance();
}
