// The soak: a level played for half an hour of game time on the manual clock (KELVA_SOAK_MINUTES to change it),
// through the same frame dispatch as the game, with random input within the rules: walking, jumping, carrying and
// turning with the hair, restarting with p, going back to the menu with Escape and in again with Enter. The
// process's resident memory is printed every game minute and must stay flat once the first minute has loaded
// everything. Run by tests/soak/run_soak.sh (not part of the test command: it takes minutes).
#include "support/WorldTestSupport.hpp"

#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "screens/GameSave.hpp"
#include "screens/MainMenu.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
    const int framesPerSecond = 100; // the manual clock's 10 ms frames
    const int framesPerMinute = 60 * framesPerSecond;

    double residentMebibytes()
    {
        long pages = 0;
        long resident = 0;
        FILE* file = std::fopen("/proc/self/statm", "r");
        if (file == NULL)
            return -1;
        const int count = std::fscanf(file, "%ld %ld", &pages, &resident);
        std::fclose(file);
        return count == 2 ? static_cast<double>(resident) * ::sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0) : -1;
    }

    int soakMinutes()
    {
        const char* text = std::getenv("KELVA_SOAK_MINUTES");
        const int minutes = text == NULL ? 30 : std::atoi(text);
        return minutes > 0 ? minutes : 30;
    }

    void tapKey(unsigned char parKey)
    {
        GLManager::onKeyDown(parKey, 0, 0);
        GLManager::onKeyUp(parKey, 0, 0);
    }

    // From the menu's first page: "Play", then level 1 (the line below "Back").
    void playFirstLevelFromTheMenu()
    {
        tapKey(13);
        Utils::advanceManualTimeByOneFrame();
        myDisplayFunc();
        tapKey(31);
        tapKey(13);
    }

    class SoakTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            WorldTest::SetUp();
            deviceManager->setKeyPressedEventFunction(myKeyEventFunc);
            gameSave = new GameSave("saves.bin");
            // The soak's level is every shipped level: a win goes on to the next one instead of ending the game.
            const char* source = std::getenv("KELVA_SOAK_LEVEL");
            ASSERT_NE(source, nullptr) << "KELVA_SOAK_LEVEL names the level to play";
            std::ifstream in(source, std::ios::binary);
            ASSERT_TRUE(in.good()) << source;
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ::mkdir("levels", 0755);
            for (int level = 1; level <= 99; level++)
                std::ofstream("levels/" + std::to_string(level) + ".lvl", std::ios::binary)
                    .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        void TearDown() override
        {
            delete gameSave;
            gameSave = NULL;
            WorldTest::TearDown();
        }
    };
}

TEST_F(SoakTest, HalfAnHourOfPlayKeepsMemoryFlat)
{
    std::mt19937 random(20261215);
    const int keys[] = {GLUT_KEY_LEFT, GLUT_KEY_RIGHT, GLUT_KEY_UP};
    mainMenu = new MainMenu(std::vector<int>(), std::map<std::string, int>());
    playFirstLevelFromTheMenu();
    const int minutes = soakMinutes();
    std::vector<double> memory;
    int nbRestarts = 0;
    int nbMenuTrips = 0;
    int nbCarries = 0;
    int nbFramesInMenu = 0;
    int nbEntriesIntoLevel = 0; // from the menu: the first one and one per trip
    bool isLeavingTheMenu = true;
    for (int frame = 0; frame < minutes * framesPerMinute; frame++)
    {
        if (frame % 25 == 0)
        {
            // A new intention four times a second: walk one way or the other or stand, jump or not.
            const int walk = static_cast<int>(random() % 3);
            for (int i = 0; i < 2; i++)
                (walk == i ? GLManager::onSpecialKeyDown : GLManager::onSpecialKeyUp)(keys[i], 0, 0);
            (random() % 4 == 0 ? GLManager::onSpecialKeyDown : GLManager::onSpecialKeyUp)(keys[2], 0, 0);
            // The hair takes whatever is under a cursor near the heroine, carries it, turns it, lets it go.
            const int x = 300 + static_cast<int>(random() % 400);
            const int y = 200 + static_cast<int>(random() % 350);
            GLManager::onMousePassiveMotion(x, y);
            if (random() % 3 == 0)
            {
                GLManager::onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
                nbCarries++;
            }
            else
                GLManager::onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
            if (random() % 8 == 0)
                tapKey('r');
        }
        // Now and then the level again from its start, and the way to the menu and back in.
        if (frame % 9000 == 4500 || (world != NULL && world->getScenery().getPlayer() == NULL && frame % 500 == 0))
        {
            tapKey('p');
            nbRestarts++;
        }
        if (frame % 15000 == 12000)
        {
            // Escape pauses; the pause's third line leaves.
            for (unsigned char key : {27, 31, 31, 13})
                tapKey(key);
            Utils::advanceManualTimeByOneFrame();
            myDisplayFunc();
            isLeavingTheMenu = world == NULL && mainMenu != NULL;
            playFirstLevelFromTheMenu();
            nbMenuTrips++;
        }
        Utils::advanceManualTimeByOneFrame();
        myDisplayFunc();
        ASSERT_TRUE(world != NULL || mainMenu != NULL) << "no screen at frame " << frame;
        if (world == NULL)
            nbFramesInMenu++;
        // The menu was really on screen, and its choice brought the level back within this frame.
        if (isLeavingTheMenu && world != NULL && mainMenu == NULL)
            nbEntriesIntoLevel++;
        isLeavingTheMenu = false;
        if ((frame + 1) % framesPerMinute == 0)
        {
            memory.push_back(residentMebibytes());
            std::printf("minute %3d: resident %.1f MiB\n", static_cast<int>(memory.size()), memory.back());
            std::fflush(stdout);
        }
    }
    std::printf("%d restarts, %d trips to the menu, %d entries into the level from the menu, %d hair grabs, %d frames "
                "outside a level\n",
                nbRestarts, nbMenuTrips, nbEntriesIntoLevel, nbCarries, nbFramesInMenu);
    // Every trip must really go back in: a menu that changed its pages would leave the soak idling on a page.
    EXPECT_EQ(nbEntriesIntoLevel, nbMenuTrips + 1);
    // The soak is about play: the level must be on screen nearly all the time.
    EXPECT_LT(nbFramesInMenu, minutes * framesPerMinute / 100);
    ASSERT_GE(memory.size(), 2u);
#if !defined(__SANITIZE_ADDRESS__) && !defined(KELVA_SOAK_UNDER_SANITIZERS)
    // After the first minute everything the level needs is loaded: later minutes may not keep adding.
    const double growth = memory.back() - memory[0];
    std::printf("growth after the first minute: %.1f MiB\n", growth);
    EXPECT_LT(growth, 4.0);
#endif
}
