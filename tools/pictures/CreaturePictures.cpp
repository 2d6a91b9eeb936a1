// The sorcerer's creatures: the clockwork walker and its poleaxe, the flying machine and
// its stones, and the sorcerer himself (the boss) with his parchments and sparks.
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

// Shared violet of the eyes, the staff's orb, the sparks and the light of the sorcerer's death, so
// a change here recolours all of them.
const Colour eyeGlow = Colour::hex(0xE060FF);
const Colour robe = Colour::hex(0x4A2A78);
const Colour fire = Colour::hex(0xFF9A2A);

// Power runs from 1 (alive) down to 0 (dead) and scales the halo and the brightness of the disc.
// At radius 8 and power 0.5 the halo reaches 20.8 px at alpha 0.35; at 0 only a dark outlined disc
// is left, without halo or highlight.
void glowingEye(Painter& p, double parX, double parY, double parRadius, double parPower)
{
    // The halo goes down first so that the disc and its outline stay crisp on top of it.
    if (parPower > 0.0)
        p.glow(parX, parY, parRadius * 2.6, eyeGlow.withAlpha(0.7 * parPower), eyeGlow.withAlpha(0.0));
    p.circle(parX, parY, parRadius);
    p.fillKeep(parPower > 0.0 ? eyeGlow.lighter(0.3 * parPower) : Colour::hex(0x3A2A44));
    p.stroke(outlineInk, 2.0);
    if (parPower > 0.0)
    {
        p.circle(parX - parRadius * 0.3, parY - parRadius * 0.3, parRadius * 0.35);
        p.fill(Colour::hex(0xFFFFFF).withAlpha(0.9));
    }
}

// Small puffs of grey smoke.
void smoke(Painter& p, double parCx, double parCy, double parRadius, int parPuffs, double parAlpha)
{
    // This is the painter's own generator, taken by reference, so every draw here shifts the
    // numbers later shapes of the same picture receive. Changing the number of puffs also moves
    // what is drawn after them.
    Prng& rng = p.random();
    for (int i = 0; i < parPuffs; ++i)
    {
        // Centres stay within 0.7 of parRadius and puffs grow to 0.45 of it, so smoke can spread
        // to 1.15 times parRadius: with 40, up to 46 px from the centre.
        const double a = rng.uniform(0, 2 * M_PI), d = rng.uniform(0, parRadius * 0.7);
        const double r = rng.uniform(parRadius * 0.25, parRadius * 0.45);
        p.circle(parCx + d * std::cos(a), parCy + d * std::sin(a), r);
        p.fillLitKeep(Colour::hex(0x8A8494).withAlpha(parAlpha), 0.25);
        // The lit fill keeps the puff's path; it is dropped here so that the next puff starts from
        // an empty one.
        cairo_new_path(p.context());
    }
}

// A burst of flame: parRadius across, parSpikes jagged tongues.
void fireball(Painter& p, double parCx, double parCy, double parRadius, int parSpikes, double parAlpha)
{
    Prng& rng = p.random();
    // Painted from the outside in, red, orange, then pale yellow, each smaller layer covering the
    // middle of the one before.
    const Colour layers[3] = {Colour::hex(0xE8401A), fire, Colour::hex(0xFFF0A0)};
    for (int layer = 0; layer < 3; ++layer)
    {
        // Radii of 1, 0.7 and 0.4 times parRadius: for 110 the layers reach 110, 77 and 44 px from
        // the centre.
        const double r = parRadius * (1.0 - 0.3 * layer);
        // With no current point, the first lineTo below starts the outline instead of drawing a
        // line from an earlier shape.
        cairo_new_sub_path(p.context());
        for (int i = 0; i < parSpikes * 2; ++i)
        {
            // Two corners per spike make one full turn: 9 spikes give 18 corners, 20 degrees
            // apart. Even corners are tips at the full radius, odd ones are valleys at a random 55
            // to 75 percent of it, which makes the tongues uneven.
            const double a = i * M_PI / parSpikes;
            const double rr = (i % 2 == 0) ? r : r * rng.uniform(0.55, 0.75);
            p.lineTo(parCx + rr * std::cos(a), parCy + rr * std::sin(a));
        }
        p.close();
        p.fill(layers[layer].withAlpha(parAlpha));
    }
}

// ---- the clockwork walker (faces left; its rear hand holds the poleaxe at (74, 150)) ----

enum class WalkerPose
{
    // The standing and stepping poses share one drawing and differ only by the stride; the last
    // three are the frames of the walker's death, in order.
    stand,
    stepA,
    stepB,
    dying1,
    dying2,
    wreck
};

