// Sounds shared by file name: the manager opens the audio device, loads each sound the first time its name is
// asked for and owns every sound until it is destroyed; callers keep plain pointers and never delete them.
#ifndef INCLUDES_FRAMEKIT_SOUND_HPP
#define INCLUDES_FRAMEKIT_SOUND_HPP

#include <chrono>
#include <map>
#include <string>

class MusicStream;

class Sound_Abstract
{
public:
    // Starts from the beginning; with true, returns once the sound has stopped (or after a bounded wait).
    virtual void play(bool blockUntilEnd) = 0;
    // 255 loudest, 0 quietest.
    virtual void setVolume(unsigned char vol) = 0;
    // Anything but stopped counts, including a sound that was never played.
    virtual bool isPlaying() const = 0;
    // The player's effects volume: 0 silent .. 1 as recorded, on top of setVolume.
    virtual void setGain(float parGain) = 0;
    virtual ~Sound_Abstract();
};

class SoundManager
{
public:
    // Opens the audio device; without one the game goes on silent.
    SoundManager(int argc, char** argv);
    virtual ~SoundManager();

    // The one sound of that name, loaded on first use; never null (a sound missing from the pack stops the program).
    Sound_Abstract* getSound(const char* fileName);

    // The music, streamed; owned by the manager, never null (silent without a device).
    MusicStream* getMusic() { return music; }
    // Gain of every effect, loaded or still to load: 0 silent .. 1 as recorded.
    void setEffectsVolume(float parGain);
    float getEffectsVolume() const { return effectsVolume; }
    // Once per frame: feeds the music stream for the real time gone since the last call.
    void update();

private:
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    std::map<std::string, Sound_Abstract*> soundRefs; // owned
    MusicStream* music;                                 // owned
    float effectsVolume;
    std::chrono::steady_clock::time_point lastUpdate;
};

#endif
