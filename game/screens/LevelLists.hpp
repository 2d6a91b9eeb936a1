// The item texts of the main menu's two level lists: shipped levels sorted by number with the player's best time and
// the designer's time to beat, user levels in listing order with their best time. Static helpers only.
#ifndef GAME_SCREENS_LEVEL_LISTS_HPP
#define GAME_SCREENS_LEVEL_LISTS_HPP

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class LevelLists
{
public:
    // Beside the shipped levels in the game folder: "LEVEL MILLISECONDS" per line, the designer's winning time of
    // each shipped level (its campaign journal's), '#' starts a comment.
    static const char* const designerTimesFile;
    static const std::size_t maxDesignerTimesBytes = 64 * 1024;

    // 12340 ms gives 12''34, 12050 ms gives 12''05.
    static std::string formatBestTime(int parMilliseconds);
    static bool hasLevelExtension(const std::string& parName);

    // Shipped level files sorted by their leading number (equal numbers keep listing order), with their item texts;
    // names not ending with ".lvl" are left out. parDesignerTimes maps a level number to its time to beat.
    static void sortShippedLevels(std::vector<std::string> parNames, const std::vector<int>& parBestTimes,
                                  const std::map<int, int>& parDesignerTimes, std::vector<std::string>& outFiles,
                                  std::vector<std::string>& outEnglish, std::vector<std::string>& outFrench);
    // User level files in listing order, leaving out anything that is not a ".lvl" file, with their item texts.
    static void listUserLevels(const std::vector<std::string>& parNames,
                               const std::map<std::string, int>& parBestTimes, std::vector<std::string>& outFiles,
                               std::vector<std::string>& outEnglish, std::vector<std::string>& outFrench);

    // The text of a shipped level's item: its number, then what is known of its times.
    static std::string describeShippedLevel(int parNumber, const int* parBestTime, const int* parDesignerTime,
                                            bool parIsFrench);

    // "Secrets: 2 of 3 found", as the card after a win and the levels list say it.
    static std::string describeSecrets(int parFound, int parInLevel, bool parIsFrench);
    // Appends to the item texts of each shipped level ("levels/N.lvl" in parFiles) where secrets have been found
    // how many: parFound maps a level number to that count. (How many a level holds is known only once it is
    // played: the list does not open every level to count them.)
    static void addSecretsFound(const std::vector<std::string>& parFiles, const std::map<int, int>& parFound,
                                std::vector<std::string>& ioEnglish, std::vector<std::string>& ioFrench);

    // Reads the designer's times from their text; false with "LINE: what is wrong" at the first bad line (the
    // lines before it are kept). Levels and times are positive; a level named twice is a fault.
    static bool parseDesignerTimes(const std::string& parText, std::map<int, int>& outTimes, std::string& outError);
    // The file's times, or none (said on standard error) when it is missing, too large or damaged.
    static std::map<int, int> loadDesignerTimes(const char* parFileName);
};

#endif
