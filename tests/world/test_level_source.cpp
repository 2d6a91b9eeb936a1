// The readable level form without the registry: a small catalog of pieces with the real pictures' sizes stands in
// for it, so each case shows what a line or a map gives, or what it is refused for and where.
#include "world/LevelSource.hpp"

#include "support/WorldTestSupport.hpp"
#include "world/Element.hpp"
#include "world/ElementNames.hpp"
#include "world/ElementsMaker.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
    const unsigned int decor = typeNumber(ElementType::decor);
    const unsigned int walkerType = typeNumber(ElementType::walker);
    const unsigned int heroineType = typeNumber(ElementType::heroine);
    const unsigned int starType = typeNumber(ElementType::star);
    const unsigned int staircase = typeNumber(ElementType::staircasePuzzle);
    const unsigned int wallPuzzle = typeNumber(ElementType::wallPuzzle);

    // A piece lists its type, subtype, source name, width, height, default parameters and whether
    // it is nearly static. The sizes decide how many map cells a piece covers, and the last flag
    // decides its group in the file order.
    SourcePieces makePieces()
    {
        SourcePieces pieces;
        pieces.add(LevelPiece{0, 0, "mana-potion", 64, 64, {}, true});
        pieces.add(LevelPiece{decor, 0, "grass", 256, 64, {}, true});
        pieces.add(LevelPiece{decor, 1, "brick", 128, 128, {}, true});
        pieces.add(LevelPiece{decor, 2, "small-brick", 64, 64, {}, true});
        pieces.add(LevelPiece{decor, 6, "wall", 128, 128, {}, true});
        pieces.add(LevelPiece{decor, 9, "column", 64, 256, {}, true});
        pieces.add(LevelPiece{decor, 27, "small-wall", 48, 48, {}, true}); // not on a 64 grid: element lines only
        // The default parameters also set how many a line must give: a walker takes two, and
        // pieces with an empty list take none.
        pieces.add(LevelPiece{walkerType, 0, "walker", 128, 256, {100, 200}, false});
        pieces.add(LevelPiece{heroineType, 0, "heroine", 64, 128, {}, false});
        pieces.add(LevelPiece{4, 0, "flyer", 128, 128, {}, false});
        pieces.add(LevelPiece{starType, 0, "star", 64, 64, {}, true});
        pieces.add(LevelPiece{staircase, 1, "staircase-red", 64, 64, {}, true});
        pieces.add(LevelPiece{wallPuzzle, 0, "puzzle-wall", 64, 64, {}, true});
        return pieces;
    }

    const std::string minimal = "heroine -200 -258\nstar 900 -232\n";

    // A failed parse is reported but does not stop the test, so the returned content may then be
    // incomplete; callers that index into its entries rely on the parse having worked.
    LevelContent parseOk(const std::string& parText)
    {
        LevelContent content;
        std::string error;
        EXPECT_TRUE(LevelSource::parse(parText, "t.level", makePieces(), content, error)) << error;
        return content;
    }

    std::string parseError(const std::string& parText)
    {
        LevelContent content;
        std::string error;
        EXPECT_FALSE(LevelSource::parse(parText, "t.level", makePieces(), content, error)) << parText;
        return error;
    }

    struct Placed
    {
        const char* name;
        int x, y;
    };

    // The size is asserted before the loop, as the loop indexes both lists together. ASSERT macros
    // return from the function they stand in, which is why this helper returns void. Entries are
    // compared in order, so a wrong order fails as well.
    void expectPlaced(const LevelContent& parContent, const std::vector<Placed>& parExpected)
    {
        const SourcePieces pieces = makePieces();
        ASSERT_EQ(parContent.entries.size(), parExpected.size());
        for (size_t i = 0; i < parExpected.size(); i++)
        {
            const LevelEntry& entry = parContent.entries[i];
            EXPECT_STREQ(pieces.find(entry.type, entry.subType)->sourceName, parExpected[i].name) << "entry " << i;
            EXPECT_EQ(entry.x, parExpected[i].x) << "entry " << i;
            EXPECT_EQ(entry.y, parExpected[i].y) << "entry " << i;
        }
    }

    // Comparing with == would call 0 and -0 equal, although their bytes in a level file differ.
    bool sameBits(float parA, float parB)
    {
        return std::memcmp(&parA, &parB, sizeof(float)) == 0;
    }
}

