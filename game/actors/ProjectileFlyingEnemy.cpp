/*
 * Gives a thrown stone its sprite, direction and two endings. Both explode and hitHeroine go
 * through burst for the sound and the impact, then mark the stone for destruction; only explode
 * first checks that it is on screen.
 */
#include "actors/ProjectileFlyingEnemy.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Sound.hpp"
#include "Sprite.hpp"
#include "world/Scenery.hpp"

namespace
{
    const unsigned int stoneBurstingImpact = 1;
}

const float ProjectileFlyingEnemy::SPEED = 0.0005f;

ProjectileFlyingEnemy::ProjectileFlyingEnemy(const Int2& parPosition, const Float2& parDirection)
    : ElementUnidentified("stone.png"), vectorDirection(parDirection),
      soundExplosion(soundManager != NULL ? soundManager->getSound("explosion.wav") : NULL)
{
    sprite->setHotSpotOnCenter();
    sprite->setPosition(parPosition);
}

ProjectileFlyingEnemy::~ProjectileFlyingEnemy()
{
}

void ProjectileFlyingEnemy::explode(Scenery& parScenery)
{
    const Int2 position = sprite->getPosition();
    const Int2 window = deviceManager->getWindowSize();
    // The stone's centre decides, borders excluded: at x = 0 or at x equal to the window's width
    // it ends silently.
    if (position.x() > 0 && position.y() > 0 && position.x() < window.x() && position.y() < window.y())
        burst(parScenery);
    autoDestroy();
}

void ProjectileFlyingEnemy::hitHeroine(Scenery& parScenery)
{
    burst(parScenery);
    autoDestroy();
}

void ProjectileFlyingEnemy::burst(Scenery& parScenery)
{
    // Without a sound manager the pointer is null, and the impact is still created.
    if (soundExplosion != NULL)
        soundExplosion->play(false);
    parScenery.createAndAddElement(typeNumber(ElementType::impact), stoneBurstingImpact, true,
                                   sprite->getPosition(), 0.f);
}
