/*
 * Builds the texts of the level lists and reads the designer's times they show.
 * loadDesignerTimes() reads the file and hands its text to parseDesignerTimes(); the resulting map
 * goes into sortShippedLevels(), which words each item through describeShippedLevel().
 * addSecretsFound() then extends those finished texts, so it must run after the sort. The list
 * functions fill parallel vectors, where one index means the same level in the files, the English
 * texts and the French texts. No state is kept between calls.
 */
#include "screens/LevelLists.hpp"

#include "FileManager.hpp"
#include "screens/LevelNames.hpp"
#include "screens/TimeText.hpp"

#include <cstdlib>
#include <iostream>
#include <sstream>

const char* const LevelLists::designerTimesFile = "designer_times.txt";

namespace
{
    const char* const levelExtension = ".lvl";

    // The text must come without a closing bracket of its own, as the time is added in a new pair:
    // "castle" becomes "castle (best time: 12''34)".
    std::string withBestTime(const std::string& parText, int parTime, bool parIsFrench)
    {
        return parText + (parIsFrench ? " (meilleur temps : " : " (best time: ") + LevelLists::formatBestTime(parTime) +
               ")";
    }
}

std::string LevelLists::formatBestTime(int parMilliseconds)
{
    return TimeText::format(parMilliseconds);
}

bool LevelLists::hasLevelExtension(const std::string& parName)
{
    // The size is compared first because the subtraction below would wrap round for a name shorter
    // than the ending. The match is case-sensitive, so "a.LVL" is refused.
    const std::size_t length = std::char_traits<char>::length(levelExtension);
    return parName.size() >= length && parName.compare(parName.size() - length, length, levelExtension) == 0;
}

// A NULL pointer means that this time is unknown, which gives four forms, from the bare entry to
// both times. Level 2 with a best of 12050 and a designer's time of 12340 reads "2. Potions, act I
// (best time: 12''05, to beat: 12''34, beaten!)".
std::string LevelLists::describeShippedLevel(int parNumber, const int* parBestTime, const int* parDesignerTime,
                                             bool parIsFrench)
{
    const std::string number = LevelNames::listEntry(parNumber, parIsFrench);
    if (parDesignerTime == NULL)
        return parBestTime == NULL ? number : withBestTime(number, *parBestTime, parIsFrench);
    const std::string toBeat = formatBestTime(*parDesignerTime);
    if (parBestTime == NULL)
        return number + (parIsFrench ? " (temps à battre : " : " (time to beat: ") + toBeat + ")";
    // Beating means strictly faster: the designer's own time ties it.
    const bool isBeaten = *parBestTime < *parDesignerTime;
    return number + (parIsFrench ? " (meilleur temps : " : " (best time: ") + formatBestTime(*parBestTime) +
           (parIsFrench ? ", à battre : " : ", to beat: ") + toBeat +
           (isBeaten ? (parIsFrench ? ", battu !)" : ", beaten!)") : ")");
}

void LevelLists::sortShippedLevels(std::vector<std::string> parNames, const std::vector<int>& parBestTimes,
                                   const std::map<int, int>& parDesignerTimes, std::vector<std::string>& outFiles,
                                   std::vector<std::string>& outEnglish, std::vector<std::string>& outFrench)
{
    outFiles.clear();
    outEnglish.clear();
    outFrench.clear();
    // A stray file beside the levels (a backup, a desktop's file) is not a level.
    std::vector<std::string> names;
    for (const std::string& name : parNames)
        if (hasLevelExtension(name))
            names.push_back(name);
    // Each round moves the lowest numbered name to the outputs and removes it, so i is the
    // position in the sorted list. "10.lvl", "2.lvl", "1.lvl" come out as 1, 2, 10, where sorting
    // as text would put 10 before 2.
    for (std::size_t i = 0; !names.empty(); i++)
    {
        // The strict comparison keeps the first of equal numbers, and erase() preserves the order
        // of the rest; together they keep the listing order. A name without leading digits counts
        // as 0 and so comes before level 1.
        std::size_t smallest = 0;
        for (std::size_t j = 1; j < names.size(); j++)
            if (std::atoi(names[j].c_str()) < std::atoi(names[smallest].c_str()))
                smallest = j;
        const int number = std::atoi(names[smallest].c_str());
        // The vector may be shorter than the list: positions past its end have no best time.
        const int* bestTime = i < parBestTimes.size() ? &parBestTimes[i] : NULL;
        const std::map<int, int>::const_iterator designer = parDesignerTimes.find(number);
        const int* designerTime = designer != parDesignerTimes.end() ? &designer->second : NULL;
        outEnglish.push_back(describeShippedLevel(number, bestTime, designerTime, false));
        outFrench.push_back(describeShippedLevel(number, bestTime, designerTime, true));
        outFiles.push_back(names[smallest]);
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(smallest));
    }
}

std::string LevelLists::describeSecrets(int parFound, int parInLevel, bool parIsFrench)
{
    const std::string found = std::to_string(parFound);
    const std::string inLevel = std::to_string(parInLevel);
    // French takes the plural only from 2 up: "1 sur 3 trouvé", "2 sur 3 trouvés". The English
    // wording is the same for each count.
    if (parIsFrench)
        return "Secrets : " + found + " sur " + inLevel + (parFound > 1 ? " trouvés" : " trouvé");
    return "Secrets: " + found + " of " + inLevel + " found";
}

