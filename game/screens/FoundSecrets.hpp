// The secrets the player has found, level by level, kept in their own small text file beside "saves.bin"
// ("secrets.txt" in the player's folder), so that the best times' format stays as it is. A secret is known by its
// place in its level (secrets never move), so finding the same one again counts once. The file:
//
//     kelva-secrets 1
//     X Y LEVEL          one line a secret found: its place in the level, then the level's key to the line's end
//
// A level's key is "level:N" for a shipped level, "user:" and the user level's name otherwise.
// Rewritten whole, through a temporary file and a rename, after each level where a new one was found.
#ifndef GAME_SCREENS_FOUND_SECRETS_HPP
#define GAME_SCREENS_FOUND_SECRETS_HPP

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>

class FoundSecrets
{
public:
    typedef std::set<std::pair<int, int>> Places;
    typedef std::map<std::string, Places> Table; // by level key

    // Reads the file, or starts with none when it is missing. A file the game cannot read as it stands (too large,
    // not a plain file, not in the format) gives none: it is renamed beside itself (".damaged") before anything is
    // written over it, and said on standard error.
    explicit FoundSecrets(const char* parFileName);

    // Adds the places of the secrets found in one run of a level and rewrites the file when one is new. False
    // (the reason on standard error) when the file could not be written; what was found stays counted for the run.
    bool addFound(const std::string& parLevelKey, const Places& parPlaces);
    std::size_t countFound(const std::string& parLevelKey) const;
    const Table& getTable() const { return table; }

    // A shipped level's key, or a user level's (its path as given; "" when it is no level name).
    static std::string keyOfLevel(int parShippedLevel, const std::string& parLevelFileName);

    // The file's text for a table, and the table read back from a text; false (and what is wrong, with its line)
    // when the text is not such a file. A refused text gives an empty table.
    static std::string encode(const Table& parTable);
    static bool decode(const std::string& parText, Table& outTable, std::string& outProblem);

    static const std::size_t maxFileBytes = 1024 * 1024;
    static const int maxCoordinate = 1000000; // far beyond any level's limits

private:
    std::string fileName;
    Table table;
};

#endif
