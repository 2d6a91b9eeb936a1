// Decor blocks of the levels, one palette per theme: green grass, red earth, snow,
// Egyptian sandstone, houses and the castle; plus the cube faces of the 3D mode.
#include "Pictures.hpp"

#include "../art/PictureBook.hpp"
#include "../art/Prng.hpp"
#include "Motifs.hpp"

#include <cairo.h>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
using namespace palette;

// The slab, tuft, cube face and corner painters read their ground colours from here, so one
// function serves both the green and the red levels. The fields share one type and are filled by
// position below, so swapping two of them still compiles and only shows in the picture.
struct GroundTheme
{
    // Also the base for the lit tones: the painters derive highlights from it with lighter(), so
    // changing it shifts blades and edge lines too.
    Colour top;      // grass or snow
    // Used for blade roots, flower stems and shadow patches; it must stay darker than top for the
    // blades to stand out.
    Colour topDark;
    Colour soil;
};

// Order is top, topDark, soil, as declared in GroundTheme.
const GroundTheme greenGround{grass, grassDark, earth};
const GroundTheme redGround{redGrass, redGrassDark, redEarth};

// A slab of earth under a grass band; the tuft picture stands on top of it.
void groundSlab(Painter& p, const GroundTheme& parTheme)
{
    const double w = p.width(), h = p.height();
    // Painted back to front: earth over the full slab first, then the grass band over its upper 30
    // %, then blades across the band's lower edge. On a 64 px slab the band is 19.2 px deep and
    // 256 px of width gives 51 blades.
    motifs::earth(p, 0, 0, w, h, parTheme.soil);
    motifs::wavyBand(p, 0, 0, w, h * 0.3, parTheme.top, 3.0);
    motifs::grassBlades(p, 0, h * 0.3, w, 7.0, parTheme.top.lighter(0.3), parTheme.topDark, static_cast<int>(w / 5),
                        0.0);
    // Lit top edge and a shaded bottom edge; no mark on the sides, so a row of slabs reads as one ground.
    p.rect(0, 0, w, 2);
    // The lit line is 2 px and the shaded one below 3 px at full width; grassCorner repeats both
    // in the same colours, so change them together or the joint beside a slab shows.
    p.fill(parTheme.top.lighter(0.45));
    p.rect(0, h - 3, w, 3);
    p.fill(parTheme.soil.darker(0.45));
}

// Blades standing on the top edge of a slab; parFrame 0 and 1 lean opposite ways.
void tuft(Painter& p, const GroundTheme& parTheme, int parFrame)
{
    // The two frames differ in the sign of this value alone; flower heads below are shifted by 0.6
    // of it, 2.1 px, so they lean the same way as the blades.
    const double sway = parFrame == 0 ? 3.5 : -3.5;
    motifs::grassBlades(p, 0, p.height(), p.width(), p.height() - 2, parTheme.top.lighter(0.35), parTheme.topDark,
                        static_cast<int>(p.width() / 4), sway);
    // Flowers draw from the painter's own generator, which is held by reference so that each draw
    // advances it. Adding or reordering draws changes everything placed after them.
    Prng& rng = p.random();
    const Colour petals[3] = {Colour::hex(0xFFFFFF), Colour::hex(0xFFE14D), Colour::hex(0xFF8AD0)};
    for (int i = 0; i < 5; ++i)
    {
        // The 8 px margin keeps whole flowers inside the picture: the lean of 2.1 px, the petal
        // ring of 2.6 px and the petal radius of 2 px add up to 6.7 px.
        const double x = rng.uniform(8, p.width() - 8);
        // With the 32 px tuft the head lies between y = 8 and y = 24, so the petals, reaching 4.6
        // px further up, stay below the top edge.
        const double y = p.height() - rng.uniform(8, p.height() - 8);
        p.moveTo(x, p.height());
        p.lineTo(x + sway * 0.6, y);
        p.stroke(parTheme.topDark, 1.2);
        // Five circles at 72 degree steps are gathered in one path and filled together after the
        // loop; the orange centre follows so that it lies on top.
        for (int k = 0; k < 5; ++k)
        {
            const double a = k * 2 * M_PI / 5;
            p.circle(x + sway * 0.6 + 2.6 * std::cos(a), y + 2.6 * std::sin(a), 2.0);
        }
        // Colours cycle by index, so the five flowers come out white, yellow, pink, white, yellow.
        p.fill(petals[i % 3]);
        p.circle(x + sway * 0.6, y, 1.4);
        p.fill(Colour::hex(0xE08A1E));
    }
}

// Grass seen from above, for the top face of 3D cubes. Faces sit side by side: the tone is even, and
// every clump and blade near an edge is drawn again one picture away so it carries on in the neighbour.
void grassFromAbove(Painter& p, const GroundTheme& parTheme)
{
    // For each mark the random values are drawn before wrapped() is called, never inside the
    // drawing lambda. The copies are therefore identical, which is what makes a mark cut at one
    // edge continue at the opposite one.
    Prng& rng = p.random();
    const double w = p.width(), h = p.height();
    p.rect(0, 0, w, h);
    p.fill(parTheme.top.darker(0.08));
    auto wrapped = [w, h](double x, double y, const std::function<void(double, double)>& parDraw) {
        // Nine copies are drawn, one in place and eight shifted by a whole picture. That is enough
        // because no mark is larger than a picture: the widest patch reaches 22 * 1.4 = 30.8 px
        // from its centre. Parts falling outside the surface are simply not shown.
        for (double dx : {-w, 0.0, w})
            for (double dy : {-h, 0.0, h})
                parDraw(x + dx, y + dy);
    };
    // Darker and lighter patches break the even field.
    for (int i = 0; i < 14; ++i)
    {
        const double x = rng.uniform(0, w), y = rng.uniform(0, h), r = rng.uniform(10, 22);
        // Even patches darken and odd ones lighten, seven of each, so the overall tone stays
        // balanced. Both are translucent, and overlapping patches blend.
        const Colour tone = i % 2 == 0 ? parTheme.topDark.withAlpha(0.35) : parTheme.top.lighter(0.25).withAlpha(0.3);
        wrapped(x, y, [&p, r, tone](double cx, double cy) {
            p.ellipse(cx, cy, r * 1.4, r);
            p.fill(tone);
        });
    }
    // Blade count follows the area: 256 x 128 gives 2340 blades, each drawn nine times by
    // wrapped(). Lowering the divisor raises the drawing time in proportion.
    for (int i = 0; i < static_cast<int>(w * h / 14); ++i)
    {
        const double x = rng.uniform(0, w), y = rng.uniform(0, h);
        // y grows downwards, so the negative dy makes each blade point to the top of the picture,
        // 3 to 8 px long, with up to 3 px of lean to either side.
        const double dx = rng.uniform(-3, 3), dy = -rng.uniform(3, 8);
        const Colour tone = parTheme.topDark.mix(parTheme.top.lighter(0.45), rng.uniform(0, 1));
        wrapped(x, y, [&p, dx, dy, tone](double bx, double by) {
            p.moveTo(bx, by);
            p.lineTo(bx + dx, by + dy);
            p.stroke(tone, 1.3);
        });
    }
    const Colour petals[3] = {Colour::hex(0xFFFFFF), Colour::hex(0xFFE14D), Colour::hex(0xFFB0E0)};
    for (int i = 0; i < 9; ++i)
    {
        const double x = rng.uniform(0, w), y = rng.uniform(0, h);
        // Picked outside the lambda and captured by value, so the nine copies of one flower share
        // a colour.
        const Colour petal = petals[i % 3];
        wrapped(x, y, [&p, petal](double cx, double cy) {
            p.circle(cx, cy, 2.2);
            p.fill(petal);
            p.circle(cx, cy, 0.9);
            p.fill(Colour::hex(0xC87A10));
        });
    }
}

