// Pictures of the screens around the play: the intro logo and illuminated capitals, the
// main menu title, the cursors and selection ring, the words shown when a level is lost
// or timed, and the helper pictures of the editor.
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

const char* titleFace = "DejaVuSerif-Bold.ttf";
const char* wordFace = "DejaVuSansCondensed-Bold.ttf";

// Largest size (at most parMaxSize) at which the text's ink fits parWidth.
double fittingSize(Painter& p, const std::string& parFace, const std::string& parText, double parWidth,
                   double parMaxSize)
{
    double size = parMaxSize;
    while (size > 6 && p.textWidth(parFace, size, parText) > parWidth)
        size -= 1.0;
    return size;
}

void goldText(Painter& p, const std::string& parFace, double parSize, double parCx, double parBaseline,
              const std::string& parText, double parOutline)
{
    // A soft drop shadow to the lower right (light from the top-left), then the letters.
    p.text(parFace, parSize, parCx + 3, parBaseline + 3, parText, Colour{0, 0, 0, 0.35}, Colour{0, 0, 0, 0.35},
           parOutline);
    p.text(parFace, parSize, parCx, parBaseline, parText, gold, outlineInk, parOutline);
}

// The lost level's words (she died, or the time ran out) and, smaller, the keys that follow: the level draws the
// picture in its own colours over whatever sky and scenery are behind, so it brings its own dark panel.
void lostBanner(Painter& p, const std::string& parTitle, const std::string& parKeys, const Colour& parFill)
{
    const double w = p.width();
    const double h = p.height();
    p.roundRect(3, 3, w - 6, h - 6, 16);
    p.fillKeep(Colour::hex(0x14121E).withAlpha(0.8));
    p.stroke(Colour::hex(0xF2E6C8).withAlpha(0.55), 2);
    const double titleSize = fittingSize(p, titleFace, parTitle, w - 48, h * 0.44);
    p.text(titleFace, titleSize, w / 2.0, h * 0.54, parTitle, parFill, outlineInk, 2);
    const double keysSize = fittingSize(p, wordFace, parKeys, w - 36, 21);
    p.text(wordFace, keysSize, w / 2.0, h - 22, parKeys, Colour::hex(0xF4F0E4), outlineInk, 0.0);
}

// The label before the seconds left. The level draws it tinted black, like its text, so its shape is in the
// alpha alone: a white hourglass built of open strokes (it reads as an hourglass, not a blob, once black)
// and the word in white without an outline. It is 64 px wide so that the seconds, or "infinite" in the editor,
// written right after it still fit before the window's edge.
void remainingTime(Painter& p, const std::string& parWord)
{
    const Colour white = Colour::hex(0xFFFFFF);
    const double x = 2, y = 5, h = 22, w = 12;
    p.rect(x - 1, y - 1, w + 2, 2.5);
    p.rect(x - 1, y + h - 1.5, w + 2, 2.5);
    p.fill(white);
    p.moveTo(x + 1, y + 1);
    p.lineTo(x + w / 2, y + h / 2);
    p.lineTo(x + 1, y + h - 1);
    p.moveTo(x + w - 1, y + 1);
    p.lineTo(x + w / 2, y + h / 2);
    p.lineTo(x + w - 1, y + h - 1);
    p.stroke(white, 1.8);
    p.polygon({{x + 2.5, y + h - 1.5}, {x + w - 2.5, y + h - 1.5}, {x + w / 2, y + h * 0.62}});
    p.fill(white);
    // A few clear columns on the right keep the word apart from the number written after the picture.
    const double left = x + w + 2;
    const double right = p.width() - 5;
    const double size = fittingSize(p, wordFace, parWord, right - left, 20);
    p.text(wordFace, size, (left + right) / 2.0, 23, parWord, white, white, 0.0);
}

