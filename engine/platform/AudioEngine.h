#pragma once
// AudioEngine: one music channel and numbered effect voices. The current engine is the SDL
// mixer unless a test, the headless mode or a failed device put the silent one in its place.
// File names resolve through FileUtils; a missing or unreadable file plays nothing.

#include <memory>
#include <string>

namespace eng {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // Replaces any music playing; `loop` repeats it until stopMusic().
    virtual void playMusic(const std::string& file, bool loop) = 0;
    // Stops the music and frees its data.
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;

    // Starts an effect. `pitch` 1 = as recorded, `pan` -1 left … 1 right, `gain` 0 … 1.
    // Returns the voice id (> 0), or 0 when nothing plays.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) {
        return startEffect(file, loop, pitch, pan, gain);
    }
    // Stops one effect; ids that ended or never played are ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;

    // The app going to the background and coming back.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

    // The engine in use; an SDL mixer engine is made on first use if none was set.
    static AudioEngine* current();
    // Takes ownership; null falls back to the default on the next current().
    static void setCurrent(std::unique_ptr<AudioEngine> engine);
    // Destroys the current engine (before SDL shuts down).
    static void shutdown();

protected:
    // playEffect without defaults, so that every backend sees the same ones.
    virtual unsigned startEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
};

// What current() makes when none was set: the SDL mixer on a desktop, silence in a browser
// (whose page pulls its sound from a mixer it sets). One definition per build.
std::unique_ptr<AudioEngine> makeDefaultAudioEngine();

} // namespace eng
