// The heroine's three on-screen counters: hearts for her life, a bar for her mana, a bar for the air left under
// water. Each holds its number and draws it at a fixed screen place that scrolling does not move; the heroine owns them.
#ifndef GAME_ACTORS_LIFE_AND_MANA_COUNTER_HPP
#define GAME_ACTORS_LIFE_AND_MANA_COUNTER_HPP

#include "Core.hpp"

class Sprite;

// A row of turning hearts, one per life; a change of life fades the hearts in or out over about 262 ms.
class LifeCounter
{
public:
    // The hearts' row starts at parPosition (top-left corner of the first heart).
    LifeCounter(const char* parOneLifePictureFile, const Int2& parPosition, int initialLife);
    virtual ~LifeCounter();

    void draw();
    bool isDead() const { return life <= 0; }
    int getLife() const { return life; }
    // She may lose more than her last life at once: she then has none left, not fewer than none.
    void setLife(int parLife);

    // What draw() paints, heart by heart, left to right: index 0 .. getNbHeartsDrawn() - 1.
    int getNbHeartsDrawn() const;
    Int2 getHeartPosition(int parIndex) const; // the heart's centre, on screen
    unsigned char getHeartAlpha(int parIndex) const;

    const Int2& getPosition() const { return position; }
    int getPreviousLife() const { return previousLife; }
    int getTimeFade() const { return timeFade; }
    float getHeartAngle() const; // degrees

private:
    LifeCounter(const LifeCounter&) = delete;
    LifeCounter& operator=(const LifeCounter&) = delete;

    void advanceFade();

    Sprite* oneLifePicture; // one heart, moved between draws; made and removed through the sprite manager
    Int2 position;          // centre of the first heart
    Color colorTexture;     // only the alpha changes
    int previousLife;       // life shown before the last change; equals life when nothing fades
    int timeFade;           // 0 to 255, units of 1024 microseconds
    int life;               // never below 0
};

// The mana bar: a frame 256 pixels wide, filled one pixel per point of mana.
class ManaCounter
{
public:
    explicit ManaCounter(const Int2& parPosition);
    virtual ~ManaCounter() {}

    int getMana() const { return mana; }
    bool getIsUnlimited() const { return isUnlimited; }
    // Limited to 0..MAX_MANA; ignored while the mana is unlimited.
    void setMana(int parMana);
    // The level's setting; newMana must lie in 0..MAX_MANA.
    void fixMana(bool bUnlimitedMana, int newMana);
    void draw();

    const Int2& getPosition() const { return position; }
    const Int2& getFillCorner() const { return position2; }    // bottom-right of the filled part, as last drawn
    const Int2& getFrameCorner() const { return positionMax; } // bottom-right of the frame

    static int getManaMax() { return MAX_MANA; }
    static int getInitialStandardMana() { return 100; }
    static const int MAX_MANA = 255;

private:
    Int2 position;    // top-left corner of the bar
    Int2 position2;   // bottom-right corner of the filled part
    Int2 positionMax; // bottom-right corner of the frame
    int mana;         // 0 .. MAX_MANA
    bool isUnlimited; // then nothing is spent and the bar is not drawn
};

// The breath bar, with its bubble icon on its left: shown only while the air is not full, its light fill turning
// warmer as the air runs out, shaking when less than half is left.
class BreathCounter
{
public:
    explicit BreathCounter(const Int2& parPosition);
    virtual ~BreathCounter();
    BreathCounter(const BreathCounter&) = delete;
    BreathCounter& operator=(const BreathCounter&) = delete;

    // Once per frame; true while the air is used up under water (she drowns).
    bool manage(bool parIsUnderWater);
    void draw();

    int getBreath() const { return breath; }
    int getMaxBreath() const { return maxBreath; }
    bool isDrawn() const { return breath < maxBreath; }

    const Int2& getPosition() const { return position; }
    const Int2& getFillCorner() const { return position2; }    // as last drawn, without the shake
    const Int2& getFrameCorner() const { return positionMax; } // without the shake
    const Color& getFillColor() const { return colorCounter; } // as last drawn
    const Int2& getShakeOffset() const { return positionModifierForWarningInt; } // as last drawn
    Int2 getIconPosition() const; // top-left corner, without the shake

private:
    void manageShake();

    Sprite* icon;     // made and removed through the sprite manager
    Int2 position;    // top-left corner of the bar
    Int2 position2;   // bottom-right corner of the filled part
    Int2 positionMax; // bottom-right corner of the frame
    Color colorCounter;
    int breath;          // units of 1024 microseconds
    const int maxBreath; // about 26.1 s of air
    Float2 positionModifierForWarning;  // pixels, horizontal shake while the air is low
    Int2 positionModifierForWarningInt; // the same, truncated for drawing
};

#endif
