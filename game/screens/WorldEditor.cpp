#include "screens/WorldEditor.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "world/ElementsMaker.hpp"
#include "world/Scenery.hpp"

namespace
{
    const unsigned int placedType = 1;    // decor
    const unsigned int placedSubType = 1; // brick
    const float cursorSpeed = 500.f;      // pixels per second
}

WorldEditor::WorldEditor(Font*, bool) : cursor(NULL)
{
    const std::string picture = ElementsMaker::getFileNameFromElementType(placedType, placedSubType);
    cursor = deviceManager->getSpriteManager()->createSprite(picture.c_str(), 1, false);
    cursor->setHotSpotOnCenter();
    cursor->setPosition(deviceManager->getWindowWidth() / 2, deviceManager->getWindowHeight() / 2);
}

WorldEditor::~WorldEditor()
{
    deviceManager->getSpriteManager()->removeSprite(cursor);
}

void WorldEditor::manage(Scenery&)
{
    const float distance = deviceManager->getLastFramePeriod() / 1000000.f * cursorSpeed;
    if (deviceManager->getKeyLeft())
        cursor->moveX(-distance);
    else if (deviceManager->getKeyRight())
        cursor->moveX(distance);
    if (deviceManager->getKeyUp())
        cursor->moveY(-distance);
    else if (deviceManager->getKeyDown())
        cursor->moveY(distance);
}

void WorldEditor::draw()
{
    deviceManager->setColor(colorSemiTransparent);
    cursor->draw();
    deviceManager->setColor(colorWhite);
}

void WorldEditor::injectKeyEvent(unsigned char key, Scenery& parScenery)
{
    if (key == ' ')
        parScenery.createAndAddElement(placedType, placedSubType, true, cursor->getPosition(),
                                       cursor->getRotationAngle());
}

Int2 WorldEditor::getCursorPosition() const
{
    return cursor->getPosition();
}
