#include "ambience/Tutorial.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Font.hpp"

#include <cstddef>

Tutorial::Tutorial(Font* parFont, bool parIsLanguageFrench) : font(parFont), isLanguageFrench(parIsLanguageFrench) {}

void Tutorial::draw()
{
    if (font == NULL)
        return;
    deviceManager->setColor(colorBlack);
    font->drawText(20, deviceManager->getWindowHeight() - 40, isLanguageFrench ? "Tutoriel" : "Tutorial");
    deviceManager->setColor(colorWhite);
}

void Tutorial::injectKeyEvent(unsigned char) {}
