#include "screens/MenuScene.h"

#if __has_include("screens/MenuLayer.h")
#include "screens/MenuLayer.h"
#endif

eng::Ptr<MenuScene> MenuScene::create() { return eng::createWith<MenuScene>(); }

bool MenuScene::init() {
    if (!Scene::init()) return false;
    resources_.addAtlas("menu/menu.plist", "menu/menu.png");
    resources_.addAtlas("common/share.plist", "common/share.png");
    resources_.addPicture("menu/menu_bg.png");
#if __has_include("screens/MenuLayer.h")
    auto layer = MenuLayer::create();
    if (!layer) return false;
    addChild(layer);
#endif
    // Until the menu's layer is written nothing leads here (the splash and the map's return
    // button go to the map instead) and the scene shows nothing.
    return true;
}
