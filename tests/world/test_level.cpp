// Level files: the byte layout, the shorter forms, round trips through a world, and the files that are refused.
#include "support/WorldTestSupport.hpp"

#include "support/LevelBytesBuilder.hpp"

#include "actors/BookDescriptions.hpp"
#include "actors/Player.hpp"
#include "ambience/Tutorial.hpp"
#include "app/Application.hpp"
#include "world/Element.hpp"
#include "screens/LevelNames.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelLimits.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryBasic.hpp"
#include "world/World.hpp"
#include "DrawBackend.hpp"
#include "FileManager.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "support/TestPictures.hpp"
#include "DeviceManager.hpp"
#include "SpriteManager.hpp"
#include "Utils.hpp"
#include "app/everywhere.hpp"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace worldtest;

namespace
{
    // Checks how levels are read, written and refused, mostly by building a file's bytes, passing
    // them through the reader or a whole world and comparing what comes out with what went in. The
    // reader ends the process when it refuses a file, so those cases run in a child process
    // through EXPECT_EXIT, which looks at the exit code and the report. Round trips compare whole
    // files byte for byte, which also covers the order of the elements. Later tests open worlds as
    // a player or as the editor, inject keys and run frames, to see that stored values outside the
    // playable range are tolerated but kept. Files are written under plain relative names, so the
    // tests work in the current folder.
    class LevelTest : public WorldTest
    {
    protected:
        // The heroine alone at (300, 500), origin at (256, 600), theme 1, no limit, no tutorial, unlimited mana.
        std::vector<unsigned char> heroineAloneExample()
        {
            // Many tests start from these bytes and cut, extend or overwrite them, so a change of
            // defaults in the builder also moves the offsets they rely on.
            return LevelBytesBuilder().withHeroine().withTheme(1).withInitialMana(-1).bytes();
        }

        // A level whose single entry is given by hand, then a full trailer.
        std::vector<unsigned char> oneEntryLevel(unsigned int parType, unsigned int parSubType, int parX, int parY,
                                                 float parAngle, int parTheme, long long parTimeLimit, int parMana)
        {
            // A walker's entry carries two parameters after its fixed fields, and without them the
            // reader would stop inside the entry before reaching the value under test. The other
            // types used here are given none.
            const std::vector<int> parameters = parType == typeNumber(ElementType::walker) ? std::vector<int>{100, 200} : std::vector<int>();
            return LevelBytesBuilder()
                .withEntry(parType, parSubType, parX, parY, parAngle, parameters)
                .withTheme(parTheme)
                .withTimeLimit(parTimeLimit)
                .withInitialMana(parMana)
                .bytes();
        }

        // Ends the process with 0 when the level's single element comes back with parExpected as its parameters.
        void exitZeroIfReadBack(const std::vector<unsigned char>& parBytes, const std::vector<int>& parExpected)
        {
            // Meant for the child process of an EXPECT_EXIT, as it ends the process itself. Code 3
            // means that the level was read but came back different, which keeps it apart from the
            // reader's own refusal with code 1.
            Scenery scenery;
            std::istringstream in(std::string(parBytes.begin(), parBytes.end()));
            LevelFile::readLevel(in, static_cast<long long>(parBytes.size()), scenery, false);
            scenery.getSceneryBasic().initNewElements();
            const std::vector<Element*>& loaded = scenery.getSceneryBasic().getElements();
            // The size is compared first, so that loaded[0] is not touched when the list is empty.
            std::exit(loaded.size() == 1 && loaded[0]->getParameters() == parExpected ? 0 : 3);
        }

        // Used where a refusal is expected. If the bytes are accepted the method simply returns,
        // and the EXPECT_EXIT around it fails because the process did not exit. The size is passed
        // beside the stream, which lets the reader compare the announced count with what the file
        // can hold.
        void readInScenery(const std::vector<unsigned char>& parBytes)
        {
            Scenery scenery;
            std::istringstream in(std::string(parBytes.begin(), parBytes.end()));
            LevelFile::readLevel(in, static_cast<long long>(parBytes.size()), scenery, false);
        }
    };
}

// The 41 bytes are 4 for the count, 20 for the heroine (type, subtype, x, y and angle, 4 each) and
// 17 for the trailer: theme 4, time limit 8, tutorial 1 and mana 4.
TEST_F(LevelTest, HeroineAloneIsFortyOneBytesExactly)
{
    Scenery scenery;
    scenery.createAndAddElement(typeNumber(ElementType::heroine), 0, true, Int2(300, 500), 0.f);
    // Filled by position: theme 1, no time limit, no tutorial and unlimited mana, to match the
    // example's bytes.
    LevelTrailer trailer = {1, -1, false, -1, true};
    std::ostringstream out;
    EXPECT_EQ(LevelFile::writeLevel(out, scenery, trailer, false), 1u);
    const std::string bytes = out.str();
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end()), heroineAloneExample());
}

