// The entry point: builds the data pack from the command line, or creates the global services in their fixed
// order, opens the window and hands control to the frame loop, which starts with the intro.
#include "actors/BookDescriptions.hpp"
#include "ambience/Cinematic.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "DataPack.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Font.hpp"
#include "screens/GameSave.hpp"
#include "screens/MainMenu.hpp"
#include "Sound.hpp"
#include "XML.hpp"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace
{
    const char* const programVersion = "1.6";
    const char* const windowTitle = "Kelva's world";
    const int fontSpaceWidth = 16; // pixels

    int createDataPack(int argc, char** argv)
    {
        std::vector<std::string> fileNames;
        for (int i = 2; i < argc; i++)
            fileNames.push_back(argv[i]);
        DataPack::saveFilesInDataPack(fileNames, "datapack.bin", true);
        return 0;
    }
}

int main(int argc, char** argv)
{
    Errors::setProgramVersion(programVersion);
    if (argc > 1 && std::strcmp(argv[1], "--createdatapack") == 0)
        return createDataPack(argc, argv);

    std::cout << windowTitle << " booting" << std::endl;
    argv0 = argv[0];

    settings = new XML();
    settings->loadFile("config.xml", false);

    DataPack::defaultDataPack = new DataPack("datapack.bin", false);

    const bool isFullscreen = settings->getBoolValue("is_fullscreen");
    deviceManager = new DeviceManager(argc, argv, myDisplayFunc, windowTitle, 1024, 768, isFullscreen);
    deviceManager->setMouseCursorVisible(false);

    soundManager = new SoundManager(argc, argv);

    MainMenu::setResolution(settings->getIntValue("stretch_resolution"));

    fontSmall = new Font(deviceManager, "font1.png", fontSpaceWidth, false);
    fontBig = new Font(deviceManager, "font2.png", fontSpaceWidth, false);
    Font::setDefaultFont(fontSmall);

    BookDescriptions::loadFromFile("books.xml");
    gameSave = new GameSave("saves.bin");

    deviceManager->setKeyPressedEventFunction(myKeyEventFunc);
    deviceManager->setMousePressedEventFunction(myMouseEventFunc);
    deviceManager->setMouseMotionEventFunction(myMouseMotionFunc);

    cinematic = new Cinematic();

    return deviceManager->loop(myIdleFunc);
}
