// The prop bar: stocks, using a prop, and the purchase offer an empty stock opens.

#include "tests/panels/PanelFixture.h"

#include "panels/GamePropLayer.h"
#include "panels/PurchasePropLayer.h"
#include "screens/StoreLayer.h"

namespace {

// Tests the bar on the fixture's bare scene, with a counting callback where the play screen would
// be. A press with an empty stock opens the offer in the panel slot; with stock, aiming and double
// score take effect in LevelData at once, while lightning only calls back. Stocks and coins live
// in GameData, active props and the advertisement flag in LevelData, so a test sets the stock
// before it presses and reads both afterwards. These constants are the prop indexes that the bar,
// the record and the offer share.
constexpr int kLightning = 0, kAiming = 1, kDouble = 2;

class PropBar : public PanelFixture {
protected:
    void SetUp() override {
        // Has to run first: `screen`, which receives the bar below, is null until the fixture is
        // set up.
        PanelFixture::SetUp();
        auto bar = GamePropLayer::create();
        bar->setOnClickLightningPropCallback([this](eng::Ref* sender) {
            ++lightningCalls;
            lightningSender = sender;
        });
        props = bar.get();
        screen->addChild(bar, 3);
    }
    // Moves the stock one prop at a time through the record's own calls, so from 1 to 3 it adds
    // twice. One of the two loops does nothing.
    void setStock(int prop, int count) {
        GameData* record = GameData::getInstance();
        while (record->getPropCountByPropIndex(prop) < count) record->addOnePropCountByPropIndex(prop);
        while (record->getPropCountByPropIndex(prop) > count) record->reduceOnePropCountByPropIndex(prop);
    }
    int stock(int prop) const { return GameData::getInstance()->getPropCountByPropIndex(prop); }
    // Taps the button's place on the screen, so a panel lying above the bar can catch the touch.
    void press(int prop) { game.tapNode(props->getPropButton(prop)); }
    // Looked up on every call, so a closed offer reads as null and no stale pointer is kept.
    PurchasePropLayer* offer() const { return panel<PurchasePropLayer>(); }

