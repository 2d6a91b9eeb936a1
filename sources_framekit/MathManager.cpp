#include "MathManager.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

float MathManager::fastInverseSqrt(float x)
{
    // The bits go through memcpy (reading a float through an int pointer is undefined) and the arithmetic
    // is unsigned, so a negative x wraps instead of overflowing a signed int. The shift keeps the sign bit,
    // as an arithmetic shift of the signed value would.
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const std::uint32_t halved = (bits >> 1) | (bits & 0x80000000u);
    const std::uint32_t guessBits = 0x5F3759DFu - halved;
    float y;
    std::memcpy(&y, &guessBits, sizeof y);
    return y * (1.5f - (x * 0.5f) * y * y);
}

float MathManager::accurateSqrt(float x)
{
    return std::sqrt(x);
}

namespace
{
    // 4/pi and -4/pi^2 as floats; the polynomial itself runs in double and is rounded once.
    const float fourOverPi = 1.27323949f;
    const float fourOverPiSquared = 0.405284733f;

    double fastSinUnrounded(float x)
    {
        const double xd = x;
        return static_cast<double>(fourOverPi) * xd - static_cast<double>(fourOverPiSquared) * xd * std::fabs(xd);
    }
}

float MathManager::fastSin(float x)
{
    return static_cast<float>(fastSinUnrounded(x));
}

float MathManager::fastSinMorePrecise(float x)
{
    const double y = static_cast<float>(fastSinUnrounded(x));
    return static_cast<float>(y + 0.225 * (y * std::fabs(y) - y));
}

float MathManager::fastCos(float x)
{
    const float halfPi = 1.57079637f;
    return fastSin(x + halfPi);
}
