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
    // A soft ring with a faint rainbow rim, drawn translucent by the game.
    const double c = p.width() / 2.0;
    cairo_pattern_t* ring = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(ring, 0.0, 1.0, 1.0, 1.0, 0.10);
    cairo_pattern_add_color_stop_rgba(ring, 0.62, 1.0, 1.0, 0.95, 0.16);
    cairo_pattern_add_color_stop_rgba(ring, 0.80, 1.0, 0.85, 0.55, 0.55);
    cairo_pattern_add_color_stop_rgba(ring, 0.87, 0.55, 1.0, 0.7, 0.40);
    cairo_pattern_add_color_stop_rgba(ring, 0.93, 0.55, 0.7, 1.0, 0.25);
    cairo_pattern_add_color_stop_rgba(ring, 1.0, 0.55, 0.7, 1.0, 0.0);
    cairo_set_source(p.context(), ring);
    cairo_paint(p.context());
    cairo_pattern_destroy(ring);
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

// The surface band above the water line; tiles seamlessly every 128 px (all waves have
// periods that divide the width), frame 1 shifts them by a quarter.
void waterSurface(Painter& p, int parFrame)
{
    const double w = p.width(), h = p.height();
    const double shift = parFrame * w / 4.0;
    auto crest = [w, shift](double x) {
        return 5.0 * std::sin(2 * M_PI * (x + shift) / w) + 2.5 * std::sin(2 * M_PI * 2 * (x - shift) / w);
    };
    p.moveTo(0, h);
    for (double x = 0; x <= w; x += 2)
        p.lineTo(x, 14 + crest(x));
    p.lineTo(w, h);
    p.close();
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 6, 0, h);
    cairo_pattern_add_color_stop_rgba(body, 0.0, 0.55, 0.8, 1.0, 0.85);
    cairo_pattern_add_color_stop_rgba(body, 1.0, 0.0, 0.0, 200.0 / 255.0, 0.5);
    cairo_set_source(p.context(), body);
    cairo_fill(p.context());
    cairo_pattern_destroy(body);
    p.moveTo(0, 14 + crest(0));
    for (double x = 0; x <= w; x += 2)
        p.lineTo(x, 14 + crest(x));
    p.stroke(Colour::hex(0xFFFFFF).withAlpha(0.9), 2.5);
    for (int i = 0; i < 4; ++i)
    {
        const double x = std::fmod(i * 32 + 10 + shift, w);
        p.ellipse(x, 20 + crest(x) + (i % 2) * 3, 6, 1.5);
        p.fill(Colour::hex(0xFFFFFF).withAlpha(0.6));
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

void splash(Painter& p)
{
    // A crown of water rising from the surface line (the bottom edge).
    Prng& rng = p.random();
    const double w = p.width(), h = p.height();
    for (int i = 0; i < 9; ++i)
    {
        const double x = w / 2 + (i - 4) * 12;
        const double top = h - 18 - (4 - std::fabs(i - 4.0)) * 9 - rng.uniform(0, 6);
        p.moveTo(x - 6, h);
        p.curveTo(x - 4, h - 10, x - 2, top + 10, x, top);
        p.curveTo(x + 2, top + 10, x + 4, h - 10, x + 6, h);
        p.close();
        p.fillLitKeep(Colour::hex(0x9AD4FF).withAlpha(0.85), 0.3);
        p.stroke(Colour::hex(0xFFFFFF).withAlpha(0.8), 1.2);
        p.circle(x + rng.uniform(-3, 3), top - rng.uniform(5, 12), rng.uniform(2, 3.5));
        p.fillLitKeep(Colour::hex(0xC8ECFF), 0.3);
        p.stroke(Colour::hex(0xFFFFFF), 1.0);
    }
    p.ellipse(w / 2, h - 3, w / 2 - 6, 4);
    p.fill(Colour::hex(0xFFFFFF).withAlpha(0.7));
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
    b.add("water_balloon.png", 32, 32, "air bubble, drawn at scales 0.5 to 1.5", [](Painter& p) { bubble(p); });
    b.add("splash.png", 128, 64, "splash standing on the water line (bottom-middle hot spot), twice her width",
          [](Painter& p) { splash(p); });
}
