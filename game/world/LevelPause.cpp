/*
 * Opens and closes a pause panel, pairing each hold of the clock with one release, so that
 * repeated calls stay balanced.
 */
#include "world/LevelPause.hpp"

#include "screens/PausePanel.hpp"
#include "Utils.hpp"

LevelPause::~LevelPause()
{
    close();
}

void LevelPause::open(Font* parFont, bool parIsFrench)
{
    if (panel != nullptr)
        return;
    panel = new PausePanel(parFont, parIsFrench);
    Utils::holdClock();
}

void LevelPause::close()
{
    if (panel == nullptr)
        return;
    delete panel;
    panel = nullptr;
    Utils::releaseClock();
}
