// A boss level played from its journal, as the game replays one: the boss fires at the heroine, its spark burns
// the only parchment on the way, she walks into the unhappy boss, and takes the star it leaves two seconds later.
#include "support/FoeTestSupport.hpp"
#include "support/WorldTestSupport.hpp"

#include "actors/Boss.hpp"
#include "actors/Player.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/InputJournal.hpp"
#include "app/Replay.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "Sha256.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryBasic.hpp"
#include "world/World.hpp"
#include "XML.hpp"

#include <string>
#include <vector>

using namespace worldtest;

namespace
{
    // Relative to the level's origin: a row of bricks whose top is at y = -30, the heroine above its left part,
    // the boss standing on it 956 pixels to her right, and one parchment on the line between them.
    const Int2 heroineStart(44, -100);
    const Int2 bossCentre(1000, -158);
    const Int2 parchmentCentre(600, -130);

    void appendElement(std::vector<unsigned char>& parBytes, unsigned int parType, unsigned int parSubType,
                       const Int2& parPosition)
    {
        appendUInt32(parBytes, parType);
        appendUInt32(parBytes, parSubType);
        appendInt32(parBytes, parPosition.x());
        appendInt32(parBytes, parPosition.y());
        appendFloat(parBytes, 0.f);
    }

    void writeBossLevel(const std::string& parFileName)
    {
        const int nbBricks = 70;
        std::vector<unsigned char> bytes;
        appendUInt32(bytes, 3 + nbBricks);
        appendElement(bytes, typeNumber(ElementType::heroine), 0, heroineStart);
        appendElement(bytes, typeNumber(ElementType::boss), Boss::BOSS, bossCentre);
        appendElement(bytes, typeNumber(ElementType::boss), Boss::PARCHMENT, parchmentCentre);
        for (int i = 0; i < nbBricks; i++)
            appendElement(bytes, typeNumber(ElementType::decor), 1,
                          Int2(-1600 + 64 * i, -14)); // brick, 64 by 32, placed by its centre
        appendInt32(bytes, 1);
        appendInt64(bytes, -1); // no time limit
        bytes.push_back(0);
        appendInt32(bytes, 100);
        writeBytes(parFileName, bytes);
    }

    class BossLevelTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            WorldTest::SetUp();
            foetest::registerFoePictures();
            settings = new XML();
            deviceManager->setKeyPressedEventFunction(myKeyEventFunc);
        }
        void TearDown() override
        {
            delete settings;
            settings = NULL;
            WorldTest::TearDown();
        }
    };

    struct Sample
    {
        int heroineX; // relative to the origin; -100000 once she is gone
        int life;
        std::size_t parchments;
        bool hasBoss;
    };
}

TEST_F(BossLevelTest, ItsJournalWinsTheBossLevelFromStartToEnd)
{
    writeBossLevel("boss.lvl");
    // Written for the test: she waits 2.5 s for the boss's first spark to burn the parchment (and to reach her),
    // walks right into the unhappy boss until she stands under its middle, then waits for its star.
    InputJournal journal;
    journal.levelPath = "boss.lvl";
    std::string problem;
    ASSERT_TRUE(Sha256::hexDigestOfFile("boss.lvl", 1 << 24, journal.levelSha256, problem)) << problem;
    journal.seed = 7;
    journal.clock = 5000000000LL;
    journal.start.period = 10000;
    JournalFrame frame;
    frame.period = 10000;
    journal.addFrames(frame, 250);
    frame.input.keyRight = true;
    journal.addFrames(frame, 146);
    frame.input.keyRight = false;
    journal.addFrames(frame, 600);
    ASSERT_TRUE(journal.writeToFile("boss.journal"));

    InputJournal read;
    std::string error;
    ASSERT_TRUE(InputJournal::readFromFile("boss.journal", read, error)) << error;
    ASSERT_TRUE(Replay::checkLevel(read, "boss.journal", error)) << error;
    Replay run(read);
    run.start();
    std::vector<Sample> samples;
    while (run.playFrame())
    {
        Sample sample = {-100000, 0, Boss::getParchments().size(), false};
        if (world != NULL)
        {
            Scenery& scenery = world->getScenery();
            const Player* heroine = scenery.getPlayer();
            if (heroine != NULL)
            {
                sample.heroineX = heroine->getPosition().x() - scenery.getOriginPosition().x();
                sample.life = heroine->getLife();
            }
            for (Element* element : scenery.getSceneryBasic().getElements())
                sample.hasBoss =
                    sample.hasBoss || (element != NULL && element->getIdType() == typeNumber(ElementType::boss) &&
                                       element->getIdSubType() == Boss::BOSS);
        }
        samples.push_back(sample);
    }
    EXPECT_EQ(run.getOutcome(), Replay::outcomeWon) << run.getResultLine();
    EXPECT_EQ(run.getExitStatus(), 0);
    ASSERT_GT(samples.size(), 300u);
    EXPECT_EQ(samples[0].parchments, 1u);
    EXPECT_EQ(samples[249].parchments, 0u) << "burnt before she sets off";
    EXPECT_EQ(samples[249].heroineX, samples[100].heroineX) << "she waited";
    EXPECT_TRUE(samples[249].hasBoss);
    EXPECT_FALSE(samples.back().hasBoss) << "the boss became the star she took";
    EXPECT_EQ(samples.back().life, 2) << "the spark that burnt the parchment flew on and hit her once";
    EXPECT_LT(samples[samples.size() - 1].heroineX, bossCentre.x()) << "she stands under the star's place";
    EXPECT_GT(samples[samples.size() - 1].heroineX + 64, bossCentre.x());
    delete world;
    world = NULL;
    GLManager::setInputState(InputState());
}
