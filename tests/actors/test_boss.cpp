// The boss and its parchments in a headless scenery with the heroine: sparks that burn parchments, hurt her once
// and burst the next frame, stick to walls and burst a second later, or leave the level; the unhappy face, the
// death at her touch only once every parchment is gone, the star two seconds later, and the list of parchments.
#include "support/FoeTestSupport.hpp"

#include "actors/Boss.hpp"
#include "actors/EndOfLevel.hpp"
#include "actors/Player.hpp"
#include "actors/ProjectileBoss.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"

using namespace foetest;
using namespace playertest;

namespace
{
    const int floorTop = 500;
    const unsigned int sparkImpact = 6, burningParchment = 7, bossDeath = 8;
    const unsigned int facingRight = 1, unhappyRight = 3;

    class BossTest : public FoeTest
    {
    protected:
        void SetUp() override
        {
            FoeTest::SetUp();
            addFloor(*scenery, -1024, 2048, floorTop);
            addHeroine(*scenery, Int2(480, floorTop - 61));
            frames(*scenery, 30);
            ASSERT_TRUE(heroine().getIsOnGround());
            ASSERT_TRUE(Boss::getParchments().empty());
        }

        Boss* addBoss(const Int2& parCentre) { return static_cast<Boss*>(add(typeBoss, Boss::BOSS, parCentre)); }
        Boss* addParchment(const Int2& parCentre)
        {
            return static_cast<Boss*>(add(typeBoss, Boss::PARCHMENT, parCentre));
        }
        // The boss standing on the floor, 330 pixels left of her.
        Boss* addBossLeftOfHer() { return addBoss(Int2(heroine().getPosition().x() - 330, floorTop - 128)); }
    };
}

TEST_F(BossTest, ASparkBurnsTheParchmentItCrossesAndTheNextShotTimeShowsTheUnhappyFaceWithoutASpark)
{
    Boss* boss = addBossLeftOfHer();
    // On the line from the boss to her, halfway.
    const Int2 toHer = heroine().getPosition() - boss->getPosition();
    Boss* parchment = addParchment(boss->getPosition() + Int2(toHer.x() / 2, toHer.y() / 2));
    ASSERT_EQ(Boss::getParchments(), std::vector<Boss*>{parchment});
    const Int2 parchmentPlace = parchment->getPosition();
    frame(*scenery);
    ASSERT_EQ(boss->getProjectiles().size(), 1u) << "the first shot comes in the first frame";
    EXPECT_EQ(boss->getSprite()->getAnimationCurrentImage(), facingRight);
    for (int i = 0; i < 100 && !Boss::getParchments().empty(); i++)
        frame(*scenery);
    ASSERT_TRUE(Boss::getParchments().empty()) << "burnt";
    EXPECT_TRUE(listed(*scenery, typeBoss, Boss::PARCHMENT).empty()) << "and gone from the scenery";
    const std::vector<Element*> burning = listed(*scenery, typeImpact, burningParchment);
    ASSERT_EQ(burning.size(), 1u);
    EXPECT_EQ(burning[0]->getPosition(), parchmentPlace);
    EXPECT_EQ(boss->getProjectiles().size(), 1u) << "the spark flies on";

    frames(*scenery, 220); // past the next shot time, 2000 × 1024 microseconds after the first
    EXPECT_EQ(boss->getSprite()->getAnimationCurrentImage(), unhappyRight);
    EXPECT_TRUE(boss->getProjectiles().empty()) << "no spark leaves without parchments";
    EXPECT_EQ(heroineLife(), 2) << "only the first spark reached her";
}

TEST_F(BossTest, ASparkThatTouchesTheHeroineCostsOnePointAndBurstsInTheFollowingFrame)
{
    Boss* boss = addBossLeftOfHer();
    addParchment(Int2(-600, 0)); // out of the way: the boss keeps firing
    frame(*scenery);
    ASSERT_EQ(boss->getProjectiles().size(), 1u);
    int i = 0;
    for (; i < 200 && heroineLife() == 3; i++)
        frame(*scenery);
    ASSERT_EQ(heroineLife(), 2);
    ASSERT_EQ(boss->getProjectiles().size(), 1u) << "still there in the frame it hit her";
    const Int2 lastPlace = boss->getProjectiles()[0]->getPosition();
    EXPECT_TRUE(listed(*scenery, typeImpact, sparkImpact).empty());
    frame(*scenery);
    EXPECT_TRUE(boss->getProjectiles().empty());
    const std::vector<Element*> bursts = listed(*scenery, typeImpact, sparkImpact);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->getPosition(), lastPlace);
    EXPECT_EQ(heroineLife(), 2);
    // The spark left at about 300 pixels per second from 330 pixels away, less her half width and its own.
    EXPECT_GT(i, 80);
    EXPECT_LT(i, 115);
}