TEST_F(LevelTest, SavedThenLoadedWorldGivesEverythingBack)
{
    writeBytes("example.lvl", heroineAloneExample());
    World original("example.lvl", false, true, false, false);
    // The second parameter is changed from what the new walker was given, so that the comparison
    // at the end covers an edited value too.
    original.getScenery()
        .createAndAddElement(typeNumber(ElementType::walker), 0, true, Int2(1500, 320), 0.f)
        ->setParameter(1, 333);
    original.getScenery().createAndAddElement(typeNumber(ElementType::star), 0, true, Int2(900, 200), 0.f);
    original.getScenery().createAndAddElement(typeNumber(ElementType::decor), 13, true, Int2(700, 650), 90.f);
    original.injectKeyEvent('k'); // time limit -1 -> 10
    original.injectKeyEvent('k'); // 20
    original.injectKeyEvent('u'); // tutorial on
    original.injectKeyEvent('m'); // -1 -> 0
    original.injectKeyEvent('t'); // theme 1 -> 2
    // After the keys the world holds limit 20, theme 2, mana 0 and the tutorial on, each different
    // from the file it was opened from. A value that was not saved would show.
    ASSERT_TRUE(original.saveWorldInFile("saved.lvl", false));

    World copy("saved.lvl", false, false, false, false);
    EXPECT_EQ(copy.getTheme(), 2);
    EXPECT_EQ(copy.getTimeLimitsInSeconds(), 20);
    EXPECT_TRUE(copy.hasTutorial());
    EXPECT_EQ(copy.getInitialManaForEditor(), 0);
    EXPECT_FALSE(copy.hasSun());
    EXPECT_FALSE(copy.hasClouds());
    Player* heroine = copy.getScenery().getPlayer();
    ASSERT_NE(heroine, nullptr);
    // Positions are stored relative to the origin. The heroine at (300, 500) with the origin at
    // (256, 600) gives (44, -100).
    EXPECT_EQ(heroine->getPosition() - copy.getScenery().getOriginPosition(), Int2(44, -100));
    EXPECT_EQ(heroine->getMana(), 0);

    std::ostringstream again, first;
    // One made-up trailer serves both writings, so a difference between the two outputs can come
    // only from the elements. The trailer's own values were checked one by one above.
    LevelTrailer trailer = {2, 19, true, 0, true};
    LevelFile::writeLevel(first, original.getScenery(), trailer, false);
    LevelFile::writeLevel(again, copy.getScenery(), trailer, false);
    EXPECT_EQ(again.str(), first.str());
}

TEST_F(LevelTest, FileWithoutItsManaLoadsWithSomeMana)
{
    std::vector<unsigned char> bytes = heroineAloneExample();
    // The mana is the last 4 bytes, so 37 remain. That length is an accepted shorter form and the
    // mana becomes 100, whereas a file cut in the middle of the mana is refused.
    bytes.resize(bytes.size() - 4);
    writeBytes("short.lvl", bytes);
    World level("short.lvl", false, false, false, false);
    EXPECT_EQ(level.getInitialManaForEditor(), 100);
    EXPECT_EQ(level.getScenery().getPlayer()->getMana(), 100);
    EXPECT_EQ(level.getTheme(), 1);
}

TEST_F(LevelTest, UnlimitedManaReachesTheHeroine)
{
    writeBytes("example.lvl", heroineAloneExample());
    World level("example.lvl", false, false, false, false);
    Player* heroine = level.getScenery().getPlayer();
    // A stored -1 sets the unlimited flag, and her mana then reads 255. The number alone would not
    // tell it from a level that stores 255.
    EXPECT_TRUE(heroine->getIsManaUnlimited());
    EXPECT_EQ(heroine->getMana(), 255);
}

TEST_F(LevelTest, WorldWithoutFileHasTheDefaults)
{
    // A null file name starts an empty world. Its mana of 100 is the same value that a file
    // without its mana gets.
    World empty(NULL, false, false, false, false);
    EXPECT_EQ(empty.getTheme(), 0);
    EXPECT_TRUE(empty.hasSun());
    EXPECT_TRUE(empty.hasClouds());
    EXPECT_EQ(empty.getTimeLimitsInSeconds(), -1);
    EXPECT_FALSE(empty.hasTutorial());
    EXPECT_EQ(empty.getInitialManaForEditor(), 100);
}

TEST_F(LevelTest, FileWithoutTrailerIsObsolete)
{
    std::vector<unsigned char> bytes = heroineAloneExample();
    // Leaves the count and the heroine's entry, 24 bytes, with nothing of the trailer. The
    // expected report is a regular expression, which is why its parenthesis is escaped.
    bytes.resize(4 + 20);
    EXPECT_EXIT(readInScenery(bytes), ::testing::ExitedWithCode(1), "the file ends after its elements \\(the obsolete form");
}