TEST(LevelSourceTest, ElementLinesGivePositionsAnglesAndParameters)
{
    // The lines mix in comments, a carriage return before the line end and a leading tab. The
    // flyer takes no parameters, so its `params` has an empty list and the word `angle` after it
    // begins the next clause.
    const LevelContent content = parseOk("# a comment\n"
                                         "heroine -200 -258   # where she starts\n"
                                         "star 900 -232\n"
                                         "walker 1500 -300 params 100 250\n"
                                         "walker 1600 -300 angle 12.5\n"
                                         "brick 2700 -256 angle -45 \r\n"
                                         "\tflyer 0 0 params angle 1e-3\n");
    expectPlaced(content, {{"heroine", -200, -258},
                           {"star", 900, -232},
                           {"walker", 1500, -300},
                           {"walker", 1600, -300},
                           {"brick", 2700, -256},
                           {"flyer", 0, 0}});
    EXPECT_EQ(content.entries[2].parameters, std::vector<int>({100, 250}));
    EXPECT_EQ(content.entries[3].parameters, std::vector<int>({100, 200})) << "a walker without params has the defaults";
    EXPECT_EQ(content.entries[3].angle, 12.5f);
    EXPECT_EQ(content.entries[4].angle, -45.f);
    EXPECT_TRUE(sameBits(content.entries[5].angle, 1e-3f));
    EXPECT_EQ(content.entries[4].sourceLine, 6);
}

TEST(LevelSourceTest, TrailerWordsAndNumbersAreStoredAsGiven)
{
    struct Case
    {
        std::string lines;
        int theme;
        // The time limit is 64 bits wide in the file, unlike the theme and the mana, so its cases
        // reach the limits of long long.
        long long timeLimit;
        bool isTutorial;
        int mana;
        // False stands for the older trailer without a mana field. The mana then still reads as
        // 100, so this flag is what tells `mana not-stored` from `mana some`.
        bool hasMana;
    };
    const long long maxLong = std::numeric_limits<long long>::max();
    const long long minLong = std::numeric_limits<long long>::min();
    // The first two rows show that leaving the settings out equals writing the defaults. Words map
    // to numbers, such as `sun` to theme 1 and `unlimited` to mana -1, while plain numbers pass
    // through unchanged, even a theme 7 that has no word.
    const Case cases[] = {
        {"", 0, -1, false, 100, true},
        {"theme sun-and-clouds\ntime-limit none\ntutorial off\nmana some\n", 0, -1, false, 100, true},
        {"theme sun\ntime-limit 90\ntutorial on\nmana none\n", 1, 90, true, 0, true},
        {"theme plain\nmana unlimited\n", 2, -1, false, -1, true},
        {"theme 7\ntime-limit 9223372036854775807\nmana 42\n", 7, maxLong, false, 42, true},
        {"theme -2147483648\ntime-limit -9223372036854775808\nmana -2147483648\n", std::numeric_limits<int>::min(),
         minLong, false, std::numeric_limits<int>::min(), true},
        {"mana not-stored\n", 0, -1, false, 100, false},
    };
    for (const Case& c : cases)
    {
        const LevelTrailer trailer = parseOk(c.lines + minimal).trailer;
        EXPECT_EQ(trailer.theme, c.theme) << c.lines;
        EXPECT_EQ(trailer.timeLimit, c.timeLimit) << c.lines;
        EXPECT_EQ(trailer.isTutorial, c.isTutorial) << c.lines;
        EXPECT_EQ(trailer.initialMana, c.mana) << c.lines;
        EXPECT_EQ(trailer.hasInitialMana, c.hasMana) << c.lines;
    }
}

