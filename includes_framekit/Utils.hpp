// Static helpers: clocks, number-to-text conversion, random numbers, sleeping, process restart.
// The clocks can be switched to a manual time source, so a level can be run frame by frame exactly.
#ifndef INCLUDES_FRAMEKIT_UTILS_HPP
#define INCLUDES_FRAMEKIT_UTILS_HPP

#include <string>
#include <vector>

class Utils
{
public:
    // The game's timers read one monotonic clock (CLOCK_MONOTONIC: a change of the wall clock never moves it),
    // counted from the whole second in which any of them was first read; the three are the same reading in
    // three units, truncated. Calendar dates come from Date, not from here.
    static long getTime();                // milliseconds; the first call returns 0..999
    static long getSecondTime();          // seconds
    static long long getMicrosecondTime(); // microseconds

    // Holding stops the three clocks above where they are (a paused level: every timer of the game stands still);
    // releasing lets them go on from that reading, the held span left out. Holding twice, or releasing a clock
    // not held, changes nothing. Switching to manual or real time releases it.
    static void holdClock();
    static void releaseClock();
    static bool isClockHeldStill();

    // n in decimal in a new array (caller frees with delete[]).
    static char* itoa(int n);
    // n in decimal in a shared buffer valid until the next call; -100000 < n < 1000000.
    static const char* itoaConst(int n);
    // Characters [beginning, end) in a new zero-terminated array (caller frees with delete[]).
    static char* copyFragmentOfStringIntoNewString(const char* str, int beginning, int end);

    // Our own small generator (not the C library's), so a seed gives the same numbers on every system and build:
    // a journal sets the seed at the start of a level and its replay sets the same one.
    static int random(int n);     // 0 .. n-1, n > 0
    static float random(float n); // 0 .. n
    static void setRandomSeed(unsigned long long parSeed);

    static void sleepMs(unsigned int miliseconds);
    static void sleepMicroseconds(long long parMicroseconds); // zero or less returns at once

    // The real monotonic clock and a real sleep, whatever the game's clock is: for pacing frames on screen
    // while the game runs on a recorded clock.
    static long long getRealMicrosecondTime();
    static void sleepRealMicroseconds(long long parMicroseconds); // nothing when not positive

    // Replaces the process by a fresh start of argv0 (searched on the path) with no other argument.
    [[noreturn]] static void rebootApplication(const char* argv0);

    static std::vector<std::string>* getDirFiles(const char* directory);
    static std::vector<std::string>* getDirFiles(const char* directory, int nbCharsRead);

    // Manual time: while it is on, getTime, getSecondTime and getMicrosecondTime read a clock that only
    // moves when told to, sleepMs returns at once, and GLManager::getLastFramePeriod returns the
    // manual frame period. Tests and replays use it; the game never does.
    static void useManualTime(long long parStartMicroseconds, long long parFramePeriodMicroseconds);
    static void useRealTime();
    static bool isManualTime();
    static void setManualTime(long long parMicroseconds);
    static void advanceManualTime(long long parMicroseconds);
    static void setManualFramePeriod(long long parMicroseconds);
    static long long getManualFramePeriod();
    // Advances the manual clock by one manual frame period.
    static void advanceManualTimeByOneFrame();

private:
    static char itoaConstBuffer[10];
};

#endif