TEST_F(LevelTest, DamagedFilesAreRefusedWithAClearReport)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* report;
    };
    std::vector<unsigned char> hugeCount = heroineAloneExample();
    // The count is little-endian and was 1, so the bytes 01 00 00 7F now read 0x7F000001, or
    // 2130706433.
    hugeCount[3] = 0x7F; // about two thousand million elements in 41 bytes
    // The count fits the size (two entries of at least 20 bytes), but the enemy's parameters are missing.
    std::vector<unsigned char> cutInEntry = heroineAloneExample();
    // Drops the trailer, then adds a second entry of 20 bytes by hand. With the count at 2 the
    // file has 44 bytes, just enough for two entries without parameters, so the check of the count
    // passes and the reader fails later, inside entry 1, counted from zero.
    cutInEntry.resize(4 + 20);
    cutInEntry[0] = 2;
    appendUInt32(cutInEntry, 2);
    appendUInt32(cutInEntry, 0);
    appendInt32(cutInEntry, 10);
    appendInt32(cutInEntry, 10);
    appendFloat(cutInEntry, 0.f);
    std::vector<unsigned char> cutInTrailer = heroineAloneExample();
    // Keeps 6 of the trailer's 17 bytes: the theme and the first two bytes of the time limit.
    cutInTrailer.resize(4 + 20 + 6);
    std::vector<unsigned char> cutInMana = heroineAloneExample();
    // Two bytes of the mana remain. This is neither the full form nor the shorter one that ends
    // before the mana.
    cutInMana.resize(cutInMana.size() - 2);
    std::vector<unsigned char> empty;
    // Each report needs to match only part of what is printed. The unknown type is the first
    // number past the valid ones, and the other entries are sound except for the field their case
    // names, so that an earlier check cannot answer in its place.
    const Case cases[] = {
        {"empty", empty, "Level file: the file is empty"},
        {"shorter than a count", std::vector<unsigned char>{0, 0}, "too short to hold its element count"},
        {"huge count", hugeCount, "more than its 41 bytes can hold"},
        {"cut in an entry", cutInEntry, "entry 1: the file ends inside it"},
        {"cut in the trailer", cutInTrailer, "ends inside its trailer"},
        {"cut in the mana", cutInMana, "ends inside its initial mana"},
        {"unknown type", oneEntryLevel(nbElementTypeNumbers, 0, 0, 0, 0.f, 0, -1, 100), "unknown element type 12"},
        {"unknown subtype", oneEntryLevel(typeNumber(ElementType::decor), 28, 0, 0, 0.f, 0, -1, 100),
         "element type 1 has no subtype 28"},
        {"far position", oneEntryLevel(typeNumber(ElementType::decor), 0, 2000000000, 0, 0.f, 0, -1, 100),
         "outside the level limits"},
        {"angle not a number",
         oneEntryLevel(typeNumber(ElementType::decor), 0, 0, 0, std::numeric_limits<float>::quiet_NaN(), 0, -1, 100),
         "angle is not a number"},
    };
    // Each level is read in its own child process, so a refusal ends that child and the loop goes
    // on to the next case.
    for (const Case& c : cases)
        EXPECT_EXIT(readInScenery(c.bytes), ::testing::ExitedWithCode(1), c.report) << c.what;
}

TEST_F(LevelTest, AnyTimeLimitIsReadAsStored)
{
    // Reading does not narrow the value. The list holds -10 and -11, the last limit that is played
    // as stored and the first that is not, and a value too large for 32 bits.
    for (long long limit : {-10LL, -5LL, -1LL, 0LL, 1009LL, -11LL, 1LL << 40})
    {
        std::vector<unsigned char> bytes = oneEntryLevel(typeNumber(ElementType::decor), 0, 0, 0, 0.f, 0, limit, 100);
        Scenery scenery;
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        EXPECT_EQ(LevelFile::readLevel(in, static_cast<long long>(bytes.size()), scenery, false).timeLimit, limit);
    }
}