// The hip is fixed at y = 176 and the foot ends at 236 less parLift. With no lift the sole is at y
// = 252, close above the picture's lower edge; a lift of 8 raises foot and ankle by 8 and the
// knee, halfway along, by 4.
void walkerLeg(Painter& p, double parHipX, double parFootX, double parLift, bool parIsFar)
{
    const Colour tone = parIsFar ? metal.darker(0.3) : metal;
    p.moveTo(parHipX, 176);
    p.lineTo(parFootX, 236 - parLift);
    p.stroke(outlineInk, 16);
    // The same line is laid again because the first stroke used it up. A width of 11 over 16
    // leaves an outline of 2.5 px on each side.
    p.moveTo(parHipX, 176);
    p.lineTo(parFootX, 236 - parLift);
    p.stroke(tone, 11);
    p.circle((parHipX + parFootX) / 2, 206 - parLift / 2, 7);
    p.litShape(iron, 2.0);
    // Big flat foot pointing left.
    p.roundRect(parFootX - 24, 234 - parLift, 36, 18, 6);
    p.litShape(tone.darker(0.1), 2.5);
}

// Must be called between the far and the near leg, since later shapes cover earlier ones.
// parEyePower dims the core and the eye together, so the dying frames only have to pass a smaller
// number.
void walkerBody(Painter& p, double parEyePower)
{
    // Torso: a riveted boiler with a glowing dark-magic core.
    p.roundRect(26, 82, 76, 100, 26);
    p.litShape(metal, 3.0, 0.32);
    // Two rows of five rivets, at x = 38, 50, 62, 74 and 86, near the top and the bottom of the
    // boiler.
    for (double y : {100.0, 164.0})
        for (double x = 38; x < 96; x += 12)
        {
            p.circle(x, y, 2.5);
            p.litShape(iron, 1.0);
        }
    p.circle(62, 132, 15);
    p.fillKeep(Colour::hex(0x241436));
    p.stroke(iron, 3.0);
    p.glow(62, 132, 13, darkMagic.lighter(0.5).withAlpha(parEyePower), darkMagic.withAlpha(0.0));
    // Key of the clockwork on its back (right, since it faces left).
    p.rect(100, 124, 14, 8);
    p.litShape(gold, 2.0);
    // Both wings of the key go into one path, so the single litShape call below paints the pair.
    p.ellipse(118, 116, 6, 12);
    p.ellipse(118, 140, 6, 12);
    p.litShape(gold, 2.0);
    // Head: a helmet with a visor slit and one eye looking left.
    p.roundRect(34, 20, 60, 62, 22);
    p.litShape(metal, 3.0, 0.32);
    p.rect(30, 46, 40, 16);
    p.litShape(iron, 2.0);
    glowingEye(p, 46, 54, 8, parEyePower);
    p.polygon({{60, 20}, {64, 2}, {68, 20}});
    p.litShape(lifeRed.darker(0.2), 2.0);
}

