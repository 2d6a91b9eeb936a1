/*
 * Hashes a name into a 64-bit seed and steps it into a repeatable stream of numbers; uniform and
 * below each use up one step.
 */
#include "Prng.hpp"

Prng::Prng(std::uint64_t parSeed) : state(parSeed)
{
}

Prng Prng::fromName(const std::string& parName)
{
    std::uint64_t hash = 1469598103934665603ULL;
    // Read as unsigned, so bytes above 127 hash alike whether or not char is signed.
    for (unsigned char c : parName)
    {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return Prng(hash);
}

std::uint64_t Prng::next()
{
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double Prng::uniform(double parMin, double parMax)
{
    // 53 random bits give every double in [0, 1) the same chance.
    const double unit = static_cast<double>(next() >> 11) / 9007199254740992.0;
    return parMin + (parMax - parMin) * unit;
}

int Prng::below(int parCount)
{
    return static_cast<int>(next() % static_cast<std::uint64_t>(parCount));
}
