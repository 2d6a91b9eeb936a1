// A ground enemy (element type 2) with its two stored parameters (100, 200 by default). Owned by the scenery.
// Not yet here: gravity, walking, the spinning weapon and its active circle, dying.
#ifndef GAME_ACTORS_ENEMY_HPP
#define GAME_ACTORS_ENEMY_HPP

#include "world/Element.hpp"

class Enemy : public Element
{
public:
    explicit Enemy(unsigned int idSubType);

    bool isCollidable() const override { return false; }

    static unsigned int getNbSubTypes() { return 1; }
    static const char* getImageFileNameForEditor(unsigned int idSubType);

private:
    std::vector<int> getDefaultParameters() const override;
};

#endif
