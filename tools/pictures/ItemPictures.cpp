// Things the heroine takes or reads: potions, stars, hearts, books and the pieces of
// the coloured-stones puzzle.
#include "Pictures.hpp"

#include "../art/PictureBook.hpp"
#include "../art/Prng.hpp"
#include "Motifs.hpp"

#include <cairo.h>
#include <cmath>
#include <string>

namespace
{
using namespace palette;

void heartPath(Painter& p, double parCx, double parCy, double parSize)
{
    const double s = parSize;
    p.moveTo(parCx, parCy + s * 0.45);
    p.curveTo(parCx - s * 0.9, parCy - s * 0.1, parCx - s * 0.45, parCy - s * 0.75, parCx, parCy - s * 0.3);
    p.curveTo(parCx + s * 0.45, parCy - s * 0.75, parCx + s * 0.9, parCy - s * 0.1, parCx, parCy + s * 0.45);
    p.close();
}

// A round flask; parLevel 0 empty .. 1 full; parFrame moves the bubbles and the shine.
void flask(Painter& p, const Colour& parLiquid, double parLevel, int parFrame, bool parIsLife)
{
    const double cx = 32, cy = 40, r = 19;
    // Glass body and neck.
    p.circle(cx, cy, r);
    p.rect(cx - 7, 8, 14, 16);
    p.fillKeep(Colour::hex(0xE8F4FF).withAlpha(0.35));
    cairo_new_path(p.context());
    if (parLevel > 0.0)
    {
        p.save();
        p.circle(cx, cy, r - 2);
        p.clip();
        const double surface = cy + r - 2 - (2 * r - 4) * parLevel;
        const double wobble = (parFrame - 1) * 2.0;
        p.moveTo(cx - r, surface + wobble);
        p.curveTo(cx - 6, surface - 3 - wobble, cx + 6, surface + 3 + wobble, cx + r, surface - wobble);
        p.lineTo(cx + r, cy + r);
        p.lineTo(cx - r, cy + r);
        p.close();
        p.fillLitKeep(parLiquid, 0.35);
        cairo_new_path(p.context());
        Prng& rng = p.random();
        for (int i = 0; i < 5; ++i)
        {
            const double bx = cx + rng.uniform(-10, 10);
            const double by = cy + 14 - std::fmod(rng.uniform(0, 20) + parFrame * 7.0, 24.0);
            p.circle(bx, by, rng.uniform(1.2, 2.5));
            p.fill(Colour::hex(0xFFFFFF).withAlpha(0.6));
        }
        p.restore();
        // Label: a heart for life, a star for mana.
        if (parIsLife)
            heartPath(p, cx, cy + 6, 14);
        else
            p.star(cx, cy + 6, 8, 3.5, 5, 0);
        p.fillKeep(Colour::hex(0xFFFFFF).withAlpha(0.9));
        p.stroke(parLiquid.darker(0.5), 1.0);
    }
    p.circle(cx, cy, r);
    p.stroke(Colour::hex(0x2A3A5A), 2.5);
    p.moveTo(cx - 7, 24);
    p.lineTo(cx - 7, 8);
    p.moveTo(cx + 7, 8);
    p.lineTo(cx + 7, 24);
    p.stroke(Colour::hex(0x2A3A5A), 2.5);
    p.shine(cx - 8 + parFrame, cy - 8, 6, 8, 0.85);
    p.rect(cx - 9, 6, 18, 4);
    p.litShape(Colour::hex(0xC8D8E8), 1.5);
    if (parLevel > 0.0)
    {
        p.roundRect(cx - 6, 0, 12, 9, 3);
        p.litShape(Colour::hex(0xB07A48), 1.5);
        motifs::twinkle(p, 50 - parFrame * 3, 16 + parFrame * 4, 5 + parFrame, Colour::hex(0xFFFFFF));
    }
}

// The flask left after drinking: the potions' bottle without cork or liquid, tipped over. Clear glass must read
// against any sky, so the background shows through and the glass is told by what glass shows: a dark rim, the
// far wall seen through the near one, the open mouth, a bright reflection and a shadowed side; a few drops are
// left in the low side and the last of the magic rises from the neck.
void emptyFlask(Painter& p)
{
    const double cx = 32, cy = 40, r = 18;
    const Colour rim = Colour::hex(0x2A3A5A);
    p.save();
    p.translate(cx, cy);
    p.rotate(0.4);
    p.translate(-cx, -cy);
    // Glass: barely tinted, lighter toward the light.
    p.circle(cx, cy, r);
    p.rect(cx - 7, 9, 14, 16);
    p.fillKeep(Colour::hex(0xDFF2FF).withAlpha(0.3));
    cairo_new_path(p.context());
    p.save();
    p.circle(cx, cy, r - 1);
    p.clip();
    p.glow(cx - 6, cy - 7, r * 1.6, Colour::hex(0xFFFFFF).withAlpha(0.35), Colour::hex(0x7FA8D8).withAlpha(0.3));
    // The far wall's lower edge, seen through the glass.
    p.ellipse(cx, cy + 10, r - 4, 5);
    p.stroke(Colour::hex(0x5A7AA8).withAlpha(0.7), 1.5);
    // The last drops, pooled in the low side.
    p.ellipse(cx + 3, cy + r - 3, 9, 3);
    p.fill(manaBlue.lighter(0.15).withAlpha(0.85));
    // Shadowed side, away from the light.
    p.circle(cx + 3, cy + 3, r);
    p.circle(cx - 2, cy - 2, r);
    cairo_set_fill_rule(p.context(), CAIRO_FILL_RULE_EVEN_ODD);
    p.fill(Colour::hex(0x1A2A4A).withAlpha(0.3));
    cairo_set_fill_rule(p.context(), CAIRO_FILL_RULE_WINDING);
    p.restore();
    p.circle(cx, cy, r);
    p.stroke(rim, 2.5);
    p.moveTo(cx - 7, 25);
    p.lineTo(cx - 7, 9);
    p.moveTo(cx + 7, 9);
    p.lineTo(cx + 7, 25);
    p.stroke(rim, 2.5);
    // Bright curved reflection on the lit side, and a small one on the neck.
    p.moveTo(cx - 13, cy + 2);
    p.curveTo(cx - 14, cy - 8, cx - 9, cy - 13, cx - 3, cy - 15);
    p.stroke(Colour::hex(0xFFFFFF).withAlpha(0.9), 3.0);
    p.shine(cx - 9, cy + 7, 2, 2.5, 0.8);
    p.moveTo(cx - 4, 12);
    p.lineTo(cx - 4, 22);
    p.stroke(Colour::hex(0xFFFFFF).withAlpha(0.8), 1.5);
    // The open mouth: a lip around a dark opening, no cork.
    p.ellipse(cx, 8, 9, 3.5);
    p.fillKeep(Colour::hex(0xC8D8E8));
    p.stroke(rim, 1.5);
    p.ellipse(cx, 8, 6, 2);
    p.fill(Colour::hex(0x1A2A4A).withAlpha(0.85));
    p.restore();
    // A wisp of the magic leaving the neck, with a sparkle.
    p.moveTo(47, 16);
    p.curveTo(53, 12, 46, 8, 52, 3);
    p.stroke(manaBlue.lighter(0.45).withAlpha(0.85), 2.2);
    motifs::twinkle(p, 57, 8, 4, Colour::hex(0xFFFFFF));
}

void star(Painter& p, double parCx, double parCy, double parRadius, double parAlpha)
{
    p.star(parCx, parCy, parRadius, parRadius * 0.5, 5, 0);
    p.fillLitKeep(gold.withAlpha(parAlpha), 0.3);
    p.stroke(Colour::hex(0xA86A00).withAlpha(parAlpha), std::fmax(1.0, parRadius / 12));
    p.shine(parCx - parRadius * 0.25, parCy - parRadius * 0.3, parRadius * 0.3, parRadius * 0.22, 0.8 * parAlpha);
}

void starFading(Painter& p, int parStage)
{
    // Stage 0 bursts with light, 1 breaks into sparkles, 2 leaves the last sparkles.
    const double cx = 32, cy = 32;
    if (parStage == 0)
    {
        p.glow(cx, cy, 31, Colour::hex(0xFFFFE0), gold.withAlpha(0.0));
        star(p, cx, cy, 27, 1.0);
        return;
    }
    const double distance = parStage == 1 ? 14 : 24;
    const double size = parStage == 1 ? 9 : 5;
    for (int i = 0; i < 5; ++i)
    {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        const double x = cx + distance * std::cos(a), y = cy + distance * std::sin(a);
        if (parStage == 1)
            star(p, x, y, size, 1.0);
        else
            motifs::twinkle(p, x, y, size + 2, gold.lighter(0.5));
    }
    if (parStage == 1)
        p.glow(cx, cy, 12, Colour::hex(0xFFFFFF).withAlpha(0.9), gold.withAlpha(0.0));
}

// A leather book; parOpening 0 closed, 1 fully open (the front cover lies flat).
void book(Painter& p, double parOpening)
{
    const Colour leather = Colour::hex(0x8A2E3A);
    if (parOpening >= 1.0)
    {
        for (int side = -1; side <= 1; side += 2)
        {
            p.moveTo(32, 22);
            p.curveTo(32 + side * 10, 16, 32 + side * 22, 16, 32 + side * 29, 20);
            p.lineTo(32 + side * 29, 52);
            p.curveTo(32 + side * 22, 48, 32 + side * 10, 48, 32, 54);
            p.close();
            p.litShape(leather, 2.0);
            p.moveTo(32, 24);
            p.curveTo(32 + side * 10, 19, 32 + side * 20, 19, 32 + side * 26, 22);
            p.lineTo(32 + side * 26, 49);
            p.curveTo(32 + side * 20, 46, 32 + side * 10, 46, 32, 51);
            p.close();
            p.litShape(Colour::hex(0xFFF6E0), 1.5, 0.15);
            for (double y = 28; y < 46; y += 4)
            {
                p.moveTo(32 + side * 5, y + 1);
                p.lineTo(32 + side * 22, y - 1);
            }
            p.stroke(Colour::hex(0x6A5A8A).withAlpha(0.7), 1.2);
        }
        p.glow(32, 30, 24, Colour::hex(0xFFF4A0).withAlpha(0.6), Colour::hex(0xFFF4A0).withAlpha(0.0));
        motifs::twinkle(p, 20, 12, 5, Colour::hex(0xFFFFFF));
        motifs::twinkle(p, 46, 8, 4, Colour::hex(0xFFFFFF));
        return;
    }
    // Back cover and pages seen from the front, then the front cover hinged at the spine (left).
    p.roundRect(12, 14, 40, 42, 4);
    p.litShape(leather.darker(0.2), 2.0);
    p.rect(14, 16, 35, 37);
    p.litShape(Colour::hex(0xFFF6E0), 1.5, 0.15);
    const double cover = 40 * std::cos(parOpening * M_PI / 2);
    p.save();
    p.rect(12, 12, cover, 44);
    p.litShape(leather, 2.0);
    if (cover > 20)
    {
        p.star(12 + cover / 2, 34, 9, 4, 5, 0);
        p.litShape(gold, 1.0);
        p.rect(14, 16, cover - 4, 3);
        p.rect(14, 49, cover - 4, 3);
        p.fill(gold.withAlpha(0.8));
    }
    p.restore();
    p.rect(10, 12, 5, 44);
    p.litShape(leather.darker(0.35), 1.5);
}

void puzzleGem(Painter& p, const Colour& parColour)
{
    p.roundRect(4, 4, 56, 56, 10);
    p.litShape(Colour::hex(0xD8CDB8), 2.5, 0.25);
    p.polygon({{32, 12}, {52, 26}, {44, 52}, {20, 52}, {12, 26}});
    p.litShape(parColour, 2.5, 0.35);
    p.polygon({{32, 12}, {40, 26}, {24, 26}});
    p.fill(Colour::hex(0xFFFFFF).withAlpha(0.5));
    p.shine(26, 22, 6, 4, 0.8);
}

// The hidden gem a level keeps for those who look: violet, so it is never taken for a star or a potion; parFrame
// turns the glint round its facets.
void secretGem(Painter& p, int parFrame)
{
    const Colour violet = Colour::hex(0xA860E8);
    p.glow(32, 32, 30, violet.withAlpha(0.45), violet.withAlpha(0.0));
    p.polygon({{32, 10}, {50, 26}, {32, 56}, {14, 26}});
    p.litShape(violet, 2.5, 0.4);
    p.polygon({{32, 10}, {41, 26}, {23, 26}});
    p.fill(Colour::hex(0xFFFFFF).withAlpha(0.45));
    p.moveTo(14, 26);
    p.lineTo(50, 26);
    p.stroke(Colour::hex(0x5A2A8A).withAlpha(0.7), 1.5);
    const double glints[3][2] = {{24, 20}, {40, 34}, {30, 44}};
    p.shine(glints[parFrame][0], glints[parFrame][1], 5, 3, 0.9);
}

void puzzleMark(Painter& p)
{
    p.roundRect(4, 4, 56, 56, 10);
    p.litShape(Colour::hex(0xB8B0A0), 2.5, 0.25);
    p.moveTo(18, 18);
    p.lineTo(46, 46);
    p.moveTo(46, 18);
    p.lineTo(18, 46);
    motifs::carveStroke(p, Colour::hex(0xB8B0A0), 6.0);
    p.moveTo(18, 18);
    p.lineTo(46, 46);
    p.moveTo(46, 18);
    p.lineTo(18, 46);
    p.stroke(lifeRed.withAlpha(0.8), 3.0);
}

void puzzleNotice(Painter& p)
{
    // A wooden board pinned with a parchment that shows the solution: the pieces on a
    // staircase going down to the right, from mark to mark.
    p.rect(58, 100, 12, 28);
    p.litShape(timber, 2.0);
    p.roundRect(4, 4, 120, 100, 8);
    p.litShape(timber.lighter(0.1), 2.5);
    p.rect(12, 12, 104, 84);
    p.litShape(Colour::hex(0xF0DCA8), 1.5, 0.15);
    const Colour order[6] = {lifeRed.darker(0.3), lifeRed, grass, gold, manaBlue, lifeRed.darker(0.3)};
    for (int i = 0; i < 6; ++i)
    {
        const double x = 22 + i * 17, y = 22 + i * 13;
        if (i == 0 || i == 5)
        {
            p.moveTo(x - 5, y - 5);
            p.lineTo(x + 5, y + 5);
            p.moveTo(x + 5, y - 5);
            p.lineTo(x - 5, y + 5);
            p.stroke(order[i], 2.5);
        }
        else
        {
            p.polygon({{x, y - 7}, {x + 7, y - 2}, {x + 4, y + 6}, {x - 4, y + 6}, {x - 7, y - 2}});
            p.litShape(order[i], 1.5);
        }
        if (i < 5)
        {
            p.moveTo(x + 6, y + 6);
            p.lineTo(x + 11, y + 9);
            p.stroke(Colour::hex(0x6A4A2A), 1.0);
        }
    }
    for (double x : {14.0, 114.0})
    {
        p.circle(x, 14, 3);
        p.litShape(metal, 1.0);
    }
}
} // namespace

