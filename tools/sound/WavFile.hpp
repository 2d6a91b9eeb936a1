// Writes mono 16-bit PCM samples as a RIFF WAVE file, the form the sound loader decodes.
#ifndef TOOLS_SOUND_WAVFILE_HPP
#define TOOLS_SOUND_WAVFILE_HPP

#include <cstdint>
#include <string>
#include <vector>

class WavFile
{
public:
    // Returns false when the file cannot be written.
    static bool write(const std::string& parPath, const std::vector<std::int16_t>& parSamples, int parRate);
};

#endif
