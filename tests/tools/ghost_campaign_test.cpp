// The ghost of the best run changes nothing in play: a campaign journal replayed with the ghost of its own run shown
// plays frame for frame as it does without (the heroine's look, life, mana, speed, the scrolling), ends the same in
// the same time, and the ghost is in step with the heroine at every frame, so she wins where and when the first run
// did. In process, on the built game folder, as "kelva --replay" plays a journal.
#include "actors/Ghost.hpp"
#include "actors/GhostTrack.hpp"
#include "actors/Player.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/GhostRace.hpp"
#include "app/InputJournal.hpp"
#include "app/Replay.hpp"
#include "HeadlessGame.hpp"
#include "screens/BestRun.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    // What one played frame looks like to the comparison of the two runs: the heroine as the ghost
    // records her, and the values the ghost's look may not carry, such as life, mana and the
    // scrolling origin.
    struct State
    {
        bool isThere;
        GhostFrame look;
        int life, mana;
        float speedX, speedY;
        Int2 origin;
        // Two frames without a heroine are equal when their origins are, whatever the other fields
        // hold. Speeds are compared exactly, with no tolerance, so the slightest drift between the
        // runs shows up.
        bool operator==(const State& parOther) const
        {
            return isThere == parOther.isThere && (!isThere || (look == parOther.look && life == parOther.life &&
                                                                 mana == parOther.mana && speedX == parOther.speedX &&
                                                                 speedY == parOther.speedY)) &&
                   origin == parOther.origin;
        }
    };

    // Everything kept from one replay. The track is built from the same samples as the states,
    // which lets the first run's track serve as the second run's ghost.
    struct PlayedRun
    {
        std::vector<State> states;
        GhostTrack track;
        Replay::Outcome outcome;
        long wonMilliseconds;
        int framesOutOfStep; // frames where the ghost shown was not where the heroine was
    };

    const Player* heroine()
    {
        return world != NULL ? world->getScenery().getPlayer() : NULL;
    }

    // Replays the journal from start to end, with parGhost shown when it is not NULL. Without a
    // ghost framesOutOfStep stays 0, since there is nothing to compare.
    PlayedRun play(const InputJournal& parJournal, const GhostTrack* parGhost)
    {
        PlayedRun run;
        run.framesOutOfStep = 0;
        Replay replay(parJournal);
        EXPECT_TRUE(replay.start());
        // The ghost goes into the world, so this has to come after start() and before the first
        // frame.
        if (parGhost != NULL)
            GhostRace::showTrack(*world, *parGhost, true);
        for (bool isGoingOn = true; isGoingOn;)
        {
            // The frame that ends the replay is recorded too: the result is only tested once the
            // state has been added.
            isGoingOn = replay.playFrame();
            // Fixed values for a frame without a heroine, so that such frames compare equal in
            // both runs.
            State state = {false, GhostFrame(), 0, 0, 0.0f, 0.0f, Int2(0, 0)};
            const Player* player = heroine();
            if (player != NULL)
            {
                // The time since the level began, not the clock itself: the sample and the ghost's
                // lookup below must use the same value to be comparable.
                const int levelTime = static_cast<int>(Utils::getTime() - timeBeginningLevel);
                state.isThere = true;
                state.origin = world->getScenery().getOriginPosition();
                state.look = GhostTrack::sample(*player, state.origin, levelTime);
                state.life = player->getLife();
                state.mana = player->getMana();
                state.speedX = player->getSpeed().x();
                state.speedY = player->getSpeed().y();
                run.track.add(state.look);
                // The track is searched by level time, so a ghost that is one frame early or late
                // counts here as soon as the heroine's look changes.
                if (parGhost != NULL && GhostRace::getGhost()->getTrack().findFrame(levelTime) != state.look)
                    run.framesOutOfStep++;
            }
            run.states.push_back(state);
        }
        run.outcome = replay.getOutcome();
        run.wonMilliseconds = replay.getWonMilliseconds();
        // The ghost belongs to this run alone; the next play() must begin without it.
        GhostRace::clear();
        return run;
    }

    // The parameter is a journal's file name, without folder or extension.
    class CampaignGhost : public testing::TestWithParam<const char*>
    {
    protected:
        static void SetUpTestSuite()
        {
            ASSERT_EQ(chdir(KELVA_GAME_DIR), 0);
            headlessgame::start("kelva_campaign_tests");
        }
    };
}

// The first run must win and leave a track before it can serve as the reference for the second.
TEST_P(CampaignGhost, TheGhostOfItsOwnRunChangesNothingAndRunsInStep)
{
    const std::string name = std::string(KELVA_SOURCE_DIR) + "/assets/levels/" + GetParam() + ".journal";
    InputJournal journal;
    std::string error;
    ASSERT_TRUE(InputJournal::readFromFile(name, journal, error)) << error;
    ASSERT_TRUE(Replay::checkLevel(journal, name, error)) << error;

    const PlayedRun without = play(journal, NULL);
    ASSERT_EQ(without.outcome, Replay::outcomeWon) << "the journal wins its level";
    ASSERT_FALSE(without.track.isEmpty());
    const PlayedRun with = play(journal, &without.track);
    EXPECT_EQ(with.outcome, without.outcome);
    EXPECT_EQ(with.wonMilliseconds, without.wonMilliseconds);
    // The sizes must agree first, because the loop reads both lists with one index.
    ASSERT_EQ(with.states.size(), without.states.size());
    for (std::size_t i = 0; i < with.states.size(); i++)
        ASSERT_TRUE(with.states[i] == without.states[i]) << "frame " << i << " differs with the ghost shown";
    EXPECT_EQ(with.framesOutOfStep, 0) << "the ghost is where the heroine was, at the same level time";
    std::cout << GetParam() << ": " << without.states.size() << " frames, won in " << without.wonMilliseconds
              << " ms; its run kept takes " << BestRun::encode(without.track, journal.levelSha256, 0).size()
              << " bytes (" << without.track.encode().size() << " before zlib)" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Journals, CampaignGhost,
                         testing::Values("01-first-steps", "02-potions", "03-the-brick-stair", "04-under-the-waves",
                                         "05-the-walking-machines", "06-stones-from-the-sky",
                                         "07-the-coloured-stair", "08-the-wall-of-four-stones", "09-snowfields",
                                         "10-the-watchtower", "11-the-drowned-keep", "12-droskan"));
