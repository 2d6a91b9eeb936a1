// A flying enemy (element type 4). Owned by the scenery.
// Not yet here: flying, throwing stones, the off-screen arrow, dying.
#ifndef GAME_ACTORS_FLYING_ENEMY_HPP
#define GAME_ACTORS_FLYING_ENEMY_HPP

#include "world/Element.hpp"

class FlyingEnemy : public Element
{
public:
    explicit FlyingEnemy(unsigned int idSubType);

    bool isCollidable() const override { return false; }

    static unsigned int getNbSubTypes() { return 1; }
    static const char* getImageFileNameForEditor(unsigned int idSubType);
};

#endif
