// Texts by key from the file of the device language, with line breaks and picture variants.

#include "engine/platform/Device.h"
#include "kit/KivTextManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

class TextManagerTest : public ::testing::Test {
protected:
    // The test's own text files are added as an asset directory, so the expected texts do not
    // depend on the wording in the game.
    void SetUp() override { game.addAssetDir(std::string(BUBBLE_TEST_DIR) + "/fixtures/text"); }
    // The language override belongs to the whole process and would otherwise leak into the next
    // test.
    void TearDown() override { eng::Device::resetForTests(); }
    // The order matters: the override is set first, then the old manager is released, and the
    // lookup builds a new one that reads the language.
    std::string languageAfterRestart(const char* code) {
        eng::Device::setLanguageOverride(code);
        KivTextManager::releaseInstance();
        return KivTextManager::getStringByName("lang");
    }

    GameHarness game;
};

TEST_F(TextManagerTest, TheDeviceLanguageChoosesTheFileAndOthersReadEnglish) {
    struct Case { const char* code; const char* text; };
    // Codes without a file of their own end up with the English text, whether the language is
    // unknown to the manager or merely lacks its file.
    const Case cases[] = {
        {"zh", "中文"}, {"fr", "fr"}, {"en", "en"}, {"de", "en"}, {"es", "en"},
        {"ko", "en"},  // a listed language whose file is not shipped
    };
    for (const Case& c : cases) EXPECT_EQ(languageAfterRestart(c.code), c.text) << c.code;
}

TEST_F(TextManagerTest, TheLanguageIsReadOnceUntilTheManagerIsBuiltAgain) {
    EXPECT_EQ(languageAfterRestart("fr"), "fr");
    eng::Device::setLanguageOverride("zh");
    EXPECT_EQ(KivTextManager::getStringByName("lang"), "fr");
    // The file name follows the device at the time of the call, while the texts already loaded
    // stay French. The two may therefore disagree until the manager is rebuilt.
    EXPECT_EQ(KivTextManager::getInstance()->getFileNameForLanguage(), "kivgameinfo_zh.plist");
}

TEST_F(TextManagerTest, BackslashesBecomeLineBreaks) {
    // Set before the first lookup, because a manager that is already built keeps its language.
    eng::Device::setLanguageOverride("en");
    EXPECT_EQ(KivTextManager::getStringByName("two_lines"), "first\nsecond");
    // The backslash alone is replaced, so an 'n' after it stays in the text as a letter.
    EXPECT_EQ(KivTextManager::getStringByName("backslash_n"), "a\nnb");
    EXPECT_EQ(KivTextManager::getStringByName("plain"), "no breaks here");
    EXPECT_EQ(KivTextManager::getStringByName("no_such_key"), "");
    // The second lookup shows that the first one left nothing behind that would change the answer
    // for a missing key.
    EXPECT_EQ(KivTextManager::getStringByName("no_such_key"), "");
}

TEST(TextManagerReplaceAll, ReplacesLeftToRightWithoutRescanningInsertions) {
    struct Case { std::string text, from, to, expected; };
    // In "aaa" each 'a' becomes "aa", giving six letters. Searching the inserted text again would
    // find another 'a' each time and never end.
    const Case cases[] = {
        {"a.b.c", ".", "_en.", "a_en.b_en.c"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"xyz", "q", "r", "xyz"},
        {"", "a", "b", ""},
        {"abab", "ab", "", ""},
    };
    for (Case c : cases) EXPECT_EQ(KivTextManager::replaceAll(c.text, c.from, c.to), c.expected) << c.text;
}

TEST_F(TextManagerTest, LetteredPicturesHaveAnEnglishVariantOutsideChinese) {
    struct Case { const char* code; const char* expected; };
    for (Case c : {Case{"zh", "lab_start.png"}, Case{"en", "lab_start_en.png"}, Case{"fr", "lab_start_en.png"},
                   Case{"ja", "lab_start_en.png"}}) {
        // The manager is not released between the cases: the picture variant follows the device
        // language at each call, unlike the texts. The suffix "_en" goes in before the extension.
        eng::Device::setLanguageOverride(c.code);
        EXPECT_EQ(KivTextManager::getLocalImg("lab_start.png"), c.expected) << c.code;
    }
}
