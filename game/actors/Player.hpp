// The heroine (element type 3): at most one per level, in the scenery's dynamic list, which owns her.
// Here so far: her collision body, the win flag and the mana setting the world gives her. Not yet here: movement,
// life and death, her drawn body and head, the magic hair, the counters (she draws nothing but her body box).
#ifndef GAME_ACTORS_PLAYER_HPP
#define GAME_ACTORS_PLAYER_HPP

#include "world/Element.hpp"

class Player : public Element
{
public:
    explicit Player(unsigned int idSubType);

    void draw() override;
    bool isCollidable() const override { return false; }

    static unsigned int getNbSubTypes() { return 1; }
    static const char* getImageFileNameForEditor(unsigned int idSubType);

    void win() { hasWon = true; }
    bool getHasWon() const { return hasWon; }

    // The level's mana setting: unlimited, or a starting amount from 0 to 255.
    void fixMana(bool bUnlimitedMana, int newMana);
    int getMana() const { return mana; }
    bool getIsManaUnlimited() const { return isManaUnlimited; }

    static const int MAX_MANA = 255;

private:
    bool hasWon;
    bool isManaUnlimited;
    int mana;
};

#endif