void walker(Painter& p, WalkerPose parPose)
{
    switch (parPose)
    {
    case WalkerPose::stand:
    case WalkerPose::stepA:
    case WalkerPose::stepB:
    {
        // The feet move in opposite directions: stepA puts the far foot at 62 and the near one at
        // 66, so the legs pass each other, while stepB spreads them to 90 and 38. The lifted foot
        // is the near one in stepA and the far one in stepB.
        const double stride = parPose == WalkerPose::stepA ? 14 : (parPose == WalkerPose::stepB ? -14 : 0);
        walkerLeg(p, 72, 76 - stride, parPose == WalkerPose::stepB ? 8 : 0, true);
        walkerBody(p, 1.0);
        walkerLeg(p, 54, 52 + stride, parPose == WalkerPose::stepA ? 8 : 0, false);
        // Front arm reaching forward (left), rear arm down to the weapon grip.
        p.moveTo(40, 108);
        // The front hand bobs with the stride by 0.3 of it, 4.2 px down in stepA and as much up in
        // stepB. The circle for the hand below must use the same offset to stay on the arm.
        p.lineTo(18, 138 + stride * 0.3);
        p.stroke(outlineInk, 14);
        p.moveTo(40, 108);
        p.lineTo(18, 138 + stride * 0.3);
        p.stroke(metal.lighter(0.1), 9);
        p.circle(40, 108, 8);
        p.litShape(iron, 2.0);
        p.circle(18, 140 + stride * 0.3, 9);
        p.litShape(iron, 2.0);
        // Unlike the front arm, this one ignores the stride: the hand is at (74, 150) in all three
        // poses, because the poleaxe is a separate picture placed at that point.
        p.moveTo(78, 112);
        p.lineTo(74, 150);
        p.stroke(outlineInk, 14);
        p.moveTo(78, 112);
        p.lineTo(74, 150);
        p.stroke(metal, 9);
        p.circle(74, 150, 9);
        p.litShape(iron, 2.0);
        break;
    }
    case WalkerPose::dying1:
        p.save();
        // The last translate acts first on what is drawn, so the three calls turn the walker about
        // (64, 250), by its feet. At 0.18 radian (about 10 degrees) the feet hardly move while the
        // head, some 200 px higher, tips back about 36 px.
        p.translate(64, 250);
        p.rotate(0.18);
        p.translate(-64, -250);
        walkerLeg(p, 72, 76, 0, true);
        walkerBody(p, 0.5);
        walkerLeg(p, 54, 52, 0, false);
        p.restore();
        // Drawn after the restore, so the sparkles keep their places in the picture whatever the
        // tilt: x from 40 to 96, y alternating between 60 and 100.
        for (int i = 0; i < 5; ++i)
            motifs::twinkle(p, 40 + i * 14, 60 + (i % 2) * 40, 8, Colour::hex(0xFFE060));
        break;
    case WalkerPose::dying2:
        p.save();
        // The pivot is at y = 252, the level of the soles, so shrinking to 0.78 lowers the body
        // towards the ground instead of lifting the feet off it. The height above the ground falls
        // from 250 to about 195 px.
        p.translate(64, 252);
        p.rotate(0.2);
        p.scale(0.78, 0.78);
        p.translate(-64, -252);
        walkerLeg(p, 72, 76, 0, true);
        walkerBody(p, 0.15);
        walkerLeg(p, 54, 52, 0, false);
        p.restore();
        smoke(p, 70, 120, 40, 6, 0.6);
        break;
    case WalkerPose::wreck:
    {
        // A heap of recognisable parts on the ground: a leg with its flat foot sticking out, the riveted
        // boiler on its side with its core gone dark and cracked, the bent winding key, the helmet rolled
        // off with its visor slit, loose bolts and a last wisp of smoke.
        p.save();
        // Unturned, the flat foot would begin at x = -10, outside the picture. Turning about the
        // upper left corner swings it right, to begin near x = 12. The negative lift lowers the
        // foot by 2 px.
        p.translate(-6, 0);
        p.rotate(-0.12);
        walkerLeg(p, 30, 14, -2, true);
        p.restore();
        p.save();
        // The boiler is drawn around its own centre, so rivets, core and crack turn with it. 1.5
        // radians is just under a right angle: the 96 px side lies almost flat, a little askew.
        p.translate(56, 214);
        p.rotate(1.5);
        p.roundRect(-36, -48, 72, 96, 24);
        p.litShape(metal.darker(0.12), 3.0, 0.3);
        for (double y : {-36.0, 36.0})
            for (double x = -24; x <= 24; x += 12)
            {
                p.circle(x, y, 2.5);
                p.litShape(iron, 1.0);
            }
        p.circle(0, 0, 14);
        p.fillKeep(Colour::hex(0x241436));
        p.stroke(iron, 3.0);
        // The second moveTo returns to the bend at (-2, 1), which gives the crack a side branch
        // within a single stroke.
        p.moveTo(-9, -6);
        p.lineTo(-2, 1);
        p.lineTo(-6, 9);
        p.moveTo(-2, 1);
        p.lineTo(8, 4);
        p.stroke(darkMagic.lighter(0.3).withAlpha(0.8), 1.5);
        p.restore();
        // The winding key, knocked askew on top of the boiler.
        p.save();
        p.translate(70, 170);
        p.rotate(-0.7);
        p.rect(-4, 0, 8, 14);
        p.litShape(gold.darker(0.1), 2.0);
        p.ellipse(-8, -4, 6, 10);
        p.ellipse(8, -4, 6, 10);
        p.litShape(gold.darker(0.1), 2.0);
        p.restore();
        // The helmet, rolled against the boiler, visor towards the viewer.
        p.save();
        p.translate(104, 230);
        p.rotate(-0.35);
        p.roundRect(-22, -22, 44, 44, 16);
        p.litShape(metal, 3.0, 0.32);
        p.roundRect(-16, -5, 32, 8, 3);
        p.fill(outlineInk);
        p.restore();
        // Placed in the picture's coordinates, outside the helmet's turn, where it falls on the
        // left half of the visor slit. Moving the helmet means moving this point too. Power 0
        // gives the dead eye.
        glowingEye(p, 98, 229, 5, 0.0);
        for (const Point& bolt : {Point{16, 250}, Point{40, 252}, Point{122, 250}})
        {
            p.polygon({{bolt.x - 4, bolt.y - 2}, {bolt.x, bolt.y - 5}, {bolt.x + 4, bolt.y - 2},
                       {bolt.x + 4, bolt.y + 2}, {bolt.x, bolt.y + 5}, {bolt.x - 4, bolt.y + 2}});
            p.litShape(iron, 1.2);
        }
        smoke(p, 58, 150, 28, 4, 0.4);
        break;
    }
    }
}

