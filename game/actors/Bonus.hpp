// A potion (element type 0): subtype 0 gives mana, 1 a life, when the heroine touches it. Owned by the scenery.
// Not yet here: drinking (sound "potion.wav", the counters, the empty-flask impact); it only stands and animates.
#ifndef GAME_ACTORS_BONUS_HPP
#define GAME_ACTORS_BONUS_HPP

#include "world/Element.hpp"

class Bonus : public Element
{
public:
    explicit Bonus(unsigned int parIdSubType);

    bool isCollidable() const override { return false; }
    bool isCatchable() const override { return true; }
    bool isOptimizedForNearlyStaticObjects() const override { return true; }

    static unsigned int getNbSubTypes() { return 2; }
    static const char* getImageFileNameForEditor(unsigned int parIdSubType);
};

#endif
