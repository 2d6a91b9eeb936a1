// Feeds arbitrary bytes to the sound loader's WAV layout check, and what it lets through to ALUT's decoder, the
// way a sound entry of the data pack goes. A refusal is fine; a read out of bounds, a crash or a hang is a bug.
#include "Sound_OpenAL.hpp"

#include <AL/alut.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The decoder to memory needs ALUT but no sound device.
    if (!alutInitWithoutContext(NULL, NULL))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<unsigned char> image(data, data + size);
    if (!isPlayableWavImage(image))
        return 0;
    ALenum format;
    ALsizei decodedBytes = 0;
    ALfloat frequency;
    void* samples = alutLoadMemoryFromFileImage(image.data(), static_cast<ALsizei>(image.size()), &format,
                                                &decodedBytes, &frequency);
    if (samples != NULL)
    {
        // Every decoded byte must be readable: the sanitizer sees a short buffer here.
        volatile unsigned char sum = 0;
        for (ALsizei i = 0; i < decodedBytes; i++)
            sum = static_cast<unsigned char>(sum + static_cast<const unsigned char*>(samples)[i]);
        std::free(samples);
    }
    return 0;
}
