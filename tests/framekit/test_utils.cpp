/*
 * Exercises the static Utils helpers for text conversion, random numbers, clocks, sleeping,
 * directory listing and restarting the program. Most tests walk a table of rows and compare each
 * result with it; calls that must end the process run inside EXPECT_EXIT, whose child process dies
 * in place of the test program. The clock source, its held state and the random seed are state
 * shared by the whole process, so tests that switch the clock return to the real one, by hand or
 * through the ManualClock fixture. Arrays from itoa and copyFragmentOfStringIntoNewString and the
 * vector from getDirFiles belong to the caller and are deleted here.
 */
#include "Utils.hpp"

#include "support/FileTestSupport.hpp"

#include <gtest/gtest.h>
#include <vector>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature. That call needs its
// own nested #if, because a compiler without __has_feature could not parse it on the line that
// only asks whether it is defined.
#define KELVA_TEST_HAS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVA_TEST_HAS_ASAN 1
#endif
#endif
#ifdef KELVA_TEST_HAS_ASAN
// From the sanitizer runtime (GCC ships no header for it): the size the program asked for.
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* parPointer);
#endif

namespace
{
    // The sanitizer knows the size asked for; plain malloc only a size at least that large.
    void expectAllocatedSize(const char* parArray, size_t parExpected)
    {
#ifdef KELVA_TEST_HAS_ASAN
        // Equality catches an array that is too long as well as one that is too short.
        EXPECT_EQ(parExpected, __sanitizer_get_allocated_size(parArray));
#else
        // The allocator may round a request up, so without the sanitizer only a lower bound can be
        // checked.
        EXPECT_GE(malloc_usable_size(const_cast<char*>(parArray)), parExpected);
#endif
    }

    // Leaves the process on the real clock whatever the test did.
    class ManualClock : public testing::Test
    {
    protected:
        // gtest calls this even after a failed ASSERT, so a manual clock cannot leak into a later
        // test that waits for time to pass.
        void TearDown() override { Utils::useRealTime(); }
    };
}

// The array must be exactly as long as the text needs: 999999 takes six digits and the end, so 7;
// INT_MIN takes ten digits, a sign and the end, so 12. INT_MIN is also the one int whose positive
// counterpart does not fit in an int, so converting it by plain negation would overflow.
TEST(UtilsItoa, GivesDecimalTextInArrayOfDigitsPlusSignPlusEnd)
{
    const struct
    {
        int n;
        const char* text;
        size_t arraySize;
    } cases[] = {{0, "0", 2},       {7, "7", 2},         {-45, "-45", 4},   {100, "100", 4},
                 {99, "99", 3},     {-1, "-1", 3},       {999999, "999999", 7},
                 {INT_MAX, "2147483647", 11},            {INT_MIN, "-2147483648", 12}};
    for (const auto& row : cases)
    {
        char* text = Utils::itoa(row.n);
        EXPECT_STREQ(row.text, text) << row.n;
        expectAllocatedSize(text, row.arraySize);
        // Deleted only after the size check, which needs the allocation to be alive.
        delete[] text;
    }
}

// The rows include both ends of the accepted range, 999999 and -99999. Each takes six characters
// and a terminating zero, so the longest positive and the longest negative text need the same 7
// bytes.
TEST(UtilsItoaConst, WritesIntoSharedBufferWithinBounds)
{
    const struct
    {
        int n;
        const char* text;
    } cases[] = {{999999, "999999"}, {-99999, "-99999"}, {0, "0"}, {-7, "-7"}, {123456, "123456"}};
    for (const auto& row : cases)
        EXPECT_STREQ(row.text, Utils::itoaConst(row.n));
    // One buffer for every call: the previous text is gone.
    const char* first = Utils::itoaConst(1);
    const char* second = Utils::itoaConst(2);
    // With const char* arguments this compares addresses, not text. A caller that still needs the
    // text after the next itoaConst call has to copy it first.
    EXPECT_EQ(first, second);
    EXPECT_STREQ("2", first);
}

