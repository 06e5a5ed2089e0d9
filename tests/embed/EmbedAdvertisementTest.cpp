// A rewarded advertisement through the interface: the reward follows the host's own
// advertisement at once, and the game's stand-in only once its panel has left the screen.

#include "tests/embed/EmbedFixture.h"

#include "platform/DesktopHost.h"
#include "progress/GameData.h"
#include "screens/CheckHeartButton.h"
#include "screens/HeartLayer.h"

namespace {

eng::Node* advertisementPanel() {
    return eng::Director::getInstance()->getRunningScene()->getChildByTag(DesktopHost::kAdvertisementTag);
}

unsigned hearts() { return unsigned(GameData::getInstance()->getPlayerHeart()); }

} // namespace

class EmbedAdvertisementTest : public EmbedTest {
protected:
    // From the menu, with hearts spent, the hearts panel's "watch an advertisement" tapped.
    void watchForAHeart() {
        quietMenu();
        for (int i = 0; i < 4; ++i) GameData::getInstance()->consumeOneHeart();
        ASSERT_EQ(hearts(), 5u);
        tapNode(findInScene<CheckHeartButton>()->getButton());
        ASSERT_TRUE(until([] { return findInScene<HeartLayer>() != nullptr; }, 1));
        eng::Node* watch = findInScene<HeartLayer>()->getWatchAdButton();
        ASSERT_NE(watch, nullptr);
        ASSERT_TRUE(watch->isVisible());
        tapNode(watch);
    }
};

TEST_F(EmbedAdvertisementTest, WithTheGamesStandInTheHeartComesOnlyAfterItsPanelIsGone) {
    bubble_settings s = settings();
    s.builtin_services = 1;
    create(s);
    watchForAHeart();
    ASSERT_NE(advertisementPanel(), nullptr) << "the stand-in shows";
    seconds(1);
    ASSERT_NE(advertisementPanel(), nullptr);
    EXPECT_EQ(hearts(), 5u) << "no reward while the advertisement is still on screen";
    ASSERT_TRUE(until([] { return advertisementPanel() == nullptr; }, 3));
    frames(2);
    EXPECT_EQ(hearts(), 6u);
}

TEST_F(EmbedAdvertisementTest, AHostsOwnAdvertisementRewardsAsSoonAsItAnswersShown) {
    bubble_settings s = settings();
    s.builtin_services = 1;
    static int asked = 0;
    asked = 0;
    table_.show_interstitial = [](void*, int) {
        ++asked;
        return 1;
    };
    create(s);
    watchForAHeart();
    frames(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(advertisementPanel(), nullptr) << "the host showed its own";
    EXPECT_EQ(hearts(), 6u);
}
