// Shared set-up of the actor tests: the world tests' headless device, pictures and manual clock, the pictures only
// actors ask for (hearts, the weapons' circle), and the size a picture is shown at, so tests hold whatever the sizes.
#ifndef TESTS_SUPPORT_ACTOR_TEST_SUPPORT_HPP
#define TESTS_SUPPORT_ACTOR_TEST_SUPPORT_HPP

#include "support/WorldTestSupport.hpp"

#include "Core.hpp"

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

    // The size a sprite of this picture has, pixels (pictures are stretched to powers of two). Within a test only.
    static Int2 getPictureSize(const char* parFileName);
};

#endif
