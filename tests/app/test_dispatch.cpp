// The frame dispatch: which screen follows which, in the same frame, and the level bookkeeping.
#include "support/WorldTestSupport.hpp"

#include "support/LevelBytesBuilder.hpp"

#include "actors/Player.hpp"
#include "ambience/Cinematic.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "screens/GameSave.hpp"
#include "screens/MainMenu.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryTable.hpp"
#include "world/World.hpp"

#include <sys/stat.h>

using namespace worldtest;

namespace
{
    class DispatchTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            WorldTest::SetUp();
            deviceManager->setKeyPressedEventFunction(myKeyEventFunc);
            std::remove("saves.bin"); // the picture folder is shared: start each test without times
            gameSave = new GameSave("saves.bin");
            mkdir("levels", 0755);
            for (int level : {1, 3, 4})
                writeEmptyLevel("levels/" + std::to_string(level) + ".lvl");
        }
        void TearDown() override
        {
            delete gameSave;
            gameSave = NULL;
            WorldTest::TearDown();
        }
        // With the heroine at (300, 500) unless the level is to be empty.
        void writeEmptyLevel(const std::string& parFileName, bool parHasHeroine = false)
        {
            LevelBytesBuilder level;
            if (parHasHeroine)
                level.withHeroine();
            level.writeTo(parFileName);
        }
        // The heroine takes the last star; the frames then run until the closing curtain has passed.
        void winCurrentLevel()
        {
            static_cast<Player*>(world->getScenery().getPlayer())->win();
            // The next level (if any) is empty: the first frame without a heroine is the first after the win.
            for (int frame = 0; frame < 1000 && world != NULL && world->getScenery().getPlayer() != NULL; frame++)
            {
                Utils::advanceManualTimeByOneFrame();
                myDisplayFunc();
            }
        }
        void pressKey(unsigned char parKey)
        {
            GLManager::onKeyDown(parKey, 0, 0);
            GLManager::onKeyUp(parKey, 0, 0);
        }
    };
}

TEST_F(DispatchTest, IntroLeadsToTheMainMenuWhenItsStoryEnds)
{
    cinematic = new Cinematic();
    myDisplayFunc();
    EXPECT_NE(cinematic, nullptr);
    EXPECT_EQ(mainMenu, nullptr);
    Utils::advanceManualTime(43024LL * 1000);
    myDisplayFunc();
    EXPECT_EQ(cinematic, nullptr);
    EXPECT_NE(mainMenu, nullptr);
}

TEST_F(DispatchTest, EscapeSkipsTheIntroToTheMainMenuInTheSameFrame)
{
    cinematic = new Cinematic();
    myDisplayFunc();
    pressKey(27);
    myDisplayFunc();
    EXPECT_EQ(cinematic, nullptr);
    EXPECT_NE(mainMenu, nullptr);
}

TEST_F(DispatchTest, MenuEnterPlaysTheFirstShippedLevelInTheSameFrame)
{
    cinematic = new Cinematic();
    pressKey(13); // skips the intro
    myDisplayFunc();
    ASSERT_NE(mainMenu, nullptr);
    pressKey(13); // "Play a normal level"
    myDisplayFunc();
    pressKey(31); // level 1, below "Back"
    pressKey(13);
    myDisplayFunc();
    EXPECT_EQ(mainMenu, nullptr);
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(world->getIsEditorMode());
    EXPECT_EQ(currentLevel, 1u);
    EXPECT_EQ(lastLevelLoaded, "levels/1.lvl");
}

TEST_F(DispatchTest, EscapeInALevelOpensTheMenuInTheSameFrame)
{
    loadNewWorld("levels/1.lvl", false, 1);
    pressKey(27);
    myDisplayFunc();
    EXPECT_EQ(world, nullptr);
    EXPECT_NE(mainMenu, nullptr);
}

TEST_F(DispatchTest, PInAnEmptyEditorReloadsAnEmptyEditor)
{
    mainMenu = new MainMenu(std::vector<int>(), std::map<std::string, int>());
    for (int i = 0; i < 3; i++)
        pressKey(31); // down to "Level editor"
    pressKey(13);
    myDisplayFunc();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->getIsEditorMode());
    pressKey(' '); // the editor places a brick: the reloaded world must not have it
    ASSERT_EQ(world->getScenery().getSceneryTable().getNbElements(), 1u);
    pressKey('p');
    myDisplayFunc();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->getScenery().getSceneryTable().getNbElements(), 0u);
    EXPECT_TRUE(lastLevelWasEditor);
    EXPECT_EQ(lastLevelLoaded, "");
}

