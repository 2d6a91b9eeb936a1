// Loads the player's own files (settings, levels) so that a damaged one is reported and worked around instead of
// ending the program. Static only; used by start-up and by the level loader.
#ifndef GAME_APP_SAFE_LOAD_HPP
#define GAME_APP_SAFE_LOAD_HPP

#include <string>

struct LevelContent;
struct LevelPieces;
class XML;

class SafeLoad
{
public:
    // Loads parFileName into parSettings (a missing file leaves them empty). A damaged file leaves them empty too,
    // is renamed beside itself (NAME.damaged, or NAME.damaged.N when that exists) and explained on standard error.
    // Returns false when the file was damaged; outKeptAs then holds the name it was kept under.
    static bool loadSettings(XML& parSettings, const char* parFileName, std::string& outKeptAs);

    // Renames a player's file the game cannot use beside itself (NAME.damaged, or NAME.damaged.N when that
    // exists), so that nothing the game writes later destroys it. False when it could not be renamed.
    static bool keepAside(const char* parFileName, std::string& outKeptAs);

    // Reads a level file once through the codec's reader and decodes it: true with its bytes and its plain level
    // when the game can open it, else false with what is wrong. The bytes are what the world is built from and
    // what the journal and the kept run hash, so a file changed meanwhile cannot set them apart.
    static bool readLevelFile(const char* parFileName, std::string& outBytes, LevelContent& outLevel,
                              std::string& outReason);
    // Whether the game can open the level file, and with outPiecesCanBeNull what it holds of what it needs to be
    // played (its heroine, its stars); nothing is made.
    static bool checkLevelFile(const char* parFileName, std::string& outReason,
                               LevelPieces* outPiecesCanBeNull = nullptr);
    // The same for a level held in memory (the editor's states before they are kept or saved).
    static bool checkLevelBytes(const std::string& parBytes, std::string& outReason);

    // The message line of a report, or the whole report when it has none.
    static std::string messageOfReport(const std::string& parReport);
};

#endif
