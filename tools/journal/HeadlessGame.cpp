/*
 * Switches graphics and audio to their null back ends first, then fills the global service
 * pointers the game reads, the settings and the data pack before the managers and fonts. One call
 * does it all, and the data files are opened by relative name.
 */
#include "HeadlessGame.hpp"

#include "actors/BookDescriptions.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "DataPack.hpp"
#include "DeviceManager.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "Sound.hpp"
#include "XML.hpp"

#include <cstdio>
#include <cstdlib>

namespace
{
    const int fontSpaceWidth = 16; // pixels, as the game sets it
}

void headlessgame::start(const char* parProgramName)
{
    GLManager::useNullBackend(true);
    setenv("ALSOFT_DRIVERS", "null", 1); // sounds are played, as in a replay, but go nowhere
    settings = new XML();
    DataPack::defaultDataPack = new DataPack("datapack.bin", false);
    // Static, so the argument pointers given to the managers stay valid after this function
    // returns.
    static char name[256];
    snprintf(name, sizeof(name), "%s", parProgramName);
    static char* argv[] = {name, NULL};
    int argc = 1;
    deviceManager = new DeviceManager(argc, argv, NULL, "Kelva's world", 1024, 768, false);
    soundManager = new SoundManager(argc, argv);
    fontSmall = new Font(deviceManager, "font1.png", fontSpaceWidth, false);
    fontBig = new Font(deviceManager, "font2.png", fontSpaceWidth, false);
    Font::setDefaultFont(fontSmall);
    BookDescriptions::loadFromFile("books.xml");
}