void LevelLists::addSecretsFound(const std::vector<std::string>& parFiles, const std::map<int, int>& parFound,
                                 std::vector<std::string>& ioEnglish, std::vector<std::string>& ioFrench)
{
    // Stops at the shortest of the three vectors. The texts are changed in place, so a second call
    // on the same vectors would append the count again.
    for (std::size_t i = 0; i < parFiles.size() && i < ioEnglish.size() && i < ioFrench.size(); i++)
    {
        const std::map<int, int>::const_iterator found = parFound.find(std::atoi(parFiles[i].c_str()));
        // A level missing from the map and one with a count of 0 are treated alike: the text stays
        // as it was.
        if (found == parFound.end() || found->second <= 0)
            continue;
        const std::string count = std::to_string(found->second);
        ioEnglish[i] += ", secrets found: " + count;
        ioFrench[i] += ", secrets trouvés : " + count;
    }
}

void LevelLists::listUserLevels(const std::vector<std::string>& parNames,
                                const std::map<std::string, int>& parBestTimes, std::vector<std::string>& outFiles,
                                std::vector<std::string>& outEnglish, std::vector<std::string>& outFrench)
{
    outFiles.clear();
    outEnglish.clear();
    outFrench.clear();
    for (const std::string& name : parNames)
    {
        // A save at work (or cut short) leaves its hidden temporary beside the level: nothing to say about it.
        if (FileManager::isTemporaryName(name))
            continue;
        // Unlike a temporary, a stray file is reported, so that a player who misnamed a level can
        // see why it is not listed.
        if (!hasLevelExtension(name))
        {
            std::cerr << "user_levels: \"" << FileManager::nameForMessage(name)
                      << "\" is not a level file (no \".lvl\" ending), left out" << std::endl;
            continue;
        }
        // Only the shown text loses the ending. The best time is looked up, and the file returned,
        // under the full name: "castle.lvl" is shown as "castle".
        const std::string shown = name.substr(0, name.size() - std::char_traits<char>::length(levelExtension));
        const std::map<std::string, int>::const_iterator time = parBestTimes.find(name);
        outFiles.push_back(name);
        outEnglish.push_back(time == parBestTimes.end() ? shown : withBestTime(shown, time->second, false));
        outFrench.push_back(time == parBestTimes.end() ? shown : withBestTime(shown, time->second, true));
    }
}

// Each line is cut at '#', split into words and checked before its pair is stored: "3 45000 #
// note" stores 45000 for level 3. A text with only blank lines and comments succeeds with an empty
// map. outError is written only on failure.
bool LevelLists::parseDesignerTimes(const std::string& parText, std::map<int, int>& outTimes, std::string& outError)
{
    outTimes.clear();
    std::istringstream lines(parText);
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); lineNumber++)
    {
        const std::size_t comment = line.find('#');
        if (comment != std::string::npos)
            line.erase(comment);
        std::istringstream words(line);
        std::string levelWord, timeWord, extra;
        if (!(words >> levelWord))
            continue; // blank or comment only
        // Reading past the second word catches a line such as "3 45000 ms", which is refused
        // instead of losing its last word unnoticed.
        const bool hasTime = static_cast<bool>(words >> timeWord);
        const bool hasExtra = static_cast<bool>(words >> extra);
        // Digits only, few enough to fit an int: no sign, no exponent, no overflow.
        const auto isCount = [](const std::string& parWord) {
            // Nine digits reach at most 999999999, which fits a 32-bit int; ten digits might not,
            // and atoi() has no defined result then.
            return !parWord.empty() && parWord.size() <= 9 && parWord.find_first_not_of("0123456789") == std::string::npos;
        };
        if (!hasTime || hasExtra || !isCount(levelWord) || !isCount(timeWord))
        {
            outError = std::to_string(lineNumber) + ": expected \"LEVEL MILLISECONDS\"";
            return false;
        }
        const int level = std::atoi(levelWord.c_str());
        const int time = std::atoi(timeWord.c_str());
        // The digit check has already ruled out signs, so this catches zeros such as "0" or "000".
        if (level <= 0 || time <= 0)
        {
            outError = std::to_string(lineNumber) + ": the level and the time must be above 0";
            return false;
        }
        // insert() leaves an existing entry alone and says so in second. Levels are compared as
        // numbers, so "3" and "03" are the same level.
        if (!outTimes.insert(std::make_pair(level, time)).second)
        {
            outError = std::to_string(lineNumber) + ": level " + levelWord + " is given twice";
            return false;
        }
    }
    return true;
}

// Failure is not passed to the caller as such: an empty map simply means that no time to beat is
// shown.
std::map<int, int> LevelLists::loadDesignerTimes(const char* parFileName)
{
    std::map<int, int> times;
    std::string content, problem;
    if (FileManager::readPlainFile(parFileName, maxDesignerTimesBytes, content, problem) != FileManager::READ_OK)
    {
        std::cerr << "No designer's times: " << problem << std::endl;
        return times;
    }
    std::string error;
    if (!parseDesignerTimes(content, times, error))
    {
        // The error starts with its line number, so the message has the usual form of file, line
        // and reason.
        std::cerr << FileManager::nameForMessage(parFileName) << ":" << error << " (no time to beat is shown)"
                  << std::endl;
        // The parser keeps the lines before the fault; they are dropped here so that a damaged
        // file gives no times instead of some.
        times.clear();
    }
    return times;
}
