#include "Sound_OpenAL.hpp"

#include "DataPack.hpp"
#include "ErrorsManager.hpp"
#include "FileManager.hpp"
#include "Utils.hpp"

#include <AL/al.h>
#include <AL/alut.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace
{
    const unsigned int pollPeriodMs = 10;

    // Bytes from the file's position to its end, or -1 when the file cannot tell.
    long bytesLeftInFile(FILE* parFile)
    {
        const long position = std::ftell(parFile);
        if (position < 0 || std::fseek(parFile, 0, SEEK_END) != 0)
            return -1;
        const long end = std::ftell(parFile);
        if (std::fseek(parFile, position, SEEK_SET) != 0 || end < position)
            return -1;
        return end - position;
    }

    // The entry's bytes. The size comes from the pack file: it is trusted only as far as the file really holds
    // that many bytes, so a pack damaged after it was indexed cannot make us allocate gigabytes.
    std::vector<unsigned char> readPackEntry(FILE* parFileDesc, unsigned int parSize)
    {
        const long bytesLeft = bytesLeftInFile(parFileDesc);
        ASSERT(bytesLeft >= 0 && parSize <= static_cast<unsigned long>(bytesLeft) && parSize <= INT_MAX,
               "Sound entry runs past the end of the datapack");
        std::vector<unsigned char> data(parSize);
        const size_t readCount = parSize == 0 ? 0 : std::fread(data.data(), 1, parSize, parFileDesc);
        ASSERT(readCount == parSize, "Sound entry cut short in datapack");
        return data;
    }

    uint32_t readLittleEndian32(const std::vector<unsigned char>& parBytes, size_t parOffset)
    {
        return parBytes[parOffset] | (parBytes[parOffset + 1] << 8) | (parBytes[parOffset + 2] << 16) |
               (static_cast<uint32_t>(parBytes[parOffset + 3]) << 24);
    }

    bool hasTag(const std::vector<unsigned char>& parBytes, size_t parOffset, const char* parTag)
    {
        return std::memcmp(&parBytes[parOffset], parTag, 4) == 0;
    }

    // ALUT's decoder from memory checks each read against the whole image, not against what is left of it: a
    // WAV that ends before its data chunk, or whose data runs past the end, makes it read (and walk) beyond the
    // image. So its walk is made here first, with the bounds: the image must be "RIFF" "WAVE", then chunks that
    // each fit, a "fmt " of at least 16 bytes, then a "data" chunk that fits. ALUT stops at the data chunk.
    bool isCompleteWavImage(const std::vector<unsigned char>& parImage)
    {
        if (parImage.size() < 12 || !hasTag(parImage, 0, "RIFF") || !hasTag(parImage, 8, "WAVE"))
            return false;
        bool hasFormat = false;
        for (size_t chunk = 12; parImage.size() - chunk >= 8;)
        {
            const size_t body = chunk + 8;
            const uint32_t length = readLittleEndian32(parImage, chunk + 4);
            if (length > parImage.size() - body)
                return false;
            if (hasTag(parImage, chunk, "data"))
                return hasFormat;
            if (hasTag(parImage, chunk, "fmt "))
            {
                if (length < 16)
                    return false;
                hasFormat = true;
            }
            // Odd chunks carry a pad byte, which ALUT skips too.
            chunk = body + length + (length & 1);
            if (chunk > parImage.size())
                return false;
        }
        return false;
    }

    // The game's sounds are short effects of a few hundred kilobytes; a larger entry is no sound of ours and would
    // only take memory.
    const size_t maxSoundBytes = 16 * 1024 * 1024;

    ALuint createBufferFromImage(const std::vector<unsigned char>& parData, const char* parFileName)
    {
        if (!isCompleteWavImage(parData))
        {
            std::cout << "Sound: " << parFileName << " is not a complete WAV file, it stays silent." << std::endl;
            return AL_NONE;
        }
        return alutCreateBufferFromFileImage(parData.data(), static_cast<ALsizei>(parData.size()));
    }

    ALuint createBufferFromPack(DataPack& parPack, const char* parFileName)
    {
        unsigned int size = 0;
        FILE* const fileDesc = parPack.getFileDescriptor(parFileName, size, false);
        ASSERT(fileDesc != NULL, "Sound missing in datapack");
        if (size > maxSoundBytes)
        {
            std::cout << "Sound: " << parFileName << " holds " << size << " bytes, more than the " << maxSoundBytes
                      << " a sound may hold, it stays silent." << std::endl;
            return AL_NONE;
        }
        return createBufferFromImage(readPackEntry(fileDesc, size), parFileName);
    }

    // Read here rather than by ALUT: only a plain file (a named pipe would block), within the limit, and through
    // the same layout check as the pack's entries.
    ALuint createBufferFromLooseFile(const char* parFileName)
    {
        std::string content;
        std::string problem;
        if (FileManager::readPlainFile(parFileName, maxSoundBytes, content, problem) != FileManager::READ_OK)
        {
            std::cout << "Sound: " << problem << ", it stays silent." << std::endl;
            return AL_NONE;
        }
        return createBufferFromImage(std::vector<unsigned char>(content.begin(), content.end()), parFileName);
    }
}

