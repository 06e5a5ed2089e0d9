#include "screens/MenuScene.h"

eng::Ptr<MenuScene> MenuScene::create() { return eng::createWith<MenuScene>(); }

bool MenuScene::init() {
    if (!Scene::init()) return false;
    resources_.addAtlas("menu/menu.plist", "menu/menu.png");
    resources_.addAtlas("common/share.plist", "common/share.png");
    resources_.addPicture("menu/menu_bg.png");
    // The menu's own layer is not written yet: nothing leads here (the splash and the map's
    // return button go to the map instead) and the scene shows nothing.
    return true;
}