// A level file keeps any theme, time limit and initial mana it holds: the level opens, is played with the nearest
// values the game can run (sky, countdown, the heroine's mana), and is saved again to the very same bytes.
TEST_F(LevelTest, AnyStoredThemeLimitAndManaOpensPlaysAndSavesToTheSameBytes)
{
    const long long biggest = std::numeric_limits<long long>::max();
    const long long lowest = std::numeric_limits<long long>::min();
    const int biggestInt = std::numeric_limits<int>::max();
    const int lowestInt = std::numeric_limits<int>::min();
    // The stored values are kept while the played ones are brought into range. A theme below 0 has
    // the sky of theme 0 and one above 2 that of theme 2. The countdown starts between -10 and
    // 999999, so a limit of -11 starts at -10. Mana is held between 0 and 255, so 256 gives 255
    // and -2 gives 0, while -1 means unlimited and reads 255.
    const struct
    {
        int theme;
        long long limit;
        int mana;
        bool hasSun, hasClouds;
        long long shownSeconds; // the countdown at the start; -1 for none
        bool isAliveAfterTwoSeconds;
        int heroineMana;
        bool isUnlimited;
    } cases[] = {
        {3, 1LL << 40, 1000, false, false, 999999, true, 255, false},
        {-1, biggest, -2, true, true, 999999, true, 0, false},
        {biggestInt, 1000000, 256, false, false, 999999, true, 255, false},
        {lowestInt, 999999, lowestInt, true, true, 999999, true, 0, false},
        {1, lowest, biggestInt, true, false, -10, false, 255, false},
        {2, -11, -1, false, false, -10, false, 255, true},
        {0, -2, 0, true, true, -2, false, 0, false},
        {0, 1, 100, true, true, 1, false, 100, false},
    };
    for (const auto& c : cases)
    {
        const std::string what = "theme " + std::to_string(c.theme) + ", limit " + std::to_string(c.limit) +
                                 ", mana " + std::to_string(c.mana);
        LevelBytesBuilder builder;
        builder.withHeroine();
        // Nine blocks, from x -192 to 320 in steps of 64, with the heroine at x 44 above them.
        for (int x = -192; x <= 320; x += 64)
            builder.withEntry(typeNumber(ElementType::decor), 0, x,
                              200); // a floor, so that she stays alive unless time runs out
        const std::vector<unsigned char> bytes =
            builder.withTheme(c.theme).withTimeLimit(c.limit).withInitialMana(c.mana).bytes();
        writeBytes("stored.lvl", bytes);
        // The same file is opened once to be played and once in the editor. Both must show the
        // stored values, and the editor must also write them back.
        for (bool isEditor : {false, true})
        {
            World level("stored.lvl", false, isEditor, false, false);
            EXPECT_EQ(level.getTheme(), c.theme) << what;
            EXPECT_EQ(level.getTimeLimitsInSeconds(), c.limit) << what;
            EXPECT_EQ(level.getInitialManaForEditor(), c.mana) << what;
            EXPECT_EQ(level.hasSun(), c.hasSun) << what;
            EXPECT_EQ(level.hasClouds(), c.hasClouds) << what;
            // The counter holds the second at which time runs out, not the seconds left, so the
            // present second is taken away. Its -1 stands for no limit and must not go through the
            // subtraction.
            EXPECT_EQ(level.getTimeLimitCounter() == -1 ? -1 : level.getTimeLimitCounter() - Utils::getSecondTime(),
                      c.shownSeconds)
                << what;
            Player* heroine = level.getScenery().getPlayer();
            ASSERT_NE(heroine, nullptr) << what;
            EXPECT_EQ(heroine->getMana(), c.heroineMana) << what;
            EXPECT_EQ(heroine->getIsManaUnlimited(), c.isUnlimited) << what;
            if (isEditor)
                level.injectKeyEvent('i'); // a try: a lost one goes back to the editor by itself
            bool isAlive = true;
            // A played level runs the full 200 frames. A try from the editor may end sooner,
            // because losing it returns to editor mode.
            for (int frame = 0; frame < 200 && !level.getIsEditorMode(); frame++)
            {
                Utils::advanceManualTimeByOneFrame();
                level.manage();
                level.draw();
                // Once false it stays false, so a heroine who is back after the try does not hide
                // that she was lost.
                isAlive = isAlive && level.getScenery().getPlayer() != NULL;
            }
            EXPECT_EQ(isAlive, c.isAliveAfterTwoSeconds) << what;
            if (isEditor)
            {
                // A try that was not lost is still running here, and the same key ends it, so that
                // the saving is done from the editor.
                if (!level.getIsEditorMode())
                    level.injectKeyEvent('i');
                // The try played a copy: the level saves to the bytes it was opened from.
                ASSERT_TRUE(level.saveWorldInFile("again.lvl", false)) << what;
                EXPECT_EQ(readBytes("again.lvl"), bytes) << what;
            }
        }
    }
}

// The editor's level-wide keys on a level holding the extremes a file can: each press steps from what the level
// shows and the frames go on (a value that stopped the game would end this test's process).
TEST_F(LevelTest, LevelWideKeysOnStoredExtremesNeverStopTheGame)
{
    const struct
    {
        int theme;
        long long limit;
        int mana;
    } levels[] = {
        {std::numeric_limits<int>::max(), std::numeric_limits<long long>::max(), std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::min(), std::numeric_limits<long long>::min(), std::numeric_limits<int>::min()},
        {-2, -2, -2},
    };
    for (const auto& stored : levels)
    {
        LevelBytesBuilder().withHeroine().withTheme(stored.theme).withTimeLimit(stored.limit)
            .withInitialMana(stored.mana).writeTo("extremes.lvl");
        World editor("extremes.lvl", false, true, false, false);
        // The state carries over from one group of keys to the next: the presses of j start from
        // the limit that k left, and the last group alternates the two.
        for (const char* keys : {"tttt", "kkkk", "jjjj", "mmmm", "jkjkjk"})
            for (const char* key = keys; *key != '\0'; key++)
            {
                // The limit is noted before the key, because a press that leaves an extreme value
                // as it was is accepted.
                const long long limitBefore = editor.getTimeLimitsInSeconds();
                editor.injectKeyEvent(static_cast<unsigned char>(*key));
                Utils::advanceManualTimeByOneFrame();
                editor.manage();
                editor.draw();
                const long long limit = editor.getTimeLimitsInSeconds();
                const int mana = editor.getInitialManaForEditor();
                if (*key == 't')
                {
                    // Whatever theme the file held, one press must land on one of the three real
                    // ones.
                    EXPECT_TRUE(editor.getTheme() >= 0 && editor.getTheme() <= 2) << editor.getTheme();
                }
                else if (*key == 'm')
                {
                    // The key moves between none, 100 and unlimited, even from a stored value that
                    // is none of these.
                    EXPECT_TRUE(mana == 0 || mana == 100 || mana == -1) << mana;
                }
                else
                {
                    // A limit key either leaves the limit alone or brings it within what the countdown runs on.
                    EXPECT_TRUE(limit == limitBefore || (limit >= LevelFile::minPlayedTimeLimitSeconds &&
                                                         limit <= LevelFile::maxPlayedTimeLimitSeconds))
                        << keys << ": " << limitBefore << " became " << limit;
                }
            }
        // Back to a limit of its own after k: the level now keeps the one it shows.
        EXPECT_LE(editor.getTimeLimitsInSeconds(), LevelFile::maxPlayedTimeLimitSeconds);
    }
}

