/*
 * Draws on one borrowed Cairo context. The path methods add outlines to the context's current
 * path, and the painting methods then colour it: fill and stroke use it up, while the Keep forms
 * leave it for another pass. Path, source, line width and transform all live in the context, so
 * the order of calls matters and a path left behind joins the next shape.
 */
#include "Painter.hpp"

#include "Prng.hpp"
#include "TypeFaces.hpp"

#include <cairo.h>
#include <cmath>

namespace
{
void setSource(cairo_t* parContext, const Colour& parColour)
{
    cairo_set_source_rgba(parContext, parColour.r, parColour.g, parColour.b, parColour.a);
}
} // namespace

Painter::Painter(cairo_t* parContext, int parWidth, int parHeight, Prng& parRandom)
    : cr(parContext), widthPixels(parWidth), heightPixels(parHeight), rng(parRandom)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

void Painter::rect(double parX, double parY, double parW, double parH)
{
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, parX, parY, parW, parH);
}

void Painter::roundRect(double parX, double parY, double parW, double parH, double parRadius)
{
    // Capped at half the shorter side so that the corners cannot overlap: a 40 by 20 box asked for
    // 15 gets 10 and ends in half circles.
    const double r = std::fmin(parRadius, std::fmin(parW, parH) / 2.0);
    cairo_new_sub_path(cr);
    // Cairo joins each arc to the one before with a straight line, so the four corners, taken
    // clockwise from the top right, also give the sides.
    cairo_arc(cr, parX + parW - r, parY + r, r, -M_PI / 2.0, 0.0);
    cairo_arc(cr, parX + parW - r, parY + parH - r, r, 0.0, M_PI / 2.0);
    cairo_arc(cr, parX + r, parY + parH - r, r, M_PI / 2.0, M_PI);
    cairo_arc(cr, parX + r, parY + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Stretches a unit circle by the two radii. Neither may be 0: Cairo cannot invert such a scale and
// puts the context into an error state.
void Painter::ellipse(double parCx, double parCy, double parRx, double parRy)
{
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, parCx, parCy);
    cairo_scale(cr, parRx, parRy);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
    // Points already added keep their place, and undoing the scale here lets a later stroke have
    // an even width.
    cairo_restore(cr);
    cairo_close_path(cr);
}

void Painter::circle(double parCx, double parCy, double parRadius)
{
    // Without a new sub-path Cairo would draw a line from the last point to the start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, parCx, parCy, parRadius, 0.0, 2.0 * M_PI);
    cairo_close_path(cr);
}

void Painter::polygon(const std::vector<Point>& parPoints)
{
    // This leaves no current point, so the first line_to only sets the start; an empty list adds
    // nothing.
    cairo_new_sub_path(cr);
    for (const Point& p : parPoints)
        cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

void Painter::star(double parCx, double parCy, double parOuter, double parInner, int parPoints, double parRotation)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < parPoints * 2; ++i)
    {
        // Even steps are tips and odd steps are notches: 5 points give 10 vertices, 36 degrees
        // apart.
        const double radius = (i % 2 == 0) ? parOuter : parInner;
        const double angle = parRotation - M_PI / 2.0 + i * M_PI / parPoints;
        cairo_line_to(cr, parCx + radius * std::cos(angle), parCy + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

void Painter::moveTo(double parX, double parY)
{
    cairo_move_to(cr, parX, parY);
}

void Painter::lineTo(double parX, double parY)
{
    cairo_line_to(cr, parX, parY);
}

void Painter::curveTo(double parX1, double parY1, double parX2, double parY2, double parX3, double parY3)
{
    cairo_curve_to(cr, parX1, parY1, parX2, parY2, parX3, parY3);
}

void Painter::close()
{
    cairo_close_path(cr);
}

void Painter::fill(const Colour& parColour)
{
    setSource(cr, parColour);
    cairo_fill(cr);
}

void Painter::fillKeep(const Colour& parColour)
{
    setSource(cr, parColour);
    cairo_fill_preserve(cr);
}

void Painter::stroke(const Colour& parColour, double parWidth)
{
    setSource(cr, parColour);
    cairo_set_line_width(cr, parWidth);
    cairo_stroke(cr);
}

void Painter::strokeKeep(const Colour& parColour, double parWidth)
{
    setSource(cr, parColour);
    cairo_set_line_width(cr, parWidth);
    cairo_stroke_preserve(cr);
}

void Painter::fillLitKeep(const Colour& parBase, double parContrast)
{
    double x1, y1, x2, y2;
    // The extents are in user coordinates, so the gradient follows the transform: after mirrorX()
    // the light comes from the top right.
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x1, y1, x2, y2);
    const Colour lit = parBase.lighter(parContrast);
    const Colour shade = parBase.darker(parContrast);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, lit.r, lit.g, lit.b, lit.a);
    cairo_pattern_add_color_stop_rgba(gradient, 0.45, parBase.r, parBase.g, parBase.b, parBase.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, shade.r, shade.g, shade.b, shade.a);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern; this drops ours.
    cairo_pattern_destroy(gradient);
}

void Painter::fillVerticalKeep(const Colour& parBase, double parContrast)
{
    double x1, y1, x2, y2;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0.0, y1, 0.0, y2);
    const Colour lit = parBase.lighter(parContrast);
    const Colour shade = parBase.darker(parContrast);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, lit.r, lit.g, lit.b, lit.a);
    cairo_pattern_add_color_stop_rgba(gradient, 0.4, parBase.r, parBase.g, parBase.b, parBase.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, shade.r, shade.g, shade.b, shade.a);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
}

