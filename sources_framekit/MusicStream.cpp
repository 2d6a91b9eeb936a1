#include "MusicStream.hpp"

#include "DataPack.hpp"
#include "FileManager.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstring>
#include <iostream>

namespace
{
    std::uint32_t littleEndian(const unsigned char* parBytes, int parCount)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < parCount; i++)
            value |= static_cast<std::uint32_t>(parBytes[i]) << (8 * i);
        return value;
    }

    long fileLength(std::FILE* parFile)
    {
        if (std::fseek(parFile, 0, SEEK_END) != 0)
            return -1;
        const long length = std::ftell(parFile);
        return std::fseek(parFile, 0, SEEK_SET) == 0 ? length : -1;
    }

    struct WavLayout
    {
        int channels = 0;
        int sampleRate = 0;
        long dataStart = 0;
        std::uint32_t dataFrames = 0;
    };

    // Walks the chunks up to the data; only 16-bit PCM, mono or stereo, at a usual rate, with at least one frame
    // that lies inside the file, is music we play. The reason otherwise.
    std::string readWavLayout(std::FILE* parFile, WavLayout& outLayout)
    {
        const long length = fileLength(parFile);
        unsigned char header[12];
        if (length < 12 || std::fread(header, 1, 12, parFile) != 12 || std::memcmp(header, "RIFF", 4) != 0 ||
            std::memcmp(header + 8, "WAVE", 4) != 0)
            return "not a RIFF WAVE file";
        bool hasFormat = false;
        int bitsPerSample = 0, format = 0;
        for (long chunk = 12; chunk + 8 <= length;)
        {
            unsigned char head[8];
            if (std::fseek(parFile, chunk, SEEK_SET) != 0 || std::fread(head, 1, 8, parFile) != 8)
                return "cut short";
            const long body = chunk + 8;
            const long size = static_cast<long>(littleEndian(head + 4, 4));
            if (std::memcmp(head, "fmt ", 4) == 0)
            {
                unsigned char fields[16];
                if (size < 16 || size > length - body || std::fread(fields, 1, 16, parFile) != 16)
                    return "format chunk cut short";
                format = static_cast<int>(littleEndian(fields, 2));
                outLayout.channels = static_cast<int>(littleEndian(fields + 2, 2));
                outLayout.sampleRate = static_cast<int>(littleEndian(fields + 4, 4));
                bitsPerSample = static_cast<int>(littleEndian(fields + 14, 2));
                hasFormat = true;
            }
            else if (std::memcmp(head, "data", 4) == 0)
            {
                if (!hasFormat)
                    return "data before the format";
                if (format != 1 || bitsPerSample != 16 || outLayout.channels < 1 || outLayout.channels > 2 ||
                    outLayout.sampleRate < 8000 || outLayout.sampleRate > 96000)
                    return "not 16-bit PCM, mono or stereo";
                // A data chunk that claims more than the file holds plays what there is.
                const long frameBytes = 2L * outLayout.channels;
                outLayout.dataStart = body;
                outLayout.dataFrames = static_cast<std::uint32_t>(std::min(size, length - body) / frameBytes);
                return outLayout.dataFrames > 0 ? "" : "no samples";
            }
            chunk = body + size + (size & 1);
        }
        return "no data chunk";
    }
}

int MusicStream::framesPerBufferAt(int parSampleRate)
{
    return static_cast<int>(parSampleRate * queuedSeconds / bufferCount);
}

