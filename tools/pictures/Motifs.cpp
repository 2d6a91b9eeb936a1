/*
 * Paints reusable pieces of scenery and detail onto a Painter that the caller passes in, from
 * brick walls and soil to sparkles and eyes. Nothing is kept between calls except what the Painter
 * holds: its cairo path, its clip and its random generator. The wall, soil, grass and band pieces
 * draw numbers from that generator, so adding, dropping or reordering a draw alters the shapes
 * that come after it. Most pieces build their own path, but the carving one works on the path the
 * caller has just laid down.
 */
#include "Motifs.hpp"

#include "../art/Prng.hpp"

#include <cairo.h>
#include <cmath>

namespace motifs
{
// Fills the whole area with mortar, then lays bricks smaller than their cells by parJoint, so the
// mortar shows through as joints. parBricksPerRow must be at least 1, because the inner loop runs
// once even for 0, with an infinite brick width.
void masonry(Painter& parPainter, double parX, double parY, double parW, double parH, int parRows,
             int parBricksPerRow, const Colour& parBrick, const Colour& parMortar, double parJoint)
{
    Prng& rng = parPainter.random();
    parPainter.rect(parX, parY, parW, parH);
    parPainter.fill(parMortar);
    const double rowHeight = parH / parRows;
    const double brickWidth = parW / parBricksPerRow;
    parPainter.save();
    parPainter.rect(parX, parY, parW, parH);
    parPainter.clip();
    for (int row = 0; row < parRows; ++row)
    {
        const double offset = (row % 2 == 0) ? 0.0 : -brickWidth / 2.0;
        // One brick more than fits, since odd rows start half a brick to the left. With parW 64
        // and 4 bricks, an odd row begins at -8 and its fifth brick covers 56 to 72, cut at 64 by
        // the clip. In even rows the extra brick falls outside the clip but still uses up random
        // numbers.
        for (int i = 0; i <= parBricksPerRow; ++i)
        {
            const double x = parX + offset + i * brickWidth + parJoint / 2.0;
            const double y = parY + row * rowHeight + parJoint / 2.0;
            const Colour tone = parBrick.mix(parBrick.darker(0.25), rng.uniform(0.0, 1.0))
                                    .mix(parBrick.lighter(0.2), rng.uniform(0.0, 0.5));
            parPainter.roundRect(x, y, brickWidth - parJoint, rowHeight - parJoint, parJoint);
            parPainter.fillLitKeep(tone, 0.18);
            cairo_new_path(parPainter.context());
            // A lit top-left lip and a shaded bottom-right lip give each brick depth.
            parPainter.moveTo(x + 1.5, y + rowHeight - parJoint - 1.5);
            parPainter.lineTo(x + 1.5, y + 1.5);
            parPainter.lineTo(x + brickWidth - parJoint - 1.5, y + 1.5);
            parPainter.stroke(tone.lighter(0.35), 1.5);
            parPainter.moveTo(x + brickWidth - parJoint - 1.0, y + 2.0);
            parPainter.lineTo(x + brickWidth - parJoint - 1.0, y + rowHeight - parJoint - 1.0);
            parPainter.lineTo(x + 2.0, y + rowHeight - parJoint - 1.0);
            parPainter.stroke(tone.darker(0.35), 1.5);
            parPainter.speckles(x, y, brickWidth - parJoint, rowHeight - parJoint, tone.darker(0.3).withAlpha(0.5),
                                static_cast<int>(brickWidth * rowHeight / 90.0), 0.4, 1.1);
        }
    }
    parPainter.restore();
}

void earth(Painter& parPainter, double parX, double parY, double parW, double parH, const Colour& parBase)
{
    Prng& rng = parPainter.random();
    // Shaded top to bottom only and pebbles kept off the sides, so slabs laid in a row meet without a seam.
    parPainter.rect(parX, parY, parW, parH);
    parPainter.fillVerticalKeep(parBase, 0.15);
    cairo_new_path(parPainter.context());
    parPainter.save();
    parPainter.rect(parX, parY, parW, parH);
    parPainter.clip();
    parPainter.speckles(parX, parY, parW, parH, parBase.darker(0.3).withAlpha(0.6),
                        static_cast<int>(parW * parH / 40.0), 0.5, 1.5);
    // The added 1 gives even a tiny slab a pebble; 64 by 64 gives 8 + 1 = 9.
    const int pebbles = static_cast<int>(parW * parH / 500.0) + 1;
    for (int i = 0; i < pebbles; ++i)
    {
        // The widest pebble reaches 4.5 * 1.3 = 5.85 sideways, so a margin of 8 keeps it and its
        // outline inside. parW below 16 would turn the range round.
        const double cx = rng.uniform(parX + 8.0, parX + parW - 8.0);
        const double cy = rng.uniform(parY + 4.0, parY + parH - 5.0);
        const double r = rng.uniform(2.0, 4.5);
        parPainter.ellipse(cx, cy, r * 1.3, r);
        parPainter.litShape(parBase.lighter(0.25).mix(Colour::hex(0x9A9088), 0.5), 1.0, 0.35);
    }
    parPainter.restore();
}

void grassBlades(Painter& parPainter, double parX, double parBaseY, double parW, double parHeight,
                 const Colour& parLight, const Colour& parDark, int parCount, double parSway)
{
    Prng& rng = parPainter.random();
    for (int i = 0; i < parCount; ++i)
    {
        // Each blade gets its own slot, which avoids bare patches: with parW 64 and 16 blades,
        // blade 3 stands between 12 and 16.
        const double x = parX + (i + rng.uniform(0.0, 1.0)) * parW / parCount;
        const double h = parHeight * rng.uniform(0.45, 1.0);
        const double half = rng.uniform(1.6, 3.2);
        const double lean = parSway * rng.uniform(0.6, 1.4) + rng.uniform(-2.0, 2.0);
        const Colour tone = parDark.mix(parLight, rng.uniform(0.0, 1.0));
        // The root starts one unit below the base line, so it overlaps the ground. There is no
        // clip here, and leaning tips may pass the sides.
        parPainter.moveTo(x - half, parBaseY + 1.0);
        parPainter.curveTo(x - half * 0.5, parBaseY - h * 0.5, x + lean * 0.5, parBaseY - h * 0.8, x + lean,
                           parBaseY - h);
        parPainter.curveTo(x + lean * 0.4, parBaseY - h * 0.7, x + half * 0.6, parBaseY - h * 0.4, x + half,
                           parBaseY + 1.0);
        parPainter.close();
        parPainter.fill(tone);
    }
}

void wavyBand(Painter& parPainter, double parX, double parY, double parW, double parDepth, const Colour& parBase,
              double parWave)
{
    Prng& rng = parPainter.random();
    parPainter.moveTo(parX, parY);
    parPainter.lineTo(parX + parW, parY);
    // Bumps are at most 16 wide and there is at least one: parW 64 gives 5 bumps of 12.8.
    const int bumps = static_cast<int>(parW / 16.0) + 1;
    const double step = parW / bumps;
    double previous = parY + parDepth;
    parPainter.lineTo(parX + parW, previous);
    // Both ends at the same depth, so bands of pictures laid side by side join up.
    for (int i = bumps - 1; i >= 0; --i)
    {
        const double x = parX + i * step;
        const double y = i == 0 ? parY + parDepth : parY + parDepth + rng.uniform(-parWave, parWave);
        // The edge runs from right to left, so the first control point belongs to the previous
        // point. Both controls sit parWave lower than their ends, which makes the bumps hang down.
        parPainter.curveTo(x + step * 0.66, previous + parWave, x + step * 0.33, y + parWave, x, y);
        previous = y;
    }
    parPainter.close();
    parPainter.fillVerticalKeep(parBase, 0.18);
    cairo_new_path(parPainter.context());
}

// Strokes the caller's current path twice to look cut into stone. The path is used up, so a caller
// that needs it again must rebuild it, as puzzleMark does.
void carveStroke(Painter& parPainter, const Colour& parStone, double parWidth)
{
    cairo_t* cr = parPainter.context();
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 1.0, 1.0);
    // The path is copied in user coordinates, so appending it under the translation shifts it one
    // unit right and down. The dark stroke then covers all but a thin light edge.
    cairo_append_path(cr, path);
    parPainter.stroke(parStone.lighter(0.35), parWidth);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    parPainter.stroke(parStone.darker(0.45), parWidth);
    cairo_path_destroy(path);
}

