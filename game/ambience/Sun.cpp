#include "ambience/Sun.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"

Sun::Sun() : scrolling(0, 0), sun(NULL)
{
    sun = deviceManager->getSpriteManager()->createSprite("sun.png", 2, false);
}

Sun::~Sun()
{
    deviceManager->getSpriteManager()->removeSprite(sun);
}

void Sun::draw(bool)
{
    sun->setPosition(getSunPoint());
    sun->draw();
}

Int2 Sun::getSunPoint()
{
    return Int2(deviceManager->getWindowWidth(), 0);
}
