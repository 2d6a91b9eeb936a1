// A colour of the art tools: straight (not premultiplied) RGBA in 0..1, with the
// lighten/darken/mix operations that the shading helpers build palettes from.
#ifndef TOOLS_ART_COLOUR_HPP
#define TOOLS_ART_COLOUR_HPP

#include <cstdint>

struct Colour
{
    double r = 0.0, g = 0.0, b = 0.0, a = 1.0;

    // 0xRRGGBB, opaque unless parAlpha says otherwise.
    static Colour hex(std::uint32_t parRgb, double parAlpha = 1.0)
    {
        return Colour{((parRgb >> 16) & 0xFF) / 255.0, ((parRgb >> 8) & 0xFF) / 255.0, (parRgb & 0xFF) / 255.0,
                      parAlpha};
    }

    // Moves toward white by parAmount (0 keeps, 1 gives white); alpha unchanged.
    Colour lighter(double parAmount) const { return mix(Colour{1.0, 1.0, 1.0, a}, parAmount); }
    // Moves toward black by parAmount (0 keeps, 1 gives black); alpha unchanged.
    Colour darker(double parAmount) const { return mix(Colour{0.0, 0.0, 0.0, a}, parAmount); }
    Colour withAlpha(double parAlpha) const { return Colour{r, g, b, parAlpha}; }
    // Linear mix, parAmount 0 gives this colour, 1 gives parOther (alpha mixed too).
    Colour mix(const Colour& parOther, double parAmount) const
    {
        return Colour{r + (parOther.r - r) * parAmount, g + (parOther.g - g) * parAmount,
                      b + (parOther.b - b) * parAmount, a + (parOther.a - a) * parAmount};
    }
};

#endif