// A piece W x H on a map of cell C covers W/C x H/C cells; its position is its centre.
TEST(LevelSourceTest, MapsPlaceDecorPiecesFromTheirFootprints)
{
    // The first grass covers 4x1 cells from (-512, -192), so its centre is -512 + 128 = -384 and
    // -192 + 32 = -160. The space in the third wall row counts as an empty cell; otherwise the
    // walls after it would shift one column and no longer match the row above.
    const LevelContent content = parseOk(minimal + "legend G grass\n"
                                                   "legend W wall\n"
                                                   "map -512 -192 64\n"
                                                   "rows\n"
                                                   "GGGG....GGGG  # comments end a row too\n"
                                                   "WW......WWWW\n"
                                                   "WW.. ...WWWW\n"
                                                   "# a comment line is not a row\n"
                                                   "........WW\n"
                                                   "........WW\n"
                                                   "end\n"
                                                   "legend c column\n"
                                                   "map 0 0 128\n"
                                                   "rows\n"
                                                   "W\n"
                                                   "end\n"
                                                   "star @3,0\n");
    // Both walls at (64, 64) are intended: one comes from the first map, the other from the
    // second, where a 128-pixel wall fills a single cell and the legend still holds. `@3,0` refers
    // to the latest map and means the centre of the cell: 3 * 128 + 64 = 448.
    expectPlaced(content, {{"heroine", -200, -258},
                           {"star", 900, -232},
                           {"grass", -384, -160},
                           {"grass", 128, -160},
                           {"wall", -448, -64},
                           {"wall", 64, -64},
                           {"wall", 192, -64},
                           {"wall", 64, 64},
                           {"wall", 64, 64},
                           {"star", 448, 64}});
    EXPECT_EQ(content.entries[2].sourceLine, 7);
    // A piece several rows high carries the line of its top row. The comment line between the rows
    // adds no row to the map but still counts as a source line, hence 11 and not 10.
    EXPECT_EQ(content.entries[7].sourceLine, 11);
}

TEST(LevelSourceTest, ACharacterOutsideTheLegendIsRefused)
{
    const std::string error = parseError(minimal + "map 0 0 64\nrows\nc\nend\n");
    EXPECT_EQ(error, "t.level:5:1: 'c' is not in the legend, expected `legend c NAME` before the map, or '.' for an "
                     "empty cell");
}

