/*
 * Both closures fetch the guide manager when called, not when built; storing sets the flag first,
 * then saves the guide data.
 */
#include "guide/GuideTipsSetting.h"

#include "guide/GuideManager.h"

SettingSwitches::TipsSetting guideTipsSetting() {
    SettingSwitches::TipsSetting setting;
    setting.isOn = [] { return GuideManager::getInstance()->getIsGuideOpened(); };
    setting.store = [](bool on) {
        GuideManager* guide = GuideManager::getInstance();
        guide->setIsGuideOpened(on);
        guide->saveGuideData();
    };
    return setting;
}
