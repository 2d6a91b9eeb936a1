// Reads and writes level files: the element entries through the scenery, then the trailer of level-wide settings.
// Static only; the world calls it to open and save a level, tests and the fuzzer call the stream forms directly.
#ifndef GAME_WORLD_LEVEL_FILE_HPP
#define GAME_WORLD_LEVEL_FILE_HPP

#include <cstddef>
#include <cstdint>
#include <iosfwd>

class LittleEndianReader;
class Scenery;

// What follows the element entries in a level file.
struct LevelTrailer
{
    // As stored: the game plays the nearest value it can run with (LevelFile::getPlayed...).
    int theme;             // 0 sun and clouds, 1 sun, 2 neither
    long long timeLimit;   // seconds; -1 no limit
    bool isTutorial;
    int initialMana;       // 0 none, 100 some, -1 unlimited
    bool hasInitialMana;   // false for the older files that end after the tutorial flag (mana then reads 100)

    // A level nobody set up: sun and clouds, no time limit, no tutorial, some mana (stored).
    static LevelTrailer standard();
};

class LevelFile
{
public:
    static const int standardInitialMana = 100;
    // A level file keeps its theme, time limit and initial mana as stored, whatever they are, so that a level saved
    // again gives the same bytes and no player's level is refused for them. The game plays the nearest value it
    // can run with: these say which.
    static constexpr long long minPlayedTimeLimitSeconds = -10;    // every limit below -1 has run out already
    static constexpr long long maxPlayedTimeLimitSeconds = 999999; // eleven days; its digits fit beside the counter
    static int getPlayedTheme(int parStoredTheme);                 // 0 .. 2
    static long long getPlayedTimeLimit(long long parStoredLimit); // -1, or min .. max above
    static int getPlayedInitialMana(int parStoredMana);            // -1 (unlimited), or 0 .. 255
    // The shipped levels hold a few hundred elements; the editor's players make levels of that order too. A
    // hundred thousand leaves hundreds of times that room while a level at the cap still loads, runs and is left
    // in well under a second per step; counts above it are refused before anything is made.
    static const unsigned int maxElements = 100000;
    // Files above this are refused unread: a level at the element cap takes about 3 MiB.
    static const size_t maxFileBytes = 16 * 1024 * 1024;

    // Reading clears parScenery and fills it; anything the file cannot be trusted with is refused with a report
    // (the program ends). parFileSize is the stream's length in bytes; the file name only names it in the
    // verbose lines.
    static LevelTrailer readLevel(std::istream& parStream, long long parFileSize, Scenery& parScenery,
                                  bool parIsVerbose, const char* parFileNameCanBeNull = NULL);
    // Returns the number of element entries written.
    static unsigned int writeLevel(std::ostream& parStream, Scenery& parScenery, const LevelTrailer& parTrailer,
                                   bool parIsVerbose);

    // The trailer's bytes: theme (4), time limit (8), tutorial flag (1), then the initial mana (4) when it has one.
    static void writeTrailer(std::ostream& parStream, const LevelTrailer& parTrailer);
    enum TrailerReading
    {
        TRAILER_READ,
        TRAILER_MISSING,      // nothing after the entries: the obsolete form
        TRAILER_CUT,          // ends inside the theme, time limit or tutorial flag
        TRAILER_MANA_CUT      // ends inside the initial mana
    };
    // Reads the trailer from the bytes that follow the entries, leaving parReader after it (what is left there is
    // no part of the level). outTutorialFlag is the flag's byte as stored.
    static TrailerReading readTrailer(LittleEndianReader& parReader, LevelTrailer& outTrailer,
                                      uint8_t& outTutorialFlag);

    // A file that cannot be opened, is not a plain file or is larger than maxFileBytes ends the program with a
    // report naming it. Bytes after the trailer are ignored, with a line on the error stream.
    static LevelTrailer loadFromPath(const char* parFileName, Scenery& parScenery, bool parIsVerbose);
    // Writes a temporary file of its own next to it, then renames it over the old file, so a crash, a full disk or
    // a second save at the same moment keeps a whole level.
    // Returns false (with a line on the error stream) when the file could not be written.
    static bool saveToPath(const char* parFileName, Scenery& parScenery, const LevelTrailer& parTrailer,
                           bool parIsVerbose);
};

#endif