TEST_F(LevelTest, EnemyParameterOutsideWhatTheEditorShowsIsRefused)
{
    std::vector<unsigned char> bytes = oneEntryLevel(typeNumber(ElementType::walker), 0, 0, 0, 0.f, 0, -1, 100);
    // The first parameter starts at byte 24: 4 for the count, 8 for type and subtype, 12 for x, y
    // and angle. It was 100, little-endian, and setting its lowest and highest bytes makes it
    // 0x7F0000FF, or 2130706687.
    bytes[4 + 8 + 12] = 0xFF; // first parameter becomes 0x7FFFFF..., far above a million
    bytes[4 + 8 + 12 + 3] = 0x7F;
    EXPECT_EXIT(readInScenery(bytes), ::testing::ExitedWithCode(1), "element entry 0: parameter");
}

TEST_F(LevelTest, UnreadableFileStopsWithItsName)
{
    // The report must name the file, so that the player can tell which level could not be opened.
    EXPECT_EXIT(World("no_such_level.lvl", false, false, false, false), ::testing::ExitedWithCode(1),
                "no_such_level.lvl");
}

TEST_F(LevelTest, SavingIntoAMissingFolderFailsWithoutEndingTheEditor)
{
    World editor(NULL, false, true, false, false);
    // Unlike a failed reading, which exits with code 1, a failed saving comes back as false, and
    // the level being edited stays open.
    EXPECT_FALSE(editor.saveWorldInFile("no_such_folder/level.lvl", false));
}

// Both limits are exclusive: a parameter must be greater than -100000 and less than 1000000. So
// -99999 and 999999 are kept while the round numbers themselves are refused.
TEST_F(LevelTest, EnemyParametersAreKeptJustInsideTheLimitsAndRefusedOnThem)
{
    struct Case
    {
        int value;
        bool isAccepted;
    };
    // Each limit with its neighbours on both sides, and the limits again as the second parameter.
    const Case cases[] = {{-100001, false}, {-100000, false}, {-99999, true}, {0, true},
                          {999999, true},   {1000000, false}, {1000001, false}, {-99999, true}, {999999, true}};
    for (const Case& c : cases)
        for (int index = 0; index < 2; index++)
        {
            std::vector<int> parameters = {100, 200};
            // The other parameter keeps its ordinary 100 or 200, so a refusal can come only from
            // the value under test, in either place.
            parameters[static_cast<size_t>(index)] = c.value;
            const std::vector<unsigned char> bytes = LevelBytesBuilder().withEnemy(0, 0, parameters).bytes();
            // Read in a child process either way, so that a wrongly refused value fails this case only.
            if (c.isAccepted)
                EXPECT_EXIT(exitZeroIfReadBack(bytes, parameters), ::testing::ExitedWithCode(0), "")
                    << c.value << " as parameter " << index << " must be kept";
            else
                EXPECT_EXIT(readInScenery(bytes), ::testing::ExitedWithCode(1), "element entry 0: parameter")
                    << c.value << " as parameter " << index << " must be refused";
        }
}

TEST_F(LevelTest, FileOpenedOverAnotherLevelBringsItsOwnSky)
{
    struct Case
    {
        int fromTheme, toTheme;
        bool hasSun, hasClouds;
    };
    // Themes 0, 1 and 2 have sun and clouds, sun alone, and neither. The pairs cover the six
    // changes between two different themes, so the flags must be switched on as well as off.
    const Case cases[] = {{0, 2, false, false}, {0, 1, true, false}, {2, 0, true, true},
                          {1, 0, true, true},   {2, 1, true, false}, {1, 2, false, false}};
    for (const Case& c : cases)
    {
        LevelBytesBuilder().withHeroine().withTheme(c.fromTheme).writeTo("from.lvl");
        LevelBytesBuilder().withHeroine().withTheme(c.toTheme).writeTo("to.lvl");
        World editor("from.lvl", false, true, false, false);
        // The second level is loaded into the world that already holds the first, since a new
        // world would have no sky left over to replace.
        editor.loadWorldFromFile("to.lvl", false);
        EXPECT_EQ(editor.getTheme(), c.toTheme);
        EXPECT_EQ(editor.hasSun(), c.hasSun) << "theme " << c.fromTheme << " then " << c.toTheme;
        EXPECT_EQ(editor.hasClouds(), c.hasClouds) << "theme " << c.fromTheme << " then " << c.toTheme;
    }
}

