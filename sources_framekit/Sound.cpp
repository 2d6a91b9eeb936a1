#include "Sound.hpp"

#include "Sound_OpenAL.hpp"

Sound_Abstract::~Sound_Abstract()
{
}

SoundManager::SoundManager(int argc, char** argv)
{
    initSound_OpenAL(argc, argv);
}

SoundManager::~SoundManager()
{
    // Every source and buffer must go before the device closes.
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
    soundRefs[fileName] = sound;
    return sound;
}
