// The boss (element type 10, subtype 0) and its magic parchments (subtype 1). Owned by the scenery.
// Not yet here: the shared list of parchments, firing sparks, the unhappy face, dying and leaving a star.
#ifndef GAME_ACTORS_BOSS_HPP
#define GAME_ACTORS_BOSS_HPP

#include "world/Element.hpp"

class Boss : public Element
{
public:
    explicit Boss(unsigned int idSubType);

    bool isCollidable() const override { return false; }
    bool isCatchable() const override { return getIdSubType() == 0; }

    static unsigned int getNbSubTypes() { return 2; }
    static const char* getImageFileNameForEditor(unsigned int idSubType);
};

#endif
