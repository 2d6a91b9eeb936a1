/*
 * Draws a sun hung from the window's top-right corner, halos strung along a line from it, and rays
 * that jump to new angles at most ten times a second. Each draw first adds scrolling to the halo
 * offset, then draws the sun, the halos if wanted and in range, and the rays. The offset moves on
 * every call, so draw must run once per frame, after scrolling is set.
 */
#include "ambience/Sun.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Image.hpp"
#include "MathManager.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "Utils.hpp"

#include <cstdint>

namespace
{
const Color colorSemiTransp150(255, 255, 255, 150);
const Color colorSemiTransp30(255, 255, 255, 30);
const float quarterTurn = 1.5707964f;
const unsigned int rayPeriod = 100; // milliseconds between two moves of the rays

Sprite* createHalo(float parScale)
{
    Sprite* halo = deviceManager->getSpriteManager()->createSprite("halo.png", 1, false);
    halo->setScale(Float2(parScale, parScale));
    const Int2 size = halo->getSize();
    // With the hot spot in the middle, the positions that drawHalos computes are the halos'
    // centres.
    halo->setHotSpotRelativePosition(Int2(size.x() / 2, size.y() / 2));
    return halo;
}
} // namespace

Sun::Sun()
    : scrolling(0, 0), sunsprite(NULL), halo1(NULL), halo2(NULL), halo2bis(NULL), halo3(NULL),
      relativePosHalo(0, 400), timerNewRays(0xFFFFFFFFu), wereHalosDrawn(false)
{
    for (int i = 0; i < nbLightRays; i++)
        angleLightRays[i] = 0.7853982f;
    sunsprite = deviceManager->getSpriteManager()->createSprite("sun.png", 1, false);
    // The hot spot is the picture's top-right corner, so the sun hangs from the window's corner.
    sunsprite->setHotSpotRelativePosition(Int2(sunsprite->getWidth(), 0));
    halo1 = createHalo(1.0f);
    halo2 = createHalo(0.5f);
    halo2bis = createHalo(0.2f);
    halo3 = createHalo(0.4f);
}

Sun::~Sun()
{
    SpriteManager* sprites = deviceManager->getSpriteManager();
    sprites->removeSprite(sunsprite);
    sprites->removeSprite(halo1);
    sprites->removeSprite(halo2);
    sprites->removeSprite(halo2bis);
    sprites->removeSprite(halo3);
}

Int2 Sun::getSunPoint()
{
    return Int2(deviceManager->getWindowWidth(), 0);
}

bool Sun::isHaloInSight(const Int2& parRelativePosHalo)
{
    return parRelativePosHalo.x() > -1024 && parRelativePosHalo.x() <= 1023 && parRelativePosHalo.y() > -1024 &&
           parRelativePosHalo.y() <= 1023;
}

float Sun::turnLightRay(float parAngle, float parTurn)
{
    const float angle = parAngle + parTurn;
    if (angle < 0.0f)
        return quarterTurn;
    // A ray at 1.2 turned by 0.5 reaches 1.7, past the vertical, and goes to 0. quarterTurn,
    // rounded to a float, lies just above this bound, so a ray left exactly there also goes to 0
    // on its next move.
    if (angle > 1.5707963267948966)
        return 0.0f;
    return angle;
}

void Sun::draw(bool parDrawHalos)
{
    const Int2 sunPosition = getSunPoint();
    sunsprite->setPosition(sunPosition);
    // The scroll is added even when the halos are not drawn, so they stand in the right place when
    // they come back in range.
    relativePosHalo += scrolling;
    deviceManager->setColor(colorWhite);
    sunsprite->draw();
    wereHalosDrawn = parDrawHalos && isHaloInSight(relativePosHalo);
    if (wereHalosDrawn)
        drawHalos(sunPosition);
    deviceManager->setColor(colorSemiTransp150);
    moveLightRaysIfDue(sunPosition);
    for (int i = 0; i < nbLightRays; i++)
        deviceManager->drawLineTwoColors(sunPosition, posLightRays[i], colorSemiTransp150, colorTransparent);
    deviceManager->setColor(colorWhite);
}

void Sun::drawHalos(const Int2& parSunPosition)
{
    // The halos sit at 1, 1/2, 11/20 and 1/3 of the main offset: at the starting (0, 400) they
    // hang 400, 200, 220 and about 133 pixels below the corner.
    halo1->setPosition(parSunPosition + relativePosHalo);
    halo2->setPosition(parSunPosition + relativePosHalo / 2.0f);
    halo2bis->setPosition(parSunPosition + (relativePosHalo * 11.0f) / 20.0f);
    halo3->setPosition(parSunPosition + relativePosHalo / 3.0f);
    deviceManager->setColor(colorSemiTransp150);
    halo1->draw();
    halo2->draw();
    halo2bis->draw();
    halo3->draw();
    deviceManager->setColor(colorSemiTransp30);
    deviceManager->drawLine(parSunPosition, halo1->getPosition());
}

void Sun::moveLightRaysIfDue(const Int2& parSunPosition)
{
    const unsigned int now = static_cast<unsigned int>(Utils::getTime());
    // Signed comparison: the all-ones start reads as -1, so the first draw always places the rays.
    if (!(static_cast<std::int32_t>(timerNewRays) < static_cast<std::int32_t>(now)))
        return;
    const int width = sunsprite->getWidth();
    const int height = sunsprite->getHeight();
    for (int i = 0; i < nbLightRays; i++)
    {
        angleLightRays[i] = turnLightRay(angleLightRays[i], Utils::random(quarterTurn));
        const float angle = angleLightRays[i];
        // The cosine is negated because the rays go left from the corner: angle 0 ends about one
        // sprite width to its left, a quarter turn about one sprite height below it.
        posLightRays[i] = parSunPosition + Int2(static_cast<int>(width * -MathManager::fastCos(angle)),
                                                static_cast<int>(height * MathManager::fastSin(angle)));
    }
    // After a move at 5000 the timer holds 5100, and the rays stay still until a draw at 5101 or
    // later.
    timerNewRays = now + rayPeriod;
}
