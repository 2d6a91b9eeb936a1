// The heroine Kelva (element type 3): keyboard movement, life and death, and the mouse's magic hair that carries
// objects. At most one per level; the scenery's dynamic list owns her, she owns what she carries.
#ifndef GAME_ACTORS_PLAYER_HPP
#define GAME_ACTORS_PLAYER_HPP

#include "world/Element.hpp"

class Player : public Element
{
public:
    explicit Player(unsigned int idSubType);
    ~Player() override;

    void draw() override;
    void manage(Scenery& parScenery) override;
    bool isCollidable() const override { return false; }

    static unsigned int getNbSubTypes() { return 1; }
    static const char* getImageFileNameForEditor(unsigned int idSubType);

    // Adds to the life, with no bound either way; life 0 or less kills her in her next frame.
    void modifyLife(int lifeModifier);
    int getLife() const;
    // Clamped to 0..MAX_MANA; ignored while the mana is unlimited.
    void modifyMana(int manaModifier);
    // The level's mana setting: unlimited, or a starting amount from 0 to MAX_MANA.
    void fixMana(bool bUnlimitedMana, int newMana);
    int getMana() const;
    bool getIsManaUnlimited() const;

    // She was hurt: the "aah" sound and the hit pose for 600 ms.
    void setHitAnimation();

    void win() { hasWon = true; }
    bool getHasWon() const { return hasWon; }

    // The mouse half: the element carried by the hair (outside the scenery while carried), or null.
    Element* getObjectHolded() const { return objectHolded; }
    // The carried object moved more than 0.3 (pixels this frame times the frame period in seconds).
    bool isObjectHoldedPrettyFast() const;
    bool getStateMouseActiveOrNot() const; // the left mouse button is pressed
    AdvancedBox getBoundingBoxMouse() const;

    static const int MAX_MANA = 255;

private:
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    bool hasWon;
    bool isManaUnlimited;
    int mana;
    int life;
    int hitAnimationTimeCounter; // game time, milliseconds
    Element* objectHolded;
    float objectHoldedCalculatedSpeed;
};

#endif
