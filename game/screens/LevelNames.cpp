/*
 * Gives shipped levels and acts their names in English or French from two constant tables. Level
 * and act numbers start at 1 and the tables at 0, so the lookups check the range and then subtract
 * 1. A number outside the table gives an empty name, act 0 or the bare number, which lets callers
 * pass user levels (0) as well.
 */
#include "screens/LevelNames.hpp"

namespace
{
    struct NamedLevel
    {
        int act;
        const char* english;
        const char* french;
    };

    // Row order is the level number: the first row is level 1. Keep as many rows as nbNamedLevels,
    // since a missing one would compile as act 0 with null names.
    const NamedLevel levels[LevelNames::nbNamedLevels] = {
        {1, "First steps", "Premiers pas"},
        {1, "Potions", "Les potions"},
        {1, "The brick stair", "L’escalier de briques"},
        {1, "Under the waves", "Sous les vagues"},
        {2, "The walking machines", "Les machines qui marchent"},
        {2, "Stones from the sky", "Des pierres tombées du ciel"},
        {2, "The coloured stair", "L’escalier des couleurs"},
        {2, "The wall of four stones", "Le mur des quatre pierres"},
        {3, "Snowfields", "Les champs de neige"},
        {3, "The watchtower", "La tour de guet"},
        {3, "The drowned keep", "Le donjon englouti"},
        {3, "Droskan", "Droskan"},
    };

    struct Act
    {
        const char* numeral;
        const char* english;
        const char* french;
    };

    // NamedLevel::act counts from 1 into this table, so an act there must have its row here.
    const Act acts[LevelNames::nbActs] = {
        {"I", "The shore", "Le rivage"},
        {"II", "The machines", "Les machines"},
        {"III", "Droskan's land", "Le pays de Droskan"},
    };

    // French puts a no-break space before the colon.
    const char* colon(bool parIsFrench) { return parIsFrench ? "\u00A0: " : ": "; }
}

bool LevelNames::isNamed(int parLevelNumber)
{
    return parLevelNumber >= 1 && parLevelNumber <= nbNamedLevels;
}

std::string LevelNames::name(int parLevelNumber, bool parIsFrench)
{
    if (!isNamed(parLevelNumber))
        return "";
    const NamedLevel& level = levels[parLevelNumber - 1];
    return parIsFrench ? level.french : level.english;
}

// 0 stands for no act, and actTitle() turns it into an empty string.
int LevelNames::actOf(int parLevelNumber)
{
    return isNamed(parLevelNumber) ? levels[parLevelNumber - 1].act : 0;
}

std::string LevelNames::actTitle(int parAct, bool parIsFrench)
{
    if (parAct < 1 || parAct > nbActs)
        return "";
    const Act& act = acts[parAct - 1];
    // Starting from a std::string makes each + a concatenation; two plain literals cannot be
    // added.
    return std::string(parIsFrench ? "Acte " : "Act ") + act.numeral + colon(parIsFrench) +
           (parIsFrench ? act.french : act.english);
}

// Level 2 gives "Level 2: Potions", a level without a name just "Level" and its number.
std::string LevelNames::levelTitle(int parLevelNumber, bool parIsFrench)
{
    const std::string number = (parIsFrench ? "Niveau " : "Level ") + std::to_string(parLevelNumber);
    if (!isNamed(parLevelNumber))
        return number;
    return number + colon(parIsFrench) + name(parLevelNumber, parIsFrench);
}

std::string LevelNames::listEntry(int parLevelNumber, bool parIsFrench)
{
    const std::string number = std::to_string(parLevelNumber);
    if (!isNamed(parLevelNumber))
        return number;
    // Gives "2. Potions, act I". The act lookup needs no check of its own because unnamed levels
    // have already returned.
    return number + ". " + name(parLevelNumber, parIsFrench) + (parIsFrench ? ", acte " : ", act ") +
           acts[actOf(parLevelNumber) - 1].numeral;
}
