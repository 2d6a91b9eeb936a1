// What the heroine's magic hair does with an object of the level: marks the one under the cursor, takes it out of
// the level, carries and turns it at the cursor for mana, lets it go (below her, with the help for drop) and lets it
// slide after the release. Owned by the heroine; an object carried or sliding is outside the scenery and belongs to
// this hand until it is put back.
#ifndef GAME_ACTORS_HAIR_CARRY_HPP
#define GAME_ACTORS_HAIR_CARRY_HPP

#include "Core.hpp"

class Element;
class ManaCounter;
class Scenery;
class Sprite;

class HairCarry
{
public:
    struct Options
    {
        bool isHelpForDrop;      // a solid object let go over her is pushed below her
        bool isShowingSelection; // the object under the cursor is marked
        bool isInertia;          // a released object keeps sliding
    };
    struct Commands
    {
        bool isSelecting;        // take, then keep holding
        bool isTurningClockwise; // wins over the other way
        bool isTurningUnclockwise;
    };
    // What the hand sees this frame.
    struct Frame
    {
        Commands commands;
        Int2 cursor;          // the cursor's position
        bool isCursorInZone;  // objects may be taken
        float period;         // seconds
        long long periodMicroseconds;
        long now;             // game time, milliseconds
    };

    // Makes the selection mark's sprite.
    explicit HairCarry(const Options& parOptions);
    ~HairCarry();

    // Once a frame, after she has moved. Carrying pays parMana; parHeroine is never taken.
    void manage(Scenery& parScenery, Element& parHeroine, ManaCounter& parMana, const Frame& parFrame);
    // She died: what the hand held stays in the level.
    void putBackInto(Scenery& parScenery);
    // The carried object, the selection mark and the sliding object, over everything else.
    void draw();

    Element* getObjectHolded() const { return objectHolded; }
    Element* getObjectSliding() const { return objectPreviouslyHoldedSlowing; }
    // The carried object moved more than 0.3 (pixels this frame times the frame period in seconds).
    bool isObjectHoldedPrettyFast() const;
    bool getIsObjectSelected() const { return isObjectSelected; }

private:
    HairCarry(const HairCarry&) = delete;
    HairCarry& operator=(const HairCarry&) = delete;

    Element* select(Scenery& parScenery, const Element& parHeroine, const Int2& parCursor);
    void take(Scenery& parScenery, const Element& parHeroine, Element* parCandidate, const Int2& parCursor);
    void carry(Scenery& parScenery, ManaCounter& parMana, const Frame& parFrame);
    void dropWithHelp(Scenery& parScenery, Element& parHeroine);
    void initSlowingObject();
    void slide(Scenery& parScenery, float parPeriod, long parNow);

    const Options options;
    Sprite* spriteSelectedObject; // the mark, from the sprite manager
    bool isObjectSelected;
    Element* objectHolded;
    Int2 relativePositionObjectHolded; // object minus cursor when taken
    Float2 objectHoldedPreviousPos;    // before this frame's carrying move
    Int2 objectHoldedVeryPreviousPos;  // where it was taken
    float timeCumuledObjectHolded;     // seconds
    float objectHoldedCalculatedSpeed; // pixels moved this frame times the frame period in seconds
    long long timeRemoveOneMana;       // microseconds of carrying not yet paid for
    Element* objectPreviouslyHoldedSlowing;
    Int2 mvtObjectSlowing;       // pixels moved over the whole carry
    float coeffMvtObjectSlowing; // 1 at release, halved every 100 ms
    int timeDiv2;                // game time (milliseconds) after which the slide factor is next halved
};

#endif
