// Builds the bytes of a level file by hand, entry by entry, for tests that need a file the game's own writer
// would not make (or must not be trusted to make). Owned by the test that uses it.
#ifndef TESTS_SUPPORT_LEVEL_BYTES_BUILDER_HPP
#define TESTS_SUPPORT_LEVEL_BYTES_BUILDER_HPP

#include <string>
#include <vector>

class LevelBytesBuilder
{
public:
    LevelBytesBuilder();

    // One entry: type, subtype, position relative to the origin, angle, then the parameters as given (a walking
    // enemy needs two; see withEnemy).
    LevelBytesBuilder& withEntry(unsigned int parType, unsigned int parSubType, int parX, int parY,
                                 float parAngle = 0.f, const std::vector<int>& parParameters = {});
    // The heroine at (44, -100) from the origin: (300, 500) on screen while the origin is at (256, 600).
    LevelBytesBuilder& withHeroine();
    // A walking enemy with its two default parameters unless others are given.
    LevelBytesBuilder& withEnemy(int parX, int parY, const std::vector<int>& parParameters = {100, 200});

    LevelBytesBuilder& withTheme(int parTheme);
    LevelBytesBuilder& withTimeLimit(long long parSeconds);
    LevelBytesBuilder& withTutorial(bool parIsTutorial);
    LevelBytesBuilder& withInitialMana(int parMana);
    // The older form that ends after the tutorial flag.
    LevelBytesBuilder& withoutInitialMana();
    // The count written in front of the entries; by default the number of entries given.
    LevelBytesBuilder& withAnnouncedCount(unsigned int parCount);

    // Count, entries, then theme, time limit, tutorial flag and (unless left out) initial mana.
    std::vector<unsigned char> bytes() const;
    // Count and entries only: the obsolete form without any trailer.
    std::vector<unsigned char> bytesWithoutTrailer() const;
    void writeTo(const std::string& parFileName) const;

private:
    std::vector<unsigned char> entries;
    unsigned int nbEntries;
    bool isCountForced;
    unsigned int forcedCount;
    int theme;            // defaults: theme 0, no limit, no tutorial, mana 100
    long long timeLimit;
    bool isTutorial;
    bool hasInitialMana;
    int initialMana;
};

#endif
