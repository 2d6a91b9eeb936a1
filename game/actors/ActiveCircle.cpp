#include "actors/ActiveCircle.hpp"

#include "app/everywhere.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "Sprite.hpp"

#include <cmath>

namespace
{
    const float turnPerMicrosecond = 0.00005f; // degrees: 50 degrees per second
}

ActiveCircle::ActiveCircle(int parLife) : ElementUnidentified("circle.png"), isActive(false), life(parLife)
{
    sprite->setHotSpotOnCenter();
}

ActiveCircle::~ActiveCircle()
{
}

namespace
{
    // The edge-crossing test alone misses a cursor held wholly inside the circle, the most natural way to touch it;
    // a corner of either box inside the other counts too.
    bool isTouching(const AdvancedBox& parCircle, const AdvancedBox& parHair)
    {
        return parCircle.isThereIntersectionFast(parHair) || isThereIntersection2(parHair, parCircle) ||
               isThereIntersection2(parCircle, parHair);
    }
}

bool ActiveCircle::manage(bool isHit, const AdvancedBox& boundingBoxToTestCollisionWith)
{
    isActive = false;
    if (!isHit || life <= 0 || !isTouching(getBoundingBox(), boundingBoxToTestCollisionWith))
        return false;
    const long long period = deviceManager->getLastFramePeriod();
    // Computed wide so that one enormous frame cannot wrap the life round to a large positive value.
    const long long lifeLeft = static_cast<long long>(life) - period;
    life = lifeLeft <= 0 ? 0 : static_cast<int>(lifeLeft);
    if (life <= 0)
        return true;
    isActive = true;
    return false;
}

void ActiveCircle::draw(const Int2& parPosition)
{
    const float turn = static_cast<float>(deviceManager->getLastFramePeriod()) * turnPerMicrosecond;
    sprite->setRotationAngle(std::fmod(sprite->getRotationAngle() + turn, 360.f));
    sprite->setPosition(parPosition);
    if (isActive)
        ElementUnidentified::draw();
}
