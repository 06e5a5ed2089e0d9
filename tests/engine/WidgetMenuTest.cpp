// Menus driven by touches through the Harness: selection, activation, cancelling by moving off,
// disabled items, toggles, swallowing and layout.

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// A bare node with a size stands for a picture, since these tests look at sizes, positions and
// visibility and not at pixels.
Ptr<Node> picture(float w, float h) {
    auto node = Node::create();
    node->setContentSize(Size(w, h));
    return node;
}

// Runs a scene with one layer, to which the tests add menus. Buttons write their name and sender
// into two lists when activated, so the order of taps can be compared after the touches.
class WidgetMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = Scene::create();
        layer_ = Layer::create();
        scene_->addChild(layer_);
        harness_.runScene(scene_);
    }

    // A 100 × 50 button centred at `at` in a menu at the origin, logging its taps.
    Ptr<MenuItemSprite> addButton(Menu* menu, const Vec2& at, const std::string& name) {
        // Three separate nodes are needed, one for each state, because a node can have only one
        // parent and place and each is shown or hidden on its own.
        auto item = MenuItemSprite::create(picture(100, 50), picture(100, 50), picture(100, 50),
                                           [this, name](Ref* sender) {
                                               taps_.push_back(name);
                                               senders_.push_back(sender);
                                           });
        // The menu sits at the origin, so this is also the place to touch on the screen.
        item->setPosition(at);
        menu->addChild(item);
        return item;
    }

    Ptr<Menu> addMenu() {
        auto menu = Menu::create();
        layer_->addChild(menu);
        return menu;
    }

    // Declared first, so it is destroyed after the scene and layer that depend on it.
    eng::testing::Harness harness_;
    Ptr<Scene> scene_;
    Ptr<Layer> layer_;
    std::vector<std::string> taps_;
    std::vector<Ref*> senders_;
};

TEST_F(WidgetMenuTest, TapActivatesTheItemUnderTheFingerWithItselfAsSender) {
    auto menu = addMenu();
    auto a = addButton(menu, Vec2(200, 300), "a");
    auto b = addButton(menu, Vec2(400, 300), "b");

    // The button covers x 350..450, y 275..325, so this touch is inside but away from its middle.
    harness_.touchDown(Vec2(420, 310));
    EXPECT_TRUE(b->isSelected());
    EXPECT_TRUE(b->getSelectedImage()->isVisible());
    EXPECT_FALSE(b->getNormalImage()->isVisible());
    EXPECT_TRUE(taps_.empty()) << "activation waits for the finger to lift";
    harness_.runFrames(1);
    harness_.touchUp(Vec2(420, 310));

    EXPECT_EQ(taps_, std::vector<std::string>{"b"});
    // The sender is the very item that was tapped, so one callback can serve several items.
    EXPECT_EQ(senders_.front(), b.get());
    EXPECT_FALSE(b->isSelected());
    EXPECT_TRUE(b->getNormalImage()->isVisible());
    // The button covers x 150..250, y 275..325, so this is one point inside its corner.
    harness_.tap(Vec2(151, 276)); // a's lower-left corner region
    EXPECT_EQ(taps_, (std::vector<std::string>{"b", "a"}));
}

TEST_F(WidgetMenuTest, MovingOffTheItemCancelsAndMovingBackResumes) {
    auto menu = addMenu();
    auto a = addButton(menu, Vec2(200, 300), "a");
    auto b = addButton(menu, Vec2(400, 300), "b");

    harness_.touchDown(Vec2(200, 300));
    harness_.touchMove(Vec2(200, 500));
    EXPECT_FALSE(a->isSelected());
    // Lifting the finger outside the item ends the touch without activating anything, although it
    // began on the item.
    harness_.touchUp(Vec2(200, 500));
    EXPECT_TRUE(taps_.empty());

    // The selection follows the finger from item to item.
    harness_.touchDown(Vec2(200, 300));
    // The touch started on the first item, yet the one under the finger when it lifts is
    // activated.
    harness_.touchMove(Vec2(400, 300));
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    harness_.touchUp(Vec2(400, 300));
    EXPECT_EQ(taps_, std::vector<std::string>{"b"});
}

