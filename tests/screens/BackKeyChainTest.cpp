// The back key's route through the panels of the running scene.

#include "tests/screens/ScreenTestSupport.h"

#include "engine/scene/Layer.h"
#include "kit/KeyBackListener.h"
#include "ui/BackKeyChain.h"
#include "ui/PanelTags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A panel that notes when it got the back key.
class NotingPanel : public eng::Layer, public KeyBackListener {
public:
    // The panel borrows the log rather than owning it. The handler writes through the pointer
    // without a null check, so a panel must be made here and the log must outlive its last key
    // press.
    static eng::Ptr<NotingPanel> create(std::vector<std::string>* log, std::string name) {
        auto panel = eng::createWith<NotingPanel>();
        panel->log_ = log;
        panel->name_ = std::move(name);
        return panel;
    }
    void keyBackHandler() override { log_->push_back(name_); }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

class BackKeyChain : public ::testing::Test {
protected:
    void SetUp() override { game.runScene(eng::Scene::create()); }
    void add(const std::string& name, int z, int tag) { game.scene()->addChild(NotingPanel::create(&log, name), z, tag); }

    ScreenHarness game;
    // Declared after game, so it is destroyed first. Panels may write to it from the key handler,
    // but not while the scene is being torn down.
    std::vector<std::string> log;
};

// One key press reaches one panel. Removing the panel that answered lets the next press fall
// through to the slot below, so four presses leave three names in the log.
TEST_F(BackKeyChain, GoesToTheTopSlotThenTheStoreThenTheOrdinaryPanel) {
    add("panel", Z_PANEL, TAG_PANEL);
    add("store", Z_STORE_PANEL, TAG_STORE_PANEL);
    add("top", Z_TOP_PANEL, TAG_TOP_PANEL);
    EXPECT_TRUE(dispatchBackKeyToPanels(game.scene()));
    game.scene()->removeChildByTag(TAG_TOP_PANEL);
    EXPECT_TRUE(dispatchBackKeyToPanels(game.scene()));
    game.scene()->removeChildByTag(TAG_STORE_PANEL);
    EXPECT_TRUE(dispatchBackKeyToPanels(game.scene()));
    game.scene()->removeChildByTag(TAG_PANEL);
    EXPECT_FALSE(dispatchBackKeyToPanels(game.scene())) << "with no panel the screen acts";
    EXPECT_EQ(log, (std::vector<std::string>{"top", "store", "panel"}));
}

TEST_F(BackKeyChain, TheTutorialOverlaySwallowsItEvenOverAPanel) {
    add("panel", Z_PANEL, TAG_PANEL);
    // This plain layer has no key handler, so the true result comes from the overlay's own slot.
    // The same kind of layer in the top slot is passed over in the last test.
    game.scene()->addChild(eng::Layer::create(), Z_GUIDE, TAG_GUIDE);
    EXPECT_TRUE(dispatchBackKeyToPanels(game.scene()));
    EXPECT_TRUE(log.empty());
}

TEST_F(BackKeyChain, OfTwoPanelsInOneSlotTheOneOnTopGetsIt) {
    add("briefing", Z_PANEL, TAG_PANEL);
    // Slot and z order are the same for both, so only the order of adding decides which lies on
    // top.
    add("hearts", Z_PANEL, TAG_PANEL);
    dispatchBackKeyToPanels(game.scene());
    EXPECT_EQ(log, (std::vector<std::string>{"hearts"}));
}

TEST_F(BackKeyChain, APanelThatIgnoresTheKeyIsPassedOver) {
    add("panel", Z_PANEL, TAG_PANEL);
    game.scene()->addChild(eng::Layer::create(), Z_TOP_PANEL, TAG_TOP_PANEL);
    dispatchBackKeyToPanels(game.scene());
    EXPECT_EQ(log, (std::vector<std::string>{"panel"}));
}

} // namespace
