// How the game's two bitmap fonts are drawn (face, line height, thickening, fill); shared by the picture
// generator and by the tests that measure the shipped strips against the face they come from.
#ifndef TOOLS_PICTURES_FONTRECIPES_HPP
#define TOOLS_PICTURES_FONTRECIPES_HPP

struct FontRecipe
{
    const char* pictureName;
    const char* faceFile; // in the DejaVu folder
    int height;           // pixels: the game's line height
    double embolden;      // pixels of stroke added on each side
    double fill;          // share of the line the tallest ASCII glyphs fill
    int maxWidth;         // pixels the strip may take at most (the game's pictures are at most 4096 wide), 0: any
};

// The game spaces letters by a fixed four columns beside their ink, whatever the size; the type must be large
// enough for four pixels to read as an ordinary gap between letters (a book face at 25 px sets its own letters
// about 3.6 px apart), yet narrow enough for the level's fixed-place texts (300 px from the right edge) to fit.
// The regular weight gives the most letter for that width: the bold face at the same width had to be so small
// that the gaps read as letter-spacing.
inline const FontRecipe defaultFontRecipe = {"font1.png", "DejaVuSans.ttf", 32, 0.0, 0.88, 0};

// Loaded by the game but not drawn with: bold, thickened, on a 64 px line. With the accented letters its glyphs
// would need 8192 columns at full height, beyond the widest picture the game loads: the type is set smaller so
// that they fit 4096.
inline const FontRecipe largeFontRecipe = {"font2.png", "DejaVuSans-Bold.ttf", 64, 0.5, 0.93, 4096};

#endif
