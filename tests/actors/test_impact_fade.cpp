// An impact lives its own duration from the moment it is made (plus at most one frame), then leaves the scenery,
// whatever its subtype and whenever it was made.
#include "support/WorldTestSupport.hpp"

#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryBasic.hpp"

namespace
{
    class ImpactFadeTest : public WorldTest
    {
    protected:
        static unsigned int countLiving(Scenery& parScenery)
        {
            // Those made in this frame wait in the list's buffers until its next walk.
            unsigned int count = parScenery.getSceneryBasic().getNbWaitingElements();
            for (Element* element : parScenery.getSceneryBasic().getElements())
                if (element != nullptr)
                    count++;
            return count;
        }
    };
}

TEST_F(ImpactFadeTest, EveryImpactLeavesTheSceneryOnceItsDurationHasPassed)
{
    struct Case
    {
        unsigned int subType;
        long long madeAfterMs; // when the impact is made, from the start of the test
        long lifeMs;
    };
    // Cases repeat a subtype at another moment: the life counts from the impact's own making.
    const Case cases[] = {{0, 0, 1000},   {1, 0, 1000},   {2, 0, 1000},   {3, 0, 1000},  {4, 0, 600},
                          {5, 0, 1000},   {6, 0, 1000},   {7, 0, 1000},   {8, 0, 1400},  {9, 0, 1000},
                          {4, 2500, 600}, {8, 3330, 1400}, {0, 777, 1000}, {4, 123, 600}, {9, 5005, 1000}};
    const long long frameUs = Utils::getManualFramePeriod();
    for (const Case& c : cases)
    {
        Utils::setManualTime(startMicroseconds + c.madeAfterMs * 1000);
        Scenery scenery;
        scenery.createAndAddElement(typeNumber(ElementType::impact), c.subType, true, Int2(100, 100), 0.f);
        const long madeAt = Utils::getTime();
        long lastSeenAt = madeAt;
        for (int frame = 0; frame < 1000 && countLiving(scenery) > 0; frame++)
        {
            lastSeenAt = Utils::getTime();
            Utils::advanceManualTime(frameUs);
            scenery.manage();
            scenery.draw(NULL);
        }
        ASSERT_EQ(countLiving(scenery), 0u) << "subtype " << c.subType << " never fades out";
        const long lived = lastSeenAt - madeAt;
        EXPECT_GE(lived, c.lifeMs) << "subtype " << c.subType << " left too early";
        EXPECT_LE(lived, c.lifeMs + frameUs / 1000) << "subtype " << c.subType << " stayed more than one frame";
    }
}

TEST_F(ImpactFadeTest, ImpactStaysWholeWhileTimeStandsStill)
{
    for (unsigned int subType : {0u, 4u, 8u, 4u, 0u})
    {
        Scenery scenery;
        scenery.createAndAddElement(typeNumber(ElementType::impact), subType, true, Int2(100, 100), 0.f);
        for (int frame = 0; frame < 500; frame++)
        {
            scenery.manage();
            scenery.draw(NULL);
        }
        EXPECT_EQ(countLiving(scenery), 1u) << "subtype " << subType;
    }
}
