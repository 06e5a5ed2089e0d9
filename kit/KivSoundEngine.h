#pragma once
// KivSoundEngine: the game's single gate to audio. Three stored switches (master, music,
// effects) decide what plays; the last music asked for is remembered, so switching music back
// on starts it again. Sounds are passed to the engine's current AudioEngine.

#include <string>

// Store keys of the three switches (booleans, true when absent).
inline constexpr const char* data_sound = "kivsound_djadda";
inline constexpr const char* data_bgm = "kivsound_ihisfk";
inline constexpr const char* data_effect = "kivsound_dafead";

class KivSoundEngine {
public:
    // Created on first use with the stored switches.
    static KivSoundEngine* getInstance();
    // Forgets the singleton; the next getInstance() reads the store again (tests).
    static void releaseInstance();

    virtual ~KivSoundEngine() = default;

    virtual bool getIsSoundEnable() const { return soundEnabled_; }
    virtual void setIsSoundEnable(bool on) { soundEnabled_ = on; }
    virtual bool getIsBGMEnable() const { return bgmEnabled_; }
    virtual void setIsBGMEnable(bool on) { bgmEnabled_ = on; }
    virtual bool getIsEffectEnable() const { return effectEnabled_; }
    virtual void setIsEffectEnable(bool on) { effectEnabled_ = on; }
    virtual const std::string& getCurBGM() const { return curBGM_; }
    virtual void setCurBGM(const std::string& file) { curBGM_ = file; }
    virtual bool getIsLoop() const { return isLoop_; }
    virtual void setIsLoop(bool loop) { isLoop_ = loop; }

    // Reads the three switches from the store.
    void readArguments();
    // Writes the three switches and flushes the store.
    void saveArguments();

    // Plays `file` as music when music is on (restarting it if it is the track playing);
    // remembers it either way.
    static void playBGM(const std::string& file, bool loop);
    // The effect's id, or unsigned(-1) when effects are off.
    static unsigned playGameEffect(const std::string& file, bool loop = false);
    // Stops the music; the remembered track stays.
    static void stopBGM();
    // Negative ids (effects that never played) are ignored.
    static void stopEffectById(int id);

    // Each setter changes nothing when the switch is already so; otherwise it applies the
    // change and writes all three switches.
    static void setSoundEnable(bool on);
    static void setBGMEnable(bool on);
    static void setEffectEnable(bool on);

    static bool isSoundEnable();
    static bool isBGMEnable();
    static bool isEffectEnable();

private:
    KivSoundEngine() = default;
    void stopMusicIfPlaying();
    void resumeRememberedMusic();

    bool soundEnabled_ = true;
    bool bgmEnabled_ = true;
    bool effectEnabled_ = true;
    std::string curBGM_;
    bool isLoop_ = false;
};
