/*
 * Computes the display's colours and the figures that judge their legibility, and draws the plate
 * behind a bar. Blends, whether for the breath bar's fill or for one colour laid over another, go
 * through one rounding helper. Contrast is built on relative luminance, which first turns each
 * sRGB byte into linear light.
 */
#include "actors/HudPalette.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"

#include <algorithm>
#include <cmath>

const Color HudPalette::plate(20, 24, 36, 255);
const Color HudPalette::plateEdge(150, 160, 180, 255);
const Color HudPalette::manaFill(80, 150, 255, 255);
const Color HudPalette::breathFull(170, 240, 255, 255);
const Color HudPalette::breathLow(255, 170, 90, 255);
const Color HudPalette::text(255, 255, 255, 255);

namespace
{
    double linearChannel(unsigned char parValue)
    {
        const double c = parValue / 255.0;
        // Bytes up to 10 (10 / 255 = 0.039) take the straight part of the curve, 11 and above the
        // power part.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }

    unsigned char mix(unsigned char parFrom, unsigned char parTo, double parShare)
    {
        // The difference is a signed int, so a channel may fall as well as rise. A share from 0 to
        // 1 keeps the result within a byte.
        return static_cast<unsigned char>(std::lround(parFrom + (parTo - parFrom) * parShare));
    }
}

Color HudPalette::breathFill(int parBreath, int parMaxBreath)
{
    // Guards the division below: with no capacity at all, the bar counts as empty.
    if (parMaxBreath <= 0)
        return breathLow;
    // Half the air left gives 0.5: red goes from 170 towards 255, 212.5, rounded to 213.
    const double spent = 1.0 - static_cast<double>(std::clamp(parBreath, 0, parMaxBreath)) / parMaxBreath;
    return Color(mix(breathFull.r(), breathLow.r(), spent), mix(breathFull.g(), breathLow.g(), spent),
                 mix(breathFull.b(), breathLow.b(), spent), 255);
}

double HudPalette::relativeLuminance(const Color& parColor)
{
    return 0.2126 * linearChannel(parColor.r()) + 0.7152 * linearChannel(parColor.g()) +
           0.0722 * linearChannel(parColor.b());
}

double HudPalette::contrastRatio(const Color& parA, const Color& parB)
{
    const double a = relativeLuminance(parA);
    const double b = relativeLuminance(parB);
    // Sorting the two makes the argument order irrelevant, and 0.05 keeps the divisor above zero
    // for black.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Color HudPalette::over(const Color& parTop, const Color& parBelow)
{
    const double alpha = parTop.a() / 255.0;
    return Color(mix(parBelow.r(), parTop.r(), alpha), mix(parBelow.g(), parTop.g(), alpha),
                 mix(parBelow.b(), parTop.b(), alpha), 255);
}

void HudPalette::drawPlate(const Int2& parLeftTop, const Int2& parRightBottom)
{
    deviceManager->setColor(plate);
    deviceManager->drawRectangle(parLeftTop, parRightBottom, true);
    deviceManager->setColor(colorWhite);
}
