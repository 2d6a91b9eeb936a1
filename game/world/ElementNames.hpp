// The names of everything a level can hold: one row per type and subtype of the registry, with the short name the
// level sources use and the names shown to the player in English and in French. The level compiler, its
// decompiler and the editor's palette read this one table, so a piece is called the same everywhere.
#ifndef GAME_WORLD_ELEMENT_NAMES_HPP
#define GAME_WORLD_ELEMENT_NAMES_HPP

#include "world/ElementType.hpp"

#include <string>
#include <vector>

struct ElementName
{
    ElementType type;
    unsigned int subType;
    const char* sourceName; // lower case, words joined by '-': "mana-potion", "grass", "staircase-red"
    const char* english;    // as the player reads it
    const char* french;     // UTF-8
};

class ElementNames
{
public:
    // Every type and subtype the registry makes, in type then subtype order.
    static const std::vector<ElementName>& getAll();
    // NULL when the registry has no such type or subtype.
    static const ElementName* find(unsigned int parType, unsigned int parSubType);
    static const ElementName* findBySourceName(const std::string& parSourceName);
    // The player's name for a type and subtype in the chosen language; "?" for one the registry does not know.
    static const char* getDisplayName(unsigned int parType, unsigned int parSubType, bool parIsFrench);
};

#endif
