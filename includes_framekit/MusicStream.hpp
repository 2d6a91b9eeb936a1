// Music streamed through OpenAL: one looping WAV track at a time, read from the data pack (or a loose file when
// no pack is installed) a small buffer at a time into a short queue, so a track of minutes costs a few dozen
// kilobytes. Changing the track fades the old one out; the volume applies at once and 0 stops the stream. The
// SoundManager owns the one stream; update() is called once per frame. Without an audio device it does nothing.
#ifndef INCLUDES_FRAMEKIT_MUSICSTREAM_HPP
#define INCLUDES_FRAMEKIT_MUSICSTREAM_HPP

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class MusicStream
{
public:
    static constexpr int bufferCount = 4;
    static constexpr int framesPerBuffer = 8192; // sample frames: 0.37 s of a 22050 Hz track, 1.5 s queued
    static constexpr double fadeOutSeconds = 0.5;
    static constexpr double fadeInSeconds = 0.05; // only against the click of a start at full level

    MusicStream();
    virtual ~MusicStream();

    // The track to loop. The one already playing (or fading in) goes on undisturbed; another one fades the
    // current out over fadeOutSeconds and then starts from its beginning. An empty name fades to silence.
    void play(const std::string& parTrackName);
    // 0 silent .. 1 the track as written (amplitude factor, values outside are clamped). 0 stops the stream:
    // nothing is read or queued until the volume comes back, then the track goes on where it stopped.
    void setVolume(float parGain);
    // Refills the buffers played since the last call and moves the fade on by parSeconds (real time).
    void update(double parSeconds);

    const std::string& getTrackName() const { return wantedName; } // the track asked for last
    const std::string& getPlayingName() const { return openName; } // the track being streamed, "" if none
    float getVolume() const { return volume; }
    float getFadeGain() const { return fadeGain; }
    // True while buffers are queued on the device (never without a device).
    bool isStreaming() const { return isQueued; }
    bool hasDevice() const { return sourceID != 0; }
    // Sample frames read from the current track since it started (wrapping included), for tests and benchmarks.
    std::uint64_t getFramesRead() const { return framesRead; }
    // What the stream holds in memory: the staging buffer and the queued OpenAL buffers.
    std::size_t getMemoryBytes() const;

private:
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    bool openTrack(const std::string& parName);
    void closeTrack();
    // Fills one OpenAL buffer with the next frames of the track, going round at its end; false if nothing read.
    bool fillBuffer(unsigned int parBufferID);
    void startQueue();
    void stopQueue();
    void refillProcessed();
    void applyGain();

    unsigned int sourceID; // 0 without a device
    unsigned int bufferIDs[bufferCount];
    std::string wantedName;
    std::string openName;
    std::FILE* file; // owned; the track's entry of the pack, or the loose file
    long dataStart;  // bytes from the start of the file to the first sample
    std::uint32_t dataFrames;
    std::uint32_t position; // frame of the next read
    int channels;
    int sampleRate; // Hz
    std::vector<unsigned char> staging; // raw bytes of one buffer
    std::vector<std::int16_t> pcm;
    float volume;
    float fadeGain; // 0..1, times the volume
    bool isFadingOut;
    bool isQueued;
    std::uint64_t framesRead;
};

#endif