TEST(LevelSourceTest, RefusalsNameTheLineTheColumnAndWhatWasExpected)
{
    struct Case
    {
        std::string text;
        std::string expected; // the start of the message
    };
    const std::string walls = "legend B brick\nmap 0 0 64\nrows\n";
    // Errors in a line win over checks of the whole level: the repeated theme is reported although
    // that text has no heroine either. A missing heroine or star has no line of its own and is
    // reported at 1:1. When a line ends too early, the column is the one just past its last word,
    // as in 3:7 for `star 0`.
    const Case cases[] = {
        {"star 0 0\n", "t.level:1:1: the level has no heroine"},
        {"", "t.level:1:1: the level has no heroine"},
        {"heroine 0 0\n", "t.level:1:1: the level has no star"},
        {minimal + "heroine 5 5\n", "t.level:3:1: a second heroine (the first is on line 1)"},
        {minimal + "dragon 1 2\n", "t.level:3:1: unknown name 'dragon'"},
        {minimal + "  star 500001 0\n", "t.level:3:8: star at (500001, 0) lies outside the level limits"},
        {minimal + "star 0 -50001\n", "t.level:3:6: star at (0, -50001) lies outside the level limits"},
        {minimal + "star 0 2147483648\n", "t.level:3:8: '2147483648', expected the y of the element"},
        {minimal + "star 0\n", "t.level:3:7: the line ends, expected the y"},
        {minimal + "star\n", "t.level:3:5: the line ends, expected the position"},
        {minimal + "walker 0 0 params 1 1000000\n", "t.level:3:21: parameter '1000000', expected an integer above"},
        {minimal + "walker 0 0 params 1 -100000\n", "t.level:3:21: parameter '-100000'"},
        {minimal + "walker 0 0 params 1\n", "t.level:3:12: walker takes 2 parameters, found 1"},
        {minimal + "star 0 0 params 1\n", "t.level:3:10: star takes 0 parameters, found 1"},
        {minimal + "star 0 0 angle nan\n", "t.level:3:16: expected an angle in degrees"},
        {minimal + "star 0 0 angle 1e40\n", "t.level:3:16: expected an angle in degrees"},
        {minimal + "star 0 0 angle\n", "t.level:3:10: expected an angle in degrees"},
        {minimal + "star 0 0 angle 1 angle 2\n", "t.level:3:18: 'angle', expected `angle A` or `params P...`"},
        {minimal + "star 0 0 fast\n", "t.level:3:10: 'fast', expected `angle A`"},
        {minimal + "puzzle-wall 0 0\npuzzle-wall 64 0\n",
         "t.level:4:1: a second puzzle-wall (the first is on line 3), expected one piece of each puzzle subtype"},
        {minimal + "staircase-red 0 0\n\nstaircase-red 64 0\n", "t.level:5:1: a second staircase-red"},
        {"time-limit soon\n" + minimal, "t.level:1:12: the time limit 'soon' does not parse"},
        {"time-limit 9223372036854775808\n" + minimal, "t.level:1:12: the time limit '9223372036854775808'"},
        {"mana lots\n" + minimal, "t.level:1:6: the mana 'lots' does not parse"},
        {"mana 2147483648\n" + minimal, "t.level:1:6: the mana '2147483648' does not parse"},
        {"theme dusk\n" + minimal, "t.level:1:7: unknown theme 'dusk'"},
        {"theme sun\ntheme plain\n", "t.level:2:1: `theme` is given twice (first on line 1)"},
        {"tutorial yes\n", "t.level:1:10: 'yes', expected on or off"},
        {"tutorial\n", "t.level:1:1: `tutorial` takes one value"},
        {minimal + walls + "BB\nB.\nend\n", "t.level:7:2: brick needs 2x2 cells of 'B' from line 6 column 1"},
        {minimal + walls + "BBB\nBB\nend\n", "t.level:6:4: brick needs 2x2 cells of 'B' from line 6 column 3"},
        {minimal + walls + "BB\n", "t.level:5:1: the map rows have no line `end`"},
        {minimal + "legend B brick\nmap 0 0 48\nrows\nB\nend\n",
         "t.level:6:1: brick is 128x128 pixels, not a whole number of 48-pixel cells"},
        {minimal + "legend B star\n", "t.level:3:10: 'star' is not a decor kind"},
        {minimal + "legend BB brick\n", "t.level:3:8: 'BB', expected one character"},
        {minimal + "rows\n", "t.level:3:1: `rows` without a map"},
        {minimal + "map 0 0 64\nrows\nend\nrows\n", "t.level:6:1: the map of line 3 has its rows already"},
        {minimal + "end\n", "t.level:3:1: `end` outside map rows"},
        {minimal + "map 0 0 0\n", "t.level:3:9: '0', expected a cell size in pixels"},
        {minimal + "star @1,2\n", "t.level:3:6: a map cell without a map"},
        {minimal + "map 0 0 64\nstar @1\n", "t.level:4:6: '@1', expected @COLUMN,ROW"},
        {minimal + "map 499968 0 64\nstar @1,0\n", "t.level:4:6: star at (500064, 32) lies outside the level limits"},
        {minimal + "star 1 2\x01\n", "t.level:3:9: a control character"},
    };
    for (const Case& c : cases)
    {
        // Just the start of the message is compared, so the cases need not repeat the advice that
        // ends it. An error shorter than the expected text still fails, because compare then sees
        // two different lengths.
        const std::string error = parseError(c.text);
        EXPECT_EQ(error.compare(0, c.expected.size(), c.expected), 0) << "got:  " << error << "\nwant: " << c.expected;
    }
}

// The file order puts the dynamic list first (walkers, heroine, flyers), then the nearly static pieces.
TEST(LevelSourceTest, FileOrderKeepsEachGroupsOrder)
{
    // The x values serve as labels: heroine 2 and walker 4 move to the front in their source
    // order, followed by star 1, brick 3 and star 5 in theirs.
    const LevelContent content = parseOk("star 1 1\nheroine 2 2\nbrick 3 3\nwalker 4 4\nstar 5 5\n");
    const std::vector<LevelEntry> ordered = LevelSource::inFileOrder(content.entries, makePieces());
    const int expectedX[] = {2, 4, 1, 3, 5};
    ASSERT_EQ(ordered.size(), 5u);
    for (size_t i = 0; i < 5; i++)
        EXPECT_EQ(ordered[i].x, expectedX[i]);
}