// Red grass seen from above, for the top face of the red cubes: layers of tapered blades leaning with the wind,
// dark at their roots and lit at their tips, over the shadow between them, with broad lighter and darker
// patches; so the face reads as a red lawn rather than an even grain. Faces sit side by side: the tone is even,
// and every patch and blade near an edge is drawn again one picture away so it carries on in the neighbour.
void redMeadowFromAbove(Painter& p, const GroundTheme& parTheme)
{
    // Same scheme as in grassFromAbove: random values are drawn once per mark, and only then is
    // the mark repeated by wrapped(). A draw inside the lambda would give each copy another shape
    // and break the seam.
    Prng& rng = p.random();
    const double w = p.width(), h = p.height();
    auto wrapped = [w, h](double x, double y, const std::function<void(double, double)>& parDraw) {
        for (double dx : {-w, 0.0, w})
            for (double dy : {-h, 0.0, h})
                parDraw(x + dx, y + dy);
    };
    p.rect(0, 0, w, h);
    // The dark base is what shows between the blades, so it has to be painted before the first
    // layer.
    p.fill(parTheme.topDark.darker(0.35));
    // Back layers darker, front layers lit: the blades stand out of their own shade.
    const int layers = 3;
    // Each layer paints its blades, then its patches, and the next layer covers both in part. The
    // random draws follow this order too, so moving a step changes the whole lawn.
    for (int layer = 0; layer < layers; ++layer)
    {
        // Runs 0, 0.5, 1 from back to front and drives the blade colours. The divisor is layers -
        // 1, so at least two layers are needed.
        const double depth = static_cast<double>(layer) / (layers - 1);
        // 256 x 128 px gives 728 blades per layer, 2184 in the three layers, before the ninefold
        // repetition.
        for (int i = 0; i < static_cast<int>(w * h / 45); ++i)
        {
            const double x = rng.uniform(0, w), y = rng.uniform(0, h);
            // -90 degrees is straight up, as y grows downwards; the added 0.3 radians tilts the
            // average blade to the right, and the random part spreads blades about 32 degrees to
            // both sides of that.
            const double angle = -M_PI / 2 + 0.3 + rng.uniform(-0.55, 0.55);
            const double length = rng.uniform(6, 12);
            const double halfBase = rng.uniform(1.0, 1.6);
            const Colour root = parTheme.topDark.mix(parTheme.top, 0.1 + 0.4 * depth).darker(0.1);
            // In the back layer depth is 0, so the random weight is cancelled and the tips get no
            // extra light; in the front layer the weight runs from 0.2 to 1.
            const Colour tip = parTheme.top.mix(parTheme.top.lighter(0.35), depth * rng.uniform(0.2, 1.0));
            const double tipX = x + std::cos(angle) * length, tipY = y + std::sin(angle) * length;
            const double bend = rng.uniform(-2.0, 2.0);
            wrapped(x, y, [&p, tipX, tipY, halfBase, bend, root, tip, x, y](double bx, double by) {
                // The tip was computed for the blade at (x, y); this offset moves it along with
                // the copy. For the copy one picture to the right, ox is w and oy is 0, up to
                // rounding.
                const double ox = bx - x, oy = by - y;
                p.moveTo(bx - halfBase, by);
                // The left side runs up from the root and the right side comes back down, both
                // bent by the same amount at half height. They meet in one tip point, which gives
                // the taper.
                p.curveTo(bx - halfBase + bend, (by + tipY + oy) / 2, tipX + ox, tipY + oy + 2, tipX + ox, tipY + oy);
                p.curveTo(tipX + ox, tipY + oy + 2, bx + halfBase + bend, (by + tipY + oy) / 2, bx + halfBase, by);
                p.close();
                p.fill(root);
                // The lit stroke covers only the upper half of the blade, from its bent middle to
                // the tip, leaving the root dark.
                p.moveTo((bx + tipX + ox) / 2 + bend * 0.5, (by + tipY + oy) / 2);
                p.lineTo(tipX + ox, tipY + oy);
                p.stroke(tip, 1.1);
            });
        }
        // Broad patches between the layers, so the lawn is uneven like a real one.
        for (int i = 0; i < 6; ++i)
        {
            // A patch reaches at most 24 * 1.5 = 36 px from its centre, well under the picture
            // size, so the one-picture copies are enough to close the seams.
            const double x = rng.uniform(0, w), y = rng.uniform(0, h), r = rng.uniform(12, 24);
            const Colour tone = i % 2 == 0 ? parTheme.topDark.darker(0.3).withAlpha(0.25)
                                           : parTheme.top.lighter(0.2).withAlpha(0.18);
            wrapped(x, y, [&p, r, tone](double cx, double cy) {
                p.ellipse(cx, cy, r * 1.5, r);
                p.fill(tone);
            });
        }
    }
    const Colour petals[3] = {Colour::hex(0xFFFFFF), Colour::hex(0xFFE14D), Colour::hex(0xFFD0A0)};
    for (int i = 0; i < 7; ++i)
    {
        const double x = rng.uniform(0, w), y = rng.uniform(0, h);
        const Colour petal = petals[i % 3];
        wrapped(x, y, [&p, petal](double cx, double cy) {
            for (int k = 0; k < 5; ++k)
            {
                const double a = k * 2 * M_PI / 5;
                // Petals are gathered in one path and filled after the loop; the centre is painted
                // last, over their inner ends.
                p.circle(cx + 1.8 * std::cos(a), cy + 1.8 * std::sin(a), 1.4);
            }
            p.fill(petal);
            p.circle(cx, cy, 1.0);
            p.fill(Colour::hex(0xC87A10));
        });
    }
}

