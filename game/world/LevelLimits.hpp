// The limits of a level file, in one place for everything that reads, writes, checks or edits one: the game's
// reader, the codec, the source compiler, the editor and the fuzz targets.
#ifndef GAME_WORLD_LEVEL_LIMITS_HPP
#define GAME_WORLD_LEVEL_LIMITS_HPP

#include <cstddef>

struct LevelLimits
{
    // Stored positions relative to the level's origin (pixels), so that a level file cannot make the spatial
    // table's grid, which covers every nearly static element, grow without bound.
    static constexpr int maxStoredAbsoluteX = 500000;
    static constexpr int maxStoredAbsoluteY = 50000;
    // The editor writes every parameter on screen, which only works inside this range (both ends excluded).
    static constexpr int minParameterValueExcluded = -100000;
    static constexpr int maxParameterValueExcluded = 1000000;
    // The shipped levels hold a few hundred elements; the editor's players make levels of that order too. A
    // hundred thousand leaves hundreds of times that room while a level at the cap still loads, runs and is left
    // in well under a second per step; counts above it are refused before anything is made.
    static constexpr unsigned int maxElements = 100000;
    // The smallest entry: type, subtype, position and angle (bytes); parameters come on top. A count the file
    // cannot hold at this size is refused before any entry is read.
    static constexpr int minEntryBytes = 8 + 12;
    // Files above this are refused unread: a level at the element cap takes about 3 MiB.
    static constexpr std::size_t maxFileBytes = 16 * 1024 * 1024;
};

#endif