// 1000000 and -100000 are the first values outside the range, since both bounds in the condition
// are strict. EXPECT_EXIT looks for the report in what the child wrote to stderr.
TEST(UtilsItoaConst, OutOfBoundsStopsWithReport)
{
    for (const int n : {1000000, -100000, INT_MAX, INT_MIN})
        EXPECT_EXIT(Utils::itoaConst(n), testing::ExitedWithCode(1),
                    "\nCondition: n > -100000 && n < 1000000\nMessage: itoaConst problem\n")
            << n;
}

// The end index is not copied: 1..4 of "abcdef" takes indices 1, 2 and 3, giving "bcd". That is
// end - beginning = 3 characters, and one more byte for the terminating zero.
TEST(UtilsCopyFragment, CopiesHalfOpenRangeWithTerminatingZero)
{
    const struct
    {
        int beginning;
        int end;
        const char* expected;
    } cases[] = {{1, 4, "bcd"}, {0, 6, "abcdef"}, {5, 6, "f"}, {0, 1, "a"}};
    for (const auto& row : cases)
    {
        char* fragment = Utils::copyFragmentOfStringIntoNewString("abcdef", row.beginning, row.end);
        EXPECT_STREQ(row.expected, fragment) << row.beginning << ".." << row.end;
        expectAllocatedSize(fragment, static_cast<size_t>(row.end - row.beginning + 1));
        delete[] fragment;
    }
}

// An empty range such as 2..2 is refused just like a reversed one, so a caller must rule it out
// before the call.
TEST(UtilsCopyFragment, EmptyOrReversedRangeStopsWithReport)
{
    for (const auto& range : {std::make_pair(2, 2), std::make_pair(4, 1)})
        EXPECT_EXIT(Utils::copyFragmentOfStringIntoNewString("abcdef", range.first, range.second),
                    testing::ExitedWithCode(1),
                    "\nCondition: beginning < end\nMessage: copyFragmentOfStringIntoNewString: end <= beginning\n");
}

// The int overload excludes its bound, so random(1) can only give 0 and random(6) gives 0 to 5.
// The float overload is allowed to return the bound itself, hence EXPECT_LE for 2.5f.
TEST(UtilsRandom, StaysInRange)
{
    EXPECT_EQ(0, Utils::random(1));
    for (int i = 0; i < 1000; i++)
    {
        const int drawn = Utils::random(6);
        EXPECT_GE(drawn, 0);
        EXPECT_LT(drawn, 6);
        const float real = Utils::random(2.5f);
        EXPECT_GE(real, 0.0f);
        EXPECT_LE(real, 2.5f);
    }
}

// Integer and real draws alternate, so both overloads have to follow the seed for two runs to
// agree. Storing the integers as float loses nothing, because values below 1000 are exact there.
TEST(UtilsRandom, TheSameSeedGivesTheSameNumbersAndAnotherSeedOthers)
{
    const auto draw = [](unsigned long long parSeed) {
        Utils::setRandomSeed(parSeed);
        std::vector<float> numbers;
        for (int i = 0; i < 50; i++)
        {
            numbers.push_back(static_cast<float>(Utils::random(1000)));
            numbers.push_back(Utils::random(3.0f));
        }
        return numbers;
    };
    const std::vector<float> first = draw(42);
    EXPECT_EQ(draw(42), first);
    // One different number among the hundred is enough for this to hold.
    EXPECT_NE(draw(43), first);
}

// 10000 draws over 10 values should give about 1000 each. The standard deviation of such a count
// is about 30, so 150 is a wide margin, and the fixed seed makes the outcome the same on every
// run.
TEST(UtilsRandom, SpreadsOverTheWholeRange)
{
    Utils::setRandomSeed(7);
    int counts[10] = {};
    for (int i = 0; i < 10000; i++)
        counts[Utils::random(10)]++;
    for (int value = 0; value < 10; value++)
        EXPECT_NEAR(counts[value], 1000, 150) << value;
}

