// Kelva, the heroine: her collision body, the five head pictures (head, hair and
// bodice) and the thirteen legs pictures (skirt, legs and boots).
//
// Geometry shared with the game: the collision picture is her body (64 x 128, scaled to
// 121 px high, its position the middle of its left side); the head picture's top-left is
// 126 px above that middle, so a 128 px head picture ends 2 px below it, where the legs
// picture (top-left at the middle) begins. The two overlap by 2 px and both are sheared
// by the same amount at that line, so the skirt is cut at one fixed width there in every
// frame. Her soles are 61 px below the middle, the bottom of the collision body.
#include "Pictures.hpp"

#include "../art/PictureBook.hpp"
#include "Motifs.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace
{
using namespace palette;

const Colour stocking = Colour::hex(0x4A3A5E);
const Colour blouse = Colour::hex(0xF8F4EA);
const Colour ribbon = Colour::hex(0xF04880);
const Colour iris = Colour::hex(0x8A4AE0);
const double jointLeft = 14.0;  // skirt edges where the head picture meets the legs picture
const double jointRight = 50.0;
const double soleY = 62.0;      // in the legs picture
const double hipY = 16.0;
const double legLength = 20.0;  // thigh and shin each

// The dress is lit across (left bright, right dark) rather than diagonally so that the
// bodice and the skirt, drawn in two pictures, have the same colour where they meet.
void dressFill(Painter& p)
{
    cairo_pattern_t* light = cairo_pattern_create_linear(jointLeft - 6, 0, jointRight + 6, 0);
    const Colour lit = dress.lighter(0.25), shade = dress.darker(0.25);
    cairo_pattern_add_color_stop_rgb(light, 0.0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(light, 0.45, dress.r, dress.g, dress.b);
    cairo_pattern_add_color_stop_rgb(light, 1.0, shade.r, shade.g, shade.b);
    cairo_set_source(p.context(), light);
    cairo_fill_preserve(p.context());
    cairo_pattern_destroy(light);
    p.stroke(dress.darker(0.62), 2.0);
}

enum class Face
{
    calm,
    hurt,
    dizzy
};

struct HeadPose
{
    double turn; // 0 facing the viewer, 1 profile facing right
    Face face;
    bool isArmsUp;
};

// Bodice, belt and the top of the skirt, which must end exactly at the joint.
void bodice(Painter& p, double parTurn)
{
    const double shift = 2.0 * parTurn;
    p.moveTo(19 + shift, 74);
    p.lineTo(45 + shift, 74);
    p.curveTo(47, 92, 46, 104, 46, 108);
    p.lineTo(jointRight, 128);
    p.lineTo(jointRight + 0.2, 134); // past the edge: no outline along the joint
    p.lineTo(jointLeft - 0.2, 134);
    p.lineTo(jointLeft, 128);
    p.lineTo(18, 108);
    p.curveTo(18, 104, 17, 92, 19 + shift, 74);
    p.close();
    dressFill(p);
    // Blouse neckline and laces.
    p.moveTo(24 + shift, 74);
    p.curveTo(26 + shift, 84, 38 + shift, 84, 40 + shift, 74);
    p.close();
    p.litShape(blouse, 1.5);
    for (double y = 88; y < 104; y += 5)
    {
        p.moveTo(29 + shift * 1.5, y);
        p.lineTo(35 + shift * 1.5, y + 3);
        p.moveTo(35 + shift * 1.5, y);
        p.lineTo(29 + shift * 1.5, y + 3);
    }
    p.stroke(dress.darker(0.5), 1.0);
    p.rect(17.5, 106, 29, 5);
    p.litShape(boots, 1.0);
    p.rect(29 + shift * 2, 105.5, 6, 6);
    p.litShape(gold, 1.0);
}

void arm(Painter& p, double parShoulderX, double parShoulderY, double parHandX, double parHandY)
{
    p.moveTo(parShoulderX, parShoulderY);
    p.lineTo(parHandX, parHandY);
    p.stroke(outlineInk, 8.0);
    p.moveTo(parShoulderX, parShoulderY);
    p.lineTo(parHandX, parHandY);
    p.stroke(skin, 5.5);
    p.circle(parShoulderX, parShoulderY + 2, 6.0);
    p.litShape(blouse, 1.5);
    p.circle(parHandX, parHandY, 3.8);
    p.litShape(skin, 1.5);
}

void backHair(Painter& p, double parTurn)
{
    // Long dark hair falling behind the shoulders; in profile it streams to the back (left).
    const double back = 10.0 * parTurn;
    p.moveTo(12 - back * 0.2, 40);
    p.curveTo(6 - back, 70, 10 - back, 92, 16 - back * 0.8, 100);
    p.lineTo(48 - back * 1.6, 100);
    p.curveTo(54 - back * 1.4, 90, 58 - back * 1.2, 68, 52, 40);
    p.close();
    p.litShape(hair, 2.0, 0.22);
}

void face(Painter& p, const HeadPose& parPose)
{
    const double t = parPose.turn;
    const double cx = 32 + 4 * t;
    const double cy = 46;
    // Face.
    p.ellipse(cx, cy, 19 - 3 * t, 20);
    p.litShape(skin, 2.0, 0.18);
    if (t > 0.7)
    {
        // Nose of the profile, with its outline on the outer side only.
        p.moveTo(cx + 14, 44);
        p.curveTo(cx + 19, 49, cx + 19, 51, cx + 14, 53);
        p.close();
        p.fill(skin);
        p.moveTo(cx + 15, 45);
        p.curveTo(cx + 19.5, 49, cx + 19.5, 51, cx + 15, 53);
        p.stroke(skin.darker(0.62), 1.5);
    }
    // Hair: a cap with a fringe, plus a ribbon on top.
    p.moveTo(cx - 22 + 2 * t, 52);
    p.curveTo(cx - 26 + t, 20, cx + 20 - 4 * t, 14, cx + 22 - 6 * t, 40);
    p.curveTo(cx + 16 - 4 * t, 30, cx + 8, 28, cx + 4 + 6 * t, 34);
    p.curveTo(cx - 2 + 4 * t, 28, cx - 10 + 2 * t, 30, cx - 14 + 4 * t, 38);
    p.curveTo(cx - 17 + 2 * t, 42, cx - 18 + 2 * t, 48, cx - 22 + 2 * t, 52);
    p.close();
    p.litShape(hair, 2.0, 0.25);
    p.moveTo(cx - 12, 30);
    p.curveTo(cx - 6, 25, cx + 4, 25, cx + 8, 28);
    p.stroke(Colour::hex(0x8A6AB0).withAlpha(0.8), 2.0);
    p.polygon({{cx - 4 - 6 * t, 19}, {cx - 16 - 6 * t, 12}, {cx - 14 - 6 * t, 24}});
    p.polygon({{cx - 4 - 6 * t, 19}, {cx + 8 - 6 * t, 12}, {cx + 6 - 6 * t, 24}});
    p.litShape(ribbon, 1.5);
    p.circle(cx - 4 - 6 * t, 19, 3);
    p.litShape(ribbon.darker(0.2), 1.0);

    // Eyes and mouth.
    const double eyeY = 48;
    const double nearX = cx + 8 + 2 * t;
    const double farX = cx - 8 + 6 * t;
    switch (parPose.face)
    {
    case Face::calm:
        if (t < 0.8)
        {
            p.save();
            p.translate(farX, eyeY);
            p.scale(1.0 - 0.5 * t, 1.0);
            motifs::eye(p, 0, 0, 5.2, 0.6 * t, 0.1, iris);
            p.restore();
        }
        motifs::eye(p, nearX, eyeY, 5.2, 0.6 * t, 0.1, iris);
        p.moveTo(cx - 4 + 7 * t, 58);
        p.curveTo(cx - 1 + 7 * t, 61, cx + 2 + 7 * t, 61, cx + 4 + 7 * t, 58);
        p.stroke(outlineInk, 1.5);
        break;
    case Face::hurt:
        for (double x : {farX, nearX})
        {
            p.moveTo(x - 4, eyeY - 3);
            p.lineTo(x + 3, eyeY);
            p.lineTo(x - 4, eyeY + 3);
        }
        p.stroke(outlineInk, 2.0);
        p.ellipse(cx + 4 * t, 59, 4, 4.5);
        p.fillKeep(Colour::hex(0x8A1E2E));
        p.stroke(outlineInk, 1.5);
        break;
    case Face::dizzy:
        for (double x : {farX, nearX})
        {
            p.moveTo(x, eyeY);
            for (int k = 1; k < 18; ++k)
            {
                const double a = k * 0.7, r = k * 0.3;
                p.lineTo(x + r * std::cos(a), eyeY + r * std::sin(a));
            }
        }
        p.stroke(outlineInk, 1.3);
        p.moveTo(cx - 5, 59);
        p.curveTo(cx - 2, 56, cx + 1, 62, cx + 5, 58);
        p.stroke(outlineInk, 1.5);
        break;
    }
    // Rosy cheeks.
    if (parPose.face != Face::dizzy)
    {
        p.ellipse(nearX + 2, 55, 3.5, 2);
        if (t < 0.8)
            p.ellipse(farX - 2, 55, 3.5 - 2 * t, 2);
        p.fill(Colour::hex(0xFF7A8A).withAlpha(0.45));
    }
}

void head(Painter& p, const HeadPose& parPose)
{
    const double t = parPose.turn;
    backHair(p, t);
    if (t > 0.7)
    {
        // Ponytail streaming behind her in profile.
        p.moveTo(14, 34);
        p.curveTo(0, 40, 2, 70, 6, 84);
        p.curveTo(10, 70, 14, 56, 22, 46);
        p.close();
        p.litShape(hair, 2.0, 0.25);
    }
    bodice(p, t);
    // Neck.
    p.rect(28 + 2 * t, 62, 9, 14);
    p.fill(skin.darker(0.12));
    face(p, parPose);
    if (parPose.isArmsUp)
    {
        arm(p, 19, 80, 7, 60);
        arm(p, 45, 80, 57, 60);
    }
    else if (t > 0.7)
    {
        arm(p, 30, 80, 42, 104); // the near arm swings forward in profile
    }
    else
    {
        arm(p, 18 + 2 * t, 80, 12 + 4 * t, 106);
        arm(p, 46 + 2 * t, 80, 52 + 2 * t, 106);
    }
    if (parPose.face == Face::dizzy)
        for (int i = 0; i < 3; ++i)
        {
            p.star(14 + i * 18, 8 + (i % 2) * 4, 5, 2.2, 5, 0.3 * i);
            p.litShape(gold, 1.0);
        }
}

struct Leg
{
    Point hip;
    Point ankle;
    double toe;     // direction of the foot: -1 left, 0 toward the viewer, 1 right
    double toeTilt; // radians, positive points the toes down
};

// Two-bone leg: the knee goes forward (toward +x) or, seen from the front, outward.
void leg(Painter& p, const Leg& parLeg, double parKneeSide, bool parIsFar)
{
    const double dx = parLeg.ankle.x - parLeg.hip.x, dy = parLeg.ankle.y - parLeg.hip.y;
    const double d = std::min(std::hypot(dx, dy), 2 * legLength - 0.01);
    const double bend = std::sqrt(legLength * legLength - d * d / 4.0);
    const Point knee{(parLeg.hip.x + parLeg.ankle.x) / 2 - dy / d * bend * parKneeSide,
                     (parLeg.hip.y + parLeg.ankle.y) / 2 + dx / d * bend * parKneeSide};
    const Colour tone = parIsFar ? stocking.darker(0.25) : stocking;
    p.moveTo(parLeg.hip.x, parLeg.hip.y);
    p.lineTo(knee.x, knee.y);
    p.lineTo(parLeg.ankle.x, parLeg.ankle.y);
    p.stroke(outlineInk, 10.0);
    p.moveTo(parLeg.hip.x, parLeg.hip.y);
    p.lineTo(knee.x, knee.y);
    p.lineTo(parLeg.ankle.x, parLeg.ankle.y);
    p.stroke(tone, 7.0);
    // Boot: a shaft and a foot toward the toe direction.
    const Colour leather = parIsFar ? boots.darker(0.25) : boots;
    p.save();
    p.translate(parLeg.ankle.x, parLeg.ankle.y);
    p.rotate(parLeg.toeTilt * (parLeg.toe >= 0 ? 1 : -1));
    p.roundRect(-4.5, -9, 9, 13, 3);
    p.litShape(leather, 1.5);
    if (std::fabs(parLeg.toe) < 0.01)
        p.ellipse(0, 3.5, 5.5, 3.5);
    else
    {
        const double s = parLeg.toe;
        p.moveTo(-4.5 * s, -1);
        p.curveTo(4 * s, -1, 10 * s, 0, 10 * s, 3);
        p.lineTo(10 * s, 6);
        p.lineTo(-4.5 * s, 6);
        p.close();
    }
    p.litShape(leather, 1.5);
    p.restore();
}

// The skirt from the joint down to its hem; parSwing moves the hem sideways.
void skirt(Painter& p, double parSwing, double parHemY)
{
    p.moveTo(jointLeft - 0.2, -6); // past the edge: no outline along the joint
    p.lineTo(jointRight + 0.2, -6);
    p.lineTo(jointRight, 0);
    p.curveTo(jointRight + 2, 8, jointRight + 4 + parSwing, parHemY - 6, jointRight + 5 + parSwing, parHemY);
    const int scallops = 6;
    const double left = jointLeft - 5 + parSwing, right = jointRight + 5 + parSwing;
    for (int i = scallops - 1; i >= 0; --i)
    {
        const double x0 = left + (right - left) * (i + 1) / scallops;
        const double x1 = left + (right - left) * i / scallops;
        p.curveTo(x0 - 1, parHemY + 3, x1 + 1, parHemY + 3, x1, parHemY);
    }
    p.curveTo(jointLeft - 4 + parSwing, parHemY - 6, jointLeft - 2, 8, jointLeft, 0);
    p.close();
    dressFill(p);
    p.moveTo(left + 2, parHemY - 2);
    p.lineTo(right - 2, parHemY - 2);
    p.stroke(dress.lighter(0.4), 1.5);
}

void legsPicture(Painter& p, const Leg& parFar, const Leg& parNear, double parKneeSideFar, double parKneeSideNear,
                 double parSwing, double parHemY)
{
    leg(p, parFar, parKneeSideFar, true);
    leg(p, parNear, parKneeSideNear, false);
    skirt(p, parSwing, parHemY);
}

// Walking to the right, frame 0..7 of a full stride.
void walkFrame(Painter& p, int parFrame)
{
    const double phase = 2 * M_PI * parFrame / 8.0;
    Leg legs[2];
    for (int i = 0; i < 2; ++i)
    {
        const double f = phase + i * M_PI;
        const double swing = std::max(0.0, std::cos(f));
        const double ankleX = 32 + 12 * std::sin(f);
        const double ankleY = soleY - 6 - 9 * std::pow(swing, 1.5);
        legs[i] = Leg{{31.0 + (i == 0 ? 2 : -2), hipY}, {ankleX, ankleY}, 1.0, 0.35 * swing};
    }
    legsPicture(p, legs[1], legs[0], 1.0, 1.0, -2.0 * std::sin(phase), 24);
}
} // namespace

void addHeroinePictures(PictureBook& b)
{
    b.add("player_collision.png", 64, 128,
          "her body box, never drawn: 64 px wide, 121 px high once scaled by 0.95, from her chest to her soles",
          [](Painter& p) {
              p.roundRect(2, 2, 60, 124, 12);
              p.fillKeep(lifeRed.withAlpha(0.25));
              p.stroke(lifeRed, 2.0);
          });

    const char* headReason = "head, hair and bodice: top 126 px above the body's middle, bottom meets the legs";
    b.add("player_head_front.png", 64, 128, headReason, [](Painter& p) { head(p, {0.0, Face::calm, false}); });
    b.add("player_head_transition.png", 64, 128, headReason, [](Painter& p) { head(p, {0.5, Face::calm, false}); });
    b.add("player_head_right.png", 64, 128, headReason, [](Painter& p) { head(p, {1.0, Face::calm, false}); });
    b.add("player_head_hit.png", 64, 128, headReason, [](Painter& p) { head(p, {0.0, Face::hurt, true}); });
    b.add("player_head_collision.png", 64, 128, headReason, [](Painter& p) { head(p, {0.0, Face::dizzy, false}); });

    const char* legsReason = "skirt, legs and boots: hangs from the body's middle, soles at its bottom (61 px)";
    const double ankle = soleY - 6;
    b.add("player_legs_front.png", 64, 64, legsReason, [ankle](Painter& p) {
        legsPicture(p, {{26, hipY}, {24, ankle}, 0, 0}, {{38, hipY}, {40, ankle}, 0, 0}, -1, 1, 0, 24);
    });
    b.add("player_legs_transition.png", 64, 64, legsReason, [ankle](Painter& p) {
        legsPicture(p, {{28, hipY}, {27, ankle}, 0.6, 0}, {{36, hipY}, {39, ankle}, 0.8, 0}, 1, 1, -1, 24);
    });
    for (int i = 0; i < 8; ++i)
        b.add("player_legs_right" + std::to_string(i + 1) + ".png", 64, 64, legsReason,
              [i](Painter& p) { walkFrame(p, i); });
    b.add("player_legs_hit.png", 64, 64, legsReason, [ankle](Painter& p) {
        legsPicture(p, {{26, hipY}, {18, ankle - 6}, 0, 0.3}, {{38, hipY}, {44, ankle}, 0, 0}, 1, -1, 0, 24);
    });
    b.add("player_legs_front_jump.png", 64, 64, legsReason, [](Painter& p) {
        legsPicture(p, {{26, hipY}, {26, 44}, 0, 0.4}, {{38, hipY}, {38, 44}, 0, 0.4}, -1, 1, 0, 22);
    });
    b.add("player_legs_transition_jump.png", 64, 64, legsReason, [ankle](Painter& p) {
        legsPicture(p, {{28, hipY}, {26, ankle - 2}, 0.6, 0.2}, {{36, hipY}, {42, 40}, 0.8, 0.5}, 1, 1, -2, 22);
    });

    // The level editor shows her whole, standing as the level starts her: the head's picture above the legs',
    // the body's middle at the picture's centre, so the editor's cursor (centred) stands where she is placed.
    b.add("editor_heroine.png", 64, 256,
          "the level editor's picture of Kelva, head and legs as in play; her body's middle at the centre",
          [ankle](Painter& p) {
              head(p, {0.0, Face::calm, false});
              p.save();
              p.translate(0, 128);
              legsPicture(p, {{26, hipY}, {24, ankle}, 0, 0}, {{38, hipY}, {40, ankle}, 0, 0}, -1, 1, 0, 24);
              p.restore();
          });
}
