#include "tests/support/GameHarness.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/AudioSilentEngine.h"
#include "engine/platform/Director.h"
#include "engine/platform/UserDefault.h"
#include "screens/GameSingletons.h"
#include "screens/ScreenRoutes.h"

GameHarness::GameHarness() {
    resetGameSingletons();
    installScreenRoutes();
    Host::setCurrent(&host_);
}

GameHarness::~GameHarness() {
    // Scenes go first: their panels still talk to the singletons while they are destroyed.
    eng::Director::getInstance()->reset();
    resetGameSingletons();
    Host::setCurrent(nullptr);
}

eng::AudioSilentEngine* GameHarness::audio() const {
    return dynamic_cast<eng::AudioSilentEngine*>(eng::AudioEngine::current());
}

void GameHarness::restartGame() {
    resetGameSingletons();
    // Unflushed writes die with the process.
    eng::UserDefault::reset();
}
