#include "screens/MainMenu.hpp"

#include "app/everywhere.hpp"
#include "app/ScreenStatus.hpp"
#include "DeviceManager.hpp"
#include "Font.hpp"

MainMenu::MainMenu(const std::vector<int>& parBestTimes, const std::map<std::string, int>& parBestTimesUserLevels)
    : bestTimes(parBestTimes), bestTimesUserLevels(parBestTimesUserLevels), currentSelectedLevelNumber(0),
      isLevelEditor(false)
{
}

void MainMenu::manage() {}

void MainMenu::draw()
{
    deviceManager->drawGradingSquare(0, 0, deviceManager->getWindowWidth(), deviceManager->getWindowHeight(),
                                     colorBlue, colorBlue, colorWhite, colorWhite);
    Font* font = Font::getDefaultFont();
    if (font == NULL)
        return;
    deviceManager->setColor(colorBlack);
    font->drawText(100, 100, "Kelva's world", 2.0f);
    font->drawText(100, 250, "Enter: play");
    font->drawText(100, 300, "e: level editor");
    font->drawText(100, 350, "Escape: quit");
    deviceManager->setColor(colorWhite);
}

void MainMenu::injectKeyEvent(unsigned char parKey)
{
    if (isAutodestroyed())
        return;
    if (parKey == 13 || parKey == 10)
    {
        currentSelectedLevel = "levels/1.lvl";
        currentSelectedLevelNumber = 1;
        isLevelEditor = false;
        autoDestroy(ScreenStatus::menuLevelChosen);
    }
    else if (parKey == 'e' || parKey == 'E')
    {
        currentSelectedLevel = "";
        currentSelectedLevelNumber = 0;
        isLevelEditor = true;
        autoDestroy(ScreenStatus::menuLevelChosen);
    }
    else if (parKey == 27)
        autoDestroy(ScreenStatus::menuQuit);
}

void MainMenu::injectMouseEvent(int, int, int, int) {}

void MainMenu::injectMouseMotionEvent(int, int, bool) {}

void MainMenu::setResolution(int)
{
    deviceManager->setOrtho2DAutoWindowSize();
}