    GamePropLayer* props = nullptr;
    int lightningCalls = 0;
    eng::Ref* lightningSender = nullptr;
};

TEST_F(PropBar, BadgesShowTheStocksAndFollowTheRecord) {
    setStock(kAiming, 2);
    // Only aiming was set; the others are compared with whatever the record holds, so their
    // starting stock need not be known.
    for (int prop : {kLightning, kAiming, kDouble})
        EXPECT_EQ(props->getCountLabel(prop)->getString(), std::to_string(stock(prop)));
    // Changes the record without touching the bar, so the badge has to update itself.
    GameData::getInstance()->addOnePropCountByPropIndex(kDouble);
    EXPECT_EQ(props->getCountLabel(kDouble)->getString(), std::to_string(stock(kDouble)));
}

TEST_F(PropBar, AimingAndDoubleScoreTakeOnePropOnceAndShowTheRing) {
    struct Case {
        int prop;
        // A pointer to the getter lets the same steps check both props.
        bool (LevelData::*active)() const;
    };
    for (const Case& c : {Case{kAiming, &LevelData::getHasActivatedAimingProp},
                          Case{kDouble, &LevelData::getHasActivatedDoubleProp}}) {
        setStock(c.prop, 3);
        EXPECT_FALSE(props->getRing(c.prop)->isVisible());
        press(c.prop);
        // The first press takes the stock from 3 to 2 and this one must leave it there.
        press(c.prop);
        EXPECT_EQ(stock(c.prop), 2) << "a second press on an active prop costs nothing";
        EXPECT_TRUE((level()->*c.active)());
        EXPECT_TRUE(props->getRing(c.prop)->isVisible());
        EXPECT_EQ(props->getCountLabel(c.prop)->getString(), "2");
        EXPECT_EQ(offer(), nullptr);
    }
    EXPECT_TRUE(has(takeEffects(), "sound/sound_button.wav"));
}

TEST_F(PropBar, LightningWithStockAsksThePlayScreenWithoutTakingIt) {
    setStock(kLightning, 1);
    press(kLightning);
    EXPECT_EQ(lightningCalls, 1);
    // The sender is the bar itself, not the button that was tapped.
    EXPECT_EQ(lightningSender, props);
    EXPECT_EQ(stock(kLightning), 1) << "the play screen takes the prop when it applies it";
}

TEST_F(PropBar, AnEmptyStockOpensTheOfferForThatProp) {
    for (int prop : {kLightning, kAiming, kDouble}) {
        setStock(prop, 0);
        press(prop);
        ASSERT_NE(offer(), nullptr) << prop;
        EXPECT_EQ(offer()->getPropIndex(), prop);
        EXPECT_EQ(offer()->getParent(), game.scene());
        // An offer left open would cover the bar and swallow the next pass's press.
        offer()->removeFromParent();
    }
    EXPECT_EQ(lightningCalls, 0);
    EXPECT_FALSE(level()->getHasActivatedAimingProp());
}

TEST_F(PropBar, BuyingTwiceWithAHundredCoinsGivesTwoPropsAndThenOpensTheStore) {
    setStock(kAiming, 0);
    // Enough for exactly two purchases at 50 each, which leaves the third tap with no coins.
    setCoins(100);
    press(kAiming);
    ASSERT_NE(offer(), nullptr);
    EXPECT_TRUE(offer()->getPropPicture()->isFrameDisplayed(
        eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("aiming.png")));
    game.tapNode(offer()->getBuyButton());
    game.tapNode(offer()->getBuyButton());
    EXPECT_EQ(stock(kAiming), 2);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(props->getCountLabel(kAiming)->getString(), "2") << "the badge follows the purchase";
    EXPECT_EQ(game.host().lastToast(), textOf("purchased_prop_success"));
    EXPECT_FALSE(level()->getHasActivatedAimingProp()) << "buying does not use the prop";

    game.tapNode(offer()->getBuyButton());
    EXPECT_EQ(stock(kAiming), 2);
    EXPECT_EQ(coins(), 0);
    EXPECT_NE(panel<StoreLayer>(TAG_STORE_PANEL), nullptr) << "short of coins, the store opens";
    EXPECT_NE(offer(), nullptr) << "the offer stays open beneath it";
    game.pressBack();
    EXPECT_EQ(panel(TAG_STORE_PANEL), nullptr) << "back closes the store first";
    EXPECT_NE(offer(), nullptr);
}

TEST_F(PropBar, AnAdvertisementGivesOnePropOncePerLevel) {
    setStock(kDouble, 0);
    press(kDouble);
    adAnswers(false);
    game.tapNode(offer()->getAdButton());
    EXPECT_EQ(stock(kDouble), 0) << "an advertisement that was not shown gives nothing";
    EXPECT_TRUE(offer()->getAdButton()->isEnabled());

    adAnswers(true);
    game.tapNode(offer()->getAdButton());
    EXPECT_EQ(stock(kDouble), 1);
    // The flag is kept in the level data and not in the panel, which is why a new offer in the
    // same level still finds its button disabled.
    EXPECT_TRUE(level()->getHasGotPropByWatchAd(kDouble));
    EXPECT_FALSE(offer()->getAdButton()->isEnabled());
    // Permits another advertisement, so that only the disabled button can prevent a second payout.
    adAnswers(true);
    game.tapNode(offer()->getAdButton());
    EXPECT_EQ(stock(kDouble), 1) << "the same panel does not pay out twice";

    game.tapNode(offer()->getCloseButton());
    EXPECT_EQ(offer(), nullptr);
    // The advertisement left one prop in stock, and with it the press would use the prop and open
    // no offer.
    setStock(kDouble, 0);
    press(kDouble);
    EXPECT_FALSE(offer()->getAdButton()->isEnabled()) << "a new offer in the same level";
}

TEST_F(PropBar, TheBackKeyClosesTheOfferAndSwallowsNothingElse) {
    setStock(kLightning, 0);
    // With one aiming prop in stock, a tap that leaked through the offer would activate it and be
    // noticed.
    setStock(kAiming, 1);
    press(kLightning);
    game.tapNode(props->getPropButton(kAiming)); // under the offer: swallowed
    EXPECT_FALSE(level()->getHasActivatedAimingProp());
    game.pressBack();
    EXPECT_EQ(offer(), nullptr);
    EXPECT_EQ(pauses, 0) << "the back key went to the offer, not to the pause";
}

} // namespace

TEST_F(PropBar, ACountOfTwoOrThreeDigitsStaysInsideItsBadge) {
    for (int count : {3, 10, 27, 123}) {
        SCOPED_TRACE(testing::Message() << count << " in stock");
        setStock(kLightning, count);
        game.runFrames(1);
        eng::Label* label = props->getCountLabel(kLightning);
        ASSERT_EQ(label->getString(), std::to_string(count));
        const eng::Rect text = ScreenHarness::boxOnScreen(label);
        // The label's parent is the badge. For a badge 50 wide the text may take up to 0.78 x 50 =
        // 39.
        const eng::Rect badge = ScreenHarness::boxOnScreen(label->getParent());
        // The round badge's inner square: what is written fits its width and is centred on it.
        const float inner = 0.78f * badge.size.width;
        EXPECT_LE(text.size.width, inner) << "spills out of the badge";
        EXPECT_NEAR(text.getMidX(), badge.getMidX(), 1.5f);
        EXPECT_NEAR(text.getMidY(), badge.getMidY(), 1.5f);
        // The lower bound keeps long counts from passing by shrinking to nothing: in a badge 50
        // high, the text must be at least 20 high.
        EXPECT_GE(text.size.height, 0.4f * badge.size.height) << "too small to read";
    }
    setStock(kAiming, 10);
    setStock(kDouble, 99);
    game.runFrames(1);
    shoot("prop_badges_two_digits.png");
}
