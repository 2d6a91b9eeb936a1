// Music streamed through OpenAL: one looping WAV track at a time, read from the data pack (or a loose file when
// no pack is installed) a buffer at a time into a queue of queuedSeconds, so a track of minutes costs a few
// hundred kilobytes. The queue is deep enough that a frame loop stalled for two seconds (a level loading, a
// loaded machine) finds sound still queued when it comes back: the device never runs dry. Changing the track fades the old one out; the volume applies at once and 0 stops the stream. The
// SoundManager owns the one stream; update() is called once per frame. Without an audio device it does nothing.
#ifndef INCLUDES_FRAMEKIT_MUSICSTREAM_HPP
#define INCLUDES_FRAMEKIT_MUSICSTREAM_HPP

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class MusicStream
{
public:
    static constexpr int bufferCount = 8;
    // Right after a top-up at least (bufferCount - 1) buffers are still to play: 3.5 s, against a stall of 2 s.
    static constexpr double queuedSeconds = 4.0;
    // Sample frames of one buffer of a track at parSampleRate Hz (0.5 s of it).
    static int framesPerBufferAt(int parSampleRate);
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
    // Called with every buffer's samples (interleaved, parFrames frames of parChannels) as it is queued on the
    // device, in the order they will play: what the loop sounds like, read without a clock. Empty: none.
    typedef std::function<void(const std::int16_t* parSamples, std::size_t parFrames, int parChannels)> QueueObserver;
    void setQueueObserver(const QueueObserver& parObserver) { queueObserver = parObserver; }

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
    QueueObserver queueObserver;
};

#endif
