#include "actors/LifeAndManaCounter.hpp"

#include "actors/HudPalette.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "MathManager.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"

#include <cmath>

namespace
{
    const int fadeLength = 255;               // units of 1024 microseconds: a fade lasts about 262 ms
    const float heartTurnPerMicrosecond = 0.00002f; // degrees: 20 degrees per second
    const int barHeight = 10;                 // pixels, both bars
    const int manaFrameWidth = 256;           // pixels: one per point of mana, plus the frame's own column
    const int breathPerPixel = 100;           // breath units per pixel of the bar
    const int breathShakeAmplitude = 10;      // pixels either side
    const float shakeMicrosecondsPerPixel = 10000.f; // 100 pixels per second
    const int breathIconGap = 4;              // pixels between the breath icon and its bar

    // A bar on its plate: the plate, the filled part, then the outline of the bar's whole length.
    void drawBar(const Int2& parPlateLeftTop, const Int2& parLeftTop, const Int2& parFillCorner,
                 const Int2& parFrameCorner, const Color& parFill)
    {
        const Int2 margin(HudPalette::plateMargin, HudPalette::plateMargin);
        HudPalette::drawPlate(parPlateLeftTop - margin, parFrameCorner + margin);
        if (parFillCorner.x() > parLeftTop.x())
        {
            deviceManager->setColor(parFill);
            deviceManager->drawRectangle(parLeftTop, parFillCorner, true);
        }
        deviceManager->setColor(HudPalette::plateEdge);
        deviceManager->drawRectangle(parLeftTop, parFrameCorner, false);
        deviceManager->setColor(colorWhite);
    }

    // The frame period in the 1024-microsecond unit that breath and fades count in; truncated toward zero.
    int getPeriodIn1024Microseconds()
    {
        return static_cast<int>(deviceManager->getLastFramePeriod() / 1024);
    }
}

LifeCounter::LifeCounter(const char* parOneLifePictureFile, const Int2& parPosition, int initialLife)
    : oneLifePicture(deviceManager->getSpriteManager()->createSprite(parOneLifePictureFile, 1, false)),
      position(parPosition), colorTexture(255, 255, 255, 255), previousLife(initialLife), timeFade(0),
      life(initialLife)
{
    oneLifePicture->setHotSpotOnCenter();
    // The heart turns about its centre, so the row is placed by the hearts' centres.
    position += oneLifePicture->getHotSpot();
}

LifeCounter::~LifeCounter()
{
    deviceManager->getSpriteManager()->removeSprite(oneLifePicture);
}

int LifeCounter::getNbHeartsDrawn() const
{
    return MathManager::max(MathManager::max(life, previousLife), 0);
}

Int2 LifeCounter::getHeartPosition(int parIndex) const
{
    return position + Int2(parIndex * oneLifePicture->getWidth(), 0);
}

unsigned char LifeCounter::getHeartAlpha(int parIndex) const
{
    const unsigned char fadeStep = static_cast<unsigned char>(timeFade & 0xFF);
    if (previousLife < life)
        return parIndex < previousLife ? 255 : fadeStep;
    return parIndex < life ? 255 : static_cast<unsigned char>(~fadeStep);
}

float LifeCounter::getHeartAngle() const
{
    return oneLifePicture->getRotationAngle();
}

void LifeCounter::setLife(int parLife)
{
    life = MathManager::max(parLife, 0);
}

void LifeCounter::draw()
{
    const float turn = static_cast<float>(deviceManager->getLastFramePeriod()) * heartTurnPerMicrosecond;
    // Kept within one turn so the angle never loses its precision in a long level.
    oneLifePicture->setRotationAngle(std::fmod(oneLifePicture->getRotationAngle() + turn, 360.f));

    const int nbHearts = getNbHeartsDrawn();
    for (int i = 0; i < nbHearts; i++)
    {
        colorTexture.a() = getHeartAlpha(i);
        deviceManager->setColor(colorTexture);
        oneLifePicture->setPosition(getHeartPosition(i));
        oneLifePicture->draw();
    }
    deviceManager->setColor(colorWhite);
    advanceFade();
}