TEST_F(LevelTest, LevelWithoutHeroineSavesAgainWithTheManaItWasSavedWith)
{
    // A star (dynamic, saved first) and a block (nearly static), in the order the game writes them.
    for (int mana : {0, -1, 100, 0, 37})
    {
        // There is no heroine to carry the mana, so the world itself has to remember it for the
        // saving. 37 is not a value the editor's key gives, which shows that the stored number is
        // kept as it is.
        const std::vector<unsigned char> bytes = LevelBytesBuilder()
                                                     .withEntry(typeNumber(ElementType::star), 0, 300, -50)
                                                     .withEntry(typeNumber(ElementType::decor), 1, 10, 20)
                                                     .withInitialMana(mana)
                                                     .bytes();
        writeBytes("no_heroine.lvl", bytes);
        World editor("no_heroine.lvl", false, true, false, false);
        EXPECT_EQ(editor.getInitialManaForEditor(), mana);
        ASSERT_TRUE(editor.saveWorldInFile("again.lvl", false));
        EXPECT_EQ(readBytes("again.lvl"), bytes) << "mana " << mana;
    }
}

TEST_F(LevelTest, SavingOverALevelReplacesItWholeAndLeavesNoTemporaryFile)
{
    // A longer level first, then a shorter one over it: nothing of the first may remain.
    const std::vector<unsigned char> longer = LevelBytesBuilder()
                                                  .withHeroine()
                                                  .withEnemy(10, 10)
                                                  .withEnemy(20, 20)
                                                  .withEntry(typeNumber(ElementType::decor), 1, 0, 0)
                                                  .bytes();
    const std::vector<unsigned char> shorter = LevelBytesBuilder().withHeroine().withTheme(2).bytes();
    writeBytes("longer.lvl", longer);
    writeBytes("shorter.lvl", shorter);
    // The order makes the target go from nothing to long, then shorter, then longer again, so it
    // is replaced in both directions.
    for (const char* source : {"longer.lvl", "shorter.lvl", "longer.lvl"})
    {
        Scenery scenery;
        // Goes straight through the file functions without a world, and the trailer that was read
        // is handed on unchanged for the writing.
        const LevelTrailer trailer = LevelFile::loadFromPath(source, scenery, false);
        ASSERT_TRUE(LevelFile::saveToPath("target.lvl", scenery, trailer, false));
        EXPECT_EQ(readBytes("target.lvl"), readBytes(source)) << source;
        // access() gives 0 when the file exists, so any other answer is the one wanted.
        EXPECT_NE(access("target.lvl.tmp", F_OK), 0) << "a temporary file was left behind";
        // The list is returned as a pointer that the caller must free, which the unique_ptr does.
        std::unique_ptr<std::vector<std::string>> names(FileManager::getDirectoryFiles("."));
        // Compares the first 14 characters, the length of "target.lvl.tmp", so a temporary file
        // whose name goes on after that is found as well.
        for (const std::string& name : *names)
            EXPECT_NE(0, name.compare(0, 14, "target.lvl.tmp")) << name;
    }
}

TEST_F(LevelTest, ElementCountAboveTheCapIsRefusedBeforeAnythingIsMade)
{
    const struct
    {
        // The cap itself must be accepted and one more refused.
        unsigned int count;
        bool isRefused;
    } cases[] = {{LevelLimits::maxElements, false}, {LevelLimits::maxElements + 1, true}};
    for (const auto& row : cases)
    {
        LevelBytesBuilder builder;
        // Lays the blocks out in rows of 1000, 32 pixels apart, so that no two share a place:
        // number 1000 goes to (0, 32). The rows also keep the coordinates small, so a far position
        // is not what gets refused.
        for (unsigned int i = 0; i < row.count; i++)
            builder.withEntry(typeNumber(ElementType::decor), 0, static_cast<int>(i % 1000) * 32,
                              static_cast<int>(i / 1000) * 32);
        const std::vector<unsigned char> bytes = builder.bytes();
        // The numbers in the expected report are written out, so they have to change together with
        // LevelLimits::maxElements.
        if (row.isRefused)
            EXPECT_EXIT(readInScenery(bytes), ::testing::ExitedWithCode(1),
                        "it announces 100001 elements, more than the 100000 a level may hold");
        else
        {
            Scenery scenery;
            std::istringstream in(std::string(bytes.begin(), bytes.end()));
            const LevelTrailer trailer = LevelFile::readLevel(in, static_cast<long long>(bytes.size()), scenery, false);
            std::ostringstream out;
            // The number of entries written shows that the whole level was taken in, not just that
            // reading it did not stop.
            EXPECT_EQ(row.count, LevelFile::writeLevel(out, scenery, trailer, false));
        }
    }
}

