// The tests' demo level, read from the file the build wrote, with the game's own pictures: its land stands above the
// water line, it has what the player needs, and a heroine driven by the keys and the hair wins it, at two frame rates.
// Headless (null graphics backend) on the manual clock. Arguments come from the build: the picture folder and the
// level file.
#include "DemoLevel.hpp"

#include "actors/EndOfLevel.hpp"
#include "actors/Player.hpp"
#include "app/everywhere.hpp"
#include "app/ScreenStatus.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "LittleEndian.hpp"
#include "world/Element.hpp"
#include "world/ElementsMaker.hpp"
#include "world/LevelFile.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryBasic.hpp"
#include "world/World.hpp"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    const unsigned int typeBonus = typeNumber(ElementType::potion);
    const unsigned int typeDecor = typeNumber(ElementType::decor);
    const unsigned int typePlayer = typeNumber(ElementType::heroine);
    const unsigned int typeStar = typeNumber(ElementType::star);
    const unsigned int decorGrass = 0;

    // Every element of the level file, with its position relative to the origin, as the loader placed it.
    struct Placed
    {
        unsigned int type, subType;
        Int2 position;
        Int2 min, max; // box limits, relative to the origin
        bool isSolid;
    };

    class DemoLevelTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            char buffer[4096];
            ASSERT_NE(getcwd(buffer, sizeof(buffer)), nullptr);
            previousDirectory = buffer;
            // Elements are sized from the real pictures, loaded as loose files from the generated folder.
            ASSERT_EQ(chdir(KELVA_ASSET_DIR), 0);
            Utils::useManualTime(1000000000000LL, 10000);
            GLManager::useNullBackend(true);
            static char name[] = "kelva_levelgen_tests";
            static char* argv[] = {name, NULL};
            deviceManager = new DeviceManager(1, argv, NULL, "Kelva's world", 1024, 768, false);
        }

        void TearDown() override
        {
            releaseInputs();
            delete level;
            level = NULL;
            delete deviceManager;
            deviceManager = NULL;
            Utils::useRealTime();
            EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 0);
            ASSERT_EQ(chdir(previousDirectory.c_str()), 0);
        }

        // Loads the file with the game's reader, then reads back what its writer writes of each element (type,
        // subtype, position relative to the origin, angle, parameters) and measures each one's box.
        std::vector<Placed> readPlacedElements()
        {
            Scenery scenery;
            std::ifstream file(KELVA_LEVEL_FILE, std::ios::binary | std::ios::ate);
            EXPECT_TRUE(file.good()) << KELVA_LEVEL_FILE;
            const long long size = static_cast<long long>(file.tellg());
            file.seekg(0);
            trailer = LevelFile::readLevel(file, size, scenery, false);
            std::stringstream records;
            nbElementsInFile = scenery.saveWorldInFile(records, false);

            std::vector<Placed> placed;
            for (unsigned int i = 0; i < nbElementsInFile; i++)
            {
                uint32_t type = 0, subType = 0;
                int32_t x = 0, y = 0;
                float angle = 0.f;
                EXPECT_TRUE(LittleEndian::readUInt32(records, type) && LittleEndian::readUInt32(records, subType) &&
                            LittleEndian::readInt32(records, x) && LittleEndian::readInt32(records, y) &&
                            LittleEndian::readFloat(records, angle));
                std::unique_ptr<Element> element(ElementsMaker::createElementInstance(type, subType));
                for (std::size_t parameter = 0; parameter < element->getParameters().size(); parameter++)
                {
                    int32_t unused = 0;
                    LittleEndian::readInt32(records, unused);
                }
                element->setPosition(Int2(x, y));
                element->setRotationAngle(angle);
                const AdvancedBox box = element->getBoundingBox();
                placed.push_back(Placed{type, subType, Int2(x, y), box.getMin(), box.getMax(), element->isCollidable()});
            }
            return placed;
        }

        // One frame as the application runs it.
        void frame()
        {
            Utils::advanceManualTimeByOneFrame();
            level->manage();
            level->draw();
        }

        Player* heroine() const { return level->getScenery().getPlayer(); }
        Int2 heroineInLevel() const { return heroine()->getPosition() - level->getScenery().getOriginPosition(); }
        // The middle of her body, on screen.
        Int2 heroineBodyCentre() const
        {
            return heroine()->getPosition() + Int2(heroine()->getSprite()->getWidth() / 2, 0);
        }

        static void pressSpecial(int parKey, bool parIsDown)
        {
            if (parIsDown)
                GLManager::onSpecialKeyDown(parKey, 0, 0);
            else
                GLManager::onSpecialKeyUp(parKey, 0, 0);
        }

        static void releaseInputs()
        {
            pressSpecial(GLUT_KEY_RIGHT, false);
            pressSpecial(GLUT_KEY_LEFT, false);
            pressSpecial(GLUT_KEY_UP, false);
            const Int2 mouse = deviceManager->getMousePosition();
            GLManager::onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, mouse.x(), mouse.y());
        }

        // Presses the right arrow until she stands at parLevelX or beyond, letting it go whenever her speed reaches
        // parMaxSpeed (units of 100 pixels per second), and jumps whenever a wall or a step stops her. Returns false
        // if she never gets there.
        bool walkRightTo(int parLevelX, float parMaxSpeed, int parMaxFrames)
        {
            int framesStuck = 0;
            int lastX = heroineInLevel().x();
            for (int i = 0; i < parMaxFrames && heroine() != NULL; i++)
            {
                pressSpecial(GLUT_KEY_RIGHT, heroine()->getSpeed().x() < parMaxSpeed);
                frame();
                if (heroine() == NULL)
                    break;
                const int x = heroineInLevel().x();
                framesStuck = x > lastX ? 0 : framesStuck + 1;
                lastX = x;
                const bool isJumping = framesStuck > 5 && heroine()->getIsOnGround();
                pressSpecial(GLUT_KEY_UP, isJumping);
                if (x >= parLevelX)
                {
                    releaseInputs();
                    return true;
                }
            }
            releaseInputs();
            return false;
        }

        // Takes the element under the cursor with the hair and brings it onto her body.
        void fetchWithTheHair(Element* parElement, int parMaxFrames)
        {
            const Int2 from = parElement->getPosition();
            GLManager::onMousePassiveMotion(from.x(), from.y());
            GLManager::onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, from.x(), from.y());
            frame();
            for (int i = 0; i < parMaxFrames && heroine() != NULL && heroine()->getObjectHolded() != NULL; i++)
            {
                const Int2 to = heroineBodyCentre();
                GLManager::onMouseMotion(to.x(), to.y());
                frame();
            }
            releaseInputs();
        }

        Element* findInList(unsigned int parType) const
        {
            for (Element* element : level->getScenery().getSceneryBasic().getElements())
                if (element != NULL && element->getIdType() == parType)
                    return element;
            return NULL;
        }

        void playToTheEnd(long long parFramePeriod)
        {
            Utils::setManualFramePeriod(parFramePeriod);
            level = new World(KELVA_LEVEL_FILE, false, false, false, false);
            ASSERT_NE(heroine(), nullptr);
            ASSERT_EQ(EndOfLevel::getNbEndOfLevels(), 3);
            const int framesPerSecond = static_cast<int>(1000000 / parFramePeriod);

            // Running along the field (the first star); then slowly, not to leap over the pool, down into it (the
            // second), up the step and onto the far bank, over the block and under the ledge.
            ASSERT_TRUE(walkRightTo(demolevel::poolLeft - 300, 20.f, 10 * framesPerSecond));
            ASSERT_TRUE(walkRightTo(demolevel::ledgeLeft, 3.f, 30 * framesPerSecond)) << "stopped at "
                                                                                      << heroineInLevel().x();
            ASSERT_EQ(EndOfLevel::getNbEndOfLevels(), 1) << "the field's and the pool's stars taken on the way";
            EXPECT_GT(heroine()->getMana(), 100) << "the mana potion drunk on the way";

            // The ledge is out of a jump's reach: the hair fetches its star.
            Element* lastStar = findInList(typeStar);
            ASSERT_NE(lastStar, nullptr);
            fetchWithTheHair(lastStar, 2 * framesPerSecond);
            EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 0);
            ASSERT_NE(heroine(), nullptr);
            EXPECT_TRUE(heroine()->getHasWon());

            for (int i = 0; i < 3 * framesPerSecond && !level->isAutodestroyed(); i++)
                frame();
            EXPECT_EQ(Autodestroyable::checkAndGetStatus(&level), ScreenStatus::worldWon) << "the level ends won";
        }

        std::string previousDirectory;
        World* level = NULL; // the level being played
        LevelTrailer trailer = {};
        unsigned int nbElementsInFile = 0;
    };
}

