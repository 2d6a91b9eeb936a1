// Sounds shared by file name: the manager opens the audio device, loads each sound the first time its name is
// asked for and owns every sound until it is destroyed; callers keep plain pointers and never delete them.
#ifndef INCLUDES_FRAMEKIT_SOUND_HPP
#define INCLUDES_FRAMEKIT_SOUND_HPP

#include <map>
#include <string>

class Sound_Abstract
{
public:
    // Starts from the beginning; with true, returns once the sound has stopped (or after a bounded wait).
    virtual void play(bool blockUntilEnd) = 0;
    // 255 loudest, 0 quietest.
    virtual void setVolume(unsigned char vol) = 0;
    // Anything but stopped counts, including a sound that was never played.
    virtual bool isPlaying() const = 0;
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

private:
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    std::map<std::string, Sound_Abstract*> soundRefs; // owned
};

#endif
