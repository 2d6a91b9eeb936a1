// The level lists' texts: the player's best time beside the designer's time to beat, beating it marked, in both
// languages; the designer's times read from their text, every malformed line refused with its number.
#include "screens/LevelLists.hpp"

#include "support/FileTestSupport.hpp"

#include <gtest/gtest.h>

// Checks the level list texts in three steps: the label of one level, the sorted list built from
// file names and times, and the reading of the designer's times. parseDesignerTimes fills a map
// from level number to milliseconds, the same kind of map that sortShippedLevels takes for the
// times to beat. loadDesignerTimes starts from a file and gives an empty map when that file is
// absent or refused. Times are whole milliseconds throughout and become text in the labels.
TEST(LevelLists, ShippedLevelsShowTheirNameActAndTheTimeToBeatBesideTheBestTime)
{
    // Milliseconds, shown in hundredths: 12340 gives 12''34, and 65400 gives 1'05''40. The value
    // of same equals designer on purpose, because a tie must not be marked as beaten.
    const int best = 12340, slower = 15000, same = 14600, designer = 14600, overAMinute = 65400;
    const std::string english = "7. The coloured stair, act II";
    const std::string french = "7. L’escalier des couleurs, acte II";
    const struct
    {
        const int* bestTime;
        const int* designerTime;
        const char* english;
        const char* french;
    } cases[] = {
        {NULL, NULL, "", ""},
        {&best, NULL, " (best time: 12''34)", " (meilleur temps : 12''34)"},
        {NULL, &designer, " (time to beat: 14''60)", " (temps à battre : 14''60)"},
        {&slower, &designer, " (best time: 15''00, to beat: 14''60)", " (meilleur temps : 15''00, à battre : 14''60)"},
        {&same, &designer, " (best time: 14''60, to beat: 14''60)", " (meilleur temps : 14''60, à battre : 14''60)"},
        {&best, &designer, " (best time: 12''34, to beat: 14''60, beaten!)",
         " (meilleur temps : 12''34, à battre : 14''60, battu !)"},
        {&overAMinute, NULL, " (best time: 1'05''40)", " (meilleur temps : 1'05''40)"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(LevelLists::describeShippedLevel(7, c.bestTime, c.designerTime, false), english + c.english);
        EXPECT_EQ(LevelLists::describeShippedLevel(7, c.bestTime, c.designerTime, true), french + c.french);
    }
    EXPECT_EQ(LevelLists::describeShippedLevel(13, &best, NULL, false), "13 (best time: 12''34)")
        << "a level past the named ones keeps its number alone";
}

TEST(LevelLists, SortedLevelsTakeTheirTimeToBeatByNumber)
{
    std::vector<std::string> files, english, french;
    // The only best time goes to the first place of the sorted list, while times to beat are found
    // by level number: 30000 reaches level 10 although it is third.
    LevelLists::sortShippedLevels({"10.lvl", "2.lvl", "1.lvl"}, {9000}, {{1, 10000}, {10, 30000}}, files, english,
                                  french);
    EXPECT_EQ(files, (std::vector<std::string>{"1.lvl", "2.lvl", "10.lvl"}));
    EXPECT_EQ(english, (std::vector<std::string>{"1. First steps, act I (best time: 9''00, to beat: 10''00, beaten!)",
                                                 "2. Potions, act I", "10. The watchtower, act III (time to beat: 30''00)"}));
}

TEST(LevelLists, DesignerTimesAreReadLineByLine)
{
    std::map<int, int> times;
    std::string error;
    // One text holds the allowed forms together: a comment line, an empty line, a leading space, a
    // tab as separator, a comment after the values and a last line without a line break.
    ASSERT_TRUE(LevelLists::parseDesignerTimes("# level ms\n1 14600\n\n 2\t11800  # potions\n12 11900", times, error))
        << error;
    EXPECT_EQ(times, (std::map<int, int>{{1, 14600}, {2, 11800}, {12, 11900}}));

    const struct
    {
        const char* text;
        const char* error;
    } bad[] = {
        {"1 14600\n2\n", "2: expected \"LEVEL MILLISECONDS\""},
        {"1 14600 3\n", "1: expected \"LEVEL MILLISECONDS\""},
        {"1 -5\n", "1: expected \"LEVEL MILLISECONDS\""},
        {"1 99999999999999\n", "1: expected \"LEVEL MILLISECONDS\""},
        {"x 100\n", "1: expected \"LEVEL MILLISECONDS\""},
        {"0 100\n", "1: the level and the time must be above 0"},
        {"1 0\n", "1: the level and the time must be above 0"},
        {"1 100\n1 200\n", "2: level 1 is given twice"},
    };
    for (const auto& c : bad)
    {
        EXPECT_FALSE(LevelLists::parseDesignerTimes(c.text, times, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(LevelLists, AMissingOrDamagedTimesFileShowsNoTimeToBeat)
{
    const TemporaryDirectory folder;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(LevelLists::loadDesignerTimes(folder.file("none.txt").c_str()).empty());
    // The first line is well formed, yet the result must be empty: one bad line drops the whole
    // file.
    writeBytes(folder.file("bad.txt"), "1 100\n2 x\n");
    EXPECT_TRUE(LevelLists::loadDesignerTimes(folder.file("bad.txt").c_str()).empty());
    writeBytes(folder.file("huge.txt"), std::string(LevelLists::maxDesignerTimesBytes + 1, '#'));
    EXPECT_TRUE(LevelLists::loadDesignerTimes(folder.file("huge.txt").c_str()).empty());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("bad.txt:2: expected"), std::string::npos) << said;
    writeBytes(folder.file("good.txt"), "3 4500\n");
    EXPECT_EQ(LevelLists::loadDesignerTimes(folder.file("good.txt").c_str()), (std::map<int, int>{{3, 4500}}));
}