// The grip must stay at (55, 150), as the poleaxe is turned about that point in the walker's hand.
// The pommel reaches x = 62, so there is hardly room to shift the shaft right in a picture 64 px
// wide.
void poleaxe(Painter& p)
{
    // Shaft along x = 55, grip at (55, 150) where the walker's hand turns it.
    p.roundRect(51, 10, 8, 240, 4);
    p.litShape(Colour::hex(0x6A4A32), 2.0);
    // Five slanted bands, from y = 140 to 160, centred on the grip at 150.
    for (double y = 140; y < 162; y += 5)
    {
        p.moveTo(50, y);
        p.lineTo(60, y + 3);
        p.stroke(Colour::hex(0x3A2418), 2.0);
    }
    // Crescent blade to the left of the shaft's top.
    p.moveTo(54, 24);
    // The outline runs from the shaft to the upper tip (4, 58), in to the hollow edge between y =
    // 60 and 100, out to the lower tip (4, 104) and back to the shaft.
    p.curveTo(30, 14, 8, 26, 4, 58);
    p.curveTo(16, 50, 28, 52, 36, 60);
    p.curveTo(30, 72, 30, 88, 36, 100);
    p.curveTo(20, 96, 10, 98, 4, 104);
    p.curveTo(10, 126, 34, 128, 54, 116);
    p.close();
    p.litShape(Colour::hex(0xB8C0D0), 2.5, 0.35);
    p.moveTo(8, 56);
    p.curveTo(10, 36, 26, 24, 46, 26);
    p.stroke(Colour::hex(0xFFFFFF).withAlpha(0.8), 2.0);
    p.circle(48, 70, 7);
    p.litShape(darkMagic.lighter(0.3), 1.5);
    // Spike and pommel.
    p.polygon({{51, 12}, {55, 0}, {59, 12}});
    p.litShape(Colour::hex(0xB8C0D0), 1.5);
    p.circle(55, 246, 7);
    p.litShape(gold, 1.5);
}

// ---- the flying machine ----

void flyer(Painter& p, double parWing, double parBreak)
{
    // parWing: -1 wings up, 0 level, 1 down. parBreak: 0 intact .. 1 flying apart.
    const double cx = 64, cy = 66;
    // side is -1 for the left wing and 1 for the right. Multiplying the x coordinates and the
    // angle by it makes one outline serve as two mirrored wings.
    for (int side = -1; side <= 1; side += 2)
    {
        p.save();
        p.translate(cx + side * 20, cy - 4);
        // A positive angle lowers the tip on either side. A flap of 1 turns the wing 0.55 radian,
        // about 32 degrees, and a full break adds 0.6 more, so broken wings droop.
        p.rotate(side * (parWing * 0.55 + parBreak * 0.6));
        // Applied within the turned axes: at a full break the wing slides 14 px outwards along
        // itself and 10 px across, which opens a gap to the body.
        p.translate(side * parBreak * 14, parBreak * 10);
        p.moveTo(0, -6);
        p.curveTo(side * 20, -30, side * 40, -26, side * 44, -20);
        p.lineTo(side * 36, -4);
        p.curveTo(side * 30, 0, side * 24, 2, side * 22, 10);
        p.curveTo(side * 16, 6, side * 10, 8, 0, 12);
        p.close();
        p.litShape(Colour::hex(0x5A4A78), 2.5, 0.3);
        for (int rib = 0; rib < 3; ++rib)
        {
            p.moveTo(0, 0);
            p.lineTo(side * (26 + rib * 8), -24 + rib * 10);
        }
        p.stroke(iron, 2.0);
        p.restore();
    }
    // Round body with a propeller on top and one eye.
    p.save();
    p.translate(cx, cy);
    p.rotate(parBreak * 0.5);
    p.circle(0, 0, 24);
    p.litShape(metal, 3.0, 0.32);
    p.rect(-24, -3, 48, 6);
    p.litShape(iron, 1.5);
    // The eye fades as the machine breaks: half lit at 0.5, dead at 1.
    glowingEye(p, -2, 2, 10, 1.0 - parBreak);
    p.moveTo(-6, 22);
    p.lineTo(-12, 34);
    p.moveTo(6, 22);
    p.lineTo(12, 34);
    p.stroke(iron, 3.0);
    p.restore();
    // The exact comparison holds because the intact frames pass a literal 0.0; any break at all
    // removes the propeller.
    if (parBreak == 0.0)
    {
        p.rect(cx - 2, cy - 34, 4, 12);
        p.fill(iron);
        // The propeller is 20 px in half width with level wings and 8 with the wings fully up or
        // down, so it seems to spin as the frames alternate.
        p.ellipse(cx, cy - 36, 20 - 12 * std::fabs(parWing), 4);
        p.litShape(gold, 1.5);
    }
}

