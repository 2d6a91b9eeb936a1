// Racing the best run through the game's own dispatch: a win that is a new best keeps the run in "runs/", the next
// try with the option on shows it as a translucent heroine in step with the level's clock, a slower win keeps the
// old run, a level changed since shows no ghost, and levels whose time is not kept record nothing.
#include "support/WorldTestSupport.hpp"

#include "support/LevelBytesBuilder.hpp"

#include "actors/Ghost.hpp"
#include "actors/Player.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/GhostRace.hpp"
#include "DeviceManager.hpp"
#include "FileManager.hpp"
#include "GLManager.hpp"
#include "RecordingBackend.hpp"
#include "screens/BestRun.hpp"
#include "screens/GameSave.hpp"
#include "screens/LevelCard.hpp"
#include "screens/MainMenu.hpp"
#include "Sha256.hpp"
#include "Utils.hpp"
#include "world/ElementType.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelLimits.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"
#include "XML.hpp"

#include <GL/freeglut.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace
{
    std::string readFile(const std::string& parPath)
    {
        std::ifstream in(parPath.c_str(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    class GhostRaceTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            WorldTest::SetUp();
            deviceManager->setKeyPressedEventFunction(myKeyEventFunc);
            // The picture folder is shared between tests: start each one without times or runs.
            ASSERT_EQ(std::system("rm -rf saves.bin runs levels"), 0);
            gameSave = new GameSave("saves.bin");
            settings = new XML();
            mkdir("levels", 0755);
            writeLevel(false);
        }
        void TearDown() override
        {
            GLManager::setInputState(InputState());
            GhostRace::clear();
            delete world;
            world = NULL;
            delete levelCard;
            levelCard = NULL;
            delete mainMenu;
            mainMenu = NULL;
            delete gameSave;
            gameSave = NULL;
            delete settings;
            settings = NULL;
            WorldTest::TearDown();
        }

        // The heroine over a row of bricks; parIsChanged adds one brick more (another version of the level).
        static void writeLevel(bool parIsChanged)
        {
            LevelBytesBuilder level;
            level.withHeroine();
            for (int i = 0; i < (parIsChanged ? 31 : 30); i++)
                level.withEntry(typeNumber(ElementType::decor), 1, -600 + 64 * i, -14);
            level.writeTo("levels/1.lvl");
        }

        static std::string levelSha()
        {
            std::string sha, problem;
            EXPECT_TRUE(Sha256::hexDigestOfFile("levels/1.lvl", LevelLimits::maxFileBytes, sha, problem)) << problem;
            return sha;
        }

        static const Player* heroine()
        {
            return world != NULL ? world->getScenery().getPlayer() : NULL;
        }

        // Plays level 1 from its start: right held for parFramesRight frames, then the last star is hers; the frames
        // run until the card after the win. Returns the heroine's place in the level at each frame.
        static std::vector<Int2> playAndWin(int parFramesRight)
        {
            loadNewWorld("levels/1.lvl", false, 1);
            std::vector<Int2> places;
            GLManager::onSpecialKeyDown(GLUT_KEY_RIGHT, 0, 0);
            for (int frame = 0; frame < 2000 && world != NULL; frame++)
            {
                if (frame == parFramesRight)
                {
                    GLManager::onSpecialKeyUp(GLUT_KEY_RIGHT, 0, 0);
                    world->getScenery().getPlayer()->win();
                }
                Utils::advanceManualTimeByOneFrame();
                myDisplayFunc();
                if (heroine() != NULL)
                    places.push_back(heroine()->getPosition() - world->getScenery().getOriginPosition());
            }
            EXPECT_NE(levelCard, nullptr) << "the level is won";
            delete levelCard;
            levelCard = NULL;
            return places;
        }

        // The ghost's legs drawn in the frame just run, if any.
        static const DrawRecord* drawnGhostLegs()
        {
            for (const DrawRecord& record : GLManager::getRecordedFrame())
                if (record.picture.rfind("player_legs", 0) == 0 && record.color.a() == Ghost::alpha)
                    return &record;
            return NULL;
        }
    };
}

TEST_F(GhostRaceTest, ANewBestKeepsItsRunAndTheNextTryShowsItInStep)
{
    const std::vector<Int2> firstPlaces = playAndWin(150);
    const std::string runPath = GhostRace::getRunPath();
    ASSERT_EQ(runPath, BestRun::fileNameFor(1, "levels/1.lvl"));
    GhostTrack kept;
    int keptTime = 0;
    std::string error;
    ASSERT_TRUE(BestRun::load(runPath, levelSha(), kept, keptTime, error)) << error;
    EXPECT_EQ(keptTime, gameSave->getBestTimes().at(0));
    // One frame per frame she played, the one that closed the level too (the test sees none after it).
    ASSERT_EQ(kept.getFrames().size(), firstPlaces.size() + 1);
    for (std::size_t frame = 0; frame < firstPlaces.size(); frame++)
        ASSERT_EQ(kept.getFrames()[frame].position, firstPlaces[frame]) << "frame " << frame;
    EXPECT_GT(firstPlaces.back().x() - firstPlaces.front().x(), 100) << "a run that goes somewhere";

    // The option is off: no ghost.
    loadNewWorld("levels/1.lvl", false, 1);
    EXPECT_EQ(GhostRace::getGhost(), nullptr);
    delete world;
    world = NULL;

    // On: she runs again, standing still this time, and the ghost is drawn where the first run was at each time.
    settings->setBoolValue("is_ghost_shown", true);
    loadNewWorld("levels/1.lvl", false, 1);
    ASSERT_NE(GhostRace::getGhost(), nullptr);
    EXPECT_TRUE(GhostRace::getGhost()->getTrack().getFrames() == kept.getFrames());
    for (std::size_t frame = 0; frame < 100; frame++)
    {
        Utils::advanceManualTimeByOneFrame();
        GLManager::clearRecordedFrame();
        myDisplayFunc();
        const DrawRecord* legs = drawnGhostLegs();
        ASSERT_NE(legs, nullptr) << "frame " << frame;
        EXPECT_EQ(legs->position - world->getScenery().getOriginPosition(), firstPlaces[frame]) << "frame " << frame;
    }
    delete world;
    world = NULL;
}

TEST_F(GhostRaceTest, ASlowerWinKeepsTheBestRunAndAFasterOneReplacesIt)
{
    playAndWin(150);
    const std::string runPath = GhostRace::getRunPath();
    const std::string best = readFile(runPath);
    ASSERT_FALSE(best.empty());
    playAndWin(250);
    EXPECT_EQ(readFile(runPath), best) << "a slower win is no new best";
    playAndWin(50);
    EXPECT_NE(readFile(runPath), best);
    EXPECT_EQ(readFile(runPath + ".previous"), best) << "the run replaced stays beside it";
}

TEST_F(GhostRaceTest, ARunOfALevelChangedSinceIsNeverShown)
{
    playAndWin(100);
    writeLevel(true);
    settings->setBoolValue("is_ghost_shown", true);
    testing::internal::CaptureStdout();
    loadNewWorld("levels/1.lvl", false, 1);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(GhostRace::getGhost(), nullptr);
    EXPECT_NE(said.find("another version of the level"), std::string::npos) << said;
    EXPECT_TRUE(GhostRace::getIsRecording()) << "a new best of the new level keeps its own run";
}

TEST_F(GhostRaceTest, TheEditorAndTestRunsRecordNothing)
{
    loadNewWorld("levels/1.lvl", true, 0);
    EXPECT_FALSE(GhostRace::getIsRecording());
    delete world;
    world = NULL;
    loadNewWorld("", false, 0);
    EXPECT_FALSE(GhostRace::getIsRecording());
    delete world;
    world = NULL;
    loadNewWorld("levels/1.lvl", false, 1);
    EXPECT_TRUE(GhostRace::getIsRecording());
}