TEST_F(WidgetMenuTest, DisabledItemsAndMenusIgnoreTouches) {
    auto menu = addMenu();
    auto a = addButton(menu, Vec2(200, 300), "a");
    a->setEnabled(false);
    EXPECT_TRUE(a->getDisabledImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    harness_.tap(Vec2(200, 300));
    EXPECT_TRUE(taps_.empty());
    // A direct call is refused as well, so disabling does not depend on the touch handling alone.
    a->activate();
    EXPECT_TRUE(taps_.empty());

    // Each switch is turned back on before the next is turned off, so one cause at a time is
    // tested. The tap at the end shows that nothing else was keeping the button silent.
    a->setEnabled(true);
    menu->setEnabled(false);
    harness_.tap(Vec2(200, 300));
    EXPECT_TRUE(taps_.empty());
    menu->setEnabled(true);
    layer_->setVisible(false);
    harness_.tap(Vec2(200, 300));
    EXPECT_TRUE(taps_.empty()) << "an invisible ancestor hides the menu";
    layer_->setVisible(true);
    harness_.tap(Vec2(200, 300));
    EXPECT_EQ(taps_, std::vector<std::string>{"a"});
}

TEST_F(WidgetMenuTest, ToggleFlipsBeforeItsCallback) {
    auto menu = addMenu();
    std::vector<unsigned> seen;
    // Declared before it is assigned, because the callback captures it by reference and reads it
    // only when a tap comes.
    Ptr<MenuItemToggle> toggle;
    toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) {
            EXPECT_EQ(sender, toggle.get());
            seen.push_back(toggle->getSelectedIndex());
        },
        MenuItemSprite::create(picture(80, 80), picture(80, 80)),
        MenuItemSprite::create(picture(80, 80), picture(80, 80)));
    toggle->setPosition(Vec2(300, 300));
    menu->addChild(toggle);
    ASSERT_EQ(toggle->getSubItems().size(), 2u);

    harness_.tap(Vec2(300, 300));
    harness_.tap(Vec2(300, 300));
    // The toggle starts at index 0. The first tap moves it to 1 before the callback looks, and the
    // second wraps round to 0.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0}));
    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->getSelectedItem(), toggle->getSubItems()[1].get());
    // Only the chosen item is attached as a child. The other one is kept in the list without a
    // parent, so it is neither drawn nor placed in the tree.
    EXPECT_EQ(toggle->getSelectedItem()->getParent(), toggle.get());
    EXPECT_EQ(toggle->getSubItems()[0]->getParent(), nullptr);
    // An index past the end is ignored and the choice stays as it was.
    toggle->setSelectedIndex(7);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
}

TEST_F(WidgetMenuTest, ClaimedTouchesAreSwallowedOthersReachTheListenerBelow) {
    int below = 0;
    auto listener = EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then returns true, which claims it.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++below, true; };
    // The listener is tied to the layer and the menu becomes the layer's child, so the menu is in
    // front and is asked first.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer_.get());
    auto menu = addMenu();
    addButton(menu, Vec2(200, 300), "a");

    harness_.tap(Vec2(200, 300));
    EXPECT_EQ(below, 0);
    EXPECT_EQ(taps_.size(), 1u);
    // No item lies here, so the menu does not claim the touch and it goes on to the layer.
    harness_.tap(Vec2(600, 900));
    EXPECT_EQ(below, 1);
}

