// The heroine Kelva (element type 3): she walks, jumps and swims as the keyboard says (the step is PlayerMovement's),
// her legs and head are posed by her speed, she breathes, drowns and dies, and her magic hair follows the cursor and
// carries objects (HairCarry). At most one per level; the scenery's dynamic list owns her, she owns what she carries.
#ifndef GAME_ACTORS_PLAYER_HPP
#define GAME_ACTORS_PLAYER_HPP

#include "actors/PlayerHead.hpp"
#include "actors/PlayerMovement.hpp"
#include "PointerVector.hpp"
#include "world/Element.hpp"

class BreathCounter;
class HairCarry;
class LifeCounter;
class ManaCounter;
class PlayerHair;
class Sound_Abstract;
class Sprite;

// Frames: 0 front, 1 transition, 2 to 9 walking right, 10 hit, 11 front jump, 12 transition jump.
std::vector<const char*> getImagesPlayerLegs();

class Player : public Element
{
public:
    explicit Player(unsigned int idSubType);
    ~Player() override;

    // Her body, hair, cursor and what she carries; not her counters, which the world draws over the water.
    void draw() override;
    // The hearts, the mana bar and the breath bar, at their fixed places on the screen.
    void drawCounters();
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
    int getBreath() const; // units of 1024 microseconds

    // She was hurt: the "aah" sound and the hit pose for 600 ms.
    void setHitAnimation();
    // A foe reached her (a walker's axe, a flyer's stone, the boss's spark): one life less, the hit pose and a red
    // blink.
    void takeHit();
    // Drawn red at this moment of a hit's blink.
    bool isFlashing() const;

    void win() { hasWon = true; }
    bool getHasWon() const { return hasWon; }

    // The mouse half: the element carried by the hair (outside the scenery while carried), or null.
    Element* getObjectHolded() const;
    // The element sliding after its release (outside the scenery meanwhile), or null.
    Element* getObjectSliding() const;
    // The carried object moved more than 0.3 (pixels this frame times the frame period in seconds).
    bool isObjectHoldedPrettyFast() const;
    bool getStateMouseActiveOrNot() const; // the left mouse button is pressed
    AdvancedBox getBoundingBoxMouse() const;
    bool getIsMouseInZone() const { return isMouseInZone; }
    bool getIsObjectSelected() const;

    const Float2& getSpeed() const { return movement.speed; } // units of 100 pixels per second, y downwards
    bool getIsOnGround() const { return movement.isOnGround; }
    std::size_t getNbWaterBalloons() const { return waterBalloons.size(); }
    // Where the hair leaves her head this frame (the strand's first particle).
    const Int2& getHairAnchor() const { return hairAnchor; }
    const Sprite* getLegs() const { return legs; }
    const PlayerHair& getHair() const { return *hair; }
    const LifeCounter& getLifeCounter() const { return *lifeCounter; }
    const ManaCounter& getManaCounter() const { return *manaCounter; }
    const BreathCounter& getBreathCounter() const { return *breathCounter; }
    const PlayerHead& getHead() const { return head; }

    static const int MAX_MANA = 255;

private:
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    PlayerMovementEvents move(Scenery& parScenery, int parWaterSurface, float parPeriod);
    void makeBubble(bool parIsUnderWater, const Int2& parBodyPosition, long parNow);
    void riseBubbles(float parPeriod, const Int2& parOrigin);
    void choosePose(Scenery& parScenery, long parNow);
    void lean();
    void manageMouse(Scenery& parScenery, float parPeriod, long long parPeriodMicroseconds, long parNow);
    void manageDeath(Scenery& parScenery, const Int2& parOrigin, bool parIsCriticalBreath);
    static void playSound(Sound_Abstract* parSound);

    bool hasWon;
    // Her speed, ground and water flags between frames. Her position is her sprite's, which the world scrolls: it
    // is read into the state at each step and written back after.
    PlayerMovementState movement;
    PlayerHead head;
    Sprite* legs;
    Sprite* mouse;
    PlayerHair* hair;
    HairCarry* carry;
    LifeCounter* lifeCounter;
    ManaCounter* manaCounter;
    BreathCounter* breathCounter;
    int hitAnimationTimeCounter; // game time (milliseconds) until which the hit pose stays
    PointerVector<Sprite> waterBalloons; // sprites of the sprite manager: removed there, never deleted here
    unsigned int newWaterBalloonTime;    // game time, milliseconds
    bool isHairRendering, isSelectingAllScreen;
    Sound_Abstract* soundJump1;
    Sound_Abstract* soundJump2;
    Sound_Abstract* soundSplash;
    Sound_Abstract* soundAah;
    Sound_Abstract* soundLost; // when she is lost
    long hitFlashEnd = 0;      // game time (milliseconds) at which the last hit's blink ends
    bool isMouseInZone;

    Int2 previousPosition; // collision sprite at the start of this frame's moves
    Int2 hairAnchor;
};

#endif