MusicStream::MusicStream()
    : sourceID(0), file(NULL), dataStart(0), dataFrames(0), position(0), channels(1), sampleRate(22050),
      volume(1.0f), fadeGain(0.0f), isFadingOut(false), isQueued(false), framesRead(0)
{
    std::fill(bufferIDs, bufferIDs + bufferCount, 0u);
    // Without a device there is no context: the stream then keeps its names at 0 and never calls OpenAL again.
    if (alcGetCurrentContext() == NULL)
        return;
    alGetError();
    alGenSources(1, &sourceID);
    if (alGetError() != AL_NO_ERROR)
    {
        sourceID = 0;
        return;
    }
    alGenBuffers(bufferCount, bufferIDs);
    if (alGetError() != AL_NO_ERROR)
    {
        alDeleteSources(1, &sourceID);
        sourceID = 0;
        std::fill(bufferIDs, bufferIDs + bufferCount, 0u);
        return;
    }
    // Music is not placed in the scene: it follows the listener, whatever the effects do with their positions.
    alSourcei(sourceID, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(sourceID, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(sourceID, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(sourceID, AL_GAIN, 0.0f);
}

MusicStream::~MusicStream()
{
    closeTrack();
    if (sourceID == 0)
        return;
    // As for the effects, the source goes before the buffers it may still hold.
    alSourceStop(sourceID);
    alSourcei(sourceID, AL_BUFFER, 0);
    alDeleteSources(1, &sourceID);
    alDeleteBuffers(bufferCount, bufferIDs);
}

std::size_t MusicStream::getMemoryBytes() const
{
    const std::size_t frameBytes = 2u * static_cast<std::size_t>(channels);
    const std::size_t queued =
        sourceID != 0 ? static_cast<std::size_t>(bufferCount) * framesPerBufferAt(sampleRate) * frameBytes : 0;
    return staging.capacity() + pcm.capacity() * sizeof(std::int16_t) + queued;
}

void MusicStream::play(const std::string& parTrackName)
{
    if (parTrackName == wantedName)
        return;
    wantedName = parTrackName;
    if (wantedName == openName)
    {
        // Asked back while it was fading out: it comes back up without starting again.
        isFadingOut = false;
        return;
    }
    isFadingOut = true;
}

void MusicStream::setVolume(float parGain)
{
    volume = std::max(0.0f, std::min(1.0f, parGain));
    if (volume <= 0.0f)
        stopQueue();
    applyGain();
}

void MusicStream::update(double parSeconds)
{
    if (sourceID == 0)
        return;
    const float step = static_cast<float>(std::max(0.0, parSeconds));
    if (isFadingOut)
    {
        fadeGain -= step / static_cast<float>(fadeOutSeconds);
        // Nothing is heard of a silenced stream: the change needs no fade.
        if (fadeGain <= 0.0f || !isQueued)
        {
            fadeGain = 0.0f;
            isFadingOut = false;
            stopQueue();
            closeTrack();
            if (!wantedName.empty())
                openTrack(wantedName);
        }
    }
    else if (file != NULL)
        fadeGain = std::min(1.0f, fadeGain + step / static_cast<float>(fadeInSeconds));
    applyGain();
    if (file == NULL || volume <= 0.0f)
        return;
    if (!isQueued)
        startQueue();
    else
        refillProcessed();
}

bool MusicStream::openTrack(const std::string& parName)
{
    unsigned int size = 0;
    DataPack* const pack = DataPack::getDefaultDataPack();
    std::string problem;
    file = pack != NULL ? pack->openEntry(parName.c_str(), size, false)
                        : FileManager::openPlainFile(parName.c_str(), problem);
    if (file == NULL)
    {
        std::cout << "Music: " << parName << " cannot be read" << (problem.empty() ? "" : " (" + problem + ")")
                  << ", the music stays silent." << std::endl;
        return false;
    }
    WavLayout layout;
    const std::string reason = readWavLayout(file, layout);
    if (!reason.empty())
    {
        std::cout << "Music: " << parName << " is no music we can play (" << reason << "), it stays silent."
                  << std::endl;
        closeTrack();
        return false;
    }
    openName = parName;
    channels = layout.channels;
    sampleRate = layout.sampleRate;
    dataStart = layout.dataStart;
    dataFrames = layout.dataFrames;
    position = 0;
    framesRead = 0;
    fadeGain = 0.0f;
    if (std::fseek(file, dataStart, SEEK_SET) != 0)
    {
        closeTrack();
        return false;
    }
    return true;
}

void MusicStream::closeTrack()
{
    if (file != NULL)
        std::fclose(file);
    file = NULL;
    openName.clear();
}

bool MusicStream::fillBuffer(unsigned int parBufferID)
{
    const std::size_t frameBytes = 2u * static_cast<std::size_t>(channels);
    const std::size_t framesPerBuffer = static_cast<std::size_t>(framesPerBufferAt(sampleRate));
    staging.resize(framesPerBuffer * frameBytes);
    pcm.resize(static_cast<std::size_t>(framesPerBuffer) * channels);
    std::size_t filled = 0; // frames
    while (filled < framesPerBuffer)
    {
        if (position >= dataFrames)
        {
            // Round to the first sample: the track was written to follow its last one.
            if (std::fseek(file, dataStart, SEEK_SET) != 0)
                break;
            position = 0;
        }
        const std::size_t wanted =
            std::min<std::size_t>(framesPerBuffer - filled, static_cast<std::size_t>(dataFrames - position));
        const std::size_t got = std::fread(&staging[filled * frameBytes], frameBytes, wanted, file);
        filled += got;
        position += static_cast<std::uint32_t>(got);
        if (got < wanted)
        {
            // The file holds less than its data chunk said (it changed under us): go round from what there is.
            if (position == 0)
                break; // not one frame at the start either
            dataFrames = position;
        }
    }
    if (filled == 0)
        return false;
    for (std::size_t i = 0; i < filled * channels; i++)
        pcm[i] = static_cast<std::int16_t>(littleEndian(&staging[2 * i], 2));
    framesRead += filled;
    if (queueObserver)
        queueObserver(pcm.data(), filled, channels);
    alBufferData(parBufferID, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(filled * frameBytes), sampleRate);
    return true;
}

void MusicStream::startQueue()
{
    int queued = 0;
    for (int i = 0; i < bufferCount; i++)
    {
        if (!fillBuffer(bufferIDs[i]))
            break;
        alSourceQueueBuffers(sourceID, 1, &bufferIDs[i]);
        queued++;
    }
    if (queued == 0)
    {
        closeTrack();
        return;
    }
    isQueued = true;
    alSourcePlay(sourceID);
}

void MusicStream::stopQueue()
{
    if (sourceID == 0 || !isQueued)
        return;
    alSourceStop(sourceID);
    // A stopped source has played (processed) every buffer: taking them all off leaves it empty.
    alSourcei(sourceID, AL_BUFFER, 0);
    isQueued = false;
}

void MusicStream::refillProcessed()
{
    ALint processed = 0;
    alGetSourcei(sourceID, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; processed--)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(sourceID, 1, &buffer);
        if (!fillBuffer(buffer))
            break;
        alSourceQueueBuffers(sourceID, 1, &buffer);
    }
    // A frame longer than the whole queue lets the source run dry and stop: start it again.
    ALint state = AL_PLAYING;
    alGetSourcei(sourceID, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING)
        alSourcePlay(sourceID);
}

void MusicStream::applyGain()
{
    if (sourceID != 0)
        alSourcef(sourceID, AL_GAIN, volume * fadeGain);
}