bool isPlayableWavImage(const std::vector<unsigned char>& parImage)
{
    return isCompleteWavImage(parImage);
}

Sound_OpenAL::Sound_OpenAL(unsigned int parBufferID, unsigned int parSourceID)
    : bufferID(parBufferID), sourceID(parSourceID)
{
}

Sound_OpenAL::~Sound_OpenAL()
{
    // The source goes first: OpenAL refuses to delete a buffer still attached to a source, and the error it
    // leaves pending makes alutExit refuse to close the device.
    alDeleteSources(1, &sourceID);
    alDeleteBuffers(1, &bufferID);
}

void Sound_OpenAL::play(bool blockUntilEnd)
{
    alSourcePlay(sourceID);
    if (!blockUntilEnd)
        return;
    // Measured on the real clock: the device plays in real time even when the game's clock is manual.
    const std::chrono::steady_clock::time_point giveUp =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(maxBlockingPlayMs);
    while (isPlaying() && std::chrono::steady_clock::now() < giveUp)
        Utils::sleepMs(pollPeriodMs);
}

void Sound_OpenAL::setVolume(unsigned char vol)
{
    alSource3f(sourceID, AL_POSITION, static_cast<ALfloat>(255 - vol), 0.0f, 0.0f);
}

void Sound_OpenAL::setGain(float parGain)
{
    alSourcef(sourceID, AL_GAIN, parGain);
}

bool Sound_OpenAL::isPlaying() const
{
    // Without a device nothing writes the state: it must then read as stopped, or play(true) would wait.
    ALint state = AL_STOPPED;
    alGetSourcei(sourceID, AL_SOURCE_STATE, &state);
    return state != AL_STOPPED;
}

unsigned int Sound_OpenAL::getBufferID() const
{
    return bufferID;
}

unsigned int Sound_OpenAL::getSourceID() const
{
    return sourceID;
}

void initSound_OpenAL(int argc, char** argv)
{
    // ALUT refuses a count without a vector (and the reverse).
    if (alutInit(argv != NULL ? &argc : NULL, argv) != AL_TRUE)
        std::cout << "Sound: no audio device could be opened, the game runs silent." << std::endl;
}

void deinitSound_OpenAL()
{
    alutExit();
}

Sound_Abstract* loadSoundFromFile_OpenAL(const char* fileName)
{
    // Names stay 0 when there is no device: every later call on them is then a harmless no-op.
    ALuint sourceID = 0;
    alGenSources(1, &sourceID);
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(sourceID, AL_POSITION, 0.0f, 0.0f, 0.0f);

    DataPack* const pack = DataPack::getDefaultDataPack();
    const ALuint bufferID = pack != NULL ? createBufferFromPack(*pack, fileName) : createBufferFromLooseFile(fileName);

    alSourcei(sourceID, AL_BUFFER, static_cast<ALint>(bufferID));
    return new Sound_OpenAL(bufferID, sourceID);
}