// A level at the cap is played a few frames, then left: every element's sprite goes at once, and the sprite
// manager is as empty as before the level.
TEST_F(LevelTest, LevelAtTheElementCapIsPlayedAndLeftWithoutLeavingSprites)
{
    LevelBytesBuilder builder;
    builder.withHeroine();
    // The heroine is the first element, so counting from 1 brings the total to the cap exactly.
    // The blocks use three subtypes in turn and lie in rows of 500, from y 800 downwards.
    for (unsigned int i = 1; i < LevelLimits::maxElements; i++)
        builder.withEntry(typeNumber(ElementType::decor), i % 3, static_cast<int>(i % 500) * 40,
                          800 + static_cast<int>(i / 500) * 40);
    builder.writeTo("crowded.lvl");
    // Counted before the world is made, because the sprite manager outlives it and may already
    // hold sprites of its own.
    const size_t spritesBefore = deviceManager->getSpriteManager()->getNbSprites();
    World* world = new World("crowded.lvl", false, false, false, false);
    // A loose lower bound: it shows that the crowd really made sprites, without which the equality
    // after the deletion would prove little.
    EXPECT_GT(deviceManager->getSpriteManager()->getNbSprites(), spritesBefore + LevelLimits::maxElements / 2);
    for (int frame = 0; frame < 5; frame++)
    {
        Utils::advanceManualTimeByOneFrame();
        world->manage();
        world->draw();
    }
    // The world is made with new so that it can go here, before the last count is taken.
    delete world;
    EXPECT_EQ(spritesBefore, deviceManager->getSpriteManager()->getNbSprites());
}

TEST_F(LevelTest, BytesAfterTheTrailerAreIgnoredAndReported)
{
    const struct
    {
        const char* what;
        std::vector<unsigned char> tail;
    } cases[] = {{"one byte", {0x00}}, {"a few", {1, 2, 3, 4, 5, 6, 7}}};
    for (const auto& row : cases)
    {
        std::vector<unsigned char> bytes = heroineAloneExample();
        // The tail comes after a complete level, so the reader has already found the trailer and
        // its mana when it meets these bytes.
        bytes.insert(bytes.end(), row.tail.begin(), row.tail.end());
        writeBytes("tail.lvl", bytes);
        Scenery scenery;
        // The notice goes to the standard error stream, which is captured just around the loading
        // and must be taken back before the checks.
        testing::internal::CaptureStderr();
        const LevelTrailer trailer = LevelFile::loadFromPath("tail.lvl", scenery, false);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(-1, trailer.initialMana) << row.what;
        // The count is put into the sentence as it stands, so one extra byte is reported as "1
        // bytes".
        EXPECT_NE(std::string::npos,
                  said.find("tail.lvl: " + std::to_string(row.tail.size()) + " bytes after its trailer are ignored"))
            << said;
    }
}

TEST_F(LevelTest, FilesThatAreNotPlainOrTooLargeOrEmptyAreRefusedByName)
{
    // Opening a pipe that has no writer normally blocks. A loader that opened it before looking at
    // its kind would hang here instead of refusing it.
    ASSERT_EQ(0, ::mkfifo("pipe.lvl", 0600));
    ::mkdir("folder.lvl", 0700);
    writeBytes("empty.lvl", {});
    {
        std::vector<unsigned char> huge = heroineAloneExample();
        // Zeros are added after the 41 sound bytes up to one byte past the limit, 16777217 in all,
        // so the size is the only reason to refuse the file.
        huge.resize(LevelLimits::maxFileBytes + 1);
        writeBytes("huge.lvl", huge);
    }
    // The reports are regular expressions, so the dot in each file name is escaped to match a dot
    // and nothing else.
    const struct
    {
        const char* file;
        const char* report;
    } cases[] = {
        {"pipe.lvl", "Level file: pipe\\.lvl is not a plain file"},
        {"folder.lvl", "Level file: folder\\.lvl is not a plain file"},
        {"huge.lvl", "Level file: huge\\.lvl holds 16777217 bytes, more than the 16777216 such a file may hold"},
        {"empty.lvl", "Level file: the file is empty"},
        {"absent.lvl", "Level file: absent\\.lvl does not exist"},
    };
    for (const auto& row : cases)
    {
        Scenery scenery;
        EXPECT_EXIT(LevelFile::loadFromPath(row.file, scenery, false), ::testing::ExitedWithCode(1), row.report)
            << row.file;
    }
}

// The tutorial of a shipped level shows the tips of that level's ideas; a level of one's own, or the editor, all.
TEST_F(LevelTest, TheTutorialShowsTheTipsOfTheLevelItWasOpenedAs)
{
    LevelBytesBuilder().withHeroine().withTutorial(true).writeTo("tips.lvl");
    struct Case
    {
        int levelNumber;
        bool isEditing;
    };
    const Case cases[] = {{1, false}, {3, false}, {0, false}, {0, true}, {12, false}};
    for (const Case& c : cases)
    {
        // The level's number is the last argument, and the file is the same in each case. A
        // difference in the tips therefore comes from the number and not from the bytes.
        World world("tips.lvl", false, c.isEditing, false, false, c.levelNumber);
        ASSERT_NE(world.getTutorial(), nullptr) << c.levelNumber;
        const std::vector<const Tutorial::Tip*> expected = Tutorial::getTipsOfLevel(c.levelNumber);
        // An assert, because the next line reads the first expected tip and must not run when the
        // counts differ.
        ASSERT_EQ(world.getTutorial()->getNbTips(), static_cast<int>(expected.size())) << c.levelNumber;
        EXPECT_STREQ(world.getTutorial()->getTipText(0), expected[0]->english) << c.levelNumber;
    }
    World first("tips.lvl", false, false, false, false, 1);
    World own("tips.lvl", false, false, false, false, 0);
    // The cases above compare the tutorial with the function that chooses its tips, and would
    // still agree if it chose the same ones for each level. This shows that level 1 really has
    // fewer than a level of one's own.
    EXPECT_LT(first.getTutorial()->getNbTips(), own.getTutorial()->getNbTips());
    EXPECT_NE(std::string(first.getTutorial()->getTipText(0)).find("Droskan"), std::string::npos);
}