// A grassy rounded end to place beside a slab (not solid). At its inner edge it continues the slab exactly
// (the same earth, the same 30 % grass band, the lit top line); outwards the ground rounds down and the
// grass band follows the curve, with blades leaning out of it.
void grassCorner(Painter& p, const GroundTheme& parTheme, bool parIsLeft)
{
    // Holds back both the mirroring and the clip set below; the restore at the end must stay
    // paired with it.
    p.save();
    // The shape is built once, with the full-height side at x = w and the fall towards x = 0,
    // which suits the left end of a slab. The right end is the same drawing mirrored, so the
    // coordinates below are in the unmirrored frame.
    if (!parIsLeft)
        p.mirrorX();
    const double w = p.width(), h = p.height();
    const double band = h * 0.3;
    // Traces the ground's outline from the inner edge down to the outer bottom corner, moved
    // inwards by parInset. The first control point has the same y as the start, so the curve
    // leaves the slab horizontally and the joint has no kink.
    auto slope = [&p, w, h](double parInset) {
        p.moveTo(w, parInset);
        p.curveTo(w * 0.45, parInset, w * 0.05 + parInset, h * 0.35, parInset, h);
    };
    // Closed over the inner bottom corner to give the whole body, which then becomes the clip for
    // everything drawn afterwards.
    slope(0.0);
    p.lineTo(w, h);
    p.close();
    p.clipKeep();
    // The clip keeps its path; it is dropped here so that it does not become part of the next
    // shape.
    cairo_new_path(p.context());
    motifs::earth(p, 0, 0, w, h, parTheme.soil);
    // The band is a stroke along the outline. The clip cuts off its outer half, so a width of band
    // * 2 leaves a band of 19.2 px at a height of 64. The first, darker stroke is 4 px wider and
    // leaves a 2 px rim under the band.
    slope(0.0);
    p.stroke(parTheme.topDark, band * 2.0 + 4.0);
    slope(0.0);
    p.stroke(parTheme.top, band * 2.0);
    // Blades standing on the band's inner edge, leaning out along the curve.
    Prng& rng = p.random();
    for (int i = 0; i < 26; ++i)
    {
        // One blade falls in each of 26 equal stretches of the curve, at a random place within it,
        // so there are no large gaps or heaps.
        const double t = (i + rng.uniform(0.0, 1.0)) / 26.0;
        // The band's inner edge, roughly: a quarter ellipse from (w, band) to (band, h).
        const double angle = t * M_PI / 2.0;
        // At t = 0 this gives (w, band), where the slab's band ends, and near t = 1 it approaches
        // (band, h) at the outer foot.
        const double x = w - (w - band) * std::sin(angle);
        const double y = band + (h - band) * (1.0 - std::cos(angle));
        const double length = band * rng.uniform(0.6, 1.0);
        // The lean turns with the curve: (-0.3, -1) at the inner edge, nearly upright, and (-0.9,
        // 0) at the foot, lying outwards.
        const double dx = -std::sin(angle) * 0.6 - 0.3, dy = -std::cos(angle);
        const Colour tone = parTheme.topDark.mix(parTheme.top.lighter(0.3), rng.uniform(0.0, 1.0));
        p.moveTo(x - 2.0, y + 1.0);
        p.lineTo(x + dx * length, y + dy * length);
        p.lineTo(x + 2.0, y + 1.0);
        p.close();
        p.fill(tone);
    }
    // A 2 px stroke centred 1 px inside covers the outermost 2 px, matching the 2 px lit line of
    // the slab at the joint.
    slope(1.0);
    p.stroke(parTheme.top.lighter(0.45), 2.0);
    p.rect(0, h - 3, w, 3);
    p.fill(parTheme.soil.darker(0.45));
    p.restore();
}