TEST_F(DemoLevelTest, TheGrassStandsAboveTheWaterLine)
{
    const std::vector<Placed> placed = readPlacedElements();
    int nbGrass = 0;
    for (const Placed& p : placed)
        if (p.type == typeDecor && p.subType == decorGrass)
        {
            nbGrass++;
            EXPECT_LT(p.max.y(), 0) << "grass at (" << p.position.x() << ", " << p.position.y() << ")";
            EXPECT_EQ(p.min.y(), demolevel::groundTop);
        }
    EXPECT_GT(nbGrass, 10);
}

TEST_F(DemoLevelTest, SheStartsStandingOnLandAboveTheWater)
{
    const std::vector<Placed> placed = readPlacedElements();
    const Placed* her = NULL;
    for (const Placed& p : placed)
        if (p.type == typePlayer)
            her = &p;
    ASSERT_NE(her, nullptr);
    EXPECT_LT(her->max.y(), 0) << "her whole body is above the surface";
    // Right under her feet, within a few pixels: solid land whose top is above the surface.
    bool isOnLand = false;
    for (const Placed& p : placed)
        if (p.isSolid && p.min.x() < her->max.x() && p.max.x() > her->min.x() && p.min.y() >= her->max.y() &&
            p.min.y() <= her->max.y() + 8)
            isOnLand = p.min.y() < 0;
    EXPECT_TRUE(isOnLand);
}

