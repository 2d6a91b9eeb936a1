// The run that made a level's best time, kept beside "saves.bin" in the player's folder ("runs/", one file per
// level) so that its ghost can be raced: the level file's SHA-256, the time and the heroine's track, compressed.
// Static helpers only; a kept run is read whole into a GhostTrack.
#ifndef GAME_SCREENS_BEST_RUN_HPP
#define GAME_SCREENS_BEST_RUN_HPP

#include "actors/GhostTrack.hpp"

#include <cstddef>
#include <string>

class BestRun
{
public:
    // Folder of the kept runs, inside the player's folder.
    static const char* const folderName;
    // A four-minute run takes some tens of kilobytes: a larger file is not a run of ours.
    static const std::size_t maxFileBytes = 4 * 1024 * 1024;
    static const std::size_t headerBytes = 92;
    static constexpr unsigned int version = 1;

    // The file of a level, relative to the player's folder: "runs/" + 32 hexadecimal digits + ".run", made from
    // the level's number (shipped) or its file name without folder (0, a user level), never from a path as given.
    static std::string fileNameFor(int parLevelNumber, const std::string& parLevelFileName);

    // The file's bytes: magic "KELVARUN", version, the level's SHA-256 (64 hexadecimal digits), the time (ms), the
    // frame count, the track's length and its zlib-compressed bytes; integers 32-bit little-endian.
    static std::string encode(const GhostTrack& parTrack, const std::string& parLevelSha256, int parTimeMs);
    // False with a reason when the bytes are not such a file (another magic or version, a length that does not
    // match, a track that does not decode); nothing is read past what the header announces and allows.
    static bool decode(const std::string& parBytes, GhostTrack& outTrack, std::string& outLevelSha256,
                       int& outTimeMs, std::string& outError);

    // Writes the run (temporary file then rename; the run it replaces is kept as ".previous" first). False with a
    // reason when it could not be written; the old run then stays.
    static bool save(const std::string& parPath, const std::string& parBytes, std::string& outError);
    // Reads a run kept for the level whose SHA-256 is parLevelSha256. False with a reason when it is missing,
    // damaged, or was made on another version of the level (then it is never shown against this one).
    static bool load(const std::string& parPath, const std::string& parLevelSha256, GhostTrack& outTrack,
                     int& outTimeMs, std::string& outError);
};

#endif