TEST_F(DispatchTest, WinningShippedLevelThreeRecordsItsTimeAndLoadsLevelFour)
{
    writeEmptyLevel("levels/3.lvl", true);
    gameSave->setBestTimeIfBetter(1, "levels/1.lvl", 1000); // level 3 is reached after 1 and 2
    gameSave->setBestTimeIfBetter(2, "levels/2.lvl", 2000);
    loadNewWorld("levels/3.lvl", false, 3);
    const long start = Utils::getTime();
    Utils::advanceManualTime(5000000);
    winCurrentLevel();
    const long elapsed = Utils::getTime() - start;
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(currentLevel, 4u);
    EXPECT_EQ(lastLevelLoaded, "levels/4.lvl");
    ASSERT_GE(gameSave->getBestTimes().size(), 3u);
    EXPECT_EQ(gameSave->getBestTimes()[2], elapsed);
    EXPECT_GT(elapsed, 5000 + 1024);
}

TEST_F(DispatchTest, WinningAUserLevelReturnsToTheMenu)
{
    writeEmptyLevel("castle.lvl", true);
    loadNewWorld("castle.lvl", false, 0);
    winCurrentLevel();
    EXPECT_EQ(world, nullptr);
    EXPECT_NE(mainMenu, nullptr);
    EXPECT_EQ(gameSave->getBestTimesUserLevels().count("castle.lvl"), 1u);
}

TEST_F(DispatchTest, UnfinishedScreenReportsMinusOneAndStays)
{
    loadNewWorld(NULL, false, 0);
    World* before = world;
    myDisplayFunc();
    EXPECT_EQ(world, before);
}

TEST_F(DispatchTest, MissingLevelFileReturnsToTheMenuSayingWhichFile)
{
    mainMenu = new MainMenu(std::vector<int>(), std::map<std::string, int>());
    std::remove("levels/2.lvl");
    pressKey(13);
    myDisplayFunc();
    // The menu listed level 1 only; a chosen file removed afterwards is the same case.
    std::remove("levels/1.lvl");
    pressKey(31);
    pressKey(13);
    testing::internal::CaptureStdout();
    myDisplayFunc();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Missing file:levels/1.lvl"), std::string::npos) << printed;
    EXPECT_EQ(world, nullptr);
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_EQ(mainMenu->getMessage(false), "Missing file: levels/1.lvl");
    EXPECT_EQ(mainMenu->getMessage(true), "Fichier manquant : levels/1.lvl");
}

TEST_F(DispatchTest, WinningTheLastShippedLevelRecordsItsTimeAndReturnsToTheMenu)
{
    writeEmptyLevel("levels/4.lvl", true);
    for (int level = 1; level <= 3; level++)
        gameSave->setBestTimeIfBetter(level, ("levels/" + std::to_string(level) + ".lvl").c_str(), 1000 * level);
    std::remove("levels/5.lvl");
    loadNewWorld("levels/4.lvl", false, 4);
    winCurrentLevel();
    EXPECT_EQ(world, nullptr);
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_EQ(gameSave->getBestTimes().size(), 4u);
    EXPECT_NE(mainMenu->getMessage(false).find("Level 4 won"), std::string::npos);
    EXPECT_NE(mainMenu->getMessage(false).find("levels/5.lvl"), std::string::npos);
}

TEST_F(DispatchTest, UnreadableLevelReturnsToTheMenuNamingTheFileAndTheFault)
{
    struct Case
    {
        std::vector<unsigned char> bytes;
        const char* said; // part of the message
    };
    const Case cases[] = {
        {{}, "too short"},
        {{1, 0}, "too short"},
        {{0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, ""},
    };
    for (const Case& c : cases)
    {
        writeBytes("levels/1.lvl", c.bytes);
        loadNewWorld("levels/1.lvl", false, 1);
        EXPECT_EQ(world, nullptr);
        ASSERT_NE(mainMenu, nullptr);
        const std::string message = mainMenu->getMessage(false);
        EXPECT_EQ(message.find("Cannot open levels/1.lvl: "), 0u) << message;
        EXPECT_NE(message.find(c.said), std::string::npos) << message;
        delete mainMenu;
        mainMenu = NULL;
    }
    // The game goes on: a good level opens afterwards.
    writeEmptyLevel("levels/1.lvl");
    loadNewWorld("levels/1.lvl", false, 1);
    EXPECT_NE(world, nullptr);
}

TEST_F(DispatchTest, MenuEscapeQuits)
{
    mainMenu = new MainMenu(std::vector<int>(), std::map<std::string, int>());
    pressKey(27);
    EXPECT_EXIT(myDisplayFunc(), ::testing::ExitedWithCode(0), "");
}
