/*
 * Gives each widget test its own device manager, font, manual clock and scratch folder. The font
 * comes from a picture drawn here, where each printable character is the same white bar. The
 * device manager is made before the font that is built on it, and they are deleted in the opposite
 * order.
 */
#include "support/WidgetTestSupport.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Font.hpp"
#include "Utils.hpp"
#include "support/TestPictures.hpp"

#include <cstdlib>
#include <vector>

namespace
{
    // Each glyph is inked over 4 columns and followed by 4 empty ones; the scan makes its cell 4 columns wider.
    std::vector<unsigned char> makeEvenStrip(int parWidth, int parHeight)
    {
        // The strip starts fully transparent. Character 33 inks columns 2 to 5, character 34
        // columns 10 to 13, and character 126 columns 746 to 749, so parWidth must be at least
        // 750.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(parWidth) * parHeight * 4, 0);
        int x = 2;
        for (int c = 33; c <= 126; c++, x += 8)
            for (int column = x; column < x + 4; column++)
                for (int y = 0; y < parHeight; y++)
                {
                    unsigned char* p = &pixels[(static_cast<std::size_t>(y) * parWidth + column) * 4];
                    p[0] = p[1] = p[2] = p[3] = 255;
                }
        return pixels;
    }
}

void WidgetTest::SetUp()
{
    Utils::useManualTime(startMicroseconds, 10000);
    GLManager::useNullBackend(true);
    static char name[] = "kelva_tests";
    static char* argv[] = {name, NULL};
    deviceManager = new DeviceManager(1, argv, NULL, "Kelva's world", 1024, 768, false);
    folder = testpictures::makeScratchFolder();
    widgettest::writeEvenFont(folder + "/font.tga", lineHeight);
    font = new Font(deviceManager, (folder + "/font.tga").c_str(), spaceWidth, false);
    // Starts each test with the mouse in a known place.
    moveMouse(0, 0);
}

void WidgetTest::TearDown()
{
    delete font;
    font = nullptr;
    // Handlers set by a test are detached while the device manager still exists.
    deviceManager->setKeyPressedEventFunction(NULL);
    deviceManager->setMousePressedEventFunction(NULL);
    deviceManager->initKeysAsNotPressed();
    delete deviceManager;
    deviceManager = NULL;
    Utils::useRealTime();
    std::system(("rm -rf " + folder).c_str());
}

void WidgetTest::moveMouse(int parX, int parY)
{
    GLManager::onMousePassiveMotion(parX, parY);
}

void widgettest::writeEvenFont(const std::string& parPath, int parHeight)
{
    testpictures::writeTga(parPath, 1024, parHeight, makeEvenStrip(1024, parHeight));
}
