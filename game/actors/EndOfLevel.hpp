// The star (element type 6): the heroine must take every star of the level to win. Owned by the scenery.
// The program-wide count of stars not yet taken is kept here. Not yet here: taking it (sound, impact, win).
#ifndef GAME_ACTORS_END_OF_LEVEL_HPP
#define GAME_ACTORS_END_OF_LEVEL_HPP

#include "world/Element.hpp"

class EndOfLevel : public Element
{
public:
    explicit EndOfLevel(unsigned int parIdSubType);
    ~EndOfLevel() override;

    bool isCollidable() const override { return false; }
    bool isCatchable() const override { return true; }

    static unsigned int getNbSubTypes() { return 1; }
    static const char* getImageFileNameForEditor(unsigned int parIdSubType);
    static int getNbEndOfLevels() { return totalEndOfLevels; }

private:
    static int totalEndOfLevels; // stars that exist and have not been taken
};

#endif
