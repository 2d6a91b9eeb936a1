#include "actors/EnemyWeapon.hpp"

#include "actors/ActiveCircle.hpp"
#include "actors/Contact.hpp"
#include "actors/Player.hpp"
#include "app/everywhere.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "Sprite.hpp"
#include "world/Scenery.hpp"

#include <cmath>

namespace
{
    const Int2 gripOfTheWeapon(55, 150);    // in the picture: the point it spins about
    const Int2 heldFromTheEnemy(-10, 150);  // from the enemy's top middle
    const float turnPerMicrosecond = 0.0001f; // degrees: 100 degrees per second
    const long long fallDivisor = 2048;       // microseconds per pixel of fall, about 500 pixels per second
    const float brokenAngle = -90.f;          // lying flat
}

EnemyWeapon::EnemyWeapon()
    : ElementUnidentified("weapon_enemy1.png"), relativePosition(heldFromTheEnemy),
      circle(new ActiveCircle(CIRCLE_LIFE)), isStillColliding(false), isDead(false)
{
    sprite->setHotSpotRelativePosition(gripOfTheWeapon);
}

EnemyWeapon::~EnemyWeapon()
{
    delete circle;
}

void EnemyWeapon::manage(Scenery& parScenery, const Int2& parPosition)
{
    // Placed before any test: a weapon only ever placed when drawn would be tested where it was last shown.
    sprite->setPosition(parPosition);
    circle->setPosition(parPosition);
    const long long period = deviceManager->getLastFramePeriod();
    if (isDead)
        lieBroken(period);
    else
        spin(parScenery, period);
}

void EnemyWeapon::spin(Scenery& parScenery, long long parPeriod)
{
    const float angle = sprite->getRotationAngle() + static_cast<float>(parPeriod) * turnPerMicrosecond;
    // Kept within one turn so the angle never grows to where a float loses the degrees.
    sprite->setRotationAngle(std::fmod(angle, 360.f));
    Player* const heroine = parScenery.getPlayer();
    if (heroine == NULL)
        return;
    const bool isColliding = Contact::isTouching(getBoundingBox(), heroine->getBoundingBox());
    if (isColliding && !isStillColliding)
    {
        heroine->takeHit();
    }
    isStillColliding = isColliding;
    isDead = circle->manage(heroine->getStateMouseActiveOrNot(), heroine->getBoundingBoxMouse());
    if (isDead)
        lieBroken(parPeriod);
}

void EnemyWeapon::lieBroken(long long parPeriod)
{
    sprite->setRotationAngle(brokenAngle);
    if (relativePosition.y() < FALL_TO_Y)
    {
        const long long fallen = relativePosition.y() + parPeriod / fallDivisor;
        relativePosition.y() = static_cast<int>(std::min<long long>(fallen, FALL_TO_Y));
    }
    else
        relativePosition.y() = FALL_TO_Y;
}

void EnemyWeapon::draw(const Int2& parPosition)
{
    sprite->setPosition(parPosition);
    ElementUnidentified::draw();
    circle->draw(parPosition);
}
