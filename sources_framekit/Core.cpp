#include "Core.hpp"

#include "MathManager.hpp"

#include <cmath>

const Color colorBlack(0, 0, 0, 255);
const Color colorWhite(255, 255, 255, 255);
const Color colorSemiTransparent(255, 255, 255, 128);
const Color colorTransparent(255, 255, 255, 0);
const Color colorBlue(0, 0, 255, 255);
const Color colorYellow(255, 255, 0, 255);
const Color colorRed(255, 0, 0, 255);
const Color colorGrey(128, 128, 128, 255);

template <>
float BasicVector<2, float>::distanceTo(const BasicVector<2, float>& parOther) const
{
    const float dx = data[0] - parOther.data[0];
    const float dy = data[1] - parOther.data[1];
    return MathManager::accurateSqrt(dx * dx + dy * dy);
}

template <>
void BasicVector<2, float>::normalize()
{
    const float length = MathManager::accurateSqrt(data[0] * data[0] + data[1] * data[1]);
    data[0] /= length;
    data[1] /= length;
}

float distanceBetweenInt2(const Int2& parA, const Int2& parB)
{
    // Two points of a wide level are easily 50000 pixels apart, and squared that no longer fits an int.
    // The squares are whole numbers held in a double: exact while the distance is below 67 million pixels,
    // and never an overflow for any two Int2.
    const double dx = static_cast<double>(parA.x()) - parB.x();
    const double dy = static_cast<double>(parA.y()) - parB.y();
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}