// Zero is the nearest refused value, as a range of 1 is still accepted.
TEST(UtilsRandom, NonPositiveRangeStopsWithReportInsteadOfDividingByZero)
{
    for (const int n : {0, -3})
        EXPECT_EXIT(Utils::random(n), testing::ExitedWithCode(1), "\nCondition: n > 0\n") << n;
}

TEST(UtilsClock, FirstRealCallIsWithinTheFirstSecond)
{
    // A fresh process, so this is the very first call and it fixes the origin.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test binary anew for the child instead of continuing from a
    // fork, so no earlier reading has fixed the origin there. The verdict comes back as the exit
    // code: 0 if both readings are in order, 2 if not.
    EXPECT_EXIT(
        {
            const long first = Utils::getTime();
            const long second = Utils::getTime();
            std::exit(first >= 0 && first <= 999 && second >= first ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

// Only the microsecond clock must grow strictly, since a 2 ms pause covers 2000 of its units. The
// seconds will usually show the same number before and after.
TEST(UtilsClock, RealClocksDoNotGoBackwards)
{
    const long milliseconds = Utils::getTime();
    const long long microseconds = Utils::getMicrosecondTime();
    const long seconds = Utils::getSecondTime();
    Utils::sleepMs(2);
    EXPECT_GE(Utils::getTime(), milliseconds);
    EXPECT_GT(Utils::getMicrosecondTime(), microseconds);
    EXPECT_GE(Utils::getSecondTime(), seconds);
}

TEST(UtilsClock, RealClocksAreOneReadingInThreeUnits)
{
    // Read in both orders so a clock tick between the readings cannot hide a disagreement of whole units.
    for (int i = 0; i < 3; i++)
    {
        // The two microsecond readings bracket the others. With before = 1999900 and after =
        // 2000100, the milliseconds may be 1999 or 2000 and the seconds 1 or 2, and nothing else.
        const long long before = Utils::getMicrosecondTime();
        const long milliseconds = Utils::getTime();
        const long seconds = Utils::getSecondTime();
        const long long after = Utils::getMicrosecondTime();
        EXPECT_GE(milliseconds, before / 1000);
        EXPECT_LE(milliseconds, after / 1000);
        EXPECT_GE(seconds, before / 1000000);
        EXPECT_LE(seconds, after / 1000000);
    }
}

TEST(UtilsClock, RealClocksFollowTheMonotonicClockNotTheWallClock)
{
    // The wall clock cannot be changed from a test; what can be shown is that the game's clock moves exactly as
    // CLOCK_MONOTONIC does over a pause, whatever its origin.
    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const long long gameStart = Utils::getMicrosecondTime();
    Utils::sleepMs(20);
    const long long gameEnd = Utils::getMicrosecondTime();
    struct timespec end;
    clock_gettime(CLOCK_MONOTONIC, &end);
    // The nanosecond part may be negative when a second has rolled over. From 1 s 990000000 ns to
    // 2 s 10000000 ns this gives 1000000 - 980000 = 20000 microseconds.
    const long long monotonic = (end.tv_sec - start.tv_sec) * 1000000LL + (end.tv_nsec - start.tv_nsec) / 1000;
    EXPECT_GE(gameEnd - gameStart, 20000);
    // The extra microsecond allows for each reading being cut to whole microseconds.
    EXPECT_LE(gameEnd - gameStart, monotonic + 1); // the game's readings lie inside the monotonic ones
    EXPECT_LT(Utils::getSecondTime(), 1000000000L); // counted from the first reading, not since 1970
}

// Zero and negative times are accepted and need not wait at all, so their lower bound is 0.
TEST(UtilsSleep, SleepMicrosecondsWaitsAtLeastThatLongAndNothingOnTheManualClock)
{
    const struct
    {
        long long microseconds;
        long long atLeast;
    } cases[] = {{6500, 6500}, {1, 1}, {0, 0}, {-40, 0}};
    for (const auto& row : cases)
    {
        const long long start = Utils::getMicrosecondTime();
        Utils::sleepMicroseconds(row.microseconds);
        EXPECT_GE(Utils::getMicrosecondTime() - start, row.atLeast) << row.microseconds;
    }
    // An hour is asked for on the manual clock: if the sleep really waited, the suite would hang,
    // and if it moved the clock, the next reading would no longer be 1000.
    Utils::useManualTime(1000, 10000);
    Utils::sleepMicroseconds(3600LL * 1000000);
    EXPECT_EQ(Utils::getMicrosecondTime(), 1000);
    Utils::useRealTime();
}

TEST_F(ManualClock, AllClocksReadTheManualTimeAndMoveOnlyWhenTold)
{
    Utils::useManualTime(5000000, 16667);
    EXPECT_TRUE(Utils::isManualTime());
    // The rows build on each other, so their order matters: 5000000 + 1500 = 5001500, one frame of
    // 16667 gives 5018167, and one frame of the new period 10000 gives 5028167. The last row sets
    // the clock back to 999999, which must read as 999 ms and 0 s because the larger units are
    // cut, not rounded.
    const struct
    {
        void (*step)();
        long long microseconds;
    } steps[] = {
        {[] {}, 5000000},
        {[] { Utils::advanceManualTime(1500); }, 5001500},
        {[] { Utils::advanceManualTimeByOneFrame(); }, 5018167},
        {[] { Utils::sleepMs(3600 * 1000); }, 5018167}, // returns at once and does not move the clock
        {[] { Utils::setManualFramePeriod(10000); Utils::advanceManualTimeByOneFrame(); }, 5028167},
        {[] { Utils::setManualTime(999999); }, 999999},
    };
    for (const auto& row : steps)
    {
        row.step();
        EXPECT_EQ(row.microseconds, Utils::getMicrosecondTime());
        EXPECT_EQ(row.microseconds / 1000, Utils::getTime());
        EXPECT_EQ(row.microseconds / 1000000, Utils::getSecondTime());
    }
    // The period set in the fifth step is still in force after setManualTime in the sixth.
    EXPECT_EQ(10000, Utils::getManualFramePeriod());
    Utils::useRealTime();
    EXPECT_FALSE(Utils::isManualTime());
    const long long frozen = Utils::getMicrosecondTime();
    Utils::sleepMs(1);
    EXPECT_GT(Utils::getMicrosecondTime(), frozen); // back on the real clock, which moves by itself
}

TEST(UtilsDirFiles, ListsLikeFileManager)
{
    TemporaryDirectory directory;
    writeBytes(directory.file("one.lvl"), "1");
    std::vector<std::string>* names = Utils::getDirFiles(directory.getPath().c_str());
    ASSERT_NE(nullptr, names);
    EXPECT_EQ(std::vector<std::string>{"one.lvl"}, *names);
    delete names;
    const std::string padded = directory.getPath() + "/ignored";
    // The second argument says how many characters of the path count. Passing the folder's own
    // length cuts off "/ignored", so the listing must be the same as before.
    names = Utils::getDirFiles(padded.c_str(), static_cast<int>(directory.getPath().size()));
    ASSERT_NE(nullptr, names);
    EXPECT_EQ(std::vector<std::string>{"one.lvl"}, *names);
    delete names;
}

TEST(UtilsReboot, NewProcessGetsOnlyItsOwnNameWhateverTheFirstHad)
{
    // The "program" restarted here is a script that records its arguments and exits.
    char folderPattern[] = "/tmp/kelva_reboot_XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array and
    // not a pointer to a literal.
    const std::string folder = mkdtemp(folderPattern);
    const std::string script = folder + "/restarted.sh";
    const std::string record = folder + "/arguments.txt";
    FILE* file = std::fopen(script.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fprintf(file, "#!/bin/sh\necho \"$0|$#|$*\" > '%s'\n", record.c_str());
    std::fclose(file);
    // fopen creates the script without execute permission, and it could not be started as a
    // program.
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);

    // The call must not return: a child that carries on after it would fail EXPECT_EXIT. The
    // record is read straight afterwards, so it has to be complete once the child has ended.
    EXPECT_EXIT(Utils::rebootApplication(script.c_str()), ::testing::ExitedWithCode(0), "");
    std::FILE* result = std::fopen(record.c_str(), "r");
    ASSERT_NE(result, nullptr);
    char line[4096] = {};
    ASSERT_NE(std::fgets(line, sizeof(line), result), nullptr);
    std::fclose(result);
    // The script writes its name, its argument count and its arguments, so a start without
    // arguments leaves "0" and then nothing after the last bar. The newline comes from echo and is
    // kept by fgets.
    EXPECT_EQ(std::string(line), script + "|0|\n");
    std::system(("rm -rf " + folder).c_str());
}

TEST(UtilsReboot, AProgramThatCannotBeStartedStopsWithTheReport)
{
    EXPECT_EXIT(Utils::rebootApplication("/nonexistent/kelva"), ::testing::ExitedWithCode(1),
                "Message: should not be here");
}

// A paused level holds the game's clock: the three units stand still while the source runs on, and on release
// they go on from where they stood, the held span left out for good; holding twice or releasing twice is harmless.
TEST_F(ManualClock, AHeldClockStandsStillAndGoesOnFromThereWhenReleased)
{
    Utils::useManualTime(5000000, 10000); // 5 s
    Utils::holdClock();
    Utils::holdClock();
    EXPECT_TRUE(Utils::isClockHeldStill());
    // The source moves from 5 s to 8 s while the held reading stays at 5 s.
    Utils::advanceManualTime(3000000);
    EXPECT_EQ(Utils::getMicrosecondTime(), 5000000);
    EXPECT_EQ(Utils::getTime(), 5000);
    EXPECT_EQ(Utils::getSecondTime(), 5);
    Utils::releaseClock();
    Utils::releaseClock();
    EXPECT_FALSE(Utils::isClockHeldStill());
    EXPECT_EQ(Utils::getMicrosecondTime(), 5000000);
    // After the release 3 s are left out, so the source at 9.5 s reads as 6.5 s, which is 6 in
    // whole seconds.
    Utils::advanceManualTime(1500000);
    EXPECT_EQ(Utils::getMicrosecondTime(), 6500000);
    EXPECT_EQ(Utils::getTime(), 6500);
    EXPECT_EQ(Utils::getSecondTime(), 6);

    // A second pause adds its span to the first.
    Utils::holdClock();
    // The source goes from 9.5 s to 11.5 s during this hold, which raises the time left out from 3
    // s to 5 s. Another 0.5 s brings it to 12 s, read as 7 s.
    Utils::advanceManualTime(2000000);
    Utils::releaseClock();
    Utils::advanceManualTime(500000);
    EXPECT_EQ(Utils::getMicrosecondTime(), 7000000);

    // A new source starts afresh: nothing held, nothing left out.
    Utils::holdClock();
    // The source is changed without a release first, so the switch itself has to clear both the
    // hold and the 5 s left out so far.
    Utils::useManualTime(100, 10000);
    EXPECT_FALSE(Utils::isClockHeldStill());
    EXPECT_EQ(Utils::getMicrosecondTime(), 100);
}

TEST_F(ManualClock, TheRealClockStandsStillWhileHeld)
{
    Utils::useRealTime();
    Utils::holdClock();
    const long long held = Utils::getMicrosecondTime();
    // Real time has to pass here although the game's clock is held.
    Utils::sleepRealMicroseconds(20000);
    EXPECT_EQ(Utils::getMicrosecondTime(), held);
    Utils::releaseClock();
    const long long afterRelease = Utils::getMicrosecondTime();
    EXPECT_GE(afterRelease, held);
    // A clock that counted the held span would have moved at least 20000 by now. The bound stays
    // below that and still leaves 15 ms for a slow machine between the release and the reading.
    EXPECT_LT(afterRelease - held, 15000) << "the 20 ms held were left out";
}
