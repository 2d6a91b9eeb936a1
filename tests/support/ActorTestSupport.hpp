// Shared set-up of the actor tests: the world tests' headless device, pictures and manual clock, plus the pictures
// only actors ask for (hearts, the weapons' circle, the decor's tufts) with sizes of their own so that halves and centres can be checked.
#ifndef TESTS_SUPPORT_ACTOR_TEST_SUPPORT_HPP
#define TESTS_SUPPORT_ACTOR_TEST_SUPPORT_HPP

#include "support/WorldTestSupport.hpp"

class ActorTest : public WorldTest
{
protected:
    static void SetUpTestSuite();

    // Runs parNbFrames frames of parPeriodMicroseconds each on the manual clock, calling parFrame after each advance.
    template <typename Frame>
    static void runFrames(int parNbFrames, long long parPeriodMicroseconds, Frame parFrame)
    {
        setFramePeriod(parPeriodMicroseconds);
        for (int i = 0; i < parNbFrames; i++)
        {
            advanceOneFrame();
            parFrame();
        }
    }
    static void setFramePeriod(long long parPeriodMicroseconds);
    static void advanceOneFrame();

    static const int heartWidth = 64;  // "heart.png", pixels (pictures are stretched to powers of two)
    static const int heartHeight = 32; // pixels
    static const int circleSide = 32;  // "circle.png", pixels
    static const int blockSide = 64;      // "grass.png", "redgrass.png", "snow.png", pixels
    static const int tuftHeight = 16;     // the grass tufts, as wide as the block, pixels
    static const int snowEdgeHeight = 32; // "snow_bottom.png", as wide as the block, pixels
};

#endif
