// Which music plays where: the act of each shipped level from the table (the boss's own track for the last),
// act I for the rest, the ending's under "The End", a change of track
// only when the act changes, none in a replay; and the two volume options as stored in "config.xml".
#include "app/Soundtrack.hpp"

#include "app/everywhere.hpp"
#include "MusicStream.hpp"
#include "Sound.hpp"
#include "XML.hpp"

#include <gtest/gtest.h>

#include <string>

TEST(Soundtrack, EachLevelPlaysItsActsTrack)
{
    struct Case
    {
        int level;
        const char* track;
    };
    const Case cases[] = {{0, "music_act1.wav"},  {1, "music_act1.wav"},  {4, "music_act1.wav"},
                          {5, "music_act2.wav"},  {8, "music_act2.wav"},  {9, "music_act3.wav"},
                          {11, "music_act3.wav"}, {12, "music_boss.wav"}, {13, "music_boss.wav"},
                          {-1, "music_act1.wav"}};
    for (const Case& row : cases)
        EXPECT_STREQ(Soundtrack::trackForLevel(row.level), row.track) << "level " << row.level;
}

TEST(Soundtrack, StoredPercentagesReadAsStepsOfTenAndMissingOnesAsTheirDefaults)
{
    struct Case
    {
        bool isStored;
        int stored;
        int music, effects; // read back
    };
    const Case cases[] = {{false, 0, 70, 100}, {true, 0, 0, 0},     {true, 40, 40, 40},   {true, 44, 40, 40},
                          {true, 45, 50, 50},  {true, 100, 100, 100}, {true, 250, 100, 100}, {true, -30, 0, 0}};
    for (const Case& row : cases)
    {
        XML store;
        if (row.isStored)
        {
            store.setIntValue(Soundtrack::musicVolumeKey, row.stored);
            store.setIntValue(Soundtrack::effectsVolumeKey, row.stored);
        }
        EXPECT_EQ(Soundtrack::readPercent(store, Soundtrack::musicVolumeKey), row.music) << row.stored;
        EXPECT_EQ(Soundtrack::readPercent(store, Soundtrack::effectsVolumeKey), row.effects) << row.stored;
        // What was read is what is stored, so "config.xml" keeps it.
        EXPECT_EQ(store.getIntValue(Soundtrack::musicVolumeKey), row.music);
    }
    EXPECT_FLOAT_EQ(Soundtrack::gainOfPercent(0), 0.0f);
    EXPECT_FLOAT_EQ(Soundtrack::gainOfPercent(50), 0.25f);
    EXPECT_FLOAT_EQ(Soundtrack::gainOfPercent(100), 1.0f);
}

TEST(Soundtrack, TrackChangesOnlyWithTheActAndAReplayAsksForNone)
{
    // No pack and no such files: the stream reports each track it cannot read and stays silent, which is enough
    // to follow what is asked for.
    soundManager = new SoundManager(0, NULL);
    MusicStream& music = *soundManager->getMusic();
    struct Step
    {
        int level; // -1 the menu
        const char* track;
    };
    const Step steps[] = {{-1, "music_menu.wav"}, {1, "music_act1.wav"},  {4, "music_act1.wav"},
                          {5, "music_act2.wav"},  {11, "music_act3.wav"}, {12, "music_boss.wav"},
                          {-2, "music_ending.wav"}, {-1, "music_menu.wav"}, {0, "music_act1.wav"}};
    for (const Step& step : steps)
    {
        if (step.level == -2)
            Soundtrack::playEnding();
        else if (step.level < 0)
            Soundtrack::playMenu();
        else
            Soundtrack::playLevel(step.level);
        EXPECT_EQ(music.getTrackName(), step.track) << "level " << step.level;
    }
    Soundtrack::setEnabled(false);
    EXPECT_EQ(music.getTrackName(), "");
    Soundtrack::playMenu();
    Soundtrack::playLevel(5);
    Soundtrack::playEnding();
    EXPECT_EQ(music.getTrackName(), "");
    Soundtrack::setEnabled(true);
    delete soundManager;
    soundManager = NULL;
}
