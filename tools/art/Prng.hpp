// A small seeded random generator (SplitMix64) so that every picture and sound is
// reproducible byte for byte; each picture seeds its own from its file name.
#ifndef TOOLS_ART_PRNG_HPP
#define TOOLS_ART_PRNG_HPP

#include <cstdint>
#include <string>

class Prng
{
public:
    explicit Prng(std::uint64_t parSeed);
    // Seed derived from a text (FNV-1a), so a picture's noise does not depend on
    // the order in which pictures are generated.
    static Prng fromName(const std::string& parName);

    std::uint64_t next();
    // Uniform in [parMin, parMax).
    double uniform(double parMin, double parMax);
    // Uniform integer in [0, parCount); parCount must be above 0.
    int below(int parCount);

private:
    std::uint64_t state;
};

#endif
