// A foe's hit, the same whoever gives it: one life, the hit pose and a red blink that the player sees on her body.
#include "support/PlayerFixture.hpp"

#include "GLManager.hpp"
#include "RecordingBackend.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"

#include <vector>

using namespace playertest;

namespace
{
    class PlayerHitTest : public PlayerTest
    {
    protected:
        // The colour her legs are drawn in, in a frame drawn now.
        Color legsColor(Player& parHeroine)
        {
            GLManager::clearRecordedFrame();
            parHeroine.draw();
            for (const DrawRecord& record : GLManager::getRecordedFrame())
                if (record.picture.rfind("player_legs", 0) == 0)
                    return record.color;
            ADD_FAILURE() << "her legs were not drawn";
            return colorBlack;
        }
    };
}

TEST_F(PlayerHitTest, AHitTakesOneLifeAndShowsTheHitPose)
{
    Player* heroine = addHeroine(*scenery, Int2(100, 300));
    heroine->takeHit();
    EXPECT_EQ(heroine->getLife(), 2);
    EXPECT_EQ(heroine->getLegs()->getAnimationCurrentImage(), 10u) << "the hit pose";
    heroine->takeHit();
    EXPECT_EQ(heroine->getLife(), 1) << "each hit counts";
}

TEST_F(PlayerHitTest, AHitBlinksHerRedForAFewTenthsOfASecondThenSheIsHerOwnColourAgain)
{
    Player* heroine = addHeroine(*scenery, Int2(100, 300));
    EXPECT_FALSE(heroine->isFlashing());
    EXPECT_EQ(legsColor(*heroine), colorWhite);
    heroine->takeHit();
    const long long hit = Utils::getMicrosecondTime();
    struct Case
    {
        long ms;
        bool isRed;
    };
    const Case cases[] = {{10, true}, {70, false}, {130, true}, {190, false}, {250, true}, {400, false}, {2000, false}};
    for (const Case& c : cases)
    {
        Utils::setManualTime(hit + c.ms * 1000LL);
        EXPECT_EQ(heroine->isFlashing(), c.isRed) << c.ms << " ms";
        EXPECT_EQ(legsColor(*heroine) != colorWhite, c.isRed) << c.ms << " ms";
    }
}