// Two curves joined at the left and right ends make a lopsided lump rather than a circle. All
// sizes follow parRadius, so the same shape serves for the thrown stone (11) and the fragments (6
// and 3).
void stone(Painter& p, double parCx, double parCy, double parRadius)
{
    p.moveTo(parCx - parRadius, parCy);
    p.curveTo(parCx - parRadius, parCy - parRadius * 0.9, parCx + parRadius * 0.5, parCy - parRadius * 1.1,
              parCx + parRadius, parCy - parRadius * 0.2);
    p.curveTo(parCx + parRadius * 1.1, parCy + parRadius * 0.8, parCx - parRadius * 0.2, parCy + parRadius * 1.1,
              parCx - parRadius, parCy);
    p.close();
    p.litShape(Colour::hex(0x8C8890), 2.0, 0.35);
    // The speckled square reaches only 0.6 of the radius from the centre on each side, which keeps
    // the specks off the outline.
    p.speckles(parCx - parRadius * 0.6, parCy - parRadius * 0.6, parRadius * 1.2, parRadius * 1.2,
               Colour::hex(0x5A5660), 6, 0.6, 1.3);
}

void stoneBurst(Painter& p, int parStage)
{
    Prng& rng = p.random();
    if (parStage == 0)
    {
        p.glow(32, 32, 26, Colour::hex(0xFFF0C0).withAlpha(0.9), Colour::hex(0xFFB040).withAlpha(0.0));
        for (int i = 0; i < 6; ++i)
        {
            // Six fragments evenly spaced on a ring of 12 px. In the next stage they are half the
            // size, on a ring of 24 px at random angles, so the burst seems to fly outwards.
            const double a = i * M_PI / 3 + 0.3;
            stone(p, 32 + 12 * std::cos(a), 32 + 12 * std::sin(a), 6);
        }
    }
    else
    {
        smoke(p, 32, 34, 34, 7, 0.55);
        for (int i = 0; i < 8; ++i)
        {
            const double a = rng.uniform(0, 2 * M_PI);
            stone(p, 32 + 24 * std::cos(a), 32 + 24 * std::sin(a), 3);
        }
    }
}

// ---- the sorcerer ----

enum class Mood
{
    // The mood changes the cloud, staff, front arm, hood and face; the robe and the rear arm are
    // the same in both.
    angry,
    unhappy
};

