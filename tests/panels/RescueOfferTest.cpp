// The time and bubble offers: buying with coins, with an advertisement, and giving up.

#include "tests/panels/PanelFixture.h"

#include "panels/BubbleUpLayer.h"
#include "panels/TimeUpLayer.h"
#include "screens/StoreLayer.h"

namespace {

// Tells openOffer which panel to build, since the two have different factories and differently
// named callback setters.
enum class Kind { TIME, BUBBLES };

// Each offer as its opener sees it, with what it adds to the level.
struct OfferCase {
    Kind kind;
    const char* rewardToast;
    // The level value that the offer raises, as a member pointer, so the same test can read
    // seconds or bubbles through counter().
    int (LevelData::*counter)() const;
    int added;
};

// The amounts come from the panels' own constants, so the tests keep up when a reward is changed.
const OfferCase kOffers[] = {
    {Kind::TIME, "game_reward_time", &LevelData::getRemainSeconds, TimeUpLayer::kSecondsBought},
    {Kind::BUBBLES, "game_reward_bullet", &LevelData::getBulletLeftCount, BubbleUpLayer::kBubblesGiven},
};

// Each test runs once per row of kOffers and talks to the panel through the shared
// RescueOfferLayer type.
class RescueOffer : public PanelFixture, public ::testing::WithParamInterface<OfferCase> {
protected:
    // Hides how the two offers differ in setup. Both callbacks store their sender, so comparing a
    // list with {offer} checks in one step that the call came once and from the right panel. They
    // are set before the panel opens, so it is not on stage without them.
    RescueOfferLayer* openOffer() {
        auto onReward = [this](eng::Ref* sender) { rewards.push_back(sender); };
        auto onQuit = [this](eng::Ref* sender) { quits.push_back(sender); };
        if (GetParam().kind == Kind::TIME) {
            auto offer = TimeUpLayer::create();
            offer->setBuyTimeEndedCallback(onReward, onQuit);
            return open(offer);
        }
        auto offer = BubbleUpLayer::create();
        offer->setCallbacks(onReward, onQuit);
        return open(offer);
    }
    int counter() const { return (level()->*GetParam().counter)(); }

    std::vector<eng::Ref*> rewards, quits;
};

TEST_P(RescueOffer, ExactlyFiftyCoinsBuyTheRescueAndLeaveNone) {
    setCoins(50);
    const int before = counter();
    RescueOfferLayer* offer = openOffer();
    game.tapNode(offer->getCoinButton());
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(counter(), before + GetParam().added);
    EXPECT_EQ(game.host().lastToast(), textOf(GetParam().rewardToast));
    // The panel has left the scene by now; offer serves here as an address to compare and is not
    // followed.
    EXPECT_EQ(rewards, std::vector<eng::Ref*>{offer});
    EXPECT_TRUE(quits.empty());
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(has(takeEffects(), "sound/sound_button.wav"));
}

TEST_P(RescueOffer, FortyNineCoinsTakeNothingAndKeepTheOfferOpen) {
    // One coin below the 50 that the test above spends, which pins the price from both sides.
    setCoins(49);
    const int before = counter();
    RescueOfferLayer* offer = openOffer();
    game.tapNode(offer->getCoinButton());
    EXPECT_EQ(coins(), 49);
    EXPECT_EQ(counter(), before);
    EXPECT_EQ(game.host().lastToast(), textOf("not_enough_gold"));
    EXPECT_NE(panel<StoreLayer>(TAG_STORE_PANEL), nullptr) << "short of coins, the store opens";
    EXPECT_TRUE(rewards.empty());
    // The store is found by its own tag, so the lookup without a tag still gives the offer
    // although both are open.
    EXPECT_EQ(panel(), offer);
}

TEST_P(RescueOffer, AnAdvertisementRescuesOncePerLevel) {
    const int before = counter();
    RescueOfferLayer* offer = openOffer();
    EXPECT_TRUE(offer->getAdButton()->isEnabled());
    adAnswers(false);
    game.tapNode(offer->getAdButton());
    EXPECT_EQ(counter(), before) << "an advertisement not shown gives nothing";
    EXPECT_EQ(panel(), offer);

    adAnswers(true);
    game.tapNode(offer->getAdButton());
    EXPECT_EQ(counter(), before + GetParam().added);
    EXPECT_EQ(game.host().lastToast(), textOf(GetParam().rewardToast));
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(panel(), nullptr);

    // A second offer in the same level: the advertisement is spent, while paying with coins is
    // still possible.
    RescueOfferLayer* again = openOffer();
    EXPECT_FALSE(again->getAdButton()->isEnabled()) << "the next offer of the same level";
    EXPECT_TRUE(again->getCoinButton()->isEnabled());
    // The host is ready to show one again, so an unchanged counter means that the disabled button
    // ignored the tap.
    adAnswers(true);
    game.tapNode(again->getAdButton());
    EXPECT_EQ(counter(), before + GetParam().added);

    // Calling setLevel starts the level anew and gives the advertisement back. The old offer is
    // taken down and a new one opened, because the check is about what a fresh panel shows.
    level()->setLevel(kTimeLevel);
    game.runFrames(1);
    again->removeFromParent();
    EXPECT_TRUE(openOffer()->getAdButton()->isEnabled()) << "a new level offers the advertisement again";
}

TEST_P(RescueOffer, CloseAndTheBackKeyGiveUp) {
    for (bool byBackKey : {false, true}) {
        // The list outlives a round; without clearing it, the second round would compare two
        // senders with one.
        quits.clear();
        // Enough coins to buy several times over, so an unchanged 500 shows that leaving does not
        // purchase.
        setCoins(500);
        RescueOfferLayer* offer = openOffer();
        if (byBackKey)
            game.pressBack();
        else
            game.tapNode(offer->getCloseButton());
        EXPECT_EQ(quits, std::vector<eng::Ref*>{offer});
        EXPECT_TRUE(rewards.empty());
        EXPECT_EQ(coins(), 500);
        EXPECT_EQ(panel(), nullptr);
    }
    EXPECT_EQ(pauses, 0);
}

TEST_P(RescueOffer, ShowsItsTitleAndOfferWithinThePanel) {
    RescueOfferLayer* offer = openOffer();
    const float width = offer->getBackground()->getContentSize().width;
    EXPECT_FALSE(offer->getTitleLabel()->getString().empty());
    EXPECT_FALSE(offer->getOfferLabel()->getString().empty());
    // The offer text may fill three quarters of the panel, with half a unit allowed for rounding:
    // on a panel 600 wide the limit is 450.5.
    EXPECT_LE(offer->getOfferLabel()->getContentSize().width, 0.75f * width + 0.5f);
    EXPECT_LE(offer->getTitleLabel()->getContentSize().width, width);
}

// The lambda names the runs, as in BothOffers/RescueOffer.CloseAndTheBackKeyGiveUp/Time.
// GoogleTest needs these names to be unique, so a new row in kOffers needs a new name here.
INSTANTIATE_TEST_SUITE_P(BothOffers, RescueOffer, ::testing::ValuesIn(kOffers),
                         [](const auto& info) { return info.param.kind == Kind::TIME ? "Time" : "Bubbles"; });

} // namespace