// A shaft with capital and base at fixed pixel sizes: both end pieces are 20 px tall and the shaft
// fills the space between them, so the height must exceed 40 px.
void column(Painter& p, const Colour& parStone)
{
    const double w = p.width(), h = p.height();
    // Shaft: a cylinder lit from the left, with flutes.
    cairo_pattern_t* round = cairo_pattern_create_linear(4, 0, w - 4, 0);
    const Colour lit = parStone.lighter(0.35), shade = parStone.darker(0.45);
    // The brightest stop sits at a quarter of the width, x = 18 on a 64 px column, and the tone
    // then falls steadily to the shaded right side.
    cairo_pattern_add_color_stop_rgb(round, 0.0, parStone.r, parStone.g, parStone.b);
    cairo_pattern_add_color_stop_rgb(round, 0.25, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(round, 1.0, shade.r, shade.g, shade.b);
    p.rect(5, 20, w - 10, h - 40);
    cairo_set_source(p.context(), round);
    cairo_fill(p.context());
    // Cairo keeps its own reference while the pattern is the source; this gives up the one
    // obtained at creation, which would otherwise leak.
    cairo_pattern_destroy(round);
    for (int i = 1; i < 6; ++i)
    {
        const double x = 5 + i * (w - 10) / 6.0;
        p.moveTo(x, 24);
        p.lineTo(x, h - 24);
        p.stroke(shade.withAlpha(0.45), 2.0);
        p.moveTo(x + 1.5, 24);
        p.lineTo(x + 1.5, h - 24);
        p.stroke(lit.withAlpha(0.35), 1.0);
    }
    // Capital and base.
    for (double y : {0.0, h - 20})
    {
        p.roundRect(0, y, w, 20, 3);
        p.litShape(parStone, 2.0, 0.3);
        // The dark groove goes to the side facing the shaft: 14 px down in the capital, 2 px down
        // in the base. The exact comparison works because the capital's y is the literal 0.0 from
        // the list.
        p.rect(3, y + (y == 0.0 ? 14 : 2), w - 6, 3);
        p.fill(parStone.darker(0.3));
    }
    p.moveTo(8, 8);
    p.lineTo(w - 8, 8);
    motifs::carveStroke(p, parStone, 2.0);
}

// Serves both the 128 and the 64 px block. The stone grid scales with the picture, while bands,
// rivets and outlines keep their pixel size.
void studdedWall(Painter& p)
{
    const double w = p.width(), h = p.height();
    const double cell = w / 2.0;
    // On a square block h / cell is 2, so there are four rows of two stones at either size.
    motifs::masonry(p, 0, 0, w, h, static_cast<int>(h / cell * 2), 2, granite, iron.darker(0.3), 3.0);
    // Iron bands with rivets: this block cannot be taken by the hair.
    for (double y : {h * 0.22, h * 0.78})
    {
        p.rect(0, y - 5, w, 10);
        p.litShape(iron, 1.5, 0.35);
        // Rivets sit every 20 px from x = 8: six per band on the 128 px block, three on the 64 px
        // one.
        for (double x = 8; x < w; x += 20)
        {
            p.circle(x, y, 2.6);
            p.litShape(metal, 1.0, 0.4);
        }
    }
    p.rect(1, 1, w - 2, h - 2);
    p.stroke(iron.darker(0.5), 2.0);
}

// Hieroglyph-like carvings in a block; parStyle picks the motif.
void glyphs(Painter& p, const Colour& parStone, double parX, double parY, double parSize, int parStyle)
{
    const double s = parSize;
    // The cases only build a path inside the square of side parSize; the single carveStroke at the
    // end cuts it. The remainder lets callers pass a running index, and a remainder of 3 falls to
    // the default.
    switch (parStyle % 4)
    {
    case 0: // eye
        p.moveTo(parX, parY + s * 0.5);
        p.curveTo(parX + s * 0.3, parY + s * 0.15, parX + s * 0.7, parY + s * 0.15, parX + s, parY + s * 0.5);
        p.curveTo(parX + s * 0.7, parY + s * 0.8, parX + s * 0.3, parY + s * 0.8, parX, parY + s * 0.5);
        p.close();
        p.circle(parX + s * 0.5, parY + s * 0.5, s * 0.14);
        p.moveTo(parX + s * 0.45, parY + s * 0.72);
        p.lineTo(parX + s * 0.4, parY + s);
        break;
    case 1: // ankh
        p.ellipse(parX + s * 0.5, parY + s * 0.22, s * 0.18, s * 0.2);
        p.moveTo(parX + s * 0.5, parY + s * 0.42);
        p.lineTo(parX + s * 0.5, parY + s);
        p.moveTo(parX + s * 0.2, parY + s * 0.52);
        p.lineTo(parX + s * 0.8, parY + s * 0.52);
        break;
    case 2: // bird
        p.moveTo(parX + s * 0.15, parY + s * 0.5);
        p.curveTo(parX + s * 0.3, parY + s * 0.2, parX + s * 0.6, parY + s * 0.25, parX + s * 0.7, parY + s * 0.4);
        p.lineTo(parX + s * 0.95, parY + s * 0.45);
        p.lineTo(parX + s * 0.7, parY + s * 0.55);
        p.curveTo(parX + s * 0.6, parY + s * 0.8, parX + s * 0.3, parY + s * 0.8, parX + s * 0.15, parY + s * 0.5);
        p.moveTo(parX + s * 0.4, parY + s * 0.75);
        p.lineTo(parX + s * 0.35, parY + s);
        p.moveTo(parX + s * 0.55, parY + s * 0.75);
        p.lineTo(parX + s * 0.6, parY + s);
        break;
    default: // waves of water
        for (int i = 0; i < 3; ++i)
        {
            const double y = parY + s * (0.25 + i * 0.25);
            p.moveTo(parX, y);
            for (int k = 0; k < 4; ++k)
                p.curveTo(parX + s * (k * 0.25 + 0.06), y - s * 0.1, parX + s * (k * 0.25 + 0.19), y - s * 0.1,
                          parX + s * (k + 1) * 0.25, y);
        }
        break;
    }
    // Line width follows the size, 2.8 px for a 40 px glyph and 1.82 px for a 26 px one, but never
    // falls below 1.5 px, so small carvings stay visible.
    motifs::carveStroke(p, parStone, std::fmax(1.5, s * 0.07));
}

// A bevelled block filled with as many whole glyphs as fit, centred. parFirstGlyph shifts the
// sequence, so blocks of one size can carry different inscriptions.
void sandBlock(Painter& p, const Colour& parStone, int parFirstGlyph)
{
    const double w = p.width(), h = p.height();
    p.bevelBlock(0, 0, w, h, parStone, std::fmax(3.0, w / 32.0));
    p.speckles(4, 4, w - 8, h - 8, parStone.darker(0.2).withAlpha(0.5), static_cast<int>(w * h / 60), 0.4, 1.2);
    // The smaller side decides, so the 256 x 64 lintel gets the small glyphs although it is wide.
    const double cell = std::fmin(w, h) >= 128 ? 40.0 : 26.0;
    // Each glyph takes its cell plus a 6 px gap, within a 6 px border. At 128 px that is 116 / 46,
    // rounded down to 2; the lintel gets seven across and one down.
    const int across = static_cast<int>((w - 12) / (cell + 6));
    const int down = static_cast<int>((h - 12) / (cell + 6));
    // The + 6 takes back the gap after the last glyph, which has no neighbour. For 128 px this
    // gives (128 - 92 + 6) / 2 = 21, leaving 21 px free on both sides.
    const double startX = (w - across * (cell + 6) + 6) / 2.0;
    const double startY = (h - down * (cell + 6) + 6) / 2.0;
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i)
            glyphs(p, parStone, startX + i * (cell + 6), startY + j * (cell + 6), cell, parFirstGlyph + i + j * 3);
    // Glyph rows are offset by 3, so one below another differs from it. Starting at 0, a 2 x 2
    // block shows eye and ankh over waves and eye.
    p.rect(0.5, 0.5, w - 1, h - 1);
    p.stroke(parStone.darker(0.5), 1.0);
}