// Painted from back to front: cloud, staff, robe, arms, hood, face, beard. Moving a block changes
// what covers what.
void sorcerer(Painter& p, Mood parMood)
{
    const bool isSad = parMood == Mood::unhappy;
    // A dark cloud of magic he floats on; without his parchments it thins out and turns grey.
    p.glow(128, 216, isSad ? 80 : 100, (isSad ? Colour::hex(0x6A6078) : darkMagic).withAlpha(isSad ? 0.3 : 0.55),
           darkMagic.withAlpha(0.0));
    for (int i = 0; i < 6; ++i)
    {
        p.circle(60 + i * 27, 220 + (i % 2) * 8, isSad ? 18 : 22);
        p.fillLitKeep(isSad ? Colour::hex(0x58506A) : Colour::hex(0x3A2A50), 0.3);
        cairo_new_path(p.context());
    }
    // Staff in his rear hand (he faces left), orb lit while he still has parchments; once they are gone the
    // staff sags away from him and its orb is dead and cracked.
    p.save();
    if (isSad)
    {
        // Pivots on the foot of the staff, at (186, 220). The orb, 180 px above, swings right to
        // about x = 236; with its radius of 15 it just fits in the 256 px picture, so a larger
        // angle would cut it off.
        p.translate(186, 220);
        p.rotate(0.28);
        p.translate(-186, -220);
    }
    p.roundRect(182, 40, 9, 180, 4);
    p.litShape(Colour::hex(0x5A3A22), 2.0);
    if (!isSad)
        p.glow(186, 40, 30, eyeGlow.withAlpha(0.8), eyeGlow.withAlpha(0.0));
    p.circle(186, 40, 15);
    p.litShape(isSad ? Colour::hex(0x5A5066) : eyeGlow, 2.5, 0.35);
    if (isSad)
    {
        p.moveTo(178, 32);
        p.lineTo(186, 41);
        p.lineTo(182, 50);
        p.moveTo(186, 41);
        p.lineTo(195, 38);
        p.stroke(Colour::hex(0x2A2234), 1.5);
    }
    p.restore();
    // Robe.
    p.moveTo(128, 60);
    p.curveTo(170, 70, 188, 150, 200, 222);
    p.curveTo(150, 236, 104, 236, 56, 222);
    p.curveTo(68, 150, 86, 70, 128, 60);
    p.close();
    p.litShape(robe, 3.0, 0.3);
    for (double x : {100.0, 128.0, 156.0})
    {
        p.moveTo(x, 120);
        // The folds fan out from the middle: the one at 100 ends near 89, the one at 156 near 167,
        // and the one at 128 falls straight.
        p.lineTo(x + (x - 128) * 0.4, 226);
        p.stroke(robe.darker(0.35), 2.0);
    }
    p.moveTo(60, 212);
    p.curveTo(104, 224, 152, 224, 196, 212);
    p.stroke(gold, 4.0);
    // Arms: the front one thrown forward to cast, or hanging when sad.
    p.moveTo(110, 100);
    if (isSad)
        p.curveTo(96, 130, 92, 150, 96, 170);
    else
        p.curveTo(90, 110, 70, 120, 50, 118);
    p.stroke(robe.darker(0.5), 22);
    // The same curve as the dark stroke above, narrower; both copies must be changed together or
    // the sleeve leaves its outline. The hand's circle below also has to follow the end of the
    // arm.
    p.moveTo(110, 100);
    if (isSad)
        p.curveTo(96, 130, 92, 150, 96, 170);
    else
        p.curveTo(90, 110, 70, 120, 50, 118);
    p.stroke(robe.lighter(0.1), 17);
    p.circle(isSad ? 96 : 46, isSad ? 176 : 118, 9);
    p.litShape(Colour::hex(0xB8D0A0), 2.0);
    p.moveTo(150, 100);
    p.curveTo(166, 120, 176, 130, 184, 132);
    p.stroke(robe.darker(0.5), 20);
    p.moveTo(150, 100);
    p.curveTo(166, 120, 176, 130, 184, 132);
    p.stroke(robe.lighter(0.05), 15);
    // Hood and face in its shadow.
    p.moveTo(128, 10 + (isSad ? 10 : 0));
    p.curveTo(170, 16, 176, 70, 164, 104);
    p.curveTo(140, 96, 116, 96, 92, 104);
    p.curveTo(80, 70, 86, 16, 128, 10 + (isSad ? 10 : 0));
    p.close();
    p.litShape(robe.lighter(0.05), 3.0, 0.3);
    p.ellipse(122, 66, 26, 28);
    p.fill(Colour::hex(0x1A1028));
    // Eyes and beard: fierce slanted eyes, or sad drooping ones with a tear.
    if (isSad)
    {
        // Brows raised in the middle, eyes drooping shut, tears running and a trembling frown.
        for (int side = -1; side <= 1; side += 2)
        {
            // side points away from the nose, so x - side * 9 is the inner end of a brow and x +
            // side * 7 the outer. The left brow runs from (118, 46) to (102, 52), the right one
            // mirrors it.
            const double x = 121.0 + side * 12.0;
            p.moveTo(x - side * 9.0, 46);
            p.lineTo(x + side * 7.0, 52);
            p.stroke(Colour::hex(0xC8A0E0), 2.5);
            p.moveTo(x - 8, 60);
            p.curveTo(x - 4, 67, x + 4, 67, x + 8, 60);
            p.stroke(Colour::hex(0xE0C8F0), 3.0);
        }
        for (double x : {108.0, 134.0})
        {
            p.moveTo(x, 66);
            p.curveTo(x - 5, 76, x - 1, 82, x + 2, 76);
            p.curveTo(x + 3, 72, x + 1, 69, x, 66);
            p.fillLitKeep(Colour::hex(0x8AD0FF), 0.3);
            cairo_new_path(p.context());
        }
        p.moveTo(110, 86);
        p.curveTo(114, 80, 118, 82, 121, 80);
        p.curveTo(124, 82, 128, 80, 132, 86);
        p.stroke(Colour::hex(0xE0C8F0), 2.5);
        // A grey sigh drifting out of the hood.
        for (int i = 0; i < 3; ++i)
        {
            // Each puff is 12 px further left, 10 higher, 2 larger and fainter than the last, with
            // alpha falling from 0.55 to 0.31.
            p.circle(70 - i * 12, 70 - i * 10, 5 + i * 2);
            p.fill(Colour::hex(0xC8C0D8).withAlpha(0.55 - i * 0.12));
        }
    }
    else
    {
        for (double x : {110.0, 134.0})
        {
            p.glow(x, 62, 12, eyeGlow.withAlpha(0.8), eyeGlow.withAlpha(0.0));
            p.polygon({{x - 8, 58}, {x + 8, 62}, {x - 6, 66}});
            p.fill(Colour::hex(0xFFE0FF));
        }
    }
    // The beard comes last, over the face. Its upper edge dips to y = 92 in the middle, which
    // leaves the frown of the sad face, between 80 and 86, in view.
    p.moveTo(104, 86);
    p.curveTo(110, 122, 134, 122, 140, 86);
    p.curveTo(130, 94, 114, 94, 104, 86);
    p.close();
    p.litShape(Colour::hex(0xD8D4E0), 2.0, 0.25);
}

