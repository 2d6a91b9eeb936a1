// Numeric helpers for the geometry: approximated roots and sines for hot code, and min/max that work
// with the vectors' partial order. A static utility class; it has no objects and no state.
#ifndef INCLUDES_FRAMEKIT_MATHMANAGER_HPP
#define INCLUDES_FRAMEKIT_MATHMANAGER_HPP

class MathManager
{
public:
    // About 1 / sqrt(x) for x > 0: the bit-level guess and one Newton step, at most 0.18 % too small.
    static float fastInverseSqrt(float x);
    // sqrt(x) correctly rounded to float; negative x gives NaN.
    static float accurateSqrt(float x);
    // Parabola through sin at -pi, -pi/2, 0, pi/2, pi, off by at most 0.056; meant for x in [-pi, pi]
    // (radians).
    static float fastSin(float x);
    // fastSin with a second correcting pass: off by at most 0.0011 instead of 0.056; same range.
    static float fastSinMorePrecise(float x);
    // fastSin shifted by pi/2; meant for x in [-pi, pi/2] so the shifted angle stays in range.
    static float fastCos(float x);

    // a when a < b, else b (equal or unordered values give b). Returns one of the arguments, not a copy.
    template <typename T>
    static const T& min(const T& a, const T& b)
    {
        return (a < b) ? a : b;
    }
    // a when b < a, else b (equal or unordered values give b). Returns one of the arguments, not a copy.
    template <typename T>
    static const T& max(const T& a, const T& b)
    {
        return (b < a) ? a : b;
    }

private:
    MathManager();
};

#endif