void Painter::litShape(const Colour& parBase, double parOutline, double parContrast)
{
    // The fill keeps the path, so without an outline it must be dropped below, or the next shape
    // would be painted together with it.
    fillLitKeep(parBase, parContrast);
    if (parOutline > 0.0)
        stroke(parBase.darker(0.62), parOutline);
    else
        cairo_new_path(cr);
}

// Paints only the disc of parRadius; pixels beyond it keep their colour, so an outer colour with
// alpha above 0 ends in a visible rim.
void Painter::glow(double parCx, double parCy, double parRadius, const Colour& parInner, const Colour& parOuter)
{
    cairo_pattern_t* gradient = cairo_pattern_create_radial(parCx, parCy, 0.0, parCx, parCy, parRadius);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, parInner.r, parInner.g, parInner.b, parInner.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, parOuter.r, parOuter.g, parOuter.b, parOuter.a);
    cairo_set_source(cr, gradient);
    cairo_new_path(cr);
    cairo_arc(cr, parCx, parCy, parRadius, 0.0, 2.0 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void Painter::shine(double parCx, double parCy, double parRx, double parRy, double parAlpha)
{
    cairo_save(cr);
    cairo_translate(cr, parCx, parCy);
    cairo_scale(cr, parRx, parRy);
    // Gradient and disc both live in the scaled space, where the spot is a unit circle, so the
    // fade reaches zero right at the rim of the ellipse.
    cairo_pattern_t* gradient = cairo_pattern_create_radial(0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, 1.0, 1.0, 1.0, parAlpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, 1.0, 1.0, 1.0, 0.0);
    cairo_set_source(cr, gradient);
    cairo_new_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    cairo_restore(cr);
}

void Painter::bevelBlock(double parX, double parY, double parW, double parH, const Colour& parBase, double parBevel)
{
    rect(parX, parY, parW, parH);
    fillLitKeep(parBase, 0.12);
    cairo_new_path(cr);
    const double b = parBevel;
    // Two L-shaped pieces meet in slanted cuts at the top-right and bottom-left corners. For a 32
    // by 32 block at 0, 0 with bevel 4, the lit one runs (0,0), (32,0), (28,4), (4,4), (4,28),
    // (0,32).
    polygon({{parX, parY}, {parX + parW, parY}, {parX + parW - b, parY + b}, {parX + b, parY + b},
             {parX + b, parY + parH - b}, {parX, parY + parH}});
    fill(parBase.lighter(0.3));
    polygon({{parX + parW, parY}, {parX + parW, parY + parH}, {parX, parY + parH}, {parX + b, parY + parH - b},
             {parX + parW - b, parY + parH - b}, {parX + parW - b, parY + b}});
    fill(parBase.darker(0.3));
}

void Painter::speckles(double parX, double parY, double parW, double parH, const Colour& parColour, int parCount,
                       double parMinRadius, double parMaxRadius)
{
    setSource(cr, parColour);
    for (int i = 0; i < parCount; ++i)
    {
        // Three draws per dot in a fixed order: swapping or adding one changes the later random
        // detail too. Centres stay in the rectangle, but a dot may reach past it by its radius.
        const double x = rng.uniform(parX, parX + parW);
        const double y = rng.uniform(parY, parY + parH);
        const double radius = rng.uniform(parMinRadius, parMaxRadius);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, radius, 0.0, 2.0 * M_PI);
        cairo_fill(cr);
    }
}

double Painter::text(const std::string& parFontFile, double parSize, double parCx, double parBaseline,
                     const std::string& parText, const Colour& parFill, const Colour& parOutline,
                     double parOutlineWidth)
{
    cairo_save(cr);
    cairo_set_font_face(cr, TypeFaces::get(parFontFile));
    cairo_set_font_options(cr, TypeFaces::options());
    cairo_set_font_size(cr, parSize);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, parText.c_str(), &extents);
    cairo_new_path(cr);
    // Centres the ink, not the advance: with an ink width of 40 and a bearing of 3 around x 100,
    // the pen starts at 77 and the ink runs from 80 to 120.
    cairo_move_to(cr, parCx - extents.width / 2.0 - extents.x_bearing, parBaseline);
    cairo_text_path(cr, parText.c_str());
    // The fill covers the inner half of this stroke, so an outline width of 4 shows as about 2.
    if (parOutlineWidth > 0.0)
        strokeKeep(parOutline, parOutlineWidth);
    fill(parFill);
    cairo_restore(cr);
    return extents.x_advance;
}

// Gives the ink width without any outline, while text() returns the advance, so the two results
// are not interchangeable.
double Painter::textWidth(const std::string& parFontFile, double parSize, const std::string& parText)
{
    cairo_save(cr);
    cairo_set_font_face(cr, TypeFaces::get(parFontFile));
    cairo_set_font_options(cr, TypeFaces::options());
    cairo_set_font_size(cr, parSize);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, parText.c_str(), &extents);
    cairo_restore(cr);
    return extents.width;
}

void Painter::save()
{
    cairo_save(cr);
}

void Painter::restore()
{
    cairo_restore(cr);
}

void Painter::translate(double parX, double parY)
{
    cairo_translate(cr, parX, parY);
}

void Painter::rotate(double parRadians)
{
    cairo_rotate(cr, parRadians);
}

void Painter::scale(double parX, double parY)
{
    cairo_scale(cr, parX, parY);
}

void Painter::mirrorX()
{
    // Maps x to width - x: in a picture 64 wide, 10 lands at 54. The axis is the picture's middle
    // only while no other transform is active.
    cairo_translate(cr, widthPixels, 0.0);
    cairo_scale(cr, -1.0, 1.0);
}

void Painter::clipKeep()
{
    // A new clip is intersected with the old one and can only shrink it; wrap it in save() and
    // restore() to get the wider area back.
    cairo_clip_preserve(cr);
}

void Painter::clip()
{
    cairo_clip(cr);
}
