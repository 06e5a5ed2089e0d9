#pragma once
// What the screen tests share: the game started as the player starts it, and small look-ups
// into the running scene (a panel by its slot, a node of a type, where to tap it).

#include "engine/base/Geometry.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "guide/GuideManager.h"
#include "kit/KivTextureManager.h"
#include "screens/BubbleApp.h"
#include "screens/ChooseLevelLayer.h"
#include "screens/ChooseLevelScene.h"
#include "screens/DailyRewardLayer.h"
#include "screens/MenuLayer.h"
#include "ui/PanelTags.h"
#include "tests/support/GameHarness.h"

#include <functional>
#include <string>

template <class T>
T* findNode(eng::Node* root, const std::function<bool(T*)>& match = nullptr);

class ScreenHarness : public GameHarness {
public:
    // Texture counts start from nothing, and the scenes are gone before they are dropped.
    ScreenHarness() {
        KivTextureManager::releaseInstance();
        GuideManager::releaseInstance();
    }
    ~ScreenHarness() override {
        eng::Director::getInstance()->reset();
        KivTextureManager::releaseInstance();
        GuideManager::releaseInstance();
    }

    // Screens without the tutorial's overlays (the tutorial's own tests cover those).
    static void tutorialOff() { GuideManager::getInstance()->setIsGuideOpened(false); }

    // Launches the game as the engine would: the application object's launch sequence.
    void launch(int startLevel = -1) {
        app_.setStartLevel(startLevel);
        app_.onLaunch();
    }
    BubbleApp& app() { return app_; }

    // Launches and waits for the main menu (the splash lasts a second).
    MenuLayer* launchToMenu() {
        launch();
        advanceUntil([&] { return menu() != nullptr; }, 1.2);
        return menu();
    }
    // From the launch to the level map as a player gets there: the menu, the day's reward
    // panel closed if it opened, the start button.
    ChooseLevelLayer* launchToMap() {
        MenuLayer* shown = launchToMenu();
        if (!shown) return nullptr;
        advance(MenuLayer::kDailyRewardDelay + 0.02);
        if (auto* daily = panel<DailyRewardLayer>(TAG_PANEL)) tapNode(daily->getCloseButton());
        tapNode(shown->getStartButton());
        runFrames(1);
        return map();
    }
    // The running map's return button (towards the main menu), or null.
    eng::MenuItem* mapReturnButton() const;
    // The running main menu's layer, or null.
    MenuLayer* menu() const { return scene() ? findNode<MenuLayer>(scene()) : nullptr; }
    // The running map's layer, or null.
    ChooseLevelLayer* map() const {
        return scene() ? findNode<ChooseLevelLayer>(scene()) : nullptr;
    }
    // Shows a fresh map (as coming back from play does) and waits for its scroll to settle.
    ChooseLevelLayer* showMap() {
        runScene(ChooseLevelScene::create());
        advance(ChooseLevelLayer::kScrollSeconds + 0.1);
        return map();
    }

    eng::Scene* scene() const { return eng::Director::getInstance()->getRunningScene(); }

    // The front-most child of the running scene under `tag`, as T (null when absent or not a T).
    template <class T = eng::Node>
    T* panel(int tag) const {
        T* found = nullptr;
        for (const auto& child : scene()->getChildren()) {
            if (child->getTag() == tag) {
                if (auto* typed = dynamic_cast<T*>(child.get())) found = typed;
            }
        }
        return found;
    }

    // Taps the centre of `node` as it appears on screen.
    void tapNode(const eng::Node* node) { tap(centreOnScreen(node)); }

    static eng::Vec2 centreOnScreen(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }

    // The node's content box as it appears on screen.
    static eng::Rect boxOnScreen(const eng::Node* node) {
        const eng::Vec2 low = node->convertToWorldSpace(eng::Vec2::ZERO);
        const eng::Size size = node->getContentSize();
        const eng::Vec2 high = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
        return eng::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }

    // How many users the counted texture manager has for `key` (0 when not loaded).
    static int users(const std::string& key) {
        const KivTexture* texture = KivTextureManager::getInstance()->getTexture(key);
        return texture ? texture->getRefCount() : 0;
    }

    // Runs frames until `done` holds or `seconds` have passed; whether it held.
    bool advanceUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            runFrames(1);
        }
        return done();
    }

private:
    BubbleApp app_;
};

// Whether `inner` as the player sees it lies wholly inside `outer`'s box (half a point of
// rounding allowed).
inline bool insideOf(const eng::Node* inner, const eng::Node* outer) {
    const eng::Rect a = ScreenHarness::boxOnScreen(inner), b = ScreenHarness::boxOnScreen(outer);
    constexpr float slack = 0.5f;
    return a.getMinX() >= b.getMinX() - slack && a.getMaxX() <= b.getMaxX() + slack &&
           a.getMinY() >= b.getMinY() - slack && a.getMaxY() <= b.getMaxY() + slack;
}

// How many sprites under `root` show the frame `frameName` (visible or not when `all`).
inline int countSpritesShowing(eng::Node* root, const std::string& frameName, bool all = false) {
    eng::SpriteFrame* wanted = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    int count = 0;
    root->visitInDrawOrder([&](eng::Node* node) {
        auto* sprite = dynamic_cast<eng::Sprite*>(node);
        if (sprite && wanted && sprite->isFrameDisplayed(wanted)) ++count;
    }, all);
    return count;
}

// The first node of type T in the subtree of `root` (depth first, insertion order) that
// satisfies `match`.
template <class T>
T* findNode(eng::Node* root, const std::function<bool(T*)>& match) {
    if (auto* typed = dynamic_cast<T*>(root)) {
        if (!match || match(typed)) return typed;
    }
    for (const auto& child : root->getChildren()) {
        if (T* found = findNode<T>(child.get(), match)) return found;
    }
    return nullptr;
}

inline eng::MenuItem* ScreenHarness::mapReturnButton() const {
    ChooseLevelLayer* shown = map();
    if (!shown) return nullptr;
    return findNode<eng::MenuItem>(shown, [](eng::MenuItem* item) {
        return countSpritesShowing(item, "btn_level_return.png") > 0;
    });
}