// Packed ice under a thick snow cover. Shaded top to bottom only and with nothing on the sides, so a row
// of slabs reads as one ground.
void snowSlab(Painter& p)
{
    const double w = p.width(), h = p.height();
    p.rect(0, 0, w, h);
    p.fillVerticalKeep(ice, 0.14);
    // The fill keeps the rectangle as the current path; without this the first crack's stroke
    // would also outline the block and mark its sides.
    cairo_new_path(p.context());
    for (int i = 0; i < 6; ++i)
    {
        // Cracks start at least 20 px from the sides and wander at most 12 px, so they stay 8 px
        // clear of the joints. They are drawn before the snow, which covers their upper ends.
        const double x = p.random().uniform(20, w - 20);
        p.moveTo(x, h * 0.45);
        p.lineTo(x + p.random().uniform(-12, 12), h - 6);
        p.stroke(ice.lighter(0.45).withAlpha(0.6), 1.2);
    }
    motifs::wavyBand(p, 0, 0, w, h * 0.45, snow, 4.0);
    p.rect(0, 0, w, 2);
    p.fill(Colour::hex(0xFFFFFF));
    p.speckles(8, 3, w - 16, h * 0.3, snowShade.withAlpha(0.6), static_cast<int>(w / 3), 0.6, 1.6);
    p.rect(0, h - 3, w, 3);
    p.fill(ice.darker(0.35));
}

// Icicles hanging under the snow slab: a band of the slab's bottom ice, then glossy spikes of varied length.
void icicles(Painter& p)
{
    const double w = p.width(), h = p.height();
    // Same colour and 3 px height as the bottom strip of snowSlab, so the two pictures join
    // without a visible line.
    p.rect(0, 0, w, 3);
    p.fill(ice.darker(0.35));
    Prng& rng = p.random();
    // The random step gives uneven spacing. Starting at 8 and stopping 6 px before the right side
    // keeps whole icicles in the picture, as a spike is at most 5.5 px wide to each side.
    for (double x = 8; x < w - 6; x += rng.uniform(10, 18))
    {
        // In the 32 px picture spikes are 12 to 31 px long, so the tips are not cut off at the
        // bottom. The height must be above 13 px for this range to hold.
        const double length = rng.uniform(12, h - 1);
        const double half = rng.uniform(3.0, 5.5);
        p.moveTo(x - half, 2);
        // Both sides start at y = 2, inside the ice strip, so that no gap opens at the root, and
        // narrow to a single point at the tip.
        p.curveTo(x - half * 0.6, length * 0.5, x - 0.5, length * 0.85, x, length);
        p.curveTo(x + 0.5, length * 0.85, x + half * 0.6, length * 0.5, x + half, 2);
        p.close();
        p.fillVerticalKeep(Colour::hex(0xD6ECFF).withAlpha(0.95), 0.2);
        p.stroke(Colour::hex(0x6A9AC8).withAlpha(0.9), 1.0);
        p.moveTo(x - half * 0.45, 4);
        p.lineTo(x - 0.6, length * 0.7);
        p.stroke(Colour::hex(0xFFFFFF).withAlpha(0.9), 1.2);
    }
}

// Only a faint vertical shading lies under two sets of speckles, first the larger bluish shade
// marks, then fewer and smaller white glints on top. Both counts follow the area: about 819 and
// 273 at 256 x 128.
void snowFromAbove(Painter& p)
{
    p.rect(0, 0, p.width(), p.height());
    p.fillVerticalKeep(snow, 0.06);
    cairo_new_path(p.context());
    p.speckles(0, 0, p.width(), p.height(), snowShade.withAlpha(0.7), p.width() * p.height() / 40, 0.8, 2.6);
    p.speckles(0, 0, p.width(), p.height(), Colour::hex(0xFFFFFF), p.width() * p.height() / 120, 0.5, 1.2);
}

// Order matters: the snow band has to cover the top of the finished bricks, and the frost speckles
// lie over both. With 4 rows of 2 on a 128 px block each stone takes 64 x 32 px.
void frostedBricks(Painter& p, int parRows, int parPerRow)
{
    motifs::masonry(p, 0, 0, p.width(), p.height(), parRows, parPerRow, iceBrick, iceMortar, 3.0);
    motifs::wavyBand(p, 0, 0, p.width(), 7.0, snow, 2.0);
    p.speckles(0, 0, p.width(), p.height(), Colour::hex(0xFFFFFF).withAlpha(0.55), p.width() * p.height() / 150,
               0.5, 1.3);
}

// Eight rows of four bricks, 32 x 16 px each on a 128 px block. houseWindow uses it as its
// background, so window blocks carry the same courses as plain walls.
void houseWall(Painter& p)
{
    motifs::masonry(p, 0, 0, p.width(), p.height(), 8, 4, houseBrick, houseMortar, 2.5);
}

// The window has fixed sizes and only its centre can move. Its shutters reach 46 px to either
// side, so parCentreX must stay between 46 and the width minus 46.
void houseWindow(Painter& p, double parCentreX, bool parWithFlowers)
{
    houseWall(p);
    const double h = p.height();
    const double x = parCentreX - 26, y = 24, ww = 52, wh = 64;
    // Stone frame, glass reflecting the sky, cross bars, shutters.
    p.roundRect(x - 6, y - 6, ww + 12, wh + 12, 6);
    p.litShape(Colour::hex(0xD8D0C0), 2.0);
    p.moveTo(x, y + wh);
    p.lineTo(x, y + 18);
    // The control points lie 6 px above y so that the arch itself peaks exactly at y: a quarter of
    // y + 18 plus three quarters of y - 6. The upright bar below starts there.
    p.curveTo(x, y - 6, x + ww, y - 6, x + ww, y + 18);
    p.lineTo(x + ww, y + wh);
    p.close();
    cairo_pattern_t* sky = cairo_pattern_create_linear(x, y, x + ww, y + wh);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.82, 0.94, 1.0);
    cairo_pattern_add_color_stop_rgb(sky, 0.5, glass.r, glass.g, glass.b);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.25, 0.45, 0.7);
    cairo_set_source(p.context(), sky);
    // The outline is kept for the timber stroke that follows the gradient fill.
    cairo_fill_preserve(p.context());
    cairo_pattern_destroy(sky);
    p.stroke(timber.darker(0.3), 2.0);
    p.moveTo(x + 8, y + 40);
    p.lineTo(x + 24, y + 12);
    p.stroke(Colour::hex(0xFFFFFF).withAlpha(0.7), 3.0);
    p.moveTo(x + ww / 2, y);
    p.lineTo(x + ww / 2, y + wh);
    p.moveTo(x, y + 30);
    p.lineTo(x + ww, y + 30);
    p.stroke(timber, 4.0);
    // The shutters are 14 px wide and placed to touch the stone frame, which reaches 6 px beyond
    // the glass: x 18 to 32 and 96 to 110 for a centre of 64.
    for (double sx : {x - 20.0, x + ww + 6})
    {
        p.rect(sx, y + 4, 14, wh - 4);
        p.litShape(Colour::hex(0x3F8A5A), 1.5);
        for (double ly = y + 12; ly < y + wh; ly += 8)
        {
            p.moveTo(sx + 2, ly);
            p.lineTo(sx + 12, ly);
            p.stroke(Colour::hex(0x2A5E3C), 1.2);
        }
    }
    // Sill.
    p.rect(x - 10, y + wh + 2, ww + 20, 8);
    p.litShape(Colour::hex(0xCFC6B4), 1.5);
    if (parWithFlowers)
    {
        p.rect(x - 4, y + wh + 10, ww + 8, 12);
        p.litShape(timber, 1.5);
        const Colour flowers[3] = {lifeRed, Colour::hex(0xFFE14D), Colour::hex(0xFF8AD0)};
        for (int i = 0; i < 7; ++i)
        {
            // Seven blossoms spread from one side of the glass to the other, 52 / 6, about 8.7 px,
            // apart. They are drawn last, in front of the sill.
            const double fx = x + i * ww / 6.0;
            p.circle(fx, y + wh + 4, 4.0);
            p.litShape(flowers[i % 3], 1.0);
        }
    }
    (void)h;
}

