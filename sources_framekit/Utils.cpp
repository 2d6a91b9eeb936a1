#include "Utils.hpp"

#include "ErrorsManager.hpp"
#include "FileManager.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <unistd.h>

char Utils::itoaConstBuffer[10];

namespace
{
    // The manual clock of tests and replays.
    bool isManualTimeOn = false;
    long long manualMicroseconds = 0;
    long long manualFramePeriod = 10000; // microseconds

    // The game's clock stands still while held (a paused level): what it read then is kept, and on release it goes
    // on from there, the held span left out for good.
    bool isClockHeld = false;
    long long heldReading = 0;   // microseconds, the game's clock when held
    long long heldMicroseconds = 0; // microseconds left out of the game's clock by every hold so far

    // SplitMix64: tiny, fast and well mixed; the same seed gives the same numbers everywhere.
    const unsigned long long defaultRandomSeed = 1;
    unsigned long long randomState = defaultRandomSeed;

    unsigned long long nextRandom()
    {
        randomState += 0x9E3779B97F4A7C15ULL;
        unsigned long long z = randomState;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    long long readClockMicroseconds()
    {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    }

    // The one clock of the game's timers: monotonic, so setting the wall clock never jumps a level's timers. Its
    // origin is the whole second of the first reading, so the three units stay in step (a second starts at a
    // multiple of 1000 milliseconds) and the first call reads 0 to 999 milliseconds.
    long long readMonotonicMicroseconds()
    {
        static const long long origin = readClockMicroseconds() / 1000000 * 1000000;
        return readClockMicroseconds() - origin;
    }
}

namespace
{
    long long readSourceMicroseconds()
    {
        return isManualTimeOn ? manualMicroseconds : readMonotonicMicroseconds();
    }
}

long Utils::getTime()
{
    return static_cast<long>(getMicrosecondTime() / 1000);
}

long Utils::getSecondTime()
{
    return static_cast<long>(getMicrosecondTime() / 1000000);
}

long long Utils::getMicrosecondTime()
{
    if (isClockHeld)
        return heldReading;
    return readSourceMicroseconds() - heldMicroseconds;
}

void Utils::holdClock()
{
    if (isClockHeld)
        return;
    heldReading = getMicrosecondTime();
    isClockHeld = true;
}

void Utils::releaseClock()
{
    if (!isClockHeld)
        return;
    isClockHeld = false;
    heldMicroseconds = readSourceMicroseconds() - heldReading;
}

bool Utils::isClockHeldStill()
{
    return isClockHeld;
}

char* Utils::itoa(int n)
{
    // floor(log10(|n|)) + 2 characters, one more for the sign; 2 for zero.
    int digits = 1;
    for (long long rest = n < 0 ? -static_cast<long long>(n) : n; rest >= 10; rest /= 10)
        digits++;
    const int size = digits + 1 + (n < 0 ? 1 : 0);
    char* result = new char[size];
    std::snprintf(result, size, "%d", n);
    return result;
}

const char* Utils::itoaConst(int n)
{
    ASSERT(n > -100000 && n < 1000000, "itoaConst problem");
    std::snprintf(itoaConstBuffer, sizeof(itoaConstBuffer), "%d", n);
    return itoaConstBuffer;
}

char* Utils::copyFragmentOfStringIntoNewString(const char* str, int beginning, int end)
{
    ASSERT(beginning < end, "copyFragmentOfStringIntoNewString: end <= beginning");
    char* result = new char[end - beginning + 1];
    std::memcpy(result, str + beginning, end - beginning);
    result[end - beginning] = '\0';
    return result;
}

int Utils::random(int n)
{
    // A modulo by zero would kill the process with a signal instead of the report.
    ASSERT(n > 0, "random: n must be positive");
    return static_cast<int>((nextRandom() >> 33) % static_cast<unsigned long long>(n));
}

float Utils::random(float n)
{
    // 24 bits: every value is exact in a float, so the result is the same in every build.
    const unsigned long long maxValue = (1ULL << 24) - 1;
    return static_cast<float>(nextRandom() >> 40) * n / static_cast<float>(maxValue);
}

void Utils::setRandomSeed(unsigned long long parSeed)
{
    randomState = parSeed;
}

void Utils::sleepMs(unsigned int miliseconds)
{
    if (isManualTimeOn)
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(miliseconds));
}

void Utils::sleepMicroseconds(long long parMicroseconds)
{
    if (isManualTimeOn || parMicroseconds <= 0)
        return;
    std::this_thread::sleep_for(std::chrono::microseconds(parMicroseconds));
}

long long Utils::getRealMicrosecondTime()
{
    return readMonotonicMicroseconds();
}

void Utils::sleepRealMicroseconds(long long parMicroseconds)
{
    if (parMicroseconds > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(parMicroseconds));
}

void Utils::rebootApplication(const char* argv0)
{
    char* const arguments[] = {const_cast<char*>(argv0), NULL};
    execvp(argv0, arguments);
    ERROR_AND_QUIT("should not be here");
}

std::vector<std::string>* Utils::getDirFiles(const char* directory)
{
    return FileManager::getDirectoryFiles(directory);
}

std::vector<std::string>* Utils::getDirFiles(const char* directory, int nbCharsRead)
{
    return FileManager::getDirectoryFiles(directory, nbCharsRead);
}

void Utils::useManualTime(long long parStartMicroseconds, long long parFramePeriodMicroseconds)
{
    isManualTimeOn = true;
    manualMicroseconds = parStartMicroseconds;
    manualFramePeriod = parFramePeriodMicroseconds;
    // A new source starts with the game's clock on it, as read from it.
    isClockHeld = false;
    heldMicroseconds = 0;
}

void Utils::useRealTime()
{
    isManualTimeOn = false;
    isClockHeld = false;
    heldMicroseconds = 0;
}

bool Utils::isManualTime()
{
    return isManualTimeOn;
}

void Utils::setManualTime(long long parMicroseconds)
{
    manualMicroseconds = parMicroseconds;
}

void Utils::advanceManualTime(long long parMicroseconds)
{
    manualMicroseconds += parMicroseconds;
}

void Utils::setManualFramePeriod(long long parMicroseconds)
{
    manualFramePeriod = parMicroseconds;
}

long long Utils::getManualFramePeriod()
{
    return manualFramePeriod;
}

void Utils::advanceManualTimeByOneFrame()
{
    manualMicroseconds += manualFramePeriod;
}
