/*
 * Turns a mono buffer into one loudness figure and, for scaling, into a single gain. Each sample
 * runs through the shelf and then the cut, the squares are averaged over overlapping blocks, and
 * two gates drop the quiet blocks before the final mean. Scaling weighs that figure against the
 * peak, so the whole buffer is multiplied by one factor and its dynamics stay as they were.
 */
#include "Loudness.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
    // A biquad in direct form I.
    struct Biquad
    {
        double b0, b1, b2, a1, a2;
        // The state starts from silence and ties a Biquad to one signal fed in order, so each
        // measurement builds its own pair.
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

        double run(double parX)
        {
            const double y = b0 * parX + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = parX;
            y2 = y1;
            y1 = y;
            return y;
        }
    };

    // The two stages of the K-weighting (a high shelf for the head, a high pass under 40 Hz), designed for any
    // rate from their analogue prototypes rather than taken as the 48 kHz coefficients of the recommendation.
    Biquad headShelf(int parRate)
    {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(M_PI * f0 / parRate);
        const double vh = std::pow(10.0, gainDb / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        // All five are divided by a0, as run expects. The lowest frequencies pass at gain 1, the
        // highest at vh, about 1.585.
        return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }

    Biquad lowCut(int parRate)
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(M_PI * f0 / parRate);
        const double a0 = 1.0 + k / q + k * k;
        return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }

    double lufsOfMeanSquare(double parMeanSquare)
    {
        // The floor keeps the logarithm of a silent block finite, at about -300.
        return -0.691 + 10.0 * std::log10(std::max(parMeanSquare, 1e-30));
    }
}

double Loudness::integratedLufs(const Samples& parSamples, int parRate)
{
    const double gate = -70.0;
    Biquad shelf = headShelf(parRate), cut = lowCut(parRate);
    std::vector<double> weighted(parSamples.size());
    for (std::size_t i = 0; i < parSamples.size(); ++i)
        weighted[i] = cut.run(shelf.run(parSamples[i]));
    // 400 ms blocks, each starting 100 ms after the one before.
    const std::size_t block = static_cast<std::size_t>(0.4 * parRate);
    const std::size_t hop = block / 4;
    std::vector<double> blocks;
    for (std::size_t at = 0; at + block <= weighted.size(); at += hop)
    {
        double sum = 0.0;
        for (std::size_t i = at; i < at + block; ++i)
            sum += weighted[i] * weighted[i];
        blocks.push_back(sum / block);
    }
    // Averages the energies, not their decibel figures, and reports how many blocks passed.
    auto gatedMean = [&blocks](double parGateLufs, double& outMean) {
        double sum = 0.0;
        std::size_t count = 0;
        for (double meanSquare : blocks)
            if (lufsOfMeanSquare(meanSquare) > parGateLufs)
                sum += meanSquare, count++;
        outMean = count > 0 ? sum / count : 0.0;
        return count;
    };
    double mean = 0.0;
    if (gatedMean(gate, mean) == 0)
        return gate;
    // The argument is worked out before the call overwrites mean: a first mean of -20 LUFS puts
    // this gate at -30.
    if (gatedMean(lufsOfMeanSquare(mean) - 10.0, mean) == 0)
        return gate;
    return lufsOfMeanSquare(mean);
}

double Loudness::peakDbfs(const Samples& parSamples)
{
    double peak = 0.0;
    for (double sample : parSamples)
        peak = std::max(peak, std::fabs(sample));
    return 20.0 * std::log10(peak);
}

double Loudness::scaleTo(Samples& parSamples, int parRate, double parTargetLufs, double parPeakCeiling)
{
    const double now = integratedLufs(parSamples, parRate);
    double peak = 0.0;
    for (double sample : parSamples)
        peak = std::max(peak, std::fabs(sample));
    if (peak <= 0.0)
        return now;
    // From -23 to -17 LUFS the wanted gain is 1.995. With a peak of 0.6 and a ceiling of 0.93 only
    // 1.55 is allowed, so the result is about -19.2.
    const double gain = std::min(std::pow(10.0, (parTargetLufs - now) / 20.0), parPeakCeiling / peak);
    for (double& sample : parSamples)
        sample *= gain;
    return now + 20.0 * std::log10(gain);
}
