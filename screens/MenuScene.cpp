/*
 * Registers the menu's two sheets and its background picture before creating MenuLayer, so they
 * are in place when that layer is built.
 */
#include "screens/MenuScene.h"

#include "screens/MenuLayer.h"

eng::Ptr<MenuScene> MenuScene::create() { return eng::createWith<MenuScene>(); }

bool MenuScene::init() {
    if (!Scene::init()) return false;
    resources_.addAtlas("menu/menu.plist", "menu/menu.png");
    resources_.addAtlas("common/share.plist", "common/share.png");
    resources_.addPicture("menu/menu_bg.png");
    addChild(MenuLayer::create());
    return true;
}