TEST_F(WidgetMenuTest, ItemsLineUpWithPaddingCentredOnTheMenu) {
    auto menu = addMenu();
    menu->setPosition(Vec2(375, 600));
    auto a = addButton(menu, Vec2::ZERO, "a");
    // A smaller item in the middle shows that the spacing uses each item's own size.
    auto b = MenuItemSprite::create(picture(50, 30), picture(50, 30), [this](Ref*) { taps_.push_back("b"); });
    menu->addChild(b);
    auto c = addButton(menu, Vec2::ZERO, "c");
    // The row starts at -270 / 2 = -135. The first middle is -135 + 50 = -85, the second is -135 +
    // 110 + 25 = 0 and the third is -135 + 170 + 50 = 85.
    menu->alignItemsHorizontallyWithPadding(10);
    // 100 + 10 + 50 + 10 + 100 = 270 wide.
    EXPECT_FLOAT_EQ(a->getPositionX(), -85);
    EXPECT_FLOAT_EQ(b->getPositionX(), 0);
    EXPECT_FLOAT_EQ(c->getPositionX(), 85);
    harness_.tap(Vec2(375 + 85 + 45, 600));
    // On screen the first item ends at x 340 and the second begins at x 350, so x 347 hits
    // neither.
    harness_.tap(Vec2(375 - 28, 600)); // in the padding between a and b
    EXPECT_EQ(taps_, std::vector<std::string>{"c"});

    // The column starts at 150 / 2 = 75, so the middles are 75 - 25 = 50, then 75 - 60 - 15 = 0,
    // then 75 - 100 - 25 = -50. The first item added is on top.
    menu->alignItemsVerticallyWithPadding(10);
    // 50 + 10 + 30 + 10 + 50 = 150 high, from the top down.
    EXPECT_FLOAT_EQ(a->getPositionY(), 50);
    EXPECT_FLOAT_EQ(b->getPositionY(), 0);
    EXPECT_FLOAT_EQ(c->getPositionY(), -50);
}

TEST_F(WidgetMenuTest, PicturesSitAtTheItemsLowerLeftCorner) {
    auto normal = picture(120, 60);
    auto pressed = picture(120, 60);
    auto item = MenuItemSprite::create(normal, pressed);
    // The item takes its size from the normal picture, and that size is what its anchor works on.
    EXPECT_EQ(item->getContentSize(), Size(120, 60));
    EXPECT_EQ(item->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    for (Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
        EXPECT_EQ(image->getPosition(), Vec2::ZERO);
        EXPECT_EQ(image->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
        EXPECT_EQ(image->getParent(), item.get());
    }
    // The disabled picture is optional, so code that uses it must expect null.
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    item->setEnabled(false);
    EXPECT_TRUE(item->getNormalImage()->isVisible()) << "no disabled picture: the normal one shows";
}

TEST_F(WidgetMenuTest, ImageItemsComeFromSpriteFramesOrPictureFiles) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    // Only the size of the picture is checked below, so any fill will do.
    SDL_FillRect(surface, nullptr, 0xff0000ffu);
    std::string file = harness_.writableDir() + "btn_test.png";
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0);
    SDL_FreeSurface(surface);
    harness_.addAssetDir(harness_.writableDir());

    // No frame was added under this name, so the item has to fall back to the picture file.
    auto fromFile = MenuItemImage::create("btn_test.png", "btn_test.png");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->getContentSize(), Size(40, 20));

    Texture2D* texture = TextureCache::getInstance()->addImage("btn_test.png");
    ASSERT_TRUE(texture);
    // The frame is a 10 × 12 piece of the 40 × 20 picture, so the item's size tells which of the
    // two was used.
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 10, 12)), "frame_btn.png");
    auto fromFrame = MenuItemImage::create("frame_btn.png", "frame_btn.png", "frame_btn.png");
    ASSERT_TRUE(fromFrame);
    EXPECT_EQ(fromFrame->getContentSize(), Size(10, 12));
    EXPECT_TRUE(fromFrame->getDisabledImage());
    // The cache is shared by the whole process, so the frame is taken out again to keep it from
    // later tests.
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("frame_btn.png");
}

TEST_F(WidgetMenuTest, CallbackMayRemoveItsWholeMenu) {
    auto menu = Menu::create();
    auto panel = Layer::create();
    panel->addChild(menu);
    layer_->addChild(panel);
    // The callback uses a plain pointer because an owning one would keep the panel alive and
    // defeat the test.
    Node* raw = panel.get();
    auto item = MenuItemSprite::create(picture(100, 50), picture(100, 50), [&](Ref*) { raw->removeFromParent(); });
    item->setPosition(Vec2(200, 200));
    menu->addChild(item);
    // With these three pointers cleared, the scene tree is what keeps the panel, menu and item
    // alive. Removing the panel from inside the callback can then drop the last owners of the item
    // whose callback is still running, so the menu has to keep what it needs until the call
    // returns.
    panel = nullptr;
    menu = nullptr;
    item = nullptr;
    harness_.tap(Vec2(200, 200));
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
    // A second tap at the same place must find no listener left over from the removed menu.
    harness_.tap(Vec2(200, 200));
}

} // namespace
