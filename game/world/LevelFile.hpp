// Level files and the scenery: a level's bytes, decoded by the codec, built into a scenery, and a scenery written
// back through the codec. Static only; the world calls it to open and save a level, tests and the fuzzers call the
// stream forms directly.
#ifndef GAME_WORLD_LEVEL_FILE_HPP
#define GAME_WORLD_LEVEL_FILE_HPP

#include "world/LevelCodec.hpp"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

class Scenery;

class LevelFile
{
public:
    // A level file keeps its theme, time limit and initial mana as stored, whatever they are, so that a level saved
    // again gives the same bytes and no player's level is refused for them. The game plays the nearest value it
    // can run with: these say which.
    static constexpr long long minPlayedTimeLimitSeconds = -10;    // every limit below -1 has run out already
    static constexpr long long maxPlayedTimeLimitSeconds = 999999; // eleven days; its digits fit beside the counter
    static int getPlayedTheme(int parStoredTheme);                 // 0 .. 2
    static long long getPlayedTimeLimit(long long parStoredLimit); // -1, or min .. max above
    static int getPlayedInitialMana(int parStoredMana);            // -1 (unlimited), or 0 .. 255

    // Clears parScenery and fills it with the level's elements; returns its trailer.
    static LevelTrailer build(const LevelContent& parLevel, Scenery& parScenery, bool parIsVerbose,
                              const char* parFileNameCanBeNull = NULL);
    // Bytes after the trailer are ignored, but the player is told: a line on the error stream, naming the file
    // when given. Nothing when the decoding found none.
    static void sayIgnoredBytes(const LevelDecoding& parDecoding, const char* parFileNameCanBeNull);

    // Decodes the stream's parFileSize bytes and builds them into parScenery; anything the codec refuses ends the
    // program with a report ("Level file: " and the codec's reason).
    static LevelTrailer readLevel(std::istream& parStream, long long parFileSize, Scenery& parScenery,
                                  bool parIsVerbose, const char* parFileNameCanBeNull = NULL);
    // Returns the number of element entries written.
    static unsigned int writeLevel(std::ostream& parStream, Scenery& parScenery, const LevelTrailer& parTrailer,
                                   bool parIsVerbose);

    // Reads the file once through the codec's reader and decodes it; a file that cannot be opened, is not a plain
    // file, is larger than the limit or is refused by the codec ends the program with a report naming it.
    static LevelContent readContent(const char* parFileName, LevelDecoding& outDecoding, bool parIsVerbose);
    // readContent, then build; a file that cannot be opened, is not a plain file, is larger
    // than the limit or is refused by the codec ends the program with a report naming it.
    static LevelTrailer loadFromPath(const char* parFileName, Scenery& parScenery, bool parIsVerbose);
    // Writes a temporary file of its own next to it, then renames it over the old file, so a crash, a full disk or
    // a second save at the same moment keeps a whole level.
    // Returns false (with a line on the error stream) when the file could not be written.
    static bool saveToPath(const char* parFileName, Scenery& parScenery, const LevelTrailer& parTrailer,
                           bool parIsVerbose);
};

#endif