void twinkle(Painter& parPainter, double parCx, double parCy, double parRadius, const Colour& parColour)
{
    const double thin = parRadius * 0.18;
    parPainter.moveTo(parCx, parCy - parRadius);
    // Both control points coincide near the centre and pull the side inward. For radius 10 they
    // lie 1.8 out on each axis and the curve's middle passes 2.6 out, leaving four thin points.
    parPainter.curveTo(parCx + thin, parCy - thin, parCx + thin, parCy - thin, parCx + parRadius, parCy);
    parPainter.curveTo(parCx + thin, parCy + thin, parCx + thin, parCy + thin, parCx, parCy + parRadius);
    parPainter.curveTo(parCx - thin, parCy + thin, parCx - thin, parCy + thin, parCx - parRadius, parCy);
    parPainter.curveTo(parCx - thin, parCy - thin, parCx - thin, parCy - thin, parCx, parCy - parRadius);
    parPainter.close();
    parPainter.fill(parColour);
}

void eye(Painter& parPainter, double parCx, double parCy, double parRadius, double parLookX, double parLookY,
         const Colour& parIris)
{
    parPainter.ellipse(parCx, parCy, parRadius * 0.8, parRadius);
    parPainter.fillKeep(Colour::hex(0xFFFFFF));
    parPainter.stroke(palette::outlineInk, std::fmax(1.0, parRadius * 0.18));
    // A look of -1 to 1 keeps the iris within the white: at radius 10 a full sideways look moves
    // it 3, and its half-width of 5 then just reaches the edge at 8.
    const double ix = parCx + parLookX * parRadius * 0.3;
    const double iy = parCy + parLookY * parRadius * 0.3;
    parPainter.ellipse(ix, iy, parRadius * 0.5, parRadius * 0.62);
    parPainter.fill(parIris);
    parPainter.ellipse(ix, iy, parRadius * 0.25, parRadius * 0.32);
    parPainter.fill(palette::outlineInk);
    parPainter.circle(ix - parRadius * 0.2, iy - parRadius * 0.28, parRadius * 0.16);
    parPainter.fill(Colour::hex(0xFFFFFF));
}
} // namespace motifs