// Stages count from 1. The fire grows through radii 40, 76 and 110, then shrinks to 80 and 40
// while smoke takes over; the seventh and last stage is handled by the default case.
void bossDeath(Painter& p, int parStage)
{
    // Seven frames of 200 ms: flash, fireball growing, breaking into smoke, wisps.
    const double cx = 128, cy = 128;
    Prng& rng = p.random();
    switch (parStage)
    {
    case 1:
        p.glow(cx, cy, 70, Colour::hex(0xFFFFFF), eyeGlow.withAlpha(0.0));
        fireball(p, cx, cy, 40, 9, 1.0);
        break;
    case 2:
        p.glow(cx, cy, 110, Colour::hex(0xFFF8E0).withAlpha(0.9), eyeGlow.withAlpha(0.0));
        fireball(p, cx, cy, 76, 11, 1.0);
        break;
    case 3:
        for (int i = 0; i < 12; ++i)
        {
            const double a = i * M_PI / 6;
            p.moveTo(cx, cy);
            // Twelve rays end 124 px from the centre, inside the 128 px half width. The fireball
            // painted over them has tips at 110, so they show beyond the tips and in the valleys
            // between.
            p.lineTo(cx + 124 * std::cos(a), cy + 124 * std::sin(a));
        }
        p.stroke(Colour::hex(0xFFF0A0).withAlpha(0.6), 6);
        fireball(p, cx, cy, 110, 13, 1.0);
        break;
    case 4:
        // Smoke goes down before the fire here and in the next stage, so the flames still burn in
        // front of it.
        smoke(p, cx, cy, 110, 10, 0.7);
        fireball(p, cx, cy, 80, 11, 0.85);
        break;
    case 5:
        smoke(p, cx, cy, 118, 12, 0.6);
        fireball(p, cx, cy, 40, 9, 0.6);
        for (int i = 0; i < 8; ++i)
        {
            // The distance stops at 110 because a shard's far corner lies 14 px further out: 124
            // at most, within the picture.
            const double a = rng.uniform(0, 2 * M_PI), d = rng.uniform(60, 110);
            p.polygon({{cx + d * std::cos(a), cy + d * std::sin(a)},
                       {cx + (d + 14) * std::cos(a + 0.1), cy + (d + 14) * std::sin(a + 0.1)},
                       {cx + (d + 6) * std::cos(a - 0.12), cy + (d + 6) * std::sin(a - 0.12)}});
            p.litShape(robe, 1.5);
        }
        break;
    case 6:
        smoke(p, cx, cy, 120, 12, 0.35);
        for (int i = 0; i < 10; ++i)
            motifs::twinkle(p, rng.uniform(30, 226), rng.uniform(30, 226), rng.uniform(6, 14), eyeGlow.lighter(0.4));
        break;
    default:
        for (int i = 0; i < 7; ++i)
            motifs::twinkle(p, rng.uniform(40, 216), rng.uniform(40, 216), rng.uniform(4, 9),
                            Colour::hex(0xFFFFFF).withAlpha(0.8));
        break;
    }
}

void parchment(Painter& p, bool parIsBurning)
{
    p.save();
    p.translate(32, 34);
    p.rotate(-0.2);
    p.rect(-20, -16, 40, 32);
    p.litShape(Colour::hex(0xF0DCA8), 2.0, 0.2);
    // Four lines of writing, at y = -8, -2, 4 and 10 in the tilted axes of the sheet.
    for (double y = -8; y < 12; y += 6)
    {
        p.moveTo(-14, y);
        p.lineTo(14, y);
        p.stroke(Colour::hex(0x8A6A3A).withAlpha(0.7), 1.5);
    }
    // The rolled ends are centred 2 px beyond the sheet's sides, at 20, and painted after it, so
    // they hide its edges.
    for (double x : {-22.0, 22.0})
    {
        p.ellipse(x, 0, 5, 19);
        p.litShape(Colour::hex(0xE0C890), 2.0, 0.25);
    }
    p.circle(0, 0, 8);
    p.stroke(darkMagic.lighter(0.2), 2.5);
    p.restore();
    if (parIsBurning)
    {
        // The whole sheet is painted first in either case; burning only adds flames and smoke over
        // it, so both pictures line up when one replaces the other.
        fireball(p, 30, 30, 22, 7, 0.9);
        smoke(p, 34, 14, 16, 3, 0.5);
    }
    else
        p.glow(32, 34, 30, eyeGlow.withAlpha(0.25), eyeGlow.withAlpha(0.0));
}

void spark(Painter& p, int parFrame)
{
    p.glow(16, 16, 15, Colour::hex(0xFFFFFF).withAlpha(0.9), eyeGlow.withAlpha(0.0));
    // The second frame changes the star's point setting, turn and tint, while the halo and the
    // white core stay put, so alternating the two makes the spark flicker without jumping.
    p.star(16, 16, 14, 5, parFrame == 0 ? 4 : 5, parFrame * 0.4);
    p.fill(parFrame == 0 ? Colour::hex(0xFFE8FF) : Colour::hex(0xFFF4B0));
    p.circle(16, 16, 4);
    p.fill(Colour::hex(0xFFFFFF));
}
} // namespace

