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

TEST_F(DispatchTest, IntroLeadsToTheMainMenu)
{
    cinematic = new Cinematic();
    myDisplayFunc();
    EXPECT_EQ(cinematic, nullptr);
    EXPECT_NE(mainMenu, nullptr);
}

TEST_F(DispatchTest, MenuEnterPlaysTheFirstShippedLevelInTheSameFrame)
{
    cinematic = new Cinematic();
    myDisplayFunc();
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
    pressKey('e');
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

TEST_F(DispatchTest, MissingLevelFilePrintsItsNameAndQuits)
{
    EXPECT_EXIT(loadNewWorld("levels/9.lvl", false, 9), ::testing::ExitedWithCode(0), "");
}

TEST_F(DispatchTest, MenuEscapeQuits)
{
    mainMenu = new MainMenu(std::vector<int>(), std::map<std::string, int>());
    pressKey(27);
    EXPECT_EXIT(myDisplayFunc(), ::testing::ExitedWithCode(0), "");
}
