// The shipped levels as the player knows them: each one's name and act in both languages, and the lines the
// levels list, the card after a win and the title at a level's start make of them. Static: nothing to own.
#ifndef GAME_SCREENS_LEVEL_NAMES_HPP
#define GAME_SCREENS_LEVEL_NAMES_HPP

#include <string>

class LevelNames
{
public:
    static constexpr int nbNamedLevels = 12;
    static constexpr int nbActs = 3;

    // True for 1 .. nbNamedLevels; every other number (a user level is 0) has no name and no act.
    static bool isNamed(int parLevelNumber);
    // "The brick stair" / "L’escalier de briques"; empty for a level without a name.
    static std::string name(int parLevelNumber, bool parIsFrench);
    // 1 .. nbActs, 0 for a level without a name.
    static int actOf(int parLevelNumber);
    // "Act II: The machines" / "Acte II : Les machines"; empty for an act that does not exist.
    static std::string actTitle(int parAct, bool parIsFrench);
    // "Level 3: The brick stair" / "Niveau 3 : L’escalier de briques"; "Level 14" past the named ones.
    static std::string levelTitle(int parLevelNumber, bool parIsFrench);
    // The levels list's start of a line: "3. The brick stair, act I"; the number alone past the named ones.
    static std::string listEntry(int parLevelNumber, bool parIsFrench);
};

#endif