TEST_F(BossTest, ASparkThatHitsAWallStopsThereAndBurstsOneSecondLater)
{
    Boss* boss = addBossLeftOfHer();
    addParchment(Int2(-600, 0));
    const int wallLeft = boss->getMaxPosition().x() + 40;
    for (int y = floorTop - 64 * 5; y < floorTop; y += 64)
        addBlock(*scenery, wallLeft, y);
    frame(*scenery);
    ASSERT_EQ(boss->getProjectiles().size(), 1u);
    const ProjectileBoss* spark = boss->getProjectiles()[0];
    for (int i = 0; i < 100 && spark->getSpeed() != 0.f; i++)
        frame(*scenery);
    ASSERT_EQ(spark->getSpeed(), 0.f) << "stuck";
    const long stuckAt = Utils::getTime();
    EXPECT_EQ(spark->getTimeLimitAutodestroy(), stuckAt + 1000);
    const Int2 place = spark->getPosition();
    while (Utils::getTime() + 10 <= stuckAt + 1000)
    {
        frame(*scenery);
        ASSERT_EQ(boss->getProjectiles().size(), 1u) << "still on the wall " << Utils::getTime() - stuckAt << " ms on";
        EXPECT_EQ(boss->getProjectiles()[0]->getPosition(), place);
    }
    frames(*scenery, 2);
    EXPECT_TRUE(boss->getProjectiles().empty()) << "burst";
    ASSERT_EQ(listed(*scenery, typeImpact, sparkImpact).size(), 1u);
    EXPECT_EQ(listed(*scenery, typeImpact, sparkImpact)[0]->getPosition(), place);
    EXPECT_EQ(heroineLife(), 3);
}

TEST_F(BossTest, TouchingTheBossDoesNothingWhileAParchmentRemainsThenKillsItAndAStarFollowsTwoSecondsLater)
{
    Boss* parchment = addParchment(Int2(-600, 0));
    heroine().modifyLife(100); // its sparks hit her while she stands in it
    Boss* boss = addBoss(heroine().getPosition() + Int2(32, 0));
    frames(*scenery, 100);
    EXPECT_FALSE(boss->getIsDying()) << "a parchment protects it";
    EXPECT_TRUE(listed(*scenery, typeImpact, bossDeath).empty());

    ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(parchment, true));
    EXPECT_TRUE(Boss::getParchments().empty());
    frame(*scenery);
    ASSERT_TRUE(boss->getIsDying());
    const long diedAt = Utils::getTime();
    const Int2 place = boss->getPosition();
    const std::vector<Element*> deaths = listed(*scenery, typeImpact, bossDeath);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]->getPosition(), place);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1) << "his star, still to earn";
    while (Utils::getTime() <= diedAt + Boss::DELAY_BEFORE_STAR)
    {
        ASSERT_EQ(listed(*scenery, typeBoss, Boss::BOSS).size(), 1u) << Utils::getTime() - diedAt;
        EXPECT_TRUE(listed(*scenery, typeStar, 0).empty());
        frame(*scenery);
    }
    EXPECT_TRUE(listed(*scenery, typeBoss, Boss::BOSS).empty()) << "the boss became a star";
    // She stands where it stood: she takes the star at once, and it was the level's only one.
    frames(*scenery, 2);
    EXPECT_TRUE(heroine().getHasWon());
}

TEST_F(BossTest, TheStarLeftByTheBossCountsLikeAnyOther)
{
    Boss* boss = addBoss(Int2(heroine().getPosition().x() + 600, floorTop - 128));
    frame(*scenery);
    ASSERT_EQ(boss->getSprite()->getAnimationCurrentImage(), 2u) << "unhappy, facing left: no parchment at all";
    add(typeStar, 0, Int2(-500, 0));
    // Carried into it by the hair, the boss cannot be touched by her; instead put the boss on her.
    boss->setPosition(heroine().getPosition() + Int2(32, 0));
    frame(*scenery);
    ASSERT_TRUE(boss->getIsDying());
    frames(*scenery, 210);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1) << "she took the boss's star, the other one is left";
    EXPECT_FALSE(heroine().getHasWon());
}

TEST_F(BossTest, ASparkThatCanNeverComeBackToTheLevelIsDropped)
{
    // Level with her: the spark flies above the floor, then on to the right once she is gone.
    Boss* boss = addBoss(heroine().getPosition() - Int2(330, 0));
    addParchment(Int2(-600, 0));
    frame(*scenery);
    ASSERT_EQ(boss->getProjectiles().size(), 1u);
    ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(&heroine(), true));
    int i = 0;
    for (; i < 3000 && !boss->getProjectiles().empty(); i++)
        frame(*scenery);
    EXPECT_TRUE(boss->getProjectiles().empty());
    EXPECT_GT(i, 900) << "not before it leaves the floor's extent and the margin";
    EXPECT_TRUE(listed(*scenery, typeImpact, sparkImpact).empty()) << "dropped, not burst";
}

TEST_F(BossTest, ParchmentsAreListedInOrderOfMakingAndLeaveTheListWithTheLevel)
{
    Boss* first = addParchment(Int2(-600, 0));
    Boss* second = addParchment(Int2(-700, 0));
    Boss* boss = addBoss(Int2(-900, 0));
    EXPECT_EQ(Boss::getParchments(), (std::vector<Boss*>{first, second}));
    EXPECT_TRUE(boss->isCatchable());
    EXPECT_FALSE(first->isCatchable());
    EXPECT_FALSE(boss->isOptimizedForNearlyStaticObjects());
    EXPECT_FALSE(first->isOptimizedForNearlyStaticObjects());
    ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(first, true));
    EXPECT_EQ(Boss::getParchments(), (std::vector<Boss*>{second}));
    scenery->clearAll();
    EXPECT_TRUE(Boss::getParchments().empty());
}
