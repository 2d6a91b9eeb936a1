// The colours of the heads-up display (the heroine's bars, the stars left and the clock) and the rule they keep:
// every bar and text reads at 4.5:1 or more against the opaque plate it sits on, so no sky, scenery or water
// behind the plate can make it unreadable. Static: nothing to own.
#ifndef GAME_ACTORS_HUD_PALETTE_HPP
#define GAME_ACTORS_HUD_PALETTE_HPP

#include "Core.hpp"

class HudPalette
{
public:
    static const Color plate;      // behind every bar and the clock; opaque
    static const Color plateEdge;  // the outline of a bar's whole length
    static const Color manaFill;
    static const Color breathFull; // plenty of air left
    static const Color breathLow;  // the last of it: still light, warmer
    static const Color text;

    // From breathFull at parMaxBreath down to breathLow at 0, linear per channel (sRGB values); parBreath is clamped.
    static Color breathFill(int parBreath, int parMaxBreath);

    // The relative luminance of an opaque colour, 0 (black) to 1 (white), by the sRGB transfer curve.
    static double relativeLuminance(const Color& parColor);
    // (lighter + 0.05) / (darker + 0.05), 1 to 21; the alpha of both colours is ignored.
    static double contrastRatio(const Color& parA, const Color& parB);
    // parTop laid over the opaque parBelow with parTop's alpha: the colour the eye gets.
    static Color over(const Color& parTop, const Color& parBelow);

    // A plate from parLeftTop to parRightBottom (both corners inside), then the colour set back to white.
    static void drawPlate(const Int2& parLeftTop, const Int2& parRightBottom);

    static constexpr double minimumContrast = 4.5;
    static constexpr int plateMargin = 4; // pixels of plate around what it carries
};

#endif
