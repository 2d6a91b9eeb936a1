// A piece of the staircase puzzle (element type 8): two marks, four coloured pieces and a notice. Owned by the
// scenery, kept in its spatial table. Not yet here: the piece registry, the check, the star it makes, the yellow line.
#ifndef GAME_ACTORS_PUZZLE1_HPP
#define GAME_ACTORS_PUZZLE1_HPP

#include "world/Element.hpp"

class Puzzle1 : public Element
{
public:
    explicit Puzzle1(unsigned int parIdSubType);

    bool isCollidable() const override { return false; }
    bool isCatchable() const override;
    bool isOptimizedForNearlyStaticObjects() const override { return true; }

    static unsigned int getNbSubTypes() { return 7; }
    static const char* getImageFileNameForEditor(unsigned int parIdSubType);
};

#endif
