// Sky and sea: the sun in its corner, the lens-flare halo, clouds, the water surface
// tiles, the fish, air bubbles and the splash.
#include "Pictures.hpp"

#include "../art/PictureBook.hpp"
#include "../art/Prng.hpp"
#include "Motifs.hpp"

#include <cairo.h>
#include <cmath>

namespace
{
using namespace palette;

void sun(Painter& p)
{
    // Hung by its top-right corner at the window's corner: the disc is centred there.
    const double cx = p.width(), cy = 0;
    p.glow(cx, cy, 256, Colour::hex(0xFFF4C0).withAlpha(0.9), Colour::hex(0xFFE080).withAlpha(0.0));
    p.circle(cx, cy, 120);
    cairo_pattern_t* disc = cairo_pattern_create_radial(cx - 40, cy + 40, 10, cx, cy, 120);
    cairo_pattern_add_color_stop_rgb(disc, 0.0, 1.0, 1.0, 0.92);
    cairo_pattern_add_color_stop_rgb(disc, 0.6, 1.0, 0.88, 0.35);
    cairo_pattern_add_color_stop_rgb(disc, 1.0, 1.0, 0.72, 0.2);
    cairo_set_source(p.context(), disc);
    cairo_fill(p.context());
    cairo_pattern_destroy(disc);
    p.circle(cx, cy, 120);
    p.stroke(Colour::hex(0xFFB030).withAlpha(0.8), 3.0);
}

void halo(Painter& p)
{
    // Lens flare, drawn at 150/255 by the game: a faint warm disc, a bright rim and a narrow rainbow fringe
    // outside it, so even the 0.2 scale still reads as a ring.
    const double c = p.width() / 2.0;
    cairo_pattern_t* ring = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(ring, 0.0, 1.0, 0.98, 0.9, 0.22);
    cairo_pattern_add_color_stop_rgba(ring, 0.55, 1.0, 0.96, 0.85, 0.14);
    cairo_pattern_add_color_stop_rgba(ring, 0.72, 1.0, 0.95, 0.8, 0.3);
    cairo_pattern_add_color_stop_rgba(ring, 0.79, 1.0, 0.98, 0.9, 0.8);
    cairo_pattern_add_color_stop_rgba(ring, 0.84, 1.0, 0.8, 0.45, 0.6);
    cairo_pattern_add_color_stop_rgba(ring, 0.89, 0.6, 1.0, 0.6, 0.42);
    cairo_pattern_add_color_stop_rgba(ring, 0.94, 0.55, 0.7, 1.0, 0.3);
    cairo_pattern_add_color_stop_rgba(ring, 1.0, 0.7, 0.55, 1.0, 0.0);
    cairo_set_source(p.context(), ring);
    cairo_paint(p.context());
    cairo_pattern_destroy(ring);
    // A soft bright spot on the rim toward the sun (upper right), as a real flare catches the light.
    p.shine(c + c * 0.56, c - c * 0.56, c * 0.16, c * 0.16, 0.45);
}

void cloud(Painter& p)
{
    const double puffs[][3] = {{60, 84, 34}, {104, 62, 44}, {156, 58, 48}, {200, 80, 34}, {130, 92, 34},
                               {84, 96, 26}, {180, 98, 24}};
    // Shadow side first (lower right), then the lit body.
    for (const auto& puff : puffs)
        p.circle(puff[0] + 3, puff[1] + 4, puff[2]);
    p.fill(Colour::hex(0xB8C8E8));
    for (const auto& puff : puffs)
        p.circle(puff[0], puff[1], puff[2]);
    cairo_pattern_t* light = cairo_pattern_create_linear(40, 10, 160, 120);
    cairo_pattern_add_color_stop_rgb(light, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(light, 0.7, 0.96, 0.97, 1.0);
    cairo_pattern_add_color_stop_rgb(light, 1.0, 0.84, 0.88, 0.96);
    cairo_set_source(p.context(), light);
    cairo_fill(p.context());
    cairo_pattern_destroy(light);
}

// The surface band above the water line; tiles seamlessly every 128 px (every wave has a
// whole number of periods in the width). The waves are standing waves that vanish at the
// tile's edges, so both frames meet their neighbours at the same height (the water line
// minus 14 px) and the animation only makes the crests bob.
void waterSurface(Painter& p, int parFrame)
{
    const double w = p.width(), h = p.height();
    const double level = 14.0;
    const double sway = parFrame == 0 ? 1.0 : -1.0;
    auto crest = [w, sway](double x) {
        return sway * 3.0 * std::sin(2 * M_PI * 2 * x / w) + 1.5 * std::sin(2 * M_PI * 4 * x / w) * -sway +
               1.0 * std::sin(2 * M_PI * 8 * x / w);
    };
    p.moveTo(0, h);
    for (double x = 0; x <= w; x += 1)
        p.lineTo(x, level + crest(x));
    p.lineTo(w, h);
    p.close();
    // Light at the crest down to the water body's own tint at the water line, so the tile melts into it.
    cairo_pattern_t* body = cairo_pattern_create_linear(0, level - 5, 0, h);
    cairo_pattern_add_color_stop_rgba(body, 0.0, 0.62, 0.85, 1.0, 0.9);
    cairo_pattern_add_color_stop_rgba(body, 0.45, 0.25, 0.5, 0.95, 0.7);
    cairo_pattern_add_color_stop_rgba(body, 1.0, 0.0, 0.0, 200.0 / 255.0, 128.0 / 255.0);
    cairo_set_source(p.context(), body);
    cairo_fill(p.context());
    cairo_pattern_destroy(body);
    p.moveTo(0, level + crest(0));
    for (double x = 0; x <= w; x += 1)
        p.lineTo(x, level + crest(x));
    p.stroke(Colour::hex(0xFFFFFF).withAlpha(0.85), 2.0);
    // Glints sit in the troughs of this frame; none crosses an edge.
    for (int i = 0; i < 4; ++i)
    {
        const double x = 16.0 + i * 32.0 + (parFrame == 0 ? 0.0 : 8.0);
        p.ellipse(x, level + 6 + crest(x), 5, 1.2);
        p.fill(Colour::hex(0xFFFFFF).withAlpha(0.5));
    }
}

void fish(Painter& p)
{
    const Colour scales = Colour::hex(0xFF8A2A);
    p.polygon({{10, 16}, {0, 4}, {0, 28}});
    p.litShape(scales.darker(0.1), 1.5);
    p.ellipse(32, 16, 24, 12);
    p.litShape(scales, 2.0, 0.3);
    p.moveTo(22, 6);
    p.curveTo(28, 0, 38, 0, 42, 6);
    p.fill(scales.darker(0.2));
    for (double x : {22.0, 30.0})
    {
        p.moveTo(x, 7);
        p.curveTo(x + 4, 12, x + 4, 20, x, 25);
        p.stroke(Colour::hex(0xFFFFFF).withAlpha(0.6), 1.5);
    }
    motifs::eye(p, 45, 13, 4, 0.5, 0, Colour::hex(0x1A3A6A));
    p.moveTo(53, 19);
    p.curveTo(51, 21, 49, 21, 47, 20);
    p.stroke(Colour::hex(0x6A2A0A), 1.2);
}

void bubble(Painter& p)
{
    p.circle(16, 16, 13);
    p.fillKeep(Colour::hex(0xC8E8FF).withAlpha(0.25));
    p.stroke(Colour::hex(0xE8F6FF).withAlpha(0.9), 2.0);
    p.shine(11, 11, 5, 4, 0.95);
}

// The breath bar's sign: one large bubble and a small one rising from it, light on the HUD's dark plate.
void breathIcon(Painter& p)
{
    p.circle(6.5, 9.5, 5.2);
    p.fillKeep(Colour::hex(0xAAF0FF).withAlpha(0.35));
    p.stroke(Colour::hex(0xDDF8FF), 1.4);
    p.circle(12.5, 3.5, 2.4);
    p.fillKeep(Colour::hex(0xAAF0FF).withAlpha(0.35));
    p.stroke(Colour::hex(0xDDF8FF), 1.1);
    p.shine(4.8, 7.8, 1.8, 1.5, 0.95);
}

void splash(Painter& p)
{
    // A crown of water thrown up from the surface line (the bottom edge): a foaming base, curved sheets
    // rising outwards and drops flying off their tips.
    Prng& rng = p.random();
    const double w = p.width(), h = p.height();
    const double cx = w / 2;
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i)
        {
            const double spread = 14.0 + i * 15.0;
            const double top = h - 50.0 + i * 12.0 + rng.uniform(-3, 3);
            const double tipX = cx + side * (spread + 12.0);
            p.moveTo(cx + side * (spread - 12.0), h - 2);
            p.curveTo(cx + side * (spread - 8.0), h - 20, tipX - side * 6.0, top + 8, tipX, top);
            p.curveTo(tipX - side * 1.0, top + 14, cx + side * (spread + 4.0), h - 16, cx + side * (spread + 6.0), h - 2);
            p.close();
            p.fillVerticalKeep(Colour::hex(0xA8DCFF).withAlpha(0.85), 0.25);
            p.stroke(Colour::hex(0xFFFFFF).withAlpha(0.85), 1.2);
            for (int d = 0; d < 2; ++d)
            {
                p.circle(tipX + side * rng.uniform(2, 9), top - rng.uniform(3, 10), rng.uniform(1.6, 2.8));
                p.fillVerticalKeep(Colour::hex(0xD0F0FF), 0.25);
                p.stroke(Colour::hex(0xFFFFFF), 0.8);
            }
        }
    // The central column, tallest, with a drop above it.
    p.moveTo(cx - 7, h - 2);
    p.curveTo(cx - 5, h - 30, cx - 3, h - 52, cx, h - 58);
    p.curveTo(cx + 3, h - 52, cx + 5, h - 30, cx + 7, h - 2);
    p.close();
    p.fillVerticalKeep(Colour::hex(0xC0E8FF).withAlpha(0.9), 0.2);
    p.stroke(Colour::hex(0xFFFFFF).withAlpha(0.9), 1.2);
    p.circle(cx + 1, h - 62, 2.4);
    p.fill(Colour::hex(0xE8F8FF));
    p.ellipse(cx, h - 4, w / 2 - 8, 4);
    p.fill(Colour::hex(0xFFFFFF).withAlpha(0.75));
}
} // namespace

