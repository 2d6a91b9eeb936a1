// A piece of the wall puzzle (element type 9): the wall (subtype 0) and four stones. Owned by the scenery.
// Not yet here: the piece registry, the check around the wall, the star it makes, the 3D cube drawing.
#ifndef GAME_ACTORS_PUZZLE2_HPP
#define GAME_ACTORS_PUZZLE2_HPP

#include "world/Element.hpp"

class Puzzle2 : public Element
{
public:
    explicit Puzzle2(unsigned int parIdSubType);

    bool isCollidable() const override { return true; }
    bool isCatchable() const override { return getIdSubType() != 0; }

    static unsigned int getNbSubTypes() { return 5; }
    static const char* getImageFileNameForEditor(unsigned int parIdSubType);
};

#endif
