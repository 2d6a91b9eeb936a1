// Drawing motifs shared by several picture groups (masonry, earth, grass blades,
// incised carvings, sparkles) and the palettes of the game's themes.
#ifndef TOOLS_PICTURES_MOTIFS_HPP
#define TOOLS_PICTURES_MOTIFS_HPP

#include "../art/Colour.hpp"
#include "../art/Painter.hpp"

// One palette per theme; light comes from the top-left in all of them.
namespace palette
{
const Colour outlineInk = Colour::hex(0x1E1428);
const Colour grass = Colour::hex(0x58B83A);
const Colour grassDark = Colour::hex(0x2F7A28);
const Colour earth = Colour::hex(0x8A5A34);
const Colour earthDark = Colour::hex(0x5A3820);
const Colour stoneBrick = Colour::hex(0x9C7A56);
const Colour mortar = Colour::hex(0x4A3424);
const Colour redGrass = Colour::hex(0xE0622A);
const Colour redGrassDark = Colour::hex(0xA33A1C);
const Colour redEarth = Colour::hex(0xA8442E);
const Colour redBrick = Colour::hex(0xB85A3C);
const Colour redMortar = Colour::hex(0x5C2418);
const Colour snow = Colour::hex(0xF4F8FF);
const Colour snowShade = Colour::hex(0xB8CCE8);
const Colour ice = Colour::hex(0x8FB4D8);
const Colour iceBrick = Colour::hex(0x7E9CC0);
const Colour iceMortar = Colour::hex(0x3E5478);
const Colour sand = Colour::hex(0xDDB66E);
const Colour sandCarve = Colour::hex(0x8A6430);
const Colour redSand = Colour::hex(0xC8704A);
const Colour granite = Colour::hex(0x5E6270);
const Colour iron = Colour::hex(0x3A3C48);
const Colour houseBrick = Colour::hex(0xE0B07A);
const Colour houseMortar = Colour::hex(0x8E6A48);
const Colour timber = Colour::hex(0x6B4326);
const Colour roofTile = Colour::hex(0xC0442E);
const Colour glass = Colour::hex(0x7EC8F0);
const Colour castleStone = Colour::hex(0x8E8AA6);
const Colour castleMortar = Colour::hex(0x45405E);
const Colour gold = Colour::hex(0xFFCC33);
const Colour magic = Colour::hex(0xB45CFF);
const Colour manaBlue = Colour::hex(0x2E6CFF);
const Colour lifeRed = Colour::hex(0xE8283C);
const Colour skin = Colour::hex(0xF6C9A0);
const Colour hair = Colour::hex(0x2A1A2E);
const Colour dress = Colour::hex(0x3E9A5C);
const Colour boots = Colour::hex(0x6A3E22);
const Colour metal = Colour::hex(0x7C8494);
const Colour darkMagic = Colour::hex(0x6A1FA8);
} // namespace palette

namespace motifs
{
// Running-bond bricks filling the rectangle; each brick is lit from the top-left.
void masonry(Painter& parPainter, double parX, double parY, double parW, double parH, int parRows,
             int parBricksPerRow, const Colour& parBrick, const Colour& parMortar, double parJoint);
// Earth with pebbles and roots.
void earth(Painter& parPainter, double parX, double parY, double parW, double parH, const Colour& parBase);
// Blades of grass rising from parBaseY, leaning by parSway pixels at the tip.
void grassBlades(Painter& parPainter, double parX, double parBaseY, double parW, double parHeight,
                 const Colour& parLight, const Colour& parDark, int parCount, double parSway);
// A bumpy strip of snow or grass whose bottom edge wavers: from parY to about parY+parDepth.
void wavyBand(Painter& parPainter, double parX, double parY, double parW, double parDepth, const Colour& parBase,
              double parWave);
// Lines stroked as if cut into stone: a dark groove with a lit lower-right lip.
void carveStroke(Painter& parPainter, const Colour& parStone, double parWidth);
// A four-pointed twinkle.
void twinkle(Painter& parPainter, double parCx, double parCy, double parRadius, const Colour& parColour);
// A cartoon eye looking toward (parLookX, parLookY) in -1..1.
void eye(Painter& parPainter, double parCx, double parCy, double parRadius, double parLookX, double parLookY,
         const Colour& parIris);
} // namespace motifs

#endif