TEST_F(DemoLevelTest, ThreeStarsPotionsABlockToCarryAndSomeMana)
{
    const std::vector<Placed> placed = readPlacedElements();
    int nbStars = 0, nbPotions = 0, nbCatchableBlocks = 0;
    for (const Placed& p : placed)
    {
        nbStars += p.type == typeStar;
        nbPotions += p.type == typeBonus;
        nbCatchableBlocks += p.type == typeDecor && p.subType == 1;
    }
    EXPECT_EQ(nbStars, 3);
    EXPECT_EQ(nbPotions, 2);
    EXPECT_EQ(nbCatchableBlocks, 1);
    EXPECT_EQ(trailer.timeLimit, -1);
    EXPECT_EQ(trailer.initialMana, 100);
}

TEST_F(DemoLevelTest, ThePoolHoldsWaterToSwimIn)
{
    EXPECT_GT(demolevel::poolFloorTop, 0) << "the pool's floor is under the surface";
    EXPECT_GT(demolevel::stars[1].y(), 0) << "its star is under water";
    EXPECT_LT(demolevel::groundTop, 0);
}

TEST_F(DemoLevelTest, SheWinsItAtOneHundredFramesPerSecond)
{
    playToTheEnd(10000);
}

TEST_F(DemoLevelTest, SheWinsItAtSixtyFramesPerSecond)
{
    playToTheEnd(16667);
}
