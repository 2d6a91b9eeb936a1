#include "ambience/Underwater.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"

#include <vector>

Underwater::Underwater() : waterSurface(NULL)
{
    const std::vector<const char*> frames = {"water_surface1.png", "water_surface2.png"};
    waterSurface = deviceManager->getSpriteManager()->createAnimatedSprite(frames, 1, false);
}

Underwater::~Underwater()
{
    deviceManager->getSpriteManager()->removeSprite(waterSurface);
}

void Underwater::draw(const Int2& originPosition, bool)
{
    const int width = waterSurface->getWidth();
    const int windowWidth = deviceManager->getWindowWidth();
    if (width <= 0 || originPosition.y() > deviceManager->getWindowHeight())
        return;
    // Tiles start left of the window, in step with the origin, so the surface scrolls with the level.
    int x = originPosition.x() % width;
    if (x > 0)
        x -= width;
    for (; x < windowWidth; x += width)
    {
        waterSurface->setPosition(x, originPosition.y());
        waterSurface->draw();
    }
}