void timberedWall(Painter& p)
{
    const double w = p.width(), h = p.height();
    p.rect(0, 0, w, h);
    p.fillLitKeep(Colour::hex(0xF2E6CC), 0.12);
    cairo_new_path(p.context());
    p.speckles(0, 0, w, h, Colour::hex(0xC8B896).withAlpha(0.5), 200, 0.5, 1.5);
    // Three strokes make one beam: a 14 px dark one, a 10 px timber one that leaves 2 px of
    // outline on each side, and a thin light one moved 2 px up and left as the lit edge.
    auto beam = [&p](double x1, double y1, double x2, double y2) {
        p.moveTo(x1, y1);
        p.lineTo(x2, y2);
        p.stroke(timber.darker(0.5), 14.0);
        p.moveTo(x1, y1);
        p.lineTo(x2, y2);
        p.stroke(timber, 10.0);
        p.moveTo(x1 - 2, y1 - 2);
        p.lineTo(x2 - 2, y2 - 2);
        p.stroke(timber.lighter(0.3), 2.0);
    };
    // Diagonals come first, so that the frame beams cover their ends.
    beam(8, 8, w - 8, h - 8);
    beam(w - 8, 8, 8, h - 8);
    // The frame beams are centred 7 px from the border, half their 14 px width, so their outer
    // sides lie flush with the block.
    beam(0, 7, w, 7);
    beam(0, h - 7, w, h - 7);
    beam(7, 0, 7, h);
    beam(w - 7, 0, w - 7, h);
}

// Fills the whole picture; roof() sets a clip first to cut it to the slope. The dark ground
// painted here shows through at the rounded tile corners.
void roofTiles(Painter& p)
{
    const double w = p.width(), h = p.height();
    Prng& rng = p.random();
    p.rect(0, 0, w, h);
    p.fill(roofTile.darker(0.45));
    // The first row starts above the picture, so the roof opens with a cut row and no bare strip.
    // Tiles reach 19.5 px down but rows are 16 px apart, so each row paints over the lower ends of
    // the one before.
    for (double y = -8; y < h; y += 16)
    {
        const double offset = (static_cast<int>(y / 16) % 2) * 10.0;
        for (double x = -offset; x < w; x += 20)
        {
            const Colour tone = roofTile.mix(roofTile.darker(0.2), rng.uniform(0, 1));
            p.moveTo(x, y);
            p.lineTo(x + 20, y);
            p.lineTo(x + 20, y + 12);
            p.curveTo(x + 20, y + 22, x, y + 22, x, y + 12);
            p.close();
            p.fillLitKeep(tone, 0.22);
            p.stroke(roofTile.darker(0.5), 1.0);
        }
    }
}

// parSlope: -1 rises to the right (left piece), 1 falls to the right, 0 flat top.
void roof(Painter& p, int parSlope)
{
    const double w = p.width(), h = p.height();
    p.save();
    if (parSlope < 0)
        p.polygon({{0, h}, {w, 0}, {w, h}});
    else if (parSlope > 0)
        p.polygon({{0, 0}, {w, h}, {0, h}});
    else
        p.rect(0, 0, w, h);
    // The clip limits the tiles alone. It is lifted before the board is drawn, because that stroke
    // is centred on the slope line and half of it lies outside the triangle.
    p.clip();
    roofTiles(p);
    p.restore();
    // Ridge or verge board along the top edge of the roof.
    if (parSlope < 0)
    {
        p.moveTo(0, h);
        p.lineTo(w, 0);
    }
    else if (parSlope > 0)
    {
        p.moveTo(0, 0);
        p.lineTo(w, h);
    }
    else
    {
        p.moveTo(0, 4);
        p.lineTo(w, 4);
    }
    p.stroke(timber.darker(0.35), 9.0);
    // The thin light line runs slightly to the outer side of the board's middle, so the board
    // looks lit from above.
    if (parSlope < 0)
    {
        p.moveTo(2, h - 3);
        p.lineTo(w - 3, 2);
    }
    else if (parSlope > 0)
    {
        p.moveTo(3, 2);
        p.lineTo(w - 2, h - 3);
    }
    else
    {
        p.moveTo(0, 2);
        p.lineTo(w, 2);
    }
    p.stroke(timber.lighter(0.2), 3.0);
}

