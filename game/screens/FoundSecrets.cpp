/*
 * Holds in memory the places found for each level key and mirrors them in a text file. The
 * constructor fills the table through decode, or leaves it empty and has an unreadable file set
 * aside. After that addFound merges the places of one run and, only when the table grew, writes
 * the whole of it again through encode. Both directions share the header line and the byte limit,
 * so a change to the format must be made in encode and decode together.
 */
#include "screens/FoundSecrets.hpp"

#include "app/SafeLoad.hpp"
#include "FileManager.hpp"
#include "screens/GameSave.hpp"

#include <cerrno>
#include <cstdlib>
#include <iostream>

namespace
{
    const char* const header = "kelva-secrets 1";

    // A decimal integer, optional minus sign, within +-FoundSecrets::maxCoordinate, nothing else.
    bool readCoordinate(const std::string& parText, int& outValue)
    {
        // Eight characters are enough for the longest value in range, -1000000, and keep strtol
        // far from overflow. A longer number such as 99999999 still passes here and is refused by
        // the range test below.
        if (parText.empty() || parText.size() > 8)
            return false;
        std::size_t i = parText[0] == '-' ? 1 : 0;
        if (i == parText.size())
            return false;
        // Each character is checked first because strtol alone is too lenient: it would skip
        // leading blanks, take a plus sign, and read "12a" as 12.
        for (std::size_t j = i; j < parText.size(); j++)
            if (parText[j] < '0' || parText[j] > '9')
                return false;
        const long value = std::strtol(parText.c_str(), NULL, 10);
        if (value < -FoundSecrets::maxCoordinate || value > FoundSecrets::maxCoordinate)
            return false;
        outValue = static_cast<int>(value);
        return true;
    }
}

FoundSecrets::FoundSecrets(const char* parFileName) : fileName(parFileName)
{
    std::string text;
    std::string problem;
    const FileManager::ReadResult result = FileManager::readPlainFile(fileName.c_str(), maxFileBytes, text, problem);
    if (result == FileManager::READ_MISSING)
        return;
    if (result == FileManager::READ_OK)
    {
        // A refused text leaves the table empty, so the game starts with none rather than with the
        // lines read before the fault.
        if (decode(text, table, problem))
            return;
        problem = "\"" + FileManager::nameForMessage(fileName) + "\" is damaged (" + problem + ")";
    }
    // Set aside rather than overwritten by the next find: the player's finds may still be in it.
    std::string keptAs;
    const bool isKept = SafeLoad::keepAside(fileName.c_str(), keptAs);
    std::cerr << "Cannot read the secrets found: " << problem << "; starting with none"
              << (isKept ? "; the file is kept as \"" + FileManager::nameForMessage(keptAs) + "\"" : std::string())
              << std::endl;
}

bool FoundSecrets::addFound(const std::string& parLevelKey, const Places& parPlaces)
{
    // Tested before the table is indexed, since indexing would create an entry. The empty key is
    // what keyOfLevel gives for a name it refuses.
    if (parLevelKey.empty() || parPlaces.empty())
        return true;
    Places& places = table[parLevelKey];
    // The set drops duplicates, so its size tells whether anything is new: with (3,4) known,
    // adding (3,4) and (5,6) goes from 1 to 2 and causes a write.
    const std::size_t before = places.size();
    places.insert(parPlaces.begin(), parPlaces.end());
    if (places.size() == before)
        return true;
    const std::string text = encode(table);
    // The size is tested first, so a text that the constructor would refuse at the next start
    // never replaces the file on disk.
    if (text.size() > maxFileBytes || !FileManager::writeFileAtomically(fileName.c_str(), text))
    {
        std::cerr << "Cannot save the secrets found in \"" << FileManager::nameForMessage(fileName) << "\""
                  << std::endl;
        // The new places stay in the table, so the next successful write carries them too.
        return false;
    }
    return true;
}

std::size_t FoundSecrets::countFound(const std::string& parLevelKey) const
{
    const Table::const_iterator found = table.find(parLevelKey);
    return found == table.end() ? 0 : found->second.size();
}

std::string FoundSecrets::keyOfLevel(int parShippedLevel, const std::string& parLevelFileName)
{
    // Prefixed, so that no user level's name can be taken for a shipped level's number.
    if (parShippedLevel > 0)
        return "level:" + std::to_string(parShippedLevel);
    return GameSave::isLevelName(parLevelFileName) ? "user:" + parLevelFileName : std::string();
}

std::string FoundSecrets::encode(const Table& parTable)
{
    std::string text = std::string(header) + "\n";
    // The map and the sets are sorted, so equal tables give identical text. The key comes last
    // because it may contain spaces.
    for (const Table::value_type& level : parTable)
        for (const std::pair<int, int>& place : level.second)
            text += std::to_string(place.first) + " " + std::to_string(place.second) + " " + level.first + "\n";
    return text;
}

bool FoundSecrets::decode(const std::string& parText, Table& outTable, std::string& outProblem)
{
    outTable.clear();
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < parText.size())
    {
        std::size_t end = parText.find('\n', start);
        // The last line needs its line end too. Without this rule, "5 6 level:12" cut to "5 6
        // level:1" would pass as a find in another level.
        if (end == std::string::npos)
        {
            outTable.clear();
            outProblem = "line " + std::to_string(lineNumber + 1) + " is cut short";
            return false;
        }
        const std::string line = parText.substr(start, end - start);
        start = end + 1;
        lineNumber++;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (lineNumber == 1)
        {
            if (line != header)
            {
                outProblem = where + "expected \"" + std::string(header) + "\"";
                return false;
            }
            continue;
        }
        const std::size_t firstSpace = line.find(' ');
        // Only the first two spaces separate fields. In "12 -7 user:my level.lvl" they are at 2
        // and 5, giving "12", "-7" and the key from 6 on, its own space included.
        const std::size_t secondSpace = firstSpace == std::string::npos ? firstSpace : line.find(' ', firstSpace + 1);
        int x = 0, y = 0;
        if (secondSpace == std::string::npos || !readCoordinate(line.substr(0, firstSpace), x) ||
            !readCoordinate(line.substr(firstSpace + 1, secondSpace - firstSpace - 1), y))
        {
            outTable.clear();
            outProblem = where + "expected X Y LEVEL";
            return false;
        }
        const std::string key = line.substr(secondSpace + 1);
        if (!GameSave::isLevelName(key))
        {
            outTable.clear();
            outProblem = where + "no level name after the place";
            return false;
        }
        // A repeated line merges into the set and is no error.
        outTable[key].insert(std::make_pair(x, y));
    }
    if (lineNumber == 0)
    {
        outProblem = "the file is empty";
        return false;
    }
    return true;
}
