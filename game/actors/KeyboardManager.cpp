/*
 * Answers each command from the keys and buttons held at the moment of the call. Nothing is
 * remembered between calls, so a held key keeps answering true; a caller that wants a single press
 * must detect the change itself.
 */
#include "actors/KeyboardManager.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"

bool KeyboardManager::getKeyMoveLeft()
{
    return deviceManager->getKeyLeft() || deviceManager->getKeyIsPressedNoCase('s');
}

bool KeyboardManager::getKeyMoveRight()
{
    return deviceManager->getKeyRight() || deviceManager->getKeyIsPressedNoCase('f');
}

bool KeyboardManager::getKeyJump()
{
    // Space has no upper or lower case, so the plain query is enough for it.
    return deviceManager->getKeyIsPressed(' ') || deviceManager->getKeyUp() ||
           deviceManager->getKeyIsPressedNoCase('e');
}

bool KeyboardManager::getCommandSelectObject()
{
    return deviceManager->getMouseButtonIsPressed(0);
}

bool KeyboardManager::getCommandRotateClockwise()
{
    return deviceManager->getMouseButtonIsPressed(2) || deviceManager->getKeyIsPressedNoCase('r');
}

bool KeyboardManager::getCommandRotateUnclockwise()
{
    // Nothing here excludes the clockwise command: both can be true at once, and the caller has to
    // choose.
    return deviceManager->getMouseButtonIsPressed(1) || deviceManager->getKeyIsPressedNoCase('z') ||
           deviceManager->getKeyIsPressedNoCase('w');
}
