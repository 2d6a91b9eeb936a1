#include "Sound.hpp"

#include "MusicStream.hpp"
#include "Sound_OpenAL.hpp"

#include <algorithm>

Sound_Abstract::~Sound_Abstract()
{
}

SoundManager::SoundManager(int argc, char** argv)
    : music(NULL), effectsVolume(1.0f), lastUpdate(std::chrono::steady_clock::now())
{
    initSound_OpenAL(argc, argv);
    music = new MusicStream();
}

SoundManager::~SoundManager()
{
    // Every source and buffer must go before the device closes.
    delete music;
    for (std::map<std::string, Sound_Abstract*>::iterator it = soundRefs.begin(); it != soundRefs.end(); ++it)
        delete it->second;
    soundRefs.clear();
    deinitSound_OpenAL();
}

Sound_Abstract* SoundManager::getSound(const char* fileName)
{
    const std::map<std::string, Sound_Abstract*>::const_iterator found = soundRefs.find(fileName);
    if (found != soundRefs.end())
        return found->second;
    Sound_Abstract* const sound = loadSoundFromFile_OpenAL(fileName);
    sound->setGain(effectsVolume);
    soundRefs[fileName] = sound;
    return sound;
}

void SoundManager::setEffectsVolume(float parGain)
{
    effectsVolume = std::max(0.0f, std::min(1.0f, parGain));
    for (std::map<std::string, Sound_Abstract*>::iterator it = soundRefs.begin(); it != soundRefs.end(); ++it)
        it->second->setGain(effectsVolume);
}

void SoundManager::update()
{
    // Real time, not the game's clock: the device plays in real time even while a replay or a test runs the
    // game on a manual clock.
    const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - lastUpdate).count();
    lastUpdate = now;
    music->update(seconds);
}