void LifeCounter::advanceFade()
{
    if (previousLife == life)
    {
        timeFade = 0;
        return;
    }
    // A second change during a fade goes on from where the first one is.
    timeFade += getPeriodIn1024Microseconds();
    if (timeFade > fadeLength)
    {
        previousLife = life;
        timeFade = 0;
    }
}

ManaCounter::ManaCounter(const Int2& parPosition)
    : position(parPosition), position2(parPosition + Int2(0, barHeight)),
      positionMax(parPosition + Int2(manaFrameWidth, barHeight)), mana(getInitialStandardMana()), isUnlimited(false)
{
}

void ManaCounter::setMana(int parMana)
{
    if (isUnlimited)
        return;
    mana = MathManager::min(MathManager::max(parMana, 0), static_cast<int>(MAX_MANA));
}

void ManaCounter::fixMana(bool bUnlimitedMana, int newMana)
{
    ASSERT(newMana >= 0 && newMana <= MAX_MANA, NULL);
    isUnlimited = bUnlimitedMana;
    mana = newMana;
}

void ManaCounter::draw()
{
    if (isUnlimited)
        return;
    position2.x() = position.x() + mana;
    drawBar(position, position, position2, positionMax, HudPalette::manaFill);
}

BreathCounter::BreathCounter(const Int2& parPosition)
    : icon(deviceManager->getSpriteManager()->createSprite("breath.png", 1, false)), position(parPosition),
      position2(parPosition + Int2(0, barHeight)), colorCounter(HudPalette::breathFull), breath(25500),
      maxBreath(25500), positionModifierForWarning(0.f, 0.f), positionModifierForWarningInt(0, 0)
{
    positionMax = parPosition + Int2(maxBreath / breathPerPixel, barHeight);
}

BreathCounter::~BreathCounter()
{
    deviceManager->getSpriteManager()->removeSprite(icon);
}

Int2 BreathCounter::getIconPosition() const
{
    return Int2(position.x() - breathIconGap - icon->getWidth(), position.y() + barHeight / 2 - icon->getHeight() / 2);
}

bool BreathCounter::manage(bool parIsUnderWater)
{
    const int spent = getPeriodIn1024Microseconds();
    if (!parIsUnderWater)
    {
        // Air comes back twice as fast as it goes.
        breath = MathManager::min(breath + 2 * spent, maxBreath);
        return false;
    }
    breath -= spent;
    // Without air she drowns in every frame spent under water, even one too short to count.
    if (breath <= 0)
    {
        breath = 0;
        return true;
    }
    return false;
}

void BreathCounter::draw()
{
    if (!isDrawn())
        return;
    const int pixelsLeft = breath / breathPerPixel;
    position2.x() = position.x() + static_cast<unsigned char>(pixelsLeft);
    // The less air, the warmer the fill; light all the way, so the bar reads on its dark plate to the end.
    colorCounter = HudPalette::breathFill(breath, maxBreath);
    manageShake();

    const Int2& offset = positionModifierForWarningInt;
    const Int2 iconCorner = getIconPosition() + offset;
    drawBar(Int2(iconCorner.x(), position.y() + offset.y()), position + offset, position2 + offset,
            positionMax + offset, colorCounter);
    icon->setPosition(iconCorner);
    icon->draw();
}

void BreathCounter::manageShake()
{
    if (breath >= maxBreath / 2)
        positionModifierForWarning = Float2(0.f, 0.f);
    else if (positionModifierForWarning.x() > -breathShakeAmplitude)
        positionModifierForWarning.x() -=
            static_cast<float>(deviceManager->getLastFramePeriod()) / shakeMicrosecondsPerPixel;
    else
        positionModifierForWarning.x() = breathShakeAmplitude;
    positionModifierForWarningInt = Int2(static_cast<int>(positionModifierForWarning.x()),
                                         static_cast<int>(positionModifierForWarning.y()));
}
