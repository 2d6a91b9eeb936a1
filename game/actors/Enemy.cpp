#include "actors/Enemy.hpp"

#include "actors/Contact.hpp"
#include "actors/EnemyWeapon.hpp"
#include "actors/Player.hpp"
#include "app/everywhere.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Sprite.hpp"
#include "world/Scenery.hpp"

namespace
{
    // Frames of the enemy's sprite.
    const unsigned int standingFrame = 0;
    const unsigned int firstDeathFrame = 1, lastDeathFrame = 3;
    const unsigned int firstWalkFrame = 4, lastWalkFrame = 5;
    const unsigned int deathFramePeriod = 100; // milliseconds
    const unsigned int walkFramePeriod = 200;  // milliseconds

    const unsigned int walkingSpeedParameter = 1;
    const float speedPerParameter = 0.0000003f; // pixels per microsecond for each unit of the speed parameter
    const float unstickPerMillisecond = 10.f;   // pixels: ten times the fall
    const float fallPerMillisecond = 1.f;       // pixels: 1000 pixels per second
    const int weaponShiftWhenFacingLeft = 20;   // pixels

    std::vector<const char*> getImagesEnemy()
    {
        return {"enemy1.png",      "enemy1_dead1.png", "enemy1_dead2.png",
                "enemy1_dead3.png", "enemy1_walk1.png", "enemy1_walk2.png"};
    }
}

Enemy::Enemy(unsigned int idSubType) : Element(getImagesEnemy()), weapon(NULL), isDead(false), isToTheLeft(1)
{
    ASSERT(idSubType == 0, NULL);
    sprite->setHotSpotRelativePosition(Int2(sprite->getSize().width() / 2, 0));
    sprite->setPosition(0, 0);
    sprite->setAnimationRun(false);
    sprite->setAnimationFrame(standingFrame);
    weapon = new EnemyWeapon();
}

Enemy::~Enemy()
{
    delete weapon;
}

const char* Enemy::getImageFileNameForEditor(unsigned int idSubType)
{
    ASSERT(idSubType == 0, NULL);
    return "enemy1.png";
}

std::vector<int> Enemy::getDefaultParametersOfType()
{
    return {100, 200};
}

Int2 Enemy::getWeaponPosition() const
{
    return sprite->getPosition() + Int2(weaponShiftWhenFacingLeft * isToTheLeft, 0) + weapon->getRelativePosition();
}

bool Enemy::isBlocked(Scenery& parScenery)
{
    const AdvancedBox box = getBoundingBox();
    if (parScenery.isCollidingScenery(box))
        return true;
    // What the hair carries stops an enemy like a wall.
    const Player* heroine = parScenery.getPlayer();
    const Element* held = heroine != NULL ? heroine->getObjectHolded() : NULL;
    return held != NULL && Contact::isTouching(box, held->getBoundingBox());
}

void Enemy::manage(Scenery& parScenery)
{
    weapon->manage(parScenery, getWeaponPosition());
    if (weapon->getIsDead())
    {
        // An enemy already marked dead by falling shows no death animation.
        if (!isDead)
        {
            isDead = true;
            // The sprite's clock last ticked long ago, so its next drawing moves on at once: starting one frame
            // before the first death frame lets that one be shown for its whole 100 ms.
            sprite->setAnimationRange(firstDeathFrame - 1, lastDeathFrame);
            sprite->setAnimationFrame(firstDeathFrame - 1);
            sprite->setAnimationSpeed(deathFramePeriod);
            sprite->setAnimationRun(true);
        }
        if (sprite->getAnimationCurrentImage() == lastDeathFrame)
            sprite->setAnimationRun(false);
        return;
    }
    const float milliseconds = static_cast<float>(deviceManager->getLastFramePeriod()) / 1000.f;
    unstick(parScenery, milliseconds);
    if (fall(parScenery, milliseconds))
        return;
    const Player* heroine = parScenery.getPlayer();
    if (heroine == NULL)
    {
        showStanding();
        return;
    }
    face(*heroine);
    walk(parScenery, *heroine);
}

void Enemy::unstick(Scenery& parScenery, float parMilliseconds)
{
    if (isBlocked(parScenery))
        sprite->moveY(-unstickPerMillisecond * parMilliseconds);
}

bool Enemy::fall(Scenery& parScenery, float parMilliseconds)
{
    const Int2 before = sprite->getPosition();
    sprite->moveY(fallPerMillisecond * parMilliseconds);
    if (isBlocked(parScenery))
    {
        sprite->setPosition(before);
        return false;
    }
    const int bottom = sprite->getPositionY() + sprite->getHeight() / 2;
    if (bottom <= parScenery.getOriginPosition().y() + FALL_OUT_DEPTH)
        return false;
    // Below the line where the heroine dies nothing can ever meet it again, and it would fall for as long as the
    // level runs: it leaves the scenery instead of costing every frame.
    isDead = true;
    autoDestroy();
    return true;
}

void Enemy::face(const Element& parHeroine)
{
    isToTheLeft = parHeroine.getPosition().x() < sprite->getPositionX() ? 1 : 0;
    // The pictures face left.
    sprite->setMirror(isToTheLeft == 0, false);
}

void Enemy::walk(Scenery& parScenery, const Element& parHeroine)
{
    const Int2 heroine = parHeroine.getPosition();
    const Int2 position = sprite->getPosition();
    const bool isNear = heroine.x() > position.x() - WALKING_ZONE_HALF_WIDTH &&
                        heroine.x() < position.x() + WALKING_ZONE_HALF_WIDTH &&
                        heroine.y() > position.y() - WALKING_ZONE_HALF_HEIGHT &&
                        heroine.y() < position.y() + WALKING_ZONE_HALF_HEIGHT;
    if (!isNear)
    {
        showStanding();
        return;
    }
    float step = static_cast<float>(deviceManager->getLastFramePeriod()) *
                 static_cast<float>(getParameter(walkingSpeedParameter)) * speedPerParameter;
    if (isToTheLeft)
        step = -step;
    sprite->moveX(step);
    if (isBlocked(parScenery))
    {
        // Turned back to its whole-pixel place; the animation stays as it was.
        sprite->setPosition(position);
        return;
    }
    sprite->setAnimationRange(firstWalkFrame, lastWalkFrame);
    sprite->setAnimationSpeed(walkFramePeriod);
    sprite->setAnimationRun(true);
}

void Enemy::showStanding()
{
    sprite->setAnimationRange(standingFrame, standingFrame);
    sprite->setAnimationFrame(standingFrame);
    sprite->setAnimationRun(false);
}

void Enemy::draw()
{
    Element::draw();
    weapon->draw(getWeaponPosition());
}
