/*
 * Routes music and effects to the audio engine after checking the switches. The static functions
 * work on the one instance, which getInstance() fills from the store when it is first needed. The
 * switch functions change the fields first, then start or stop music where that applies, then
 * save. playBGM() records the track even while music is off, which lets a later switch-on start
 * it.
 */
#include "kit/KivSoundEngine.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"

#include <memory>

namespace {
std::unique_ptr<KivSoundEngine> g_instance;
// Looked up afresh for each call, so no pointer to an earlier engine is kept here.
eng::AudioEngine* audio() { return eng::AudioEngine::current(); }
} // namespace

KivSoundEngine* KivSoundEngine::getInstance() {
    if (!g_instance) {
        g_instance.reset(new KivSoundEngine());
        g_instance->readArguments();
    }
    return g_instance.get();
}

void KivSoundEngine::releaseInstance() { g_instance.reset(); }

void KivSoundEngine::readArguments() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    setIsSoundEnable(store->getBoolForKey(data_sound, true));
    setIsBGMEnable(store->getBoolForKey(data_bgm, true));
    setIsEffectEnable(store->getBoolForKey(data_effect, true));
}

void KivSoundEngine::saveArguments() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setBoolForKey(data_sound, getIsSoundEnable());
    store->setBoolForKey(data_bgm, getIsBGMEnable());
    store->setBoolForKey(data_effect, getIsEffectEnable());
    store->flush();
}

void KivSoundEngine::stopMusicIfPlaying() {
    if (audio()->isMusicPlaying()) audio()->stopMusic();
}

void KivSoundEngine::resumeRememberedMusic() {
    // playBGM() tests the switches again, so they must already be on when this runs.
    if (!getCurBGM().empty()) playBGM(getCurBGM(), getIsLoop());
}

void KivSoundEngine::playBGM(const std::string& file, bool loop) {
    KivSoundEngine* self = getInstance();
    if (self->getIsBGMEnable() && self->getIsSoundEnable()) {
        self->stopMusicIfPlaying();
        audio()->playMusic(file, loop);
    }
    self->setIsLoop(loop);
    // Assigned last because `file` may refer to curBGM_ itself, as it does on a resume; changing
    // that earlier would change the name to be played.
    self->setCurBGM(file);
}

unsigned KivSoundEngine::playGameEffect(const std::string& file, bool loop) {
    KivSoundEngine* self = getInstance();
    // Passed on to stopEffectById(), this value becomes -1 again and is ignored.
    if (!self->getIsEffectEnable() || !self->getIsSoundEnable()) return static_cast<unsigned>(-1);
    return audio()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

// A track stopped here starts again if music is switched off and back on.
void KivSoundEngine::stopBGM() { getInstance()->stopMusicIfPlaying(); }

void KivSoundEngine::stopEffectById(int id) {
    if (id >= 0) audio()->stopEffect(static_cast<unsigned>(id));
}

void KivSoundEngine::setSoundEnable(bool on) {
    KivSoundEngine* self = getInstance();
    if (on == self->getIsSoundEnable()) return;
    self->setIsSoundEnable(on);
    // Both sub-switches follow the master, so separate choices are lost: music off with effects on
    // becomes both on after the master goes off and on.
    self->setIsBGMEnable(on);
    self->setIsEffectEnable(on);
    if (on) self->resumeRememberedMusic();
    else self->stopMusicIfPlaying();
    self->saveArguments();
}

void KivSoundEngine::setBGMEnable(bool on) {
    KivSoundEngine* self = getInstance();
    if (on == self->getIsBGMEnable()) return;
    self->setIsBGMEnable(on);
    // The master is on while either sub-switch is. From all off, turning music on gives master on
    // and effects still off. This must come before the resume, since playBGM() needs both
    // switches.
    self->setIsSoundEnable(self->getIsBGMEnable() || self->getIsEffectEnable());
    if (on) self->resumeRememberedMusic();
    else self->stopMusicIfPlaying();
    self->saveArguments();
}

// Written at once, like the music switch: an effects switch left unsaved came back on after
// a restart.
void KivSoundEngine::setEffectEnable(bool on) {
    KivSoundEngine* self = getInstance();
    if (on == self->getIsEffectEnable()) return;
    self->setIsEffectEnable(on);
    // Turning effects off while music is off clears the master too. Effects already playing are
    // not stopped here.
    self->setIsSoundEnable(self->getIsBGMEnable() || self->getIsEffectEnable());
    self->saveArguments();
}

bool KivSoundEngine::isSoundEnable() { return getInstance()->getIsSoundEnable(); }
bool KivSoundEngine::isBGMEnable() { return getInstance()->getIsBGMEnable(); }
bool KivSoundEngine::isEffectEnable() { return getInstance()->getIsEffectEnable(); }
