// One sound played through OpenAL: a buffer with the decoded WAV and the one source that plays it, both owned.
// Made by loadSoundFromFile_OpenAL; the SoundManager owns the objects.
#ifndef INCLUDES_FRAMEKIT_SOUND_OPENAL_HPP
#define INCLUDES_FRAMEKIT_SOUND_OPENAL_HPP

#include "Sound.hpp"

#include <vector>

class Sound_OpenAL : public Sound_Abstract
{
public:
    // The longest play(true) waits, so a device that never reports the end cannot hang the game. Every game
    // sound is a short effect well under this.
    static constexpr unsigned int maxBlockingPlayMs = 3000; // milliseconds of real time

    Sound_OpenAL(unsigned int parBufferID, unsigned int parSourceID);
    ~Sound_OpenAL() override;

    void play(bool blockUntilEnd) override;
    // Moves the source to x = 255 - vol; the listener stays at the origin and distance attenuation does the rest.
    void setVolume(unsigned char vol) override;
    bool isPlaying() const override;
    // AL_GAIN of the source.
    void setGain(float parGain) override;

    // OpenAL names, 0 when there was no device; for tests that read the source back.
    unsigned int getBufferID() const;
    unsigned int getSourceID() const;

private:
    Sound_OpenAL(const Sound_OpenAL&) = delete;
    Sound_OpenAL& operator=(const Sound_OpenAL&) = delete;

    unsigned int bufferID;
    unsigned int sourceID;
};

// True when ALUT may decode the WAV image: "RIFF" "WAVE", chunks that each fit, a "fmt " of at least 16 bytes,
// then a "data" chunk that fits. Anything else stays silent instead of being handed to the decoder.
bool isPlayableWavImage(const std::vector<unsigned char>& parImage);

// alutInit with the program's arguments; a failure (no device) only leaves the game silent.
void initSound_OpenAL(int argc, char** argv);
void deinitSound_OpenAL();
// From the default data pack when one is installed (the name must be in it), else from the file of that name.
Sound_Abstract* loadSoundFromFile_OpenAL(const char* fileName);

#endif