void addSkyPictures(PictureBook& b)
{
    b.add("sun.png", 256, 256, "sun hung by its top-right corner; its light rays are as long as it is (256 px)",
          [](Painter& p) { sun(p); });
    b.add("halo.png", 256, 256, "lens-flare ring, drawn at scales 1, 0.5, 0.4 and 0.2", [](Painter& p) { halo(p); });
    b.add("cloud.png", 256, 128, "cloud drifting across the sky", [](Painter& p) { cloud(p); });
    b.add("water_surface1.png", 128, 32, "surface tile above the water line, repeated every 128 px",
          [](Painter& p) { waterSurface(p, 0); });
    b.add("water_surface2.png", 128, 32, "second surface tile (400 ms animation)",
          [](Painter& p) { waterSurface(p, 1); });
    b.add("fish.png", 64, 32, "fish swimming right, 100 px below the surface", [](Painter& p) { fish(p); });
    b.add("breath.png", 16, 16, "the breath bar's icon, left of the bar on the HUD's dark plate",
          [](Painter& p) { breathIcon(p); });
    b.add("water_balloon.png", 32, 32, "air bubble, drawn at scales 0.5 to 1.5", [](Painter& p) { bubble(p); });
    b.add("splash.png", 128, 64, "splash standing on the water line (bottom-middle hot spot), twice her width",
          [](Painter& p) { splash(p); });
}
