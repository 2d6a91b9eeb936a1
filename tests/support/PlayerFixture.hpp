// The fixture of the heroine's tests: the world tests' pictures and clock, her own pictures, a settings store
// for her options (all off unless a test turns one on) and an empty scenery, inputs released after each test.
#ifndef TESTS_SUPPORT_PLAYER_FIXTURE_HPP
#define TESTS_SUPPORT_PLAYER_FIXTURE_HPP

#include "actors/Player.hpp"
#include "app/everywhere.hpp"
#include "support/PlayerTestSupport.hpp"
#include "support/WorldTestSupport.hpp"
#include "world/Scenery.hpp"
#include "XML.hpp"

class PlayerTest : public WorldTest
{
protected:
    static void SetUpTestSuite()
    {
        WorldTest::SetUpTestSuite();
        playertest::writeHeroinePictures(getPictureFolder());
    }

    void SetUp() override
    {
        WorldTest::SetUp();
        settings = new XML();
        scenery = new Scenery();
    }

    void TearDown() override
    {
        playertest::releaseAllInputs();
        delete scenery;
        scenery = NULL;
        delete settings;
        settings = NULL;
        WorldTest::TearDown();
    }

    // Options are read when she is made: set them before adding her.
    void setOption(const char* parKey, bool parValue) { settings->setBoolValue(parKey, parValue); }

    Scenery* scenery = NULL;
};

#endif
