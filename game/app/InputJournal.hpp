// A level's recorded input, enough to play it again exactly: which level (path and SHA-256), the seed, clock and
// settings it started with, then every frame's period and input. Owns its frames; reads and writes the plain-text
// journal file (format in the README).
#ifndef GAME_APP_INPUTJOURNAL_HPP
#define GAME_APP_INPUTJOURNAL_HPP

#include "app/JournalFrame.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Identical frames in a row are kept (and written) once with their number.
class JournalRun
{
public:
    JournalFrame frame;
    long long count;
};

class InputJournal
{
public:
    static constexpr int formatVersion = 1;
    // The settings that change play: the heroine's hair options, the flying enemies' collisions and the language.
    static constexpr int optionCount = 7;
    static const char* const optionNames[optionCount];
    // Bounds a journal must keep; they stop bad files from eating memory or time.
    // Far beyond any real play (a frame lasts at least about 10 ms, so 4 hours), and a replay of that many frames
    // still ends within minutes.
    static constexpr long long maxFrames = 1440000;
    static constexpr long long maxFileSize = 64LL * 1024 * 1024; // bytes
    static constexpr long long maxFramePeriod = 200000;          // microseconds
    static constexpr long long maxClock = 1LL << 53;              // microseconds

    InputJournal();

    // Appends one frame, merging it into the last run when identical. False (nothing added) past maxFrames.
    bool addFrame(const JournalFrame& parFrame);
    bool addFrames(const JournalFrame& parFrame, long long parCount);
    long long getFrameCount() const { return frameCount; }
    std::size_t getRunCount() const { return runs.size(); }
    JournalRun getRun(std::size_t parIndex) const;
    // Memory the frames take: a journal is kept packed, in proportion to its runs of frames, never to its text.
    std::size_t getHeldBytes() const;

    std::string toText() const;
    // Fills parJournal from the text; on a fault returns false with "FILE:LINE: what is wrong" in parError.
    static bool parse(const std::string& parText, const std::string& parFileName, InputJournal& parJournal,
                      std::string& parError);
    static bool readFromFile(const std::string& parFileName, InputJournal& parJournal, std::string& parError);
    // Through a temporary file and a rename, so a crash never leaves half a journal.
    bool writeToFile(const std::string& parFileName) const;

    std::string levelPath;       // as given when the level was opened
    std::string levelSha256;     // 64 lower-case hexadecimal digits
    int levelNumber;             // shipped levels from 1, 0 for any other
    unsigned long long seed;     // of Utils::random when the level was opened
    long long clock;             // Utils::getMicrosecondTime when the level was opened
    bool options[optionCount];   // in the order of optionNames
    JournalFrame start;          // the input, period and window size when the level was opened; no key events

private:
    // One run as held: the 256 key flags as bits, the arrow and button flags in one word, the key events in the
    // shared events text.
    struct PackedRun
    {
        std::uint64_t keys[4];
        long long count;
        std::uint32_t eventsStart, eventsLength;
        std::int32_t period, mouseX, mouseY, windowWidth, windowHeight;
        std::uint16_t flags;
    };
    PackedRun pack(const JournalFrame& parFrame) const;
    bool isSameFrame(const PackedRun& parRun, const PackedRun& parFrame, const std::string& parEvents) const;

    std::vector<PackedRun> runs;
    std::string events;
    long long frameCount;
};

#endif