// Registers each picture by file name, size, the reason for that size and the function that paints
// it. The drawing code uses fixed coordinates, so a size given here cannot change without changing
// the shapes as well.
void addCreaturePictures(PictureBook& b)
{
    const char* walkerReason = "clockwork walker, 128 x 256: its hot spot is the top middle and its rear hand at "
                               "(74, 150) holds the poleaxe (placed 150 px below the top, 10 px behind the middle)";
    b.add("enemy1.png", 128, 256, walkerReason, [](Painter& p) { walker(p, WalkerPose::stand); });
    b.add("enemy1_walk1.png", 128, 256, walkerReason, [](Painter& p) { walker(p, WalkerPose::stepA); });
    b.add("enemy1_walk2.png", 128, 256, walkerReason, [](Painter& p) { walker(p, WalkerPose::stepB); });
    b.add("enemy1_dead1.png", 128, 256, walkerReason, [](Painter& p) { walker(p, WalkerPose::dying1); });
    b.add("enemy1_dead2.png", 128, 256, walkerReason, [](Painter& p) { walker(p, WalkerPose::dying2); });
    b.add("enemy1_dead3.png", 128, 256, walkerReason, [](Painter& p) { walker(p, WalkerPose::wreck); });
    b.add("weapon_enemy1.png", 64, 256,
          "poleaxe spinning about its grip, the hot spot (55, 150): the narrowest power-of-two box holding it",
          [](Painter& p) { poleaxe(p); });

    const char* flyerReason = "flying machine, 128 x 128 with wing room; thrown stones start at its top-left";
    // The four frames go wings up, level, down, level, so they can repeat without a jump; the
    // second and fourth are painted with the same arguments.
    b.add("flying_enemy1.png", 128, 128, flyerReason, [](Painter& p) { flyer(p, -1.0, 0.0); });
    b.add("flying_enemy2.png", 128, 128, flyerReason, [](Painter& p) { flyer(p, 0.0, 0.0); });
    b.add("flying_enemy3.png", 128, 128, flyerReason, [](Painter& p) { flyer(p, 1.0, 0.0); });
    b.add("flying_enemy4.png", 128, 128, flyerReason, [](Painter& p) { flyer(p, 0.0, 0.0); });
    b.add("flying_enemy1_death1.png", 128, 128, "impact at the flyer's top-left; same size as the flyer",
          [](Painter& p) {
              flyer(p, 0.0, 0.5);
              fireball(p, 64, 66, 34, 9, 0.85);
          });
    b.add("flying_enemy1_death2.png", 128, 128, "impact at the flyer's top-left; same size as the flyer",
          [](Painter& p) {
              // The smoke goes behind the fully broken machine here, whereas in the first death
              // frame the fireball covers the half-broken one.
              smoke(p, 64, 64, 60, 9, 0.6);
              flyer(p, 0.0, 1.0);
          });
    b.add("stone.png", 32, 32, "thrown stone, small and fast (500 px/s)", [](Painter& p) { stone(p, 16, 16, 11); });
    // The numbers in the names run against the order of the burst: stone_exploding2 is stage 0,
    // the flash, and stone_exploding1 is stage 1, the dust.
    b.add("stone_exploding2.png", 64, 64, "first frame of a stone bursting (centred on the stone)",
          [](Painter& p) { stoneBurst(p, 0); });
    b.add("stone_exploding1.png", 64, 64, "second frame of a stone bursting: the dust",
          [](Painter& p) { stoneBurst(p, 1); });

    const char* bossReason = "the sorcerer, 256 x 256 (one scenery table square), stationary, centred hot spot";
    b.add("boss_left.png", 256, 256, bossReason, [](Painter& p) { sorcerer(p, Mood::angry); });
    b.add("boss_right.png", 256, 256, bossReason, [](Painter& p) {
        // The mirror has to be set before anything is drawn; the sorcerer is drawn facing left and
        // this turns the whole picture, staff and arms included.
        p.mirrorX();
        sorcerer(p, Mood::angry);
    });
    b.add("boss_unhappy_left.png", 256, 256, bossReason, [](Painter& p) { sorcerer(p, Mood::unhappy); });
    b.add("boss_unhappy_right.png", 256, 256, bossReason, [](Painter& p) {
        p.mirrorX();
        sorcerer(p, Mood::unhappy);
    });
    // i is captured by value so that each painting function keeps its own stage number after the
    // loop has moved on.
    for (int i = 1; i <= 7; ++i)
        b.add("boss_death" + std::to_string(i) + ".png", 256, 256,
              "death of the sorcerer, seven 200 ms frames centred where he stood", [i](Painter& p) { bossDeath(p, i); });
    b.add("parchment.png", 64, 64, "magic parchment protecting the sorcerer; small target for his sparks",
          [](Painter& p) { parchment(p, false); });
    b.add("burning_parchment.png", 64, 64, "impact centred on a burnt parchment, same size",
          [](Painter& p) { parchment(p, true); });
    // File names count frames from 1, while the function counts from 0.
    b.add("spark1.png", 32, 32, "sorcerer's spark, small projectile (300 px/s)", [](Painter& p) { spark(p, 0); });
    b.add("spark2.png", 32, 32, "sorcerer's spark, second frame", [](Painter& p) { spark(p, 1); });
}
