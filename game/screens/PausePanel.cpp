/*
 * Shows three rows in a WindowBox and turns keys and mouse presses into a Choice. Keyboard and
 * mouse share currentItem, and both pass through choiceOf to turn a row into a choice; Escape
 * alone goes straight to choiceContinue. The mouse is matched against the rows of the last draw,
 * so manageMouse finds no row until draw has run once.
 */
#include "screens/PausePanel.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Font.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"

namespace
{
    const unsigned char keyEnter = 13, keyEscape = 27, keyUp = 30, keyDown = 31;
}

PausePanel::PausePanel(Font* parFont, bool parIsFrench)
    : windowBox(parFont, 0), font(parFont), title("Pause"), currentItem(itemContinue),
      wasButtonPressed(deviceManager->getMouseButtonIsPressed(0)), pointer(NULL)
{
    pointer = deviceManager->getSpriteManager()->createSprite("mouse.png", 1, false);
    pointer->setHotSpotRelativePosition(Int2(pointer->getWidth() / 2, 0)); // the arrow's tip is where the mouse is
    // The order of these rows must follow itemContinue, itemPlayAgain and itemMenu, since choiceOf
    // reads a row's index as its meaning.
    items.push_back(parIsFrench ? "Continuer" : "Continue");
    items.push_back(parIsFrench ? "Rejouer ce niveau" : "Play this level again");
    items.push_back(parIsFrench ? "Retour au menu" : "Back to the menu");
}

PausePanel::~PausePanel()
{
    deviceManager->getSpriteManager()->removeSprite(pointer);
}

PausePanel::Choice PausePanel::choiceOf(int parItem)
{
    switch (parItem)
    {
        case itemContinue: return choiceContinue;
        case itemPlayAgain: return choicePlayAgain;
        case itemMenu: return choiceMenu;
        default: return choiceNone;
    }
}

PausePanel::Choice PausePanel::injectKeyEvent(unsigned char parKey)
{
    switch (parKey)
    {
        case keyEscape: return choiceContinue;
        case keyEnter: return choiceOf(currentItem);
        case keyUp:
            if (currentItem > 0)
                currentItem--;
            return choiceNone;
        case keyDown:
            if (currentItem < static_cast<int>(items.size()) - 1)
                currentItem++;
            return choiceNone;
        default: return choiceNone;
    }
}

PausePanel::Choice PausePanel::manageMouse()
{
    const int item = windowBox.getSelectedItemFromMousePosition();
    // Off the rows item is -1 and the keyboard's selection stays; on a row, the pointer takes the
    // selection back at each call.
    if (item >= 0 && item < static_cast<int>(items.size()))
        currentItem = item;
    const bool isPressed = deviceManager->getMouseButtonIsPressed(0);
    const bool isNewPress = isPressed && !wasButtonPressed;
    // Stored wherever the pointer is, so a press begun elsewhere and dragged onto a row does not
    // choose it.
    wasButtonPressed = isPressed;
    return isNewPress && item >= 0 ? choiceOf(item) : choiceNone;
}

void PausePanel::draw()
{
    // In the middle of the window: title and three rows, each a line high, with the row after the last.
    const int lineHeight = font != NULL ? font->getHeight() : 13;
    // With 13-pixel lines this gives 4 * 13 = 52, so a 480-pixel window puts the top at 214.
    const int height = (static_cast<int>(items.size()) + 1) * lineHeight;
    windowBox.setPositionY((deviceManager->getWindowHeight() - height) / 2);
    windowBox.draw(title.c_str(), items, currentItem);
    deviceManager->setColor(colorWhite);
    pointer->setPosition(deviceManager->getMousePosition());
    pointer->draw();
}