void addItemPictures(PictureBook& b)
{
    const char* potionReason = "potion, 64 x 64: taken with the hair like a decor brick, centred hot spot";
    for (int i = 0; i < 3; ++i)
    {
        b.add("mana_potion" + std::to_string(i + 1) + ".png", 64, 64, potionReason,
              [i](Painter& p) { flask(p, manaBlue, 0.7, i, false); });
        b.add("life_potion" + std::to_string(i + 1) + ".png", 64, 64, potionReason,
              [i](Painter& p) { flask(p, lifeRed, 0.7, i, true); });
    }
    b.add("empty_potion.png", 64, 64, "the flask left after drinking, same size as the potions",
          [](Painter& p) { emptyFlask(p); });
    b.add("star.png", 64, 64, "the star to collect: visible from afar, 64 x 64", [](Painter& p) {
        p.glow(32, 32, 32, gold.withAlpha(0.5), gold.withAlpha(0.0));
        star(p, 32, 33, 28, 1.0);
    });
    b.add("star_small.png", 32, 32, "one per star left, in a row 200 px from the right edge",
          [](Painter& p) { star(p, 16, 17, 14, 1.0); });
    b.add("star_fading3.png", 64, 64, "first frame of a taken star (frames play 3, 1, 2)",
          [](Painter& p) { starFading(p, 0); });
    b.add("star_fading1.png", 64, 64, "second frame of a taken star", [](Painter& p) { starFading(p, 1); });
    b.add("star_fading2.png", 64, 64, "third frame of a taken star", [](Painter& p) { starFading(p, 2); });
    b.add("heart.png", 64, 64, "one life, drawn in a row from (10, 10), turning slowly", [](Painter& p) {
        heartPath(p, 32, 34, 50);
        p.litShape(lifeRed, 2.5, 0.35);
        p.shine(22, 24, 7, 5, 0.8);
    });
    for (int i = 0; i < 3; ++i)
        b.add("secret" + std::to_string(i + 1) + ".png", 64, 64,
              "the hidden gem of a level, 64 x 64 like the potions; the glint moves round its facets",
              [i](Painter& p) { secretGem(p, i); });
    const char* bookReason = "book, 64 x 64 like the potions; frames closed, opening, open, closing";
    b.add("book1.png", 64, 64, bookReason, [](Painter& p) { book(p, 0.0); });
    b.add("book2.png", 64, 64, bookReason, [](Painter& p) { book(p, 0.55); });
    b.add("book3.png", 64, 64, bookReason, [](Painter& p) { book(p, 1.0); });
    b.add("book4.png", 64, 64, bookReason, [](Painter& p) { book(p, 0.8); });
    const char* pieceReason = "puzzle piece, 64 x 64, laid on a staircase of steps about 50 px";
    b.add("puzzle1_x.png", 64, 64, pieceReason, [](Painter& p) { puzzleMark(p); });
    b.add("puzzle1_red.png", 64, 64, pieceReason, [](Painter& p) { puzzleGem(p, lifeRed); });
    b.add("puzzle1_green.png", 64, 64, pieceReason, [](Painter& p) { puzzleGem(p, grass); });
    b.add("puzzle1_yellow.png", 64, 64, pieceReason, [](Painter& p) { puzzleGem(p, gold); });
    b.add("puzzle1_blue.png", 64, 64, pieceReason, [](Painter& p) { puzzleGem(p, manaBlue); });
    b.add("puzzle1_notice.png", 128, 128, "notice board showing the solution; large enough to read",
          [](Painter& p) { puzzleNotice(p); });
}