// The size flag sets the merlon width and picks the opening; the big variant's window and banner
// use positions meant for 256 px.
void castleBlock(Painter& p, bool parIsBig)
{
    const double w = p.width(), h = p.height();
    const double merlon = parIsBig ? 32.0 : 24.0;
    p.save();
    // Crenellated top: merlons with gaps.
    cairo_new_path(p.context());
    // Body and merlons form one path that becomes the clip, so the masonry drawn next takes the
    // crenellated outline and the gaps stay unpainted.
    p.rect(0, merlon, w, h - merlon);
    const int count = static_cast<int>(w / merlon);
    for (int i = 0; i < count; i += 2)
        p.rect(i * merlon + (count % 2 == 0 ? merlon / 2 : 0), 0, merlon, merlon + 1);
    p.clip();
    // Dividing by 16 and 32 keeps the stones 32 x 16 px in both sizes, so big and small blocks
    // match.
    motifs::masonry(p, 0, 0, w, h, static_cast<int>(h / 16), static_cast<int>(w / 32), castleStone, castleMortar,
                    3.0);
    p.restore();
    // Arrow slit or an arched window with a warm light inside.
    const double cx = w / 2;
    if (parIsBig)
    {
        p.moveTo(cx - 26, h - 40);
        p.lineTo(cx - 26, h * 0.42);
        p.curveTo(cx - 26, h * 0.42 - 36, cx + 26, h * 0.42 - 36, cx + 26, h * 0.42);
        p.lineTo(cx + 26, h - 40);
        p.close();
        p.fillKeep(Colour::hex(0x2A2040));
        p.stroke(castleMortar.darker(0.3), 3.0);
        // Painted after the dark opening and before the bars, so that the bars stand dark against
        // the light. It fades to fully transparent at its 30 px radius.
        p.glow(cx, h * 0.55, 30, Colour::hex(0xFFC870).withAlpha(0.85), Colour::hex(0xFF9A40).withAlpha(0.0));
        p.moveTo(cx, h * 0.42 - 26);
        p.lineTo(cx, h - 40);
        p.moveTo(cx - 26, h * 0.55);
        p.lineTo(cx + 26, h * 0.55);
        p.stroke(iron, 4.0);
        // A banner of the kingdom.
        p.polygon({{24, 52}, {64, 52}, {64, 130}, {44, 116}, {24, 130}});
        p.litShape(Colour::hex(0x3A5CC8), 2.0);
        p.star(44, 80, 11, 5, 5, 0);
        p.fill(gold);
    }
    else
    {
        // The corner radius is half the width, which rounds the slit's ends completely.
        p.roundRect(cx - 5, 44, 10, 52, 5);
        p.fillKeep(Colour::hex(0x1E1830));
        p.stroke(castleMortar.darker(0.3), 2.0);
    }
}

void finalDoor(Painter& p)
{
    const double w = p.width(), h = p.height();
    // The same arch is used at several insets: 0 for the stone surround, 14 for the door leaf, 16
    // for the planks. The sides rise to y = w / 2 and the crown lies at 16 + 0.75 * inset for a
    // width of 128.
    auto arch = [&p, w, h](double parInset) {
        p.moveTo(parInset, h);
        p.lineTo(parInset, w / 2);
        p.curveTo(parInset, parInset, w - parInset, parInset, w - parInset, w / 2);
        p.lineTo(w - parInset, h);
        p.close();
    };
    p.save();
    arch(0);
    p.clip();
    motifs::masonry(p, 0, 0, w, h, 16, 4, castleStone.lighter(0.1), castleMortar, 3.0);
    p.restore();
    arch(14);
    p.fillKeep(Colour::hex(0x5A3418));
    p.stroke(Colour::hex(0x2A160A), 3.0);
    // Planks and iron fittings; a golden glow shows the way out.
    p.save();
    // Two pixels further in than the leaf, so the planks do not cover its 3 px outline.
    arch(16);
    p.clip();
    for (double x = 16; x < w - 16; x += 16)
    {
        p.rect(x, 0, 16, h);
        // x modulo 32 is 16 or 0 in turn, so the planks alternate between a half-mixed tone and
        // the plain first one.
        p.fillLitKeep(Colour::hex(0x7A4A24).mix(Colour::hex(0x8E5A2C), std::fmod(x, 32) / 32), 0.2);
        p.stroke(Colour::hex(0x3A2010), 1.5);
    }
    for (double y : {h * 0.45, h * 0.8})
    {
        p.rect(14, y, w - 28, 9);
        p.litShape(iron, 1.5);
    }
    // The radius, 76.8 px on a 128 px door, is larger than the leaf, so the glow relies on the
    // clip still being active; the restore must come after it.
    p.glow(w / 2, h * 0.55, w * 0.6, gold.withAlpha(0.45), gold.withAlpha(0.0));
    p.restore();
    p.circle(w * 0.7, h * 0.62, 6);
    p.litShape(gold, 1.5);
    p.star(w / 2, w * 0.36, 16, 7, 5, 0);
    p.litShape(gold, 1.5);
}
// A small block of ice with a snow cap that rounds over its edges, a crack and a sparkle.
void snowBlock(Painter& p)
{
    const double w = p.width(), h = p.height();
    p.roundRect(1, 4, w - 2, h - 5, 5);
    p.fillVerticalKeep(ice, 0.2);
    p.stroke(ice.darker(0.5), 1.5);
    p.moveTo(20, 30);
    p.lineTo(27, 41);
    p.lineTo(23, 50);
    // Goes back to the bend of the crack to start a side branch; both lines are stroked together.
    p.moveTo(27, 41);
    p.lineTo(36, 46);
    p.stroke(ice.lighter(0.5).withAlpha(0.8), 1.2);
    p.moveTo(0, 14);
    p.curveTo(0, 2, 6, 0, 14, 0);
    p.lineTo(w - 14, 0);
    // The lower rim runs from right to left in waves, mixing distances from the right side with
    // fixed ones from the left. The points keep that order only while w - 52 is greater than 8, so
    // the block cannot be much narrower than its 64 px.
    p.curveTo(w - 6, 0, w, 2, w, 14);
    p.curveTo(w - 4, 22, w - 10, 18, w - 16, 21);
    p.curveTo(w - 22, 26, w - 30, 19, w - 38, 22);
    p.curveTo(w - 46, 27, w - 52, 18, 8, 22);
    p.curveTo(3, 24, 0, 20, 0, 14);
    p.close();
    p.fillVerticalKeep(snow, 0.08);
    p.stroke(snowShade, 1.2);
    p.shine(18, 7, 8, 3, 0.9);
    p.speckles(6, 4, w - 12, 12, snowShade.withAlpha(0.6), 10, 0.5, 1.2);
    p.star(48, 38, 4, 1, 4, 0.0);
    p.fill(Colour::hex(0xFFFFFF).withAlpha(0.9));
}
} // namespace

