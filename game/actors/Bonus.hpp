// A potion (element type 0): subtype 0 gives mana, 1 a life, when it touches the heroine, whether she walks into it
// or her hair carries it to her. Owned by the scenery (by the heroine while she carries it).
#ifndef GAME_ACTORS_BONUS_HPP
#define GAME_ACTORS_BONUS_HPP

#include "world/Element.hpp"

class Sound_Abstract;

class Bonus : public Element
{
public:
    // Subtype 0 or 1; any other stops the program.
    explicit Bonus(unsigned int parIdSubType);

    // Drunk when its box and the heroine's touch: the effect, the empty flask left behind, and its own deletion.
    void manage(Scenery& parScenery) override;
    bool isCollidable() const override { return false; }
    bool isCatchable() const override { return true; }
    bool isOptimizedForNearlyStaticObjects() const override { return true; }

    static unsigned int getNbSubTypes() { return 2; }
    static const char* getImageFileNameForEditor(unsigned int parIdSubType);

    static const int MANA_GIVEN = 80;
    static const int LIFE_GIVEN = 1;

private:
    Sound_Abstract* soundPotion; // "potion.wav", owned by the sound manager; null when running without sound
};

#endif
