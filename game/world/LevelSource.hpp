// The readable form of a level: a text that names the theme, time limit, tutorial and initial mana, lays decor out
// as character maps and lists every other element on its own line. Parsing gives the elements and the trailer that
// LevelFile writes; the writer goes the other way, from the bytes of a level file to a text that gives them back.
// Static only and free of the window: what it needs of the registry (picture sizes, parameters) comes in a catalog.
#ifndef GAME_WORLD_LEVEL_SOURCE_HPP
#define GAME_WORLD_LEVEL_SOURCE_HPP

#include "world/LevelCodec.hpp"

#include <string>
#include <vector>

class Scenery;

// What the source form needs to know of one type and subtype of the registry.
struct LevelPiece
{
    unsigned int type;
    unsigned int subType;
    const char* sourceName;            // from ElementNames
    int width;                         // the element's picture, pixels (what a decor piece covers on a map)
    int height;
    std::vector<int> defaultParameters; // also gives how many parameters the file stores for the type
    bool isNearlyStatic;               // kept in the spatial table, so written after the others
};

class SourcePieces
{
public:
    // One piece per row of ElementNames, sized from the registry's own elements: needs the device manager and the
    // pictures (every element is made once).
    static SourcePieces fromRegistry();

    void add(const LevelPiece& parPiece) { pieces.push_back(parPiece); }
    const LevelPiece* find(unsigned int parType, unsigned int parSubType) const;
    const LevelPiece* findBySourceName(const std::string& parName) const;
    const std::vector<LevelPiece>& getAll() const { return pieces; }

private:
    std::vector<LevelPiece> pieces;
};

class LevelSource
{
public:
    // Positions a map may use: its cells are at least this big, and at most this many per row and per map.
    static const int minCellSize = 1;
    static const int maxCellSize = 4096;
    static const int maxMapColumns = 20000;
    static const long long maxMapCells = 4000000;
    static const size_t maxSourceBytes = 16 * 1024 * 1024;

    // Parses a level source. On error returns false with parError set to "FILE:LINE:COLUMN: what is wrong, what
    // was expected". Refuses what the game's reader or editor would refuse, no heroine or two, no star, and two
    // puzzle pieces of one subtype; without parIsCheckingLevel, only the last three are let through (what the
    // editor can save). The entries come in source order.
    static bool parse(const std::string& parText, const std::string& parFileName, const SourcePieces& parPieces,
                      LevelContent& parContent, std::string& parError, bool parIsCheckingLevel = true);

    // Reads the bytes of a level file through the game's codec, without making anything, and refuses besides what
    // a source cannot name (parError). A file with bytes after its trailer, or a tutorial flag the game would not
    // write, is read, with a note in parNote.
    static bool readLevelBytes(const std::string& parBytes, const SourcePieces& parPieces, LevelContent& parContent,
                               std::string& parError, std::string& parNote);

    // The source of a level: decor on a grid as maps where the maps give back the same order, all else as
    // element lines. parTitle goes to the first comment line.
    static std::string write(const LevelContent& parContent, const SourcePieces& parPieces, const std::string& parTitle);

    // The entries in the order the level file stores them: elements of the dynamic list first, then the nearly
    // static ones, each group in its own order.
    static std::vector<LevelEntry> inFileOrder(const std::vector<LevelEntry>& parEntries, const SourcePieces& parPieces);

    // Adds the entries to the scenery (foreground, in order) as the editor would: the scenery then writes the
    // level file with LevelFile::writeLevel.
    static void addToScenery(const std::vector<LevelEntry>& parEntries, Scenery& parScenery);
    // The level file's bytes, through a scenery of its own and the game's writer.
    static std::string compileToBytes(const LevelContent& parContent);

    // What a theme, time limit, mana and tutorial value is called in a source.
    static std::string themeName(int parTheme);
    static std::string timeLimitName(long long parTimeLimit);
    static std::string manaName(const LevelTrailer& parTrailer);
    // An angle in the shortest form that reads back as the same float.
    static std::string angleText(float parAngle);
};

#endif