void cursor(Painter& p, bool parIsInZone)
{
    // Tip at the middle of the top edge, where the game puts the cursor's hot spot.
    const Colour body = parIsInZone ? Colour::hex(0xFFFFFF) : Colour::hex(0xA8A8B0);
    if (parIsInZone)
        p.glow(16, 10, 14, magic.withAlpha(0.6), magic.withAlpha(0.0));
    p.polygon({{16, 1}, {27, 20}, {19, 17}, {19, 30}, {13, 30}, {13, 17}, {5, 20}});
    p.fillKeep(body);
    p.stroke(outlineInk, 2.0);
    if (parIsInZone)
        motifs::twinkle(p, 16, 11, 5, magic.lighter(0.2));
    else
    {
        p.moveTo(20, 22);
        p.lineTo(30, 31);
        p.moveTo(30, 22);
        p.lineTo(20, 31);
        p.stroke(lifeRed, 2.5);
    }
}

void selectionRing(Painter& p, int parFrame)
{
    const double c = 32, r = 24 + parFrame * 2;
    p.circle(c, c, r);
    p.stroke(outlineInk.withAlpha(0.6), 6);
    cairo_set_dash(p.context(), nullptr, 0, 0);
    const double dashes[2] = {8, 6};
    cairo_set_dash(p.context(), dashes, 2, parFrame * 7.0);
    p.circle(c, c, r);
    p.stroke(gold, 3.5);
    cairo_set_dash(p.context(), nullptr, 0, 0);
    for (int i = 0; i < 4; ++i)
    {
        const double a = i * M_PI / 2 + parFrame * M_PI / 4;
        motifs::twinkle(p, c + r * std::cos(a), c + r * std::sin(a), 5, Colour::hex(0xFFFFFF));
    }
}

void activeCircle(Painter& p)
{
    // Shown while the hair wears a weapon down; it turns, so the runes go round.
    const double c = 64;
    p.glow(c, c, 62, Colour::hex(0x6AE0FF).withAlpha(0.0), Colour::hex(0x6AE0FF).withAlpha(0.0));
    p.circle(c, c, 54);
    p.stroke(magic.withAlpha(0.35), 14);
    p.circle(c, c, 54);
    p.stroke(Colour::hex(0x6AE0FF), 3);
    p.circle(c, c, 44);
    p.stroke(Colour::hex(0xE8F8FF).withAlpha(0.8), 1.5);
    for (int i = 0; i < 8; ++i)
    {
        p.save();
        p.translate(c, c);
        p.rotate(i * M_PI / 4);
        p.translate(0, -49);
        p.polygon({{0, -5}, {4, 0}, {0, 5}, {-4, 0}});
        p.fill(Colour::hex(0xFFFFFF));
        p.restore();
    }
    p.star(c, c, 20, 8, 6, 0);
    p.stroke(magic.withAlpha(0.5), 2);
}

void arrow(Painter& p)
{
    p.polygon({{2, 10}, {40, 10}, {40, 2}, {62, 16}, {40, 30}, {40, 22}, {2, 22}});
    p.litShape(Colour::hex(0xFF5A2A), 2.5, 0.3);
}

