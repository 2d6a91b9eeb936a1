// Drawing helpers over one Cairo context: paths, the house shading (light from the
// top-left), outlines, glows, texture speckles and outlined text. Borrows the context
// and the random generator; owns nothing.
#ifndef TOOLS_ART_PAINTER_HPP
#define TOOLS_ART_PAINTER_HPP

#include "Colour.hpp"

#include <string>
#include <vector>

typedef struct _cairo cairo_t;
class Prng;

struct Point
{
    double x, y;
};

class Painter
{
public:
    Painter(cairo_t* parContext, int parWidth, int parHeight, Prng& parRandom);

    cairo_t* context() const { return cr; }
    int width() const { return widthPixels; }
    int height() const { return heightPixels; }
    Prng& random() const { return rng; }

    // Paths (each starts a new sub-path and leaves it in the context).
    void rect(double parX, double parY, double parW, double parH);
    void roundRect(double parX, double parY, double parW, double parH, double parRadius);
    void ellipse(double parCx, double parCy, double parRx, double parRy);
    void circle(double parCx, double parCy, double parRadius);
    void polygon(const std::vector<Point>& parPoints);
    // parRotation in radians; 0 puts a point straight up.
    void star(double parCx, double parCy, double parOuter, double parInner, int parPoints, double parRotation);
    void moveTo(double parX, double parY);
    void lineTo(double parX, double parY);
    void curveTo(double parX1, double parY1, double parX2, double parY2, double parX3, double parY3);
    void close();

    // Painting the current path; the *Keep forms keep the path for a second operation.
    void fill(const Colour& parColour);
    void fillKeep(const Colour& parColour);
    void stroke(const Colour& parColour, double parWidth);
    void strokeKeep(const Colour& parColour, double parWidth);
    // House shading: a gradient from the top-left (lit) to the bottom-right (shade) of
    // the path's extents. parContrast 0.25 lightens and darkens by a quarter.
    void fillLitKeep(const Colour& parBase, double parContrast = 0.28);
    // Shading for pictures that tile side by side: lit at the top, shaded at the bottom, the same at every x,
    // so two copies meet without a step in tone.
    void fillVerticalKeep(const Colour& parBase, double parContrast = 0.18);
    // Lit fill plus an outline in a much darker tone of the base; the path is consumed.
    void litShape(const Colour& parBase, double parOutline = 2.0, double parContrast = 0.28);
    // Radial gradient filling the whole clip: parInner at the centre to parOuter at parRadius.
    void glow(double parCx, double parCy, double parRadius, const Colour& parInner, const Colour& parOuter);
    // Soft white spot, the reflection of the top-left light on round things.
    void shine(double parCx, double parCy, double parRx, double parRy, double parAlpha);
    // A rectangular block with lit top/left edges and shaded bottom/right edges.
    void bevelBlock(double parX, double parY, double parW, double parH, const Colour& parBase, double parBevel);
    // Random round dots inside the rectangle (clipped by the current clip).
    void speckles(double parX, double parY, double parW, double parH, const Colour& parColour, int parCount,
                  double parMinRadius, double parMaxRadius);

    // Text centred on parCx with its baseline at parBaseline; outline drawn under the fill.
    // Returns the text's advance width in pixels.
    double text(const std::string& parFontFile, double parSize, double parCx, double parBaseline,
                const std::string& parText, const Colour& parFill, const Colour& parOutline, double parOutlineWidth);
    // Width of the text's ink at that size, to fit titles in their picture.
    double textWidth(const std::string& parFontFile, double parSize, const std::string& parText);

    void save();
    void restore();
    void translate(double parX, double parY);
    void rotate(double parRadians);
    void scale(double parX, double parY);
    // Mirrors everything drawn afterwards about the picture's vertical middle line.
    void mirrorX();
    void clipKeep();
    void clip();

private:
    cairo_t* cr;
    int widthPixels;
    int heightPixels;
    Prng& rng;
};

#endif
