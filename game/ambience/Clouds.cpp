/*
 * Places cloud sprites at random and slides them along with the clock. The constructor keeps each
 * start position and draw recomputes every place from it, so nothing accumulates and the speed
 * does not depend on the frame rate. The sprite manager creates and removes the sprites, so it
 * must outlive the object.
 */
#include "ambience/Clouds.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "Utils.hpp"

namespace
{
// Utils::random needs a positive bound; an object at least as large as the window has no room to move.
int randomBelow(int parBound)
{
    return parBound > 0 ? Utils::random(parBound) : 0;
}
} // namespace

Int2 randomPosition(const Int2& parSizeObject, int parHeightModifier)
{
    const Int2& window = deviceManager->getWindowSize();
    const int x = randomBelow(window.x() - parSizeObject.x());
    const int y = parHeightModifier + randomBelow(window.y() - parSizeObject.y());
    return Int2(x, y);
}

Clouds::Clouds(int parHeightModifier)
{
    for (int i = 0; i < nbClouds; i++)
        cloud[i] = deviceManager->getSpriteManager()->createSprite("cloud.png", 1, false);
    for (int i = 0; i < nbClouds; i++)
    {
        cloudPosition[i] = randomPosition(cloud[i]->getSize(), parHeightModifier);
        cloud[i]->setPosition(cloudPosition[i]);
    }
}

Clouds::~Clouds()
{
    for (int i = 0; i < nbClouds; i++)
        deviceManager->getSpriteManager()->removeSprite(cloud[i]);
}

int Clouds::driftedX(long parTime, int parStartX, int parWrapWidth)
{
    if (parWrapWidth <= 0)
        return parStartX;
    // With a start of 100 and a wrap width of 900, a time of 256000 gives (1000 + 100) % 900 =
    // 200.
    return static_cast<int>((parTime / 256 + parStartX) % parWrapWidth);
}

void Clouds::draw()
{
    const long now = Utils::getTime();
    // All the clouds load the same picture, so the first one's width serves for them all.
    const int wrapWidth = deviceManager->getWindowSize().x() + cloud[0]->getWidth();
    for (int i = 0; i < nbClouds; i++)
    {
        cloud[i]->setPosition(driftedX(now, cloudPosition[i].x(), wrapWidth), cloudPosition[i].y());
        cloud[i]->draw();
    }
    deviceManager->setColor(colorWhite);
}
