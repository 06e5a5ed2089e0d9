// The coin store, the coin sign and the value pack: purchases are started by taps and credited
// only when the host reports success; every short-of-coins path opens the store.

#include "tests/screens/FrontEndFixture.h"

#include "screens/BuyMoneyButton.h"
#include "screens/HeartLayer.h"
#include "screens/StoreBanner.h"
#include "screens/StoreLayer.h"
#include "screens/ValuePackLayer.h"

namespace {

// Fixture for the purchase tests. The purse is expected to hold 200 coins at the start, so the
// totals below are written as 200 plus what was credited.
class Store : public FrontEndFixture {
protected:
    // The host's store flag is raised before a test creates a panel or a sign. The test of the
    // short-of-coins notice lowers it again before creating either.
    void SetUp() override {
        FrontEndFixture::SetUp();
        game.host().setShowStore(true);
    }
    // Looked up by tag at each call, so it gives null once the panel is closed; the tests use that
    // as their proof of closing.
    StoreLayer* store() const { return panel<StoreLayer>(TAG_STORE_PANEL); }
    StoreLayer* openStore() { return open(StoreLayer::create(), Z_STORE_PANEL, TAG_STORE_PANEL); }
    // Scrolls the store until row `index` is in sight, then taps its buy button.
    void buy(int index) {
        // Needs an open store and an index from 0 to 4, as neither is checked here.
        StoreBanner* banner = store()->getBanners()[static_cast<size_t>(index)];
        eng::ScrollView* view = store()->getScrollView();
        // Rows 0 to 2 are reached with the list at its top, rows 3 and 4 with it at its end.
        // Without the jump the tap could land on a row out of sight, which sells nothing.
        view->jumpToPercentVertical(index > 2 ? 100 : 0);
        game.tapNode(banner->getBuyButton());
    }
    // The scene keeps the sign alive after the local pointer is gone, so the raw pointer holds
    // until the sign is taken off the scene.
    BuyMoneyButton* addCoinSign() {
        auto sign = BuyMoneyButton::create();
        sign->setPosition(560, 1250);
        BuyMoneyButton* raw = sign.get();
        game.scene()->addChild(sign);
        return raw;
    }
};

// Follows one purchase through its two halves: the tap only files a request with the host, and the
// coins come with completePurchase.
TEST_F(Store, APurchaseIsCreditedOnlyByTheHostsSuccessReportAndOnlyOnce) {
    openStore();
    ASSERT_EQ(store()->getBanners().size(), 5u);
    BuyMoneyButton* sign = addCoinSign();
    EXPECT_EQ(sign->getCoinsLabel()->getString(), "200");

    buy(3);
    EXPECT_EQ(game.host().purchases(), std::vector<int>{3});
    EXPECT_EQ(coins(), 200) << "nothing before the host reports";
    game.advance(5);
    EXPECT_EQ(coins(), 200) << "a purchase the host never completes (failed, cancelled) credits nothing";

    game.host().completePurchase(3);
    // Row 3 pays 8800 coins and a bonus of 880, so 200 becomes 9880.
    EXPECT_EQ(coins(), 200 + 8800 + 880);
    EXPECT_EQ(sign->getCoinsLabel()->getString(), "9880") << "the sign follows without reopening";
    EXPECT_EQ(game.host().lastToast(), textOf("store_gold_success"));
    // The new total must also be in the saved data, not only in the running record.
    EXPECT_EQ(stored("RI33RU80LE8"), "9880");
    game.advance(5);
    EXPECT_EQ(coins(), 9880) << "one report, one credit";
    EXPECT_NE(store(), nullptr) << "the store stays open until closed";

    // Every row sells its own pack.
    for (int index = 0; index < StoreLayer::kPackCount; ++index) buy(index);
    // The leading 3 is the purchase made at the start of the test. The second 3 shows that a
    // completed pack can be bought again.
    EXPECT_EQ(game.host().purchases(), (std::vector<int>{3, 0, 1, 2, 3, 4}));
}

TEST_F(Store, RowsTellCoinsBonusAndThePriceInTheDeviceLanguage) {
    struct Case {
        const char* language;
        const char* firstPrice;
        const char* lastPrice;
    };
    // priceText takes only the row, so the language has to be set before each call.
    for (const Case& c : {Case{"en", "$ 0.99", "$ 19.99"}, Case{"zh", "\xEF\xBF\xA5 6.0", "\xEF\xBF\xA5 128.0"}}) {
        eng::Device::setLanguageOverride(c.language);
        EXPECT_EQ(StoreBanner::priceText(0), c.firstPrice) << c.language;
        EXPECT_EQ(StoreBanner::priceText(4), c.lastPrice) << c.language;
    }
    // Set back to English before the panel is created, since its price label is checked against
    // the dollar text.
    eng::Device::setLanguageOverride("en");
    StoreLayer* shop = openStore();
    StoreBanner* last = shop->getBanners().back();
    // The expected texts are built from the same templates the game uses, so a change of wording
    // does not break the test, while a change of amount does.
    EXPECT_EQ(last->getCoinsLabel()->getString(), KivTools::getFormattedString(textOf("store_item"), 14800));
    EXPECT_EQ(last->getBonusLabel()->getString(), KivTools::getFormattedString(textOf("store_item_ex"), 1500));
    EXPECT_EQ(last->getPriceLabel()->getString(), "$ 19.99");
}

TEST_F(Store, ARowScrolledOutOfSightCannotBeBought) {
    openStore();
    store()->getScrollView()->jumpToTop();
    StoreBanner* hidden = store()->getBanners()[3];
    // The bare screen point is tapped instead of calling buy(), which would scroll the row into
    // sight first.
    const eng::Vec2 at = ScreenHarness::centreOnScreen(hidden->getBuyButton());
    // Half of 0.68 * 889 is about 302, so the button must lie more than 302 below the view's
    // centre. Were it in sight, the tap would prove nothing, hence the ASSERT.
    ASSERT_LT(at.y, ScreenHarness::centreOnScreen(store()->getScrollView()).y - 0.5f * 0.68f * 889)
        << "the fourth row's button is below the view";
    game.tap(at);
    EXPECT_TRUE(game.host().purchases().empty());
}

TEST_F(Store, CloseAndBackCloseTheStoreOverThePanelBeneath) {
    // The two panels have different tags, so each can be looked up while the other is open.
    open(HeartLayer::create(), Z_PANEL, TAG_PANEL);
    openStore();
    game.pressBack();
    EXPECT_EQ(store(), nullptr);
    EXPECT_NE(panel<HeartLayer>(TAG_PANEL), nullptr) << "only the store closes";
    openStore();
    game.tapNode(store()->getCloseButton());
    EXPECT_EQ(store(), nullptr);
    // The back key was used up by the store and did not reach the screen's own back action.
    EXPECT_EQ(screenBackActions, 0);
}

TEST_F(Store, AHostWithoutPurchasesShowsTheShortOfCoinsNoticeAndAPlainSign) {
    // Lowered before the panel and the sign are created, so both are built for a host without a
    // store.
    game.host().setShowStore(false);
    StoreLayer* notice = openStore();
    EXPECT_TRUE(notice->getBanners().empty());
    EXPECT_NE(findNode<eng::Label>(notice, [](eng::Label* label) { return label->getString() == textOf("not_enough_gold"); }),
              nullptr);
    EXPECT_NE(findNode<eng::Label>(notice,
                                   [](eng::Label* label) { return label->getString() == textOf("not_enough_gold_hint"); }),
              nullptr)
        << "the notice says where coins come from";
    BuyMoneyButton* sign = addCoinSign();
    EXPECT_EQ(sign->getButton(), nullptr) << "the coin bubble cannot be tapped";
    game.tapNode(notice->getCloseButton());
    EXPECT_EQ(store(), nullptr);
}

TEST_F(Store, TheCoinSignOpensTheStoreAndListensOnlyWhileOnStage) {
    BuyMoneyButton* sign = addCoinSign();
    game.tapNode(sign->getButton());
    EXPECT_NE(store(), nullptr);
    game.tapNode(store()->getCloseButton());

    // A second reference keeps the sign alive when removeFromParent drops the scene's; without it
    // the checks below would read a destroyed node.
    eng::Ptr<BuyMoneyButton> kept(sign);
    sign->removeFromParent();
    // The record now holds 250 while the label still reads 200. Adding the sign to the scene again
    // brings the label up to date.
    record()->addMoney(50);
    EXPECT_EQ(kept->getCoinsLabel()->getString(), "200") << "off stage it no longer listens";
    game.scene()->addChild(kept);
    EXPECT_EQ(kept->getCoinsLabel()->getString(), "250") << "back on stage it shows the coins at once";
    record()->addMoney(-100);
    EXPECT_EQ(kept->getCoinsLabel()->getString(), "150");
}

TEST_F(Store, TheValuePackIsBoughtOnceAndGivesCoinsAndProps) {
    auto* pack = open(ValuePackLayer::create(), Z_PANEL, TAG_PANEL);
    game.tapNode(pack->getBuyButton());
    // The value pack is purchase number 5, next after the store's rows 0 to 4.
    EXPECT_EQ(game.host().purchases(), std::vector<int>{5});
    EXPECT_FALSE(record()->getHasBoughtValuePack());
    EXPECT_EQ(coins(), 200);

    game.host().completePurchase(5);
    EXPECT_TRUE(record()->getHasBoughtValuePack());
    EXPECT_EQ(stored("ay43jeri6"), "1");
    EXPECT_EQ(coins(), 200 + 8888);
    // Each prop is checked in the record and in the saved data, where its index is appended to the
    // key.
    for (int prop = 0; prop < GameData::kPropCount; ++prop) {
        EXPECT_EQ(record()->getPropCountByPropIndex(prop), 13) << prop;
        EXPECT_EQ(stored("a1ink546fga" + std::to_string(prop)), "13");
    }
    EXPECT_EQ(game.host().lastToast(), textOf("store_gift_success"));

    // The panel stays open after the purchase, so its button can be tapped again. The request list
    // must still hold the single 5.
    game.tapNode(pack->getBuyButton());
    EXPECT_EQ(game.host().purchases(), std::vector<int>{5}) << "not sold a second time";
    EXPECT_EQ(game.host().lastToast(), textOf("gift_already_bought"));
    game.pressBack();
    EXPECT_EQ(panel(TAG_PANEL), nullptr);
}

} // namespace
