#include "ambience/Clouds.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"

Clouds::Clouds(int parHeightModifier)
{
    for (int i = 0; i < 3; i++)
    {
        cloud[i] = deviceManager->getSpriteManager()->createSprite("cloud.png", 1, false);
        cloudPosition[i] = Int2(100 + 300 * i, parHeightModifier + 600 + 50 * i);
    }
}

Clouds::~Clouds()
{
    for (int i = 0; i < 3; i++)
        deviceManager->getSpriteManager()->removeSprite(cloud[i]);
}

void Clouds::draw()
{
    for (int i = 0; i < 3; i++)
    {
        cloud[i]->setPosition(cloudPosition[i]);
        cloud[i]->draw();
    }
}