void kelvaPortrait(Painter& p, double parCx, double parCy, double parScale)
{
    p.save();
    p.translate(parCx, parCy);
    p.scale(parScale, parScale);
    // Long hair behind, face, fringe, ribbon, magic sparkles.
    p.moveTo(-40, -10);
    p.curveTo(-56, 40, -44, 80, -20, 96);
    p.lineTo(28, 96);
    p.curveTo(52, 80, 60, 40, 42, -10);
    p.close();
    p.litShape(hair, 3, 0.25);
    p.roundRect(-10, 40, 20, 30, 6);
    p.fill(skin.darker(0.12));
    p.moveTo(-34, 96);
    p.curveTo(-30, 68, 30, 68, 34, 96);
    p.close();
    p.litShape(dress, 3);
    p.ellipse(0, 8, 36, 40);
    p.litShape(skin, 3, 0.18);
    p.moveTo(-42, 10);
    p.curveTo(-48, -52, 44, -56, 42, 6);
    p.curveTo(30, -14, 16, -16, 8, -6);
    p.curveTo(0, -16, -18, -14, -26, -2);
    p.curveTo(-32, 2, -36, 6, -42, 10);
    p.close();
    p.litShape(hair, 3, 0.28);
    p.moveTo(-24, -32);
    p.curveTo(-10, -42, 10, -42, 22, -34);
    p.stroke(Colour::hex(0x8A6AB0).withAlpha(0.8), 3.5);
    p.polygon({{10, -38}, {-12, -54}, {-8, -28}});
    p.polygon({{10, -38}, {32, -54}, {30, -26}});
    p.litShape(Colour::hex(0xF04880), 2.5);
    p.circle(10, -38, 6);
    p.litShape(Colour::hex(0xD03060), 2);
    motifs::eye(p, -14, 10, 9, 0.2, 0.1, Colour::hex(0x8A4AE0));
    motifs::eye(p, 14, 10, 9, 0.2, 0.1, Colour::hex(0x8A4AE0));
    p.moveTo(-7, 28);
    p.curveTo(-2, 33, 4, 33, 8, 28);
    p.stroke(outlineInk, 2.5);
    p.ellipse(-22, 22, 6, 3.5);
    p.ellipse(24, 22, 6, 3.5);
    p.fill(Colour::hex(0xFF7A8A).withAlpha(0.45));
    p.restore();
}

void mainMenuTitle(Painter& p)
{
    // The hair anchor of the menu is 150 px left of the top centre and 160 px down: at
    // the back of her hair in this portrait.
    p.glow(362, 120, 110, magic.withAlpha(0.35), magic.withAlpha(0.0));
    kelvaPortrait(p, 330, 112, 1.25);
    const std::string title = "Kelva's world";
    const double size = fittingSize(p, titleFace, title, 520, 110);
    goldText(p, titleFace, size, 690, 160, title, 9);
    const double sparkles[][3] = {{420, 60, 9}, {455, 200, 7}, {905, 196, 10}, {560, 52, 6}, {760, 214, 8}};
    for (const auto& s : sparkles)
        motifs::twinkle(p, s[0], s[1], s[2], Colour::hex(0xFFFFFF));
}

void logo(Painter& p)
{
    // An oval glow that fades out inside the picture: a round one was cut flat by the top and bottom edges,
    // which showed as a box on the black intro.
    p.save();
    p.translate(256, 128);
    p.scale(1.0, 0.5);
    p.glow(0, 0, 240, magic.withAlpha(0.45), magic.withAlpha(0.0));
    p.restore();
    const std::string title = "Kelva's world";
    const double size = fittingSize(p, titleFace, title, 470, 120);
    goldText(p, titleFace, size, 256, 160, title, 9);
    // A strand of magic hair sweeping under the name.
    p.moveTo(60, 200);
    p.curveTo(160, 240, 330, 170, 456, 214);
    p.stroke(outlineInk, 7);
    p.moveTo(60, 200);
    p.curveTo(160, 240, 330, 170, 456, 214);
    p.stroke(magic.lighter(0.3), 3);
    motifs::twinkle(p, 456, 214, 14, Colour::hex(0xFFFFFF));
    motifs::twinkle(p, 70, 60, 10, Colour::hex(0xFFFFFF));
    motifs::twinkle(p, 440, 50, 8, Colour::hex(0xFFFFFF));
}

// An illuminated capital for the first letter of the story: gold letter on a coloured
// square framed with vines.
void illuminatedCapital(Painter& p, const std::string& parLetter)
{
    const double w = p.width();
    p.roundRect(4, 4, w - 8, w - 8, 6);
    p.litShape(Colour::hex(0x2A3C8A), 3, 0.3);
    p.rect(12, 12, w - 24, w - 24);
    p.stroke(gold, 3);
    for (int corner = 0; corner < 4; ++corner)
    {
        p.save();
        p.translate(w / 2, w / 2);
        p.rotate(corner * M_PI / 2);
        p.translate(-w / 2, -w / 2);
        p.moveTo(16, 40);
        p.curveTo(16, 24, 24, 16, 40, 16);
        p.stroke(dress.lighter(0.2), 3);
        p.ellipse(22, 22, 7, 4);
        p.litShape(dress, 1.2);
        p.circle(16, 16, 4);
        p.litShape(lifeRed, 1.2);
        p.restore();
    }
    const double size = w * 0.78;
    goldText(p, titleFace, size, w / 2, w * 0.78, parLetter, 5);
}
} // namespace