namespace
{
    // A strip of 94 glyphs, each 4 columns of ink then 4 empty: a font that writes without the game's pictures.
    Font* makeStripFont(const char* parFileName)
    {
        // The 94 glyphs of 8 columns take 752 of the 1024. The first starts at x 2 and the last at
        // 2 + 93 * 8 = 746.
        const int width = 1024;
        const int height = 16;
        // Four bytes a pixel, zero at first and so fully transparent; the loops below set all four
        // channels to 255 where there is ink.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 0);
        for (int glyph = 0, x = 2; glyph < 94; glyph++, x += 8)
            for (int column = x; column < x + 4; column++)
                for (int y = 0; y < height; y++)
                    for (int channel = 0; channel < 4; channel++)
                        pixels[(static_cast<std::size_t>(y) * width + column) * 4 + channel] = 255;
        testpictures::writeTga(parFileName, width, height, pixels);
        // The caller owns the font and has to delete it.
        return new Font(deviceManager, parFileName, 8, false);
    }

    // Counts one glyph record for each letter drawn with the given font picture. It looks at all
    // that was recorded since the last clearing, so the caller must clear first to get the count
    // of one frame.
    int glyphsOf(const char* parPicture)
    {
        int count = 0;
        for (const DrawRecord& record : GLManager::getRecordedFrame())
            if (record.kind == DrawKind::glyph && record.picture == parPicture)
                count++;
        return count;
    }

    // The number of glyphs a text should draw, spaces leaving no record: "Read me." gives 7. It
    // counts bytes, so it suits plain ASCII text.
    int inkedLetters(const std::string& parText)
    {
        int count = 0;
        for (char c : parText)
            count += c != ' ' ? 1 : 0;
        return count;
    }
}

// The book's page and the tips both open at the top of the screen: while she stands on a book, only its page is
// written; the tips come back when she leaves it.
TEST_F(LevelTest, WhileSheReadsABookItsPageTakesTheTipsPlace)
{
    // The book's text is written and chosen here, so the expected number of letters does not
    // depend on the game's own books.
    std::ofstream("reading_books.xml") << "<root>\n\t<string>\n\t\t<description1>Read me.</description1>\n"
                                          "\t</string>\n</root>\n";
    BookDescriptions::loadFromFile("reading_books.xml");
    BookDescriptions::setCurrentDescription(1);
    Font* font = makeStripFont("reading_font.tga");
    Font::setDefaultFont(font);
    LevelBytesBuilder().withHeroine().withTutorial(true).writeTo("reading.lvl");
    {
        World world("reading.lvl", false, false, false, false, 1);
        Scenery& scenery = world.getScenery();
        const Int2 heroine = scenery.getPlayer()->getPosition();
        // Keeps her standing, 140 pixels under her position, so that she does not fall away from
        // the book while the frames run.
        scenery.createAndAddElement(typeNumber(ElementType::decor), 6, true,
                                    heroine + Int2(32, 140), 0.f);
        // Placed so near that she stands on it from the start, without having to walk.
        Element* book = scenery.createAndAddElement(typeNumber(ElementType::book), 0, true,
                                                    heroine + Int2(32, 20), 0.f);
        const int tipLetters = inkedLetters(world.getTutorial()->getTipText(0));
        // The HUD's clock and the level's opening title use the same font: counted apart from the boxes' text.
        const auto hudLetters = [&world]() {
            // Worked out at each call, so the clock's text is the one shown at that moment. The
            // frames of this test do not advance the manual time, and the opening title is
            // expected in both counts.
            return inkedLetters(world.getClockText()) + inkedLetters(LevelNames::levelTitle(1, false)) +
                   inkedLetters(LevelNames::actTitle(LevelNames::actOf(1), false));
        };
        // A few frames go by before the one that is measured, so that the scene has settled with
        // the new block and book in it.
        for (int i = 0; i < 5; i++)
        {
            world.manage();
            world.draw();
        }
        GLManager::clearRecordedFrame();
        world.manage();
        world.draw();
        EXPECT_EQ(glyphsOf("reading_font.tga"), inkedLetters("Read me.") + hudLetters()) << "the page alone, not the tips";

        // Moving the book far away has the same effect as her leaving it, and leaves her position
        // alone.
        book->setPosition(Int2(-5000, -5000));
        for (int i = 0; i < 3; i++)
        {
            world.manage();
            world.draw();
        }
        GLManager::clearRecordedFrame();
        world.manage();
        world.draw();
        EXPECT_EQ(glyphsOf("reading_font.tga"), tipLetters + hudLetters()) << "the tips again once she has left the book";
    }
    // The world has already gone with the block above. The default is cleared before the font is
    // deleted, so that later tests do not find a pointer to freed memory.
    Font::setDefaultFont(NULL);
    delete font;
}
