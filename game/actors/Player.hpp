// The heroine Kelva (element type 3): keyboard movement, life and death, and the mouse's magic hair that carries
// objects. At most one per level; the scenery's dynamic list owns her, she owns what she carries.
#ifndef GAME_ACTORS_PLAYER_HPP
#define GAME_ACTORS_PLAYER_HPP

#include "actors/PlayerHead.hpp"
#include "PointerVector.hpp"
#include "world/Element.hpp"

class BreathCounter;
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
    int getBreath() const; // units of 1024 microseconds

    // She was hurt: the "aah" sound and the hit pose for 600 ms.
    void setHitAnimation();

    void win() { hasWon = true; }
    bool getHasWon() const { return hasWon; }

    // The mouse half: the element carried by the hair (outside the scenery while carried), or null.
    Element* getObjectHolded() const { return objectHolded; }
    // The element sliding after its release (outside the scenery meanwhile), or null.
    Element* getObjectSliding() const { return objectPreviouslyHoldedSlowing; }
    // The carried object moved more than 0.3 (pixels this frame times the frame period in seconds).
    bool isObjectHoldedPrettyFast() const;
    bool getStateMouseActiveOrNot() const; // the left mouse button is pressed
    AdvancedBox getBoundingBoxMouse() const;
    bool getIsMouseInZone() const { return isMouseInZone; }
    bool getIsObjectSelected() const { return isObjectSelected; }

    const Float2& getSpeed() const { return speed; } // units of 100 pixels per second, y downwards
    bool getIsOnGround() const { return isOnGround; }
    std::size_t getNbWaterBalloons() const { return waterBalloons.size(); }
    // Where the hair leaves her head this frame (the strand's first particle).
    const Int2& getHairAnchor() const { return hairAnchor; }
    const Sprite* getLegs() const { return legs; }
    const PlayerHair& getHair() const { return *hair; }
    const LifeCounter& getLifeCounter() const { return *lifeCounter; }
    const ManaCounter& getManaCounter() const { return *manaCounter; }
    const BreathCounter& getBreathCounter() const { return *breathCounter; }
    const PlayerHead& getHead() const { return head; }

    // The slide's halving clock is shared by every slide of the program run; a replay that restarts the clock
    // from a recorded start clears it so the slides come out as they did when recorded.
    static void resetSlideTimer() { timeDiv2 = -1; }

    static const int MAX_MANA = 255;
    static const int STARTING_LIFE = 3;
    static const int DEATH_DEPTH = 1000;          // pixels below the water surface
    static const int ZONE_HALF_SIDE = 400;        // pixels around the window centre
    static const long long MANA_PERIOD = 100000;  // microseconds of carrying per point of mana
    // Help for drop pushes a block down in steps of 10 pixels; it gives up after this many steps, so a heroine
    // stuck in something else cannot keep the frame from ending.
    static const int MAX_HELP_FOR_DROP_STEPS = 1000;

private:
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void manageSplashAndBubbles(Scenery& parScenery, const Int2& parOrigin, long parNow);
    void riseBubbles(float parPeriod, const Int2& parOrigin);
    void manageEvents(float parPeriod, float speedXPower);
    void applyBrakingAndGravity(float parPeriod);
    void moveAndCollide(Scenery& parScenery, float parPeriod);
    void choosePose(Scenery& parScenery, long parNow);
    void lean();
    void manageMouse(Scenery& parScenery, float parPeriod, long long parPeriodMicroseconds, long parNow);
    void takeObject(Scenery& parScenery, Element* parSelected);
    void carryObject(Scenery& parScenery, float parPeriod, long long parPeriodMicroseconds);
    void dropWithHelp(Scenery& parScenery);
    void slideObject(Scenery& parScenery, float parPeriod, long parNow);
    void initSlowingObject();
    void manageDeath(Scenery& parScenery, const Int2& parOrigin, bool parIsCriticalBreath);
    bool isLegsBottomUnderWater(const Int2& parOrigin) const;
    static void playSound(Sound_Abstract* parSound);

    Float2 previousAccuratePosition; // collision sprite, before the current move step
    bool hasWon;
    Float2 speed; // units of 100 pixels per second
    bool isOnGround;
    PlayerHead head;
    Sprite* legs;
    Sprite* mouse;
    PlayerHair* hair;
    LifeCounter* lifeCounter;
    ManaCounter* manaCounter;
    BreathCounter* breathCounter;
    long long timeRemoveOneMana; // microseconds of carrying not yet paid for
    int hitAnimationTimeCounter; // game time (milliseconds) until which the hit pose stays
    Int2 relativePositionObjectHolded;
    Element* objectHolded;
    Float2 objectHoldedPreviousPos;
    Element* objectPreviouslyHoldedSlowing;
    float objectHoldedCalculatedSpeed; // pixels moved this frame times the frame period in seconds
    float environmentModifier;         // 0.5 under water
    PointerVector<Sprite> waterBalloons; // sprites of the sprite manager: removed there, never deleted here
    unsigned int newWaterBalloonTime;    // game time, milliseconds
    bool isHelpForDrop, isHairRendering, isShowingSelection, isInertia, isSelectingAllScreen;
    bool soundJump0WasPlayed;
    bool previousIsUnderWater;
    Sound_Abstract* soundJump1;
    Sound_Abstract* soundJump2;
    Sound_Abstract* soundSplash;
    Sound_Abstract* soundAah;
    bool isMouseInZone;
    Color colorRedNotSelectable;
    bool isObjectSelected;
    Sprite* spriteSelectedObject;
    Int2 objectHoldedVeryPreviousPos;
    Int2 mvtObjectSlowing;
    float timeCumuledObjectHolded; // seconds
    float coeffMvtObjectSlowing;

    Int2 previousPosition; // collision sprite at the start of this frame's moves
    Int2 hairAnchor;

    static int timeDiv2; // game time (milliseconds) after which the slide factor is next halved; shared by all slides
};

#endif