void addInterfacePictures(PictureBook& b)
{
    b.add("logo.png", 512, 256, "intro logo centred on the screen, half its width", [](Painter& p) { logo(p); });
    b.add("mainmenu.png", 1024, 256,
          "menu title across a 1024 px window above the list window (which starts at mid-height)",
          [](Painter& p) { mainMenuTitle(p); });
    b.add("character_a.png", 128, 128, "illuminated A beside the English story, four 32 px text lines tall",
          [](Painter& p) { illuminatedCapital(p, "A"); });
    b.add("character_i.png", 128, 128, "illuminated I beside the French story, four 32 px text lines tall",
          [](Painter& p) { illuminatedCapital(p, "I"); });
    // UTF-8; French typography puts a narrow no-break space (U+202F) before "!".
    const char* keysEnglish = "Press P to try again, Escape to leave";
    const char* keysFrench = "Appuie sur P pour réessayer, sur Échap pour quitter";
    const char* lostReason = "centred under the middle of the screen when she dies, in its own colours: a dark panel "
                             "with the words and the keys to try again or leave";
    const char* timeUpReason = "centred under the middle of the screen when time runs out, in its own colours: a "
                               "dark panel with the words and the keys to try again or leave";
    b.add("youlost_english.png", 512, 128, lostReason,
          [keysEnglish](Painter& p) { lostBanner(p, "You lost!", keysEnglish, lifeRed.lighter(0.2)); });
    b.add("youlost_french.png", 512, 128, lostReason,
          [keysFrench](Painter& p) { lostBanner(p, "Perdu\u202F!", keysFrench, lifeRed.lighter(0.2)); });
    b.add("timelimitdeath_english.png", 512, 128, timeUpReason,
          [keysEnglish](Painter& p) { lostBanner(p, "Time is up!", keysEnglish, Colour::hex(0xFFB030)); });
    b.add("timelimitdeath_french.png", 512, 128, timeUpReason,
          [keysFrench](Painter& p) { lostBanner(p, "Temps écoulé\u202F!", keysFrench, Colour::hex(0xFFB030)); });
    const char* timeReason = "one 32 px text line drawn tinted black; the seconds (or \"infinite\") follow it 200 - 64 "
                             "px from the right edge and must fit";
    b.add("remaining_time_english.png", 64, 32, timeReason, [](Painter& p) { remainingTime(p, "Time:"); });
    b.add("remaining_time_french.png", 64, 32, timeReason, [](Painter& p) { remainingTime(p, "Temps :"); });
    b.add("mouse.png", 32, 32, "cursor inside the hair's zone; hot spot at the middle of its top edge",
          [](Painter& p) { cursor(p, true); });
    b.add("mouse2.png", 32, 32, "cursor outside the zone (and the editor's pointer), same size as mouse.png",
          [](Painter& p) { cursor(p, false); });
    b.add("selected_object.png", 64, 64, "small ring marking the object under the cursor, centred on it",
          [](Painter& p) { selectionRing(p, 0); });
    b.add("selected_object2.png", 64, 64, "second frame of the ring", [](Painter& p) { selectionRing(p, 1); });
    b.add("circle.png", 128, 128, "ring of a weapon worn down by the hair, centred on the weapon's grip",
          [](Painter& p) { activeCircle(p); });
    b.add("arrow.png", 64, 32, "points from the screen centre toward an off-screen flyer (angle 0 points right)",
          [](Painter& p) { arrow(p); });
    b.add("whiteTexture.png", 32, 32, "plain white square: the editor's picture of the impact effects",
          [](Painter& p) {
              p.rect(0, 0, 32, 32);
              p.fill(Colour::hex(0xFFFFFF));
          });
}
