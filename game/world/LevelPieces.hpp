// What a level needs before it can be played through: the heroine's start and at least one star. A level without
// them is normal work in progress in the editor, but saving, trying or picking it says what is missing.
#ifndef GAME_WORLD_LEVEL_PIECES_HPP
#define GAME_WORLD_LEVEL_PIECES_HPP

#include <string>

struct LevelContent;
class Scenery;

struct LevelPieces
{
    bool hasHeroine = false;
    unsigned int nbStars = 0; // placed, and to come from a complete puzzle or Droskan

    bool isComplete() const { return hasHeroine && nbStars > 0; }

    static LevelPieces of(const Scenery& parScenery);
    static LevelPieces of(const LevelContent& parLevel); // the same, read from a level's entries
    // What is missing as one sentence for the player ("" when nothing is), in the chosen language.
    static std::string getMissingText(const LevelPieces& parPieces, bool parIsFrench);
    // The short mark after a level's name in a list (" - no heroine"), "" when nothing is missing.
    static std::string getListMark(const LevelPieces& parPieces, bool parIsFrench);
};

#endif
