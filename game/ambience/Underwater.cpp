#include "ambience/Underwater.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Scene3D.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"

#include <vector>

namespace
{
const Color colorWater(0, 0, 200, 128);
const unsigned int surfaceFramePeriod = 400; // milliseconds per surface picture
const int fishDepth = 100;                     // pixels below the water line
const int surfaceBelowScreenMargin = 32;       // pixels: a surface this far under the window is out of sight
} // namespace

Underwater::Underwater()
    : waterSurface(NULL), fish(NULL), fishPositionX(0.0f), nbSurfaceTilesDrawn(0), wasBodyDrawn(false),
      wasDeepZoneDrawn(false)
{
    SpriteManager* sprites = deviceManager->getSpriteManager();
    const std::vector<const char*> frames = {"water_surface1.png", "water_surface2.png"};
    waterSurface = sprites->createAnimatedSprite(frames, 1, false);
    waterSurface->setAnimationSpeed(surfaceFramePeriod);
    // Bottom-left hot spot: the sprite's position is the water line and the waves stand on it.
    waterSurface->setHotSpotRelativePosition(Int2(0, waterSurface->getHeight()));
    fish = sprites->createSprite("fish.png", 1, false);
    fishPositionX = static_cast<float>(-fish->getWidth());
}

Underwater::~Underwater()
{
    SpriteManager* sprites = deviceManager->getSpriteManager();
    sprites->removeSprite(waterSurface);
    sprites->removeSprite(fish);
}

int Underwater::surfaceTilePhase(int parOriginX)
{
    if (parOriginX < 0)
        return surfaceTileStep - ((-parOriginX) % surfaceTileStep);
    return parOriginX % surfaceTileStep;
}

void Underwater::draw(const Int2& originPosition, bool isRendered3D)
{
    nbSurfaceTilesDrawn = 0;
    wasBodyDrawn = false;
    wasDeepZoneDrawn = false;
    swimFish(originPosition);

    const Int2& window = deviceManager->getWindowSize();
    const int waterLine = originPosition.y();
    if (waterLine >= window.y() + surfaceBelowScreenMargin)
        return;
    deviceManager->drawGradingSquare(0, waterLine, window.x(), window.y(), colorWater, colorWater, colorWater,
                                     colorWater);
    wasBodyDrawn = true;
    if (waterLine + deepZoneDepth < window.y())
    {
        deviceManager->drawGradingSquare(0, waterLine + deepZoneDepth, window.x(), window.y(), colorTransparent,
                                         colorTransparent, colorBlack, colorBlack);
        wasDeepZoneDrawn = true;
    }
    deviceManager->setColor(colorWhite);
    drawSurface(originPosition, isRendered3D);
}

void Underwater::swimFish(const Int2& parOriginPosition)
{
    // The frame period is in microseconds: 100 pixels per second. Divided as a float so that frames longer than
    // 10 ms keep their fraction of a pixel and the speed does not depend on the frame rate.
    fishPositionX += static_cast<float>(deviceManager->getLastFramePeriod()) / 10000.0f;
    const int fishX = static_cast<int>(fishPositionX) + parOriginPosition.x();
    fish->setPosition(fishX, parOriginPosition.y() + fishDepth);
    deviceManager->setColor(colorWhite);
    // Past the right edge: the next frame starts it again just left of the screen (this one is out of sight).
    if (deviceManager->getWindowWidth() < fishX)
        fishPositionX = static_cast<float>(-fish->getWidth() - parOriginPosition.x());
    fish->draw();
}

void Underwater::drawSurface(const Int2& parOriginPosition, bool parIsRendered3D)
{
    const int step = waterSurface->getWidth();
    if (step <= 0)
        return;
    // Each draw may turn the animation; turning it first makes every tile of this frame show the same picture.
    waterSurface->manageAnimation();
    const int phase = surfaceTilePhase(parOriginPosition.x());
    const int windowWidth = deviceManager->getWindowSize().x();
    if (parIsRendered3D)
        deviceManager->getScene3D()->set3DMode();
    for (int x = phase - surfaceTileStep; x < phase + windowWidth; x += step)
    {
        waterSurface->setPosition(x, parOriginPosition.y());
        if (parIsRendered3D)
            waterSurface->drawAsFaceIn3DWorld();
        else
            waterSurface->draw();
        nbSurfaceTilesDrawn++;
    }
    if (parIsRendered3D)
        deviceManager->set2DMode();
}