TEST(LevelSourceTest, AnglesArePrintedShortAndReadBackBitForBit)
{
    // These are the values where short printing tends to lose bits: minus zero, the largest float,
    // the smallest normal and the smallest denormal, and fractions such as 0.1 that have no exact
    // binary form.
    const float angles[] = {0.f, -0.f, 45.f, 12.5f, 0.1f, 1e-7f, 359.99997f, -123.456f, 3.4028235e38f,
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min()};
    for (float angle : angles)
    {
        const std::string text = LevelSource::angleText(angle);
        // The star is the last line, so its entry is at the back of the list. Appending it to the
        // minimal level keeps the presence checks satisfied.
        const LevelContent content = parseOk(minimal + "star 0 0 angle " + text + "\n");
        EXPECT_TRUE(sameBits(content.entries.back().angle, angle)) << text;
    }
    // Reading back exactly would also succeed with needlessly long digits, so these lines pin the
    // short form itself, including the two-digit exponent and the sign of minus zero.
    EXPECT_EQ(LevelSource::angleText(45.f), "45");
    EXPECT_EQ(LevelSource::angleText(90.f), "90");
    EXPECT_EQ(LevelSource::angleText(-180.f), "-180");
    EXPECT_EQ(LevelSource::angleText(1e-7f), "1e-07");
    EXPECT_EQ(LevelSource::angleText(0.1f), "0.1");
    EXPECT_EQ(LevelSource::angleText(-0.f), "-0");
}

namespace
{
    LevelEntry entry(unsigned int parType, unsigned int parSubType, int parX, int parY, float parAngle = 0.f,
                     std::vector<int> parParameters = {})
    {
        // The final 0 is the source line, as these entries come from no text. Parsed entries do
        // carry lines, so the comparison in writeAndCheck must not depend on this field.
        return LevelEntry{parType, parSubType, parX, parY, parAngle, parParameters, 0};
    }

    // The source the writer gives for parContent, which must parse back to the same elements in file order.
    std::string writeAndCheck(const LevelContent& parContent)
    {
        // The entries passed in must already be in file order, since below only the parsed ones
        // are sorted before the two lists are compared.
        const SourcePieces pieces = makePieces();
        const std::string text = LevelSource::write(parContent, pieces, "test");
        LevelContent back;
        std::string error;
        // The last argument, false, lifts the demand for a heroine and a star. The scattered
        // levels further down have no heroine and would be refused without it.
        EXPECT_TRUE(LevelSource::parse(text, "w.level", pieces, back, error, false)) << error << "\n" << text;
        EXPECT_TRUE(LevelSource::inFileOrder(back.entries, pieces) == parContent.entries) << text;
        EXPECT_EQ(back.trailer.theme, parContent.trailer.theme);
        EXPECT_EQ(back.trailer.timeLimit, parContent.trailer.timeLimit);
        EXPECT_EQ(back.trailer.isTutorial, parContent.trailer.isTutorial);
        EXPECT_EQ(back.trailer.hasInitialMana, parContent.trailer.hasInitialMana);
        EXPECT_EQ(back.trailer.initialMana, parContent.trailer.initialMana);
        return text;
    }
}

