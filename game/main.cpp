// The entry point (interim: the screens arrive with the world's dispatch).
#include "DataPack.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Font.hpp"
#include "XML.hpp"
#include "everywhere.hpp"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace
{
    // Stays null until main builds it from the device manager; display uses it without a check, so
    // no frame may be drawn before then.
    Font* fontSmall = NULL;

    void display()
    {
        deviceManager->set2DMode();
        deviceManager->drawGradingSquare(0, 0, 1024, 768, Color(90, 150, 230, 255), Color(90, 150, 230, 255),
                                         Color(220, 235, 255, 255), Color(220, 235, 255, 255));
        fontSmall->drawText(100, 100, "Kelva's world: the foundation is standing.");
        fontSmall->drawTextWithLineReturn(100, 200, "A longer text that wraps at four hundred pixels, word by word, "
                                                    "as every screen of the game will need.", 400);
    }

    void idle() {}

    void onKey(unsigned char parKey)
    {
        // 27 is the character code of Escape; std::exit ends the process from inside the event
        // loop, so control does not come back to main.
        if (parKey == 27)
            std::exit(0);
    }
}

int main(int argc, char** argv)
{
    Errors::setProgramVersion("1.6");
    if (argc > 1 && std::strcmp(argv[1], "--createdatapack") == 0)
    {
        // Packing is handled before settings, window or font exist, so it needs none of them. With
        // "--createdatapack a.png b.png" argc is 4 and the list holds the two names.
        std::vector<std::string> fileNames(argv + 2, argv + argc);
        DataPack::saveFilesInDataPack(fileNames, "datapack.bin", true);
        return 0;
    }
    std::cout << "Kelva's world booting" << std::endl;
    // Loaded before the device manager is built, because its constructor call takes is_fullscreen
    // from here.
    settings = new XML();
    settings->loadFile("config.xml", false);
    DataPack::defaultDataPack = new DataPack("datapack.bin", false);
    deviceManager = new DeviceManager(argc, argv, display, "Kelva's world", 1024, 768,
                                      settings->getBoolValue("is_fullscreen"));
    fontSmall = new Font(deviceManager, "font1.png", 16, false);
    deviceManager->setKeyPressedEventFunction(onKey);
    return deviceManager->loop(reinterpret_cast<void*>(idle));
}