// Registers each picture with its file name, pixel size, the reason for that size and the function
// that paints it. Most painters take their size from the Painter, but some pass fixed numbers or
// place details at fixed positions, so a new size here may need a change there.
void addDecorPictures(PictureBook& b)
{
    const char* slab = "ground slab: four side by side span the 1024 px screen; 64 px tall, a third of the "
                       "heroine's jump";
    const char* tuftReason = "same width as its slab, stands on it (drawn with the slab)";
    const char* cubeFace = "top face of the 3D cube (stretched over block width x depth 100)";
    const char* brick = "square building block; two stacked (256 px) can still be jumped (about 334 px)";
    const char* small = "half block, 64 px steps and fillers";
    const char* colReason = "64 px wide pillar, 256 px tall (one table square of the scenery)";

    // Slab and tufts share the 256 px width, so the tufts line up with the ground; the two tuft
    // pictures are the two sway frames of one plant row.
    b.add("grass.png", 256, 64, slab, [](Painter& p) { groundSlab(p, greenGround); });
    b.add("grass_top.png", 256, 32, tuftReason, [](Painter& p) { tuft(p, greenGround, 0); });
    b.add("grass_top2.png", 256, 32, tuftReason, [](Painter& p) { tuft(p, greenGround, 1); });
    b.add("fullgrass.png", 256, 128, cubeFace, [](Painter& p) { grassFromAbove(p, greenGround); });
    b.add("grass_top_left.png", 64, 64, "rounded grassy end set beside a slab; not solid",
          [](Painter& p) { grassCorner(p, greenGround, true); });
    b.add("grass_top_right.png", 64, 64, "rounded grassy end set beside a slab; not solid",
          [](Painter& p) { grassCorner(p, greenGround, false); });
    // The masonry size is written out and must equal the picture size. Four rows of two here and
    // two rows of one in the small block both give stones of 64 x 32 px.
    b.add("brick.png", 128, 128, brick,
          [](Painter& p) { motifs::masonry(p, 0, 0, 128, 128, 4, 2, stoneBrick, mortar, 4.0); });
    b.add("small_brick.png", 64, 64, small,
          [](Painter& p) { motifs::masonry(p, 0, 0, 64, 64, 2, 1, stoneBrick, mortar, 4.0); });
    b.add("column.png", 64, 256, colReason, [](Painter& p) { column(p, Colour::hex(0xE8DCC0)); });
    b.add("wall.png", 128, 128, "square block that the hair cannot take; also the Puzzle2 wall (stones 256 px away)",
          [](Painter& p) { studdedWall(p); });
    b.add("small_wall.png", 64, 64, "half block that the hair cannot take", [](Painter& p) { studdedWall(p); });

    b.add("redgrass.png", 256, 64, slab, [](Painter& p) { groundSlab(p, redGround); });
    b.add("red_grass_top.png", 256, 32, tuftReason, [](Painter& p) { tuft(p, redGround, 0); });
    b.add("red_grass_top2.png", 256, 32, tuftReason, [](Painter& p) { tuft(p, redGround, 1); });
    b.add("fullgrassred.png", 256, 128, cubeFace, [](Painter& p) { redMeadowFromAbove(p, redGround); });
    b.add("redbrick.png", 128, 128, brick,
          [](Painter& p) { motifs::masonry(p, 0, 0, 128, 128, 4, 2, redBrick, redMortar, 4.0); });
    b.add("red_column.png", 64, 256, colReason, [](Painter& p) { column(p, Colour::hex(0xC86A4A)); });
    b.add("red_egypt1.png", 128, 128, brick, [](Painter& p) { sandBlock(p, redSand, 1); });
    b.add("red_egypt1_puzzle2.png", 128, 128,
          "Puzzle2 stone, square like the wall; four of them go 256 px from its centre", [](Painter& p) {
              // Draws a normal sandstone block first and lays the mark over its centre; the
              // half-transparent disc lets the inner parts of the carvings show through.
              sandBlock(p, redSand, 2);
              p.circle(64, 64, 22);
              p.fillKeep(Colour::hex(0x2A1E4A).withAlpha(0.5));
              p.stroke(gold, 3.0);
              p.star(64, 64, 16, 7, 4, 0);
              p.litShape(Colour::hex(0x6AE0FF), 1.5);
          });

    b.add("snow.png", 256, 64, slab, [](Painter& p) { snowSlab(p); });
    b.add("snow_bottom.png", 256, 32, "icicles under the snow slab, same width", [](Painter& p) { icicles(p); });
    b.add("fullsnow.png", 256, 128, cubeFace, [](Painter& p) { snowFromAbove(p); });
    b.add("snow_small.png", 64, 64, small, [](Painter& p) { snowBlock(p); });
    b.add("snowbrick.png", 128, 128, brick, [](Painter& p) { frostedBricks(p, 4, 2); });

    b.add("egypt1.png", 128, 128, brick, [](Painter& p) { sandBlock(p, sand, 0); });
    // Starting at 2 on a single row of seven gives bird, waves, eye, ankh, bird, waves, eye.
    b.add("egypt2.png", 256, 64, "lintel slab, the size of a ground slab", [](Painter& p) { sandBlock(p, sand, 2); });
    b.add("egypt_small.png", 64, 64, small, [](Painter& p) { sandBlock(p, sand, 1); });

    b.add("home_brick.png", 128, 128, "house wall block; houses are built on a 128 px grid",
          [](Painter& p) { houseWall(p); });
    b.add("home_brick2.png", 128, 128, "half-timbered house wall block, 128 px grid", [](Painter& p) { timberedWall(p); });
    b.add("home_window.png", 128, 128, "house wall with a window, 128 px grid",
          [](Painter& p) { houseWindow(p, 64, false); });
    b.add("home_window_right.png", 128, 128, "house wall with a flowered window, 128 px grid",
          [](Painter& p) { houseWindow(p, 64, true); });
    b.add("home_roof_left.png", 128, 128, "left slope of a roof, 45 degrees over one 128 px block",
          [](Painter& p) { roof(p, -1); });
    b.add("home_roof_right.png", 128, 128, "right slope of a roof, 45 degrees over one 128 px block",
          [](Painter& p) { roof(p, 1); });
    b.add("home_roof_middle.png", 128, 128, "flat middle of a roof between the slopes",
          [](Painter& p) { roof(p, 0); });

    b.add("castle_big.png", 256, 256, "castle tower block, one scenery table square",
          [](Painter& p) { castleBlock(p, true); });
    b.add("castle_small.png", 128, 128, "castle battlement block, 128 px grid", [](Painter& p) { castleBlock(p, false); });
    b.add("final.png", 128, 256, "the final door; taller than the heroine (about 190 px)",
          [](Painter& p) { finalDoor(p); });
}