TEST(LevelSourceTest, DecorOnAGridInReadingOrderIsWrittenAsAMap)
{
    LevelContent content;
    // Theme, time limit, tutorial, initial mana and whether the mana is stored, in that order; the
    // writer should turn 1 into `sun` and -1 mana into `unlimited`.
    content.trailer = LevelTrailer{1, 120, true, -1, true};
    content.entries = {entry(heroineType, 0, -200, -258), entry(walkerType, 0, 900, -300, 0.f, {-99999, 999999})};
    // Four grass pieces, 256 wide and 64 high, fill x from 0 to 1024 and y from -192 to -128.
    // Entries hold centres, hence the added half sizes.
    for (int x = 0; x < 1024; x += 256)
        content.entries.push_back(entry(decor, 0, x + 128, -192 + 32)); // grass
    // Eight walls of 128x128 continue directly below, from y -128 to 0, so the grass and the walls
    // share one 64-pixel grid.
    for (int x = 0; x < 1024; x += 128)
        content.entries.push_back(entry(decor, 6, x + 64, -128 + 64)); // walls under it
    // The star is nearly static and so may follow the decor; placed before the walker, it would
    // break the file order that writeAndCheck expects.
    content.entries.push_back(entry(starType, 0, 500, -300));
    const std::string text = writeAndCheck(content);
    // 1024 / 64 gives 16 columns, with one row of grass and two of walls. The map starts at the
    // top left corner of the pieces, (0, -192), not at a centre.
    EXPECT_NE(text.find("map 0 -192 64\nrows\nGGGGGGGGGGGGGGGG\nWWWWWWWWWWWWWWWW\nWWWWWWWWWWWWWWWW\nend\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("theme sun\ntime-limit 120\ntutorial on\nmana unlimited\n"), std::string::npos) << text;
    EXPECT_NE(text.find("walker 900 -300 params -99999 999999\n"), std::string::npos) << text;
}

// Pieces off the grid, turned, overlapping or out of reading order stay element lines; the file order holds.
TEST(LevelSourceTest, DecorThatAMapCannotGiveBackStaysOnElementLines)
{
    LevelContent content;
    content.trailer = LevelTrailer{2, -1, false, 100, false};
    content.entries = {entry(heroineType, 0, 1, 2)};
    // The order of this list matters as much as its positions. A map gives its pieces back row by
    // row from the top left, so the second wall at (64, 64), which follows one at (192, 320),
    // cannot belong to the same map as that one.
    const std::vector<LevelEntry> statics = {
        entry(decor, 6, 64, 64),         entry(decor, 6, 192, 64),         entry(decor, 6, 320, 64),
        entry(decor, 6, 100, 64),        // overlaps
        entry(decor, 6, 448, 64, 90.f),  // turned
        entry(decor, 6, 448, 64, -0.f),  // minus zero is not a plain zero
        entry(decor, 27, 24, 24),        // its size is not on the grid
        entry(decor, 6, 64, 192),        entry(decor, 6, 0 + 64, 320), entry(decor, 6, 192, 320),
        entry(decor, 6, 64, 64),         // before the last one in reading order
        entry(starType, 0, 5, 5),        entry(decor, 2, 33, 33),   entry(decor, 2, 97, 33), entry(decor, 2, 161, 33)};
    content.entries.insert(content.entries.end(), statics.begin(), statics.end());
    const std::string text = writeAndCheck(content);
    // The trailer above holds mana 100 but marks it as absent. Writing `mana some` instead would
    // add a field that the level did not have.
    EXPECT_NE(text.find("mana not-stored\n"), std::string::npos) << text;
    // An element line without an angle reads as plain zero, so minus zero has to be written out or
    // its sign bit would be lost.
    EXPECT_NE(text.find("wall 448 64 angle -0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("wall 448 64 angle 90\n"), std::string::npos) << text;
    EXPECT_NE(text.find("small-wall 24 24\n"), std::string::npos) << text;
    // The bricks are 64x64 with centres at x 33, 97 and 161, so their left edges lie at 1, 65 and
    // 129. They fit a 64-pixel grid whose origin is (1, 1), which shows that a map need not start
    // at a multiple of its cell size.
    EXPECT_NE(text.find("map 1 1 64\n"), std::string::npos) << "three small bricks on a grid of their own\n" << text;
}

// Whatever the writer makes of a level, it parses back to the same elements, in the same order per group.
TEST(LevelSourceTest, WrittenSourcesParseBackForScatteredLevels)
{
    // The fixed start value lets a failing level come back on the next run. The multiplication is
    // meant to wrap, which unsigned arithmetic defines, and the shift drops the lowest bits
    // because they repeat after very few steps in this kind of generator.
    unsigned int seed = 12345;
    const auto next = [&seed](unsigned int parModulo) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % parModulo;
    };
    const unsigned int decorSubTypes[] = {0, 1, 2, 6, 9, 27};
    for (int level = 0; level < 40; level++)
    {
        LevelContent content;
        // The ranges take in the special values: theme runs from -1 to 3, so it includes numbers
        // without a word, the time limit from -1 to 2 and the mana from -1 to 198. About a third
        // of the levels use the older trailer without mana.
        content.trailer = LevelTrailer{static_cast<int>(next(5)) - 1, static_cast<long long>(next(4)) - 1, next(2) == 1,
                                       static_cast<int>(next(200)) - 1, next(3) != 0};
        if (!content.trailer.hasInitialMana)
            content.trailer.initialMana = LevelTrailer::standardInitialMana; // what the reader gives the older form
        const unsigned int count = next(60);
        for (unsigned int i = 0; i < count; i++)
        {
            // Kinds 0 to 6 give decor, 7 a walker and 8 or 9 a star, so decor dominates and the
            // writer has material for maps.
            const unsigned int kind = next(10);
            // Steps of 32 pixels are half a 64-pixel cell. Pieces therefore often share a grid,
            // but also miss it or overlap, and the writer has to mix maps with element lines.
            const int x = static_cast<int>(next(40)) * 32 - 640, y = static_cast<int>(next(20)) * 32 - 320;
            if (kind < 7)
                content.entries.push_back(entry(decor, decorSubTypes[next(6)], x, y, next(8) == 0 ? 30.f : 0.f));
            else if (kind == 7)
                content.entries.push_back(entry(walkerType, 0, x, y, 0.f, {static_cast<int>(next(1000)), 7}));
            else
                content.entries.push_back(entry(starType, 0, x + 1, y));
        }
        // Walkers and stars were drawn in random order, while writeAndCheck needs its input in
        // file order.
        content.entries = LevelSource::inFileOrder(content.entries, makePieces());
        writeAndCheck(content);
    }
}

TEST(LevelSourceTest, LevelBytesAreReadAsTheGameReadsThem)
{
    const SourcePieces pieces = makePieces();
    std::vector<unsigned char> bytes;
    // The bytes are laid out by hand, so the test does not lean on the encoder. After the count,
    // an element takes 20 bytes for type, subtype, x, y and angle, and the walker adds two 4-byte
    // parameters: 28 for the walker and 20 for the heroine.
    worldtest::appendUInt32(bytes, 2);
    worldtest::appendUInt32(bytes, walkerType);
    worldtest::appendUInt32(bytes, 0);
    worldtest::appendInt32(bytes, 1244);
    worldtest::appendInt32(bytes, -280);
    worldtest::appendFloat(bytes, 0.f);
    worldtest::appendInt32(bytes, 100);
    worldtest::appendInt32(bytes, 200);
    worldtest::appendUInt32(bytes, heroineType);
    worldtest::appendUInt32(bytes, 0);
    worldtest::appendInt32(bytes, 44);
    worldtest::appendInt32(bytes, -100);
    worldtest::appendFloat(bytes, 2.5f);
    // Offset 52, which is 4 + 28 + 20. The trailer's theme, time limit and tutorial byte take 13
    // more, so the older form ends at 65, and the initial mana brings the file to 69.
    const size_t entriesEnd = bytes.size();
    worldtest::appendInt32(bytes, 1);
    worldtest::appendInt64(bytes, -1);
    bytes.push_back(0);
    const size_t oldFormEnd = bytes.size();
    worldtest::appendInt32(bytes, -1);

    LevelContent content;
    std::string error, note;
    const std::string full(bytes.begin(), bytes.end());
    ASSERT_TRUE(LevelSource::readLevelBytes(full, pieces, content, error, note)) << error;
    ASSERT_EQ(content.entries.size(), 2u);
    EXPECT_EQ(content.entries[0].parameters, std::vector<int>({100, 200}));
    EXPECT_EQ(content.entries[1].x, 44);
    EXPECT_EQ(content.entries[1].angle, 2.5f);
    EXPECT_EQ(content.trailer.theme, 1);
    EXPECT_EQ(content.trailer.initialMana, -1);
    EXPECT_TRUE(content.trailer.hasInitialMana);
    EXPECT_TRUE(note.empty());

    // The same content object is reused on purpose: the flag and the mana of -1 left by the
    // previous read must be replaced by false and the standard 100.
    ASSERT_TRUE(LevelSource::readLevelBytes(full.substr(0, oldFormEnd), pieces, content, error, note));
    EXPECT_FALSE(content.trailer.hasInitialMana);
    EXPECT_EQ(content.trailer.initialMana, 100);
    // Extra bytes do not make a level unreadable; they are reported through the note, which stayed
    // empty for the exact file.
    ASSERT_TRUE(LevelSource::readLevelBytes(full + "xy", pieces, content, error, note));
    EXPECT_EQ(note, "2 bytes after its trailer are ignored");

    struct Refused
    {
        std::string bytes;
        std::string error;
    };
    std::string badType = full;
    // Numbers are stored lowest byte first, so changing the byte right after the count turns the
    // walker's type into 12.
    badType[4] = 12; // the first number past the secret gem, the last type
    std::string badParameter = full;
    // The first parameter starts 20 bytes into the entry. Its value 100 becomes 0x0f4240 with
    // three bytes changed, as the highest byte is zero already.
    badParameter[4 + 20] = 0x40;
    badParameter[4 + 21] = 0x42;
    badParameter[4 + 22] = 0x0f; // 1000000
    std::string nanAngle = full;
    // Together the four bytes form 0x7fc00000, a quiet NaN. The cast is there because 0xc0 does
    // not fit a signed char.
    nanAngle[4 + 16] = 0;
    nanAngle[4 + 17] = 0;
    nanAngle[4 + 18] = static_cast<char>(0xc0);
    nanAngle[4 + 19] = 0x7f;
    std::string farAway = full;
    // This is the third byte of x, worth 65536 per step: 16 * 65536 + 1244 = 1049820, the position
    // named in the expected message.
    farAway[4 + 8 + 2] = 0x10; // x above 500000
    // The cuts walk through the file: inside the count, right after the elements, inside the time
    // limit and halfway into the mana. With 30 bytes the count itself is refused, since two
    // elements need at least 40 bytes after it.
    const Refused refused[] = {
        {"", "the file is empty"},
        {full.substr(0, 3), "the file is too short to hold its element count"},
        {full.substr(0, entriesEnd), "the file ends after its elements"},
        {full.substr(0, entriesEnd + 5), "the file ends inside its trailer"},
        {full.substr(0, oldFormEnd + 2), "the file ends inside its initial mana"},
        {full.substr(0, 30), "it announces 2 elements, more than its 30 bytes can hold"},
        {badType, "element entry 0: unknown element type 12"},
        {badParameter, "element entry 0: parameter 1000000 lies outside the editor's range"},
        {nanAngle, "element entry 0: its rotation angle is not a number"},
        {farAway, "element entry 0: position (1049820,-280) lies outside the level limits"},
    };
    for (const Refused& r : refused)
    {
        EXPECT_FALSE(LevelSource::readLevelBytes(r.bytes, pieces, content, error, note)) << r.error;
        EXPECT_EQ(error.compare(0, r.error.size(), r.error), 0) << "got:  " << error << "\nwant: " << r.error;
    }
}

// With the registry: every named piece is in the catalog, sized by its element, and a parsed level compiles to what
// the editor's save writes of the same elements.
class LevelSourceWorldTest : public WorldTest
{
};

TEST_F(LevelSourceWorldTest, TheCatalogHasEveryNamedPieceWithItsRegistryAnswers)
{
    const SourcePieces pieces = SourcePieces::fromRegistry();
    // Equal sizes together with the lookups below show that the catalog covers the names and holds
    // nothing beyond them.
    ASSERT_EQ(pieces.getAll().size(), ElementNames::getAll().size());
    for (const ElementName& name : ElementNames::getAll())
    {
        const LevelPiece* piece = pieces.findBySourceName(name.sourceName);
        // This has to be an ASSERT, since the checks after it dereference the piece.
        ASSERT_NE(piece, nullptr) << name.sourceName;
        EXPECT_EQ(piece->type, typeNumber(name.type));
        EXPECT_EQ(piece->subType, name.subType);
        EXPECT_EQ(piece->isNearlyStatic, ElementsMaker::getTypeRow(piece->type).isNearlyStatic) << name.sourceName;
        EXPECT_GT(piece->width, 0);
        EXPECT_EQ(piece->defaultParameters.size(), name.type == ElementType::walker ? 2u : 0u) << name.sourceName;
    }
}

TEST_F(LevelSourceWorldTest, CompiledBytesReadBackAsTheSourceSays)
{
    const SourcePieces pieces = SourcePieces::fromRegistry();
    LevelContent content;
    std::string error, note;
    // The source deliberately puts the star before the walker and the heroine, so the bytes come
    // out in a different order than the lines.
    ASSERT_TRUE(LevelSource::parse("theme sun\ntime-limit 60\ntutorial on\nmana 7\n"
                                   "star 100 -40\nwalker 1500 -300 params 3 4\nheroine -200 -258 angle 1.5\n"
                                   "grass 128 32\n",
                                   "t.level", pieces, content, error))
        << error;
    const std::string bytes = LevelSource::compileToBytes(content);
    // The count takes 4 bytes, the star, heroine and grass 20 apiece, the walker with its
    // parameters 28 and the trailer with its mana 17, which makes 109.
    EXPECT_EQ(bytes.size(), 4u + 3 * 20 + 28 + 17);
    LevelContent back;
    ASSERT_TRUE(LevelSource::readLevelBytes(bytes, pieces, back, error, note)) << error;
    // The parsed content keeps the order of its lines while the bytes are in file order, so the
    // source side is sorted before comparing: walker, heroine, star, grass.
    EXPECT_TRUE(back.entries == LevelSource::inFileOrder(content.entries, pieces));
    EXPECT_EQ(back.trailer.initialMana, 7);
    EXPECT_EQ(back.trailer.timeLimit, 60);
}
