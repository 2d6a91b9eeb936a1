// The one codec of level files: the bytes of a ".lvl" to a plain level (its element entries and its trailer) and
// back, with the reason a file is refused. Static only, free of the window and of the scenery: the game, the source
// compiler, the editor's checks and the fuzz targets all read and write levels through it, so a file one of them
// accepts is accepted by all. The limits it applies are those of LevelLimits.
#ifndef GAME_WORLD_LEVEL_CODEC_HPP
#define GAME_WORLD_LEVEL_CODEC_HPP

#include "FileManager.hpp"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class LittleEndianReader;

// What follows the element entries in a level file.
struct LevelTrailer
{
    // As stored: the game plays the nearest value it can run with (LevelFile::getPlayed...).
    int theme;             // 0 sun and clouds, 1 sun, 2 neither
    long long timeLimit;   // seconds; -1 no limit
    bool isTutorial;
    int initialMana;       // 0 none, 100 some, -1 unlimited
    bool hasInitialMana;   // false for the older files that end after the tutorial flag (mana then reads 100)

    static const int standardInitialMana = 100;
    // A level nobody set up: sun and clouds, no time limit, no tutorial, some mana (stored).
    static LevelTrailer standard();
};

// One element as the level file stores it (position relative to the level origin).
struct LevelEntry
{
    unsigned int type;
    unsigned int subType;
    int x;
    int y;
    float angle;
    std::vector<int> parameters; // as many as the type stores
    int sourceLine;              // where a parsed element comes from (0 when read from a level file)

    bool operator==(const LevelEntry& parOther) const; // everything stored; the angle bit for bit
};

// A whole level as plain values: the entries in file order, then the trailer.
struct LevelContent
{
    std::vector<LevelEntry> entries;
    LevelTrailer trailer = LevelTrailer::standard();
};

// The codec's answer: read or not, and why not.
struct LevelDecoding
{
    bool isRead = false;
    std::string error;              // why the bytes are refused, in words for the player's error stream
    std::size_t trailingBytes = 0;  // after the trailer: nothing the game writes, ignored
    uint8_t tutorialFlag = 0;       // the flag's byte as stored (the game writes 0 or 1)
};

class LevelCodec
{
public:
    // The one reader of a level file: a plain file of at most LevelLimits::maxFileBytes, read whole, so that a
    // named pipe never blocks the game nor a huge file eats its memory. outProblem names the file.
    static FileManager::ReadResult readFile(const char* parFileName, std::string& outBytes, std::string& outProblem);

    // Decodes a whole level file. Refused: a count its bytes cannot hold or above LevelLimits::maxElements, an
    // unknown type or subtype, a position outside the limits, an angle that is not a number, a parameter the
    // editor cannot show, a file cut anywhere, and the obsolete form without a trailer.
    static LevelDecoding decode(const std::string& parBytes, LevelContent& outLevel);
    // The entries alone, parCount of them, from the reader's position (entry numbers in messages count from 0).
    static bool decodeEntries(LittleEndianReader& parReader, uint32_t parCount, std::vector<LevelEntry>& outEntries,
                              std::string& outError);

    // The file's bytes for a level, its entries in the given order.
    static std::string encode(const LevelContent& parLevel);
    // One entry: type, subtype, position (two signed 32-bit), angle (32-bit float), parameters (signed 32-bit each).
    static void encodeEntry(std::ostream& parStream, const LevelEntry& parEntry);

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

    // How many parameters an entry of this type stores, and their values in a new element; the type must exist.
    static const std::vector<int>& getDefaultParameters(unsigned int parType);
    // Whether the registry knows this type and subtype.
    static bool isKnown(unsigned int parType, unsigned int parSubType);
};

#endif
