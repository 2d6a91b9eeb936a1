/*
 * Runs a spark from launch to burst, one manage call per frame. A single time limit carries its
 * state: -1 in flight, a future time once stuck on a wall, a past time after touching the heroine.
 * Each frame checks that limit first, then moves the spark and tests walls, the held object and
 * the heroine against the box it has after the move.
 */
#include "actors/ProjectileBoss.hpp"

#include "actors/Contact.hpp"
#include "actors/Player.hpp"
#include "Boxes.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"

namespace
{
    const unsigned int sparkImpact = 6;
    const unsigned int sparkFramePeriod = 200; // milliseconds
}

const float ProjectileBoss::LAUNCH_SPEED = 0.0003f;

ProjectileBoss::ProjectileBoss(const Int2& parPosition, const Float2& parDirection)
    : ElementUnidentified(std::vector<const char*>{"spark1.png", "spark2.png"}), vectorDirection(parDirection),
      timeLimitAutodestroy(-1), speed(LAUNCH_SPEED)
{
    sprite->setHotSpotOnCenter();
    sprite->setAnimationSpeed(sparkFramePeriod);
    sprite->setPosition(parPosition);
}

ProjectileBoss::~ProjectileBoss()
{
}

void ProjectileBoss::explode(Scenery& parScenery)
{
    parScenery.createAndAddElement(typeNumber(ElementType::impact), sparkImpact, true, sprite->getPosition(), 0.f);
    autoDestroy();
}

void ProjectileBoss::manage(Scenery& parScenery, long long parPeriod)
{
    const long now = Utils::getTime();
    if (timeLimitAutodestroy != -1 && now > timeLimitAutodestroy)
    {
        explode(parScenery);
        return;
    }
    // The period is in microseconds: 16667 * 0.0003 is about 5 pixels. Once stuck, the speed is 0
    // and the spark stays put.
    const float distance = static_cast<float>(parPeriod) * speed;
    move(Float2(vectorDirection.x() * distance, vectorDirection.y() * distance));
    const AdvancedBox box = getBoundingBox();
    // Stuck on the wall from the first touch: the second is counted from there, not from the last frame in it.
    if (timeLimitAutodestroy == -1 && parScenery.isCollidingScenery(box))
    {
        timeLimitAutodestroy = now + STICKING_TIME;
        speed = 0.f;
    }
    Player* const heroine = parScenery.getPlayer();
    if (heroine == NULL)
        return;
    const Element* held = heroine->getObjectHolded();
    // Tested before the heroine, so a spark touching both bursts on the object without hurting
    // her.
    if (held != NULL && Contact::isTouching(held->getBoundingBox(), box))
        explode(parScenery);
    else if (Contact::isTouching(heroine->getBoundingBox(), box))
    {
        // Once: it bursts in the next frame, before it could touch her again.
        if (timeLimitAutodestroy == -1 || timeLimitAutodestroy >= now)
        {
            heroine->takeHit();
        }
        // Already past, so the strict comparison above succeeds even if the next frame falls in
        // the same millisecond.
        timeLimitAutodestroy = now - 1;
    }
}
