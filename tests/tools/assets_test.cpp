// Checks the generated pictures and sounds against what the game's loaders accept:
// power-of-two 8-bit RGBA PNGs, animation frames of equal size, mono 16-bit PCM WAVs
// that never reach full scale, font strips of one glyph run per character (ASCII and accented) set at ordinary spacing, and the sizes table.
// Usage: test_assets MANIFEST ASSET_FOLDER SIZES.md
#include "art/FontStrip.hpp"
#include "art/PictureBook.hpp"
#include "art/TypeSpacing.hpp"
#include "../../includes_framekit/FontCharacters.hpp"
#include "pictures/FontRecipes.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// These three paths stay empty until main copies them from the command line, just before the tests
// run, so code that runs during static initialisation must not read them.
std::string manifestPath;
std::string assetFolder;
std::string sizesPath;

typedef std::vector<unsigned char> Bytes;

// Result of readPngHeader. While isValid is false the other fields keep their zeros, so a caller
// asserts isValid before it trusts a size.
struct PngHeader
{
    bool isValid = false;
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0; // 2 RGB, 6 RGBA
};

// Result of readWav. The format fields can be filled while isValid is still false: only a data
// chunk read after a 16-bit format chunk sets the flag.
struct WavInfo
{
    bool isValid = false;
    int format = 0; // 1 is PCM
    int channels = 0;
    int bitsPerSample = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;
};

// The caller guarantees that four bytes exist from parAt on. Each shifted byte is widened to
// unsigned first, since a byte of 0x80 or more shifted by 24 would overflow a signed int. The
// bytes 00 00 00 64 give 100.
std::uint32_t bigEndian32(const Bytes& parBytes, std::size_t parAt)
{
    return (std::uint32_t(parBytes[parAt]) << 24) | (std::uint32_t(parBytes[parAt + 1]) << 16) |
           (std::uint32_t(parBytes[parAt + 2]) << 8) | parBytes[parAt + 3];
}

// RIFF numbers have their lowest byte first: 22 56 00 00 reads as 0x5622, which is 22050. As with
// bigEndian32, the caller checks the range.
std::uint32_t littleEndian32(const Bytes& parBytes, std::size_t parAt)
{
    return parBytes[parAt] | (std::uint32_t(parBytes[parAt + 1]) << 8) | (std::uint32_t(parBytes[parAt + 2]) << 16) |
           (std::uint32_t(parBytes[parAt + 3]) << 24);
}

// Gives the raw unsigned value. The bytes 38 FF read as 65336, and it is readWav's cast to a
// signed 16-bit sample that turns this into -200.
std::uint16_t littleEndian16(const Bytes& parBytes, std::size_t parAt)
{
    return static_cast<std::uint16_t>(parBytes[parAt] | (parBytes[parAt + 1] << 8));
}

// The PNG signature followed by the IHDR chunk, which must come first.
PngHeader readPngHeader(const Bytes& parBytes)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    PngHeader header;
    // 33 bytes are the signature (8), the chunk's length and type (4 + 4), the IHDR data (13) and
    // its checksum (4). The size is tested first because the other two conditions, and the reads
    // below, index into those bytes.
    if (parBytes.size() < 33 || !std::equal(signature, signature + 8, parBytes.begin()) ||
        std::string(parBytes.begin() + 12, parBytes.begin() + 16) != "IHDR")
        return header;
    header.isValid = true;
    // The IHDR data starts at byte 16: four bytes of width, four of height, then one each for bit
    // depth and colour type.
    header.width = static_cast<int>(bigEndian32(parBytes, 16));
    header.height = static_cast<int>(bigEndian32(parBytes, 20));
    header.bitDepth = parBytes[24];
    header.colourType = parBytes[25];
    return header;
}

// Walks the RIFF chunks for "fmt " and "data"; a chunk running past the end is invalid.
WavInfo readWav(const Bytes& parBytes)
{
    WavInfo info;
    // The RIFF size at byte 4 is not consulted; the walk below is bounded by the number of bytes
    // really present.
    if (parBytes.size() < 12 || std::string(parBytes.begin(), parBytes.begin() + 4) != "RIFF" ||
        std::string(parBytes.begin() + 8, parBytes.begin() + 12) != "WAVE")
        return info;
    bool hasFormat = false;
    std::size_t at = 12;
    // A chunk needs its full eight-byte heading, a name and a length, before either can be read.
    // Fewer bytes left over at the end stop the walk without an error.
    while (at + 8 <= parBytes.size())
    {
        const std::string id(parBytes.begin() + at, parBytes.begin() + at + 4);
        const std::size_t length = littleEndian32(parBytes, at + 4);
        const std::size_t body = at + 8;
        // This check comes before any read of the body, so the offsets used below stay inside the
        // data as long as they stay inside the chunk's length.
        if (body + length > parBytes.size())
            return info;
        // The last field read here ends at body + 15, hence the minimum of 16. Longer format
        // chunks are accepted and their extra bytes skipped.
        if (id == "fmt " && length >= 16)
        {
            info.format = littleEndian16(parBytes, body);
            info.channels = littleEndian16(parBytes, body + 2);
            info.rate = static_cast<int>(littleEndian32(parBytes, body + 4));
            info.bitsPerSample = littleEndian16(parBytes, body + 14);
            hasFormat = true;
        }
        else if (id == "data" && hasFormat && info.bitsPerSample == 16)
        {
            // Stepping while i + 1 < length drops a lone last byte instead of reading past the
            // chunk. A data chunk that comes before the format, or with another sample size, never
            // gets here and leaves isValid false.
            for (std::size_t i = 0; i + 1 < length; i += 2)
                info.samples.push_back(static_cast<std::int16_t>(littleEndian16(parBytes, body + i)));
            info.isValid = true;
        }
        // RIFF pads chunks to an even size without counting the padding in the length: a chunk of
        // length 3 occupies 4 bytes. Without the added remainder the next name would be read one
        // byte early.
        at = body + length + (length % 2);
    }
    return info;
}

// Both -32768 and -32767 count as full scale, so the widest range that passes is -32766 to 32766.
// An empty list passes, which is why callers check separately that the sound was read.
bool isClipping(const std::vector<std::int16_t>& parSamples)
{
    for (std::int16_t sample : parSamples)
        if (sample >= 32767 || sample <= -32767)
            return true;
    return false;
}

// A file that can't be opened yields no bytes. Both readers refuse empty input, so a missing asset
// shows up in the tests as an invalid header. Binary mode keeps line-end bytes inside the data
// unchanged.
Bytes readFile(const std::string& parPath)
{
    std::ifstream in(parPath, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Keeps the manifest's order. The name must be longer than the extension, so blank lines and a
// bare ".png" are left out. An unreadable manifest gives an empty list, which callers have to
// catch or their loops would pass without checking anything.
std::vector<std::string> manifestNames(const std::string& parExtension)
{
    std::ifstream in(manifestPath);
    std::vector<std::string> names;
    std::string name;
    while (std::getline(in, name))
        if (name.size() > parExtension.size() &&
            name.compare(name.size() - parExtension.size(), parExtension.size(), parExtension) == 0)
            names.push_back(name);
    return names;
}

// Builds the shortest input readPngHeader accepts, exactly 33 bytes: 16 up to the chunk's type, 8
// for the two sides and 9 for the rest.
Bytes pngHeaderBytes(std::uint32_t parWidth, std::uint32_t parHeight, unsigned char parDepth, unsigned char parType)
{
    Bytes bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t value : {parWidth, parHeight})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(value >> shift));
    // After depth and colour type come three zero bytes for compression, filter and interlace,
    // then four for the checksum. readPngHeader doesn't verify the checksum, so zeros will do.
    bytes.insert(bytes.end(), {parDepth, parType, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

// Builds a WAV with a 44-byte heading and the samples behind it. parChannels and parBits only
// change what the heading states; the samples are written as 16-bit values whatever they say.
Bytes wavBytes(int parChannels, int parBits, const std::vector<std::int16_t>& parSamples)
{
    Bytes bytes;
    // Writes the lowest parCount bytes of the value, lowest first, the order littleEndian16 and
    // littleEndian32 expect.
    auto put = [&bytes](std::uint32_t parValue, int parCount) {
        for (int i = 0; i < parCount; ++i)
            bytes.push_back(static_cast<unsigned char>(parValue >> (8 * i)));
    };
    auto text = [&bytes](const char* parText) { bytes.insert(bytes.end(), parText, parText + 4); };
    text("RIFF");
    // The RIFF size counts everything after its own eight bytes: 4 for "WAVE", 24 for the format
    // chunk and 8 for the data heading make 36. Three samples give 42, in a file of 50 bytes.
    put(36 + 2 * parSamples.size(), 4);
    text("WAVE");
    text("fmt ");
    put(16, 4);
    put(1, 2);
    put(parChannels, 2);
    put(22050, 4);
    put(22050 * 2 * parChannels, 4);
    put(2 * parChannels, 2);
    put(parBits, 2);
    text("data");
    put(2 * parSamples.size(), 4);
    // Going through the unsigned 16-bit type keeps the two's complement bits: -200 becomes 0xFF38
    // and is stored as 38 FF.
    for (std::int16_t sample : parSamples)
        put(static_cast<std::uint16_t>(sample), 2);
    return bytes;
}
} // namespace

namespace
{
// Alpha of an ARGB32 surface's pixel.
int alphaOf(cairo_surface_t* parSurface, int parX, int parY)
{
    // Cairo stores an ARGB32 pixel as one native 32-bit word with alpha in the top byte, which is
    // byte 3 on a little-endian machine. Rows are found by the stride, since Cairo may pad them.
    const unsigned char* data = cairo_image_surface_get_data(parSurface);
    return data[parY * cairo_image_surface_get_stride(parSurface) + parX * 4 + 3];
}

// Zero means the column is wholly transparent; the strongest pixel decides, so one solid pixel is
// enough to make a column count as solid.
int columnMaxAlpha(cairo_surface_t* parSurface, int parX)
{
    int most = 0;
    for (int y = 0; y < cairo_image_surface_get_height(parSurface); ++y)
        most = std::max(most, alphaOf(parSurface, parX, y));
    return most;
}

// Checks that every glyph's outer inked columns reach half coverage somewhere (a hairline glyph, half its own
// strongest pixel); returns the failures.
std::vector<std::string> glyphsWithFaintEdges(cairo_surface_t* parStrip)
{
    std::vector<std::string> faint;
    const std::vector<TypeSpacing::Cell> cells = TypeSpacing::scanCells(parStrip);
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        // A cell has one blank column before the ink and three after it. For a cell at 3 with
        // width 9, the ink runs from column 4 to column 8.
        const int firstInk = cells[i].position + 1;
        const int lastInk = cells[i].position + cells[i].width - 4;
        int strongest = 0;
        for (int x = firstInk; x <= lastInk; ++x)
            strongest = std::max(strongest, columnMaxAlpha(parStrip, x));
        // A thin glyph may have no solid pixel anywhere, so half its own peak replaces the usual
        // limit when that is lower: with a peak of 100, edges of 50 suffice.
        const int solid = std::min(FontStrip::solidEdgeAlpha, strongest / 2);
        if (columnMaxAlpha(parStrip, firstInk) < solid || columnMaxAlpha(parStrip, lastInk) < solid)
        {
            // Room for the four bytes of the longest UTF-8 character and the closing null.
            char character[5];
            // The cell's index is taken as the character's index, so the reported names are right
            // only if the scan found one cell per character.
            fontcharacters::encodeUtf8(FontStrip::characterAt(static_cast<int>(i)), character);
            faint.push_back(character);
        }
    }
    return faint;
}

// A strip of solid bars three columns wide, one per character, whose outer columns have the given alpha.
cairo_surface_t* barStrip(int parEdgeAlpha)
{
    // One bar for each printable ASCII character from 33 to 126. Bars start every 16 columns, at
    // column 4 of their slot, which leaves 11 clear columns between neighbours.
    const int glyphs = 94;
    cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16 * glyphs, 8);
    unsigned char* data = cairo_image_surface_get_data(strip);
    const int stride = cairo_image_surface_get_stride(strip);
    for (int g = 0; g < glyphs; ++g)
        for (int column = 0; column < 5; ++column)
        {
            // Five columns are drawn in all: three solid ones between two edge columns of the
            // given alpha.
            const int alpha = column == 0 || column == 4 ? parEdgeAlpha : 255;
            // Cairo's colours are premultiplied by alpha, so white at alpha a has the value a in
            // all four bytes. The top and bottom rows stay transparent, as Cairo creates them.
            for (int y = 1; y < 7; ++y)
                *reinterpret_cast<std::uint32_t*>(data + y * stride + (4 + g * 16 + column) * 4) =
                    (static_cast<std::uint32_t>(alpha) << 24) | (alpha << 16) | (alpha << 8) | alpha;
        }
    // Cairo must be told that pixels were written behind its back before it uses the surface
    // again. The caller owns the returned surface and destroys it.
    cairo_surface_mark_dirty(strip);
    return strip;
}

// Sentences for measuring average letter gaps. The French one is written without accents, so all
// the texts use ASCII characters only.
const char* const sampleTexts[] = {
    "Welcome! This first level teaches you how to play. Press Tab to read the next tip.",
    "Bienvenue ! Ce premier niveau vous apprend a jouer. Appuyez sur Tab pour lire l'astuce suivante.",
    "The quick brown fox jumps over the lazy dog; Kelva's magic hair carries objects."};
} // namespace

TEST(TypeSpacing, GapBetweenLettersIsTheFourColumnsOfTheCellPlusTheirFaintEdges)
{
    // Bars of five inked columns: the cell adds four columns, and outer columns under half coverage read as gap.
    const struct
    {
        int edgeAlpha;
        // Half of 255 is 127.5, so edges of 128 still count as ink and the gap is the cell's 4
        // columns. Edges of 127 don't: one faint column on either side of the gap gives 4 + 1 + 1
        // = 6.
        double gap;
    } cases[] = {{255, 4.0}, {128, 4.0}, {127, 6.0}, {41, 6.0}};
    for (const auto& c : cases)
    {
        cairo_surface_t* strip = barStrip(c.edgeAlpha);
        // All the bars are spaced alike, so the mean must equal the gap exactly. The space in the
        // text checks that a word space is not averaged in.
        EXPECT_DOUBLE_EQ(TypeSpacing::meanGapDrawnFromStrip(strip, "!\"#$ %&"), c.gap) << "edge alpha " << c.edgeAlpha;
        // The cell's width must not depend on the edge's strength: even columns of alpha 41 count
        // as ink for the scan, though they read as gap to the eye.
        EXPECT_EQ(TypeSpacing::scanCells(strip)[0].width, 5 + 4);
        cairo_surface_destroy(strip);
    }
}

TEST(FontStrip, EveryGlyphEndsInColumnsAtLeastHalfCovered)
{
    const struct
    {
        const char* face;
        int height;
        double embolden;
        double fill;
    } cases[] = {{"DejaVuSans.ttf", 16, 0.0, 1.0},
                 {"DejaVuSans.ttf", 32, 0.0, 0.88},
                 {"DejaVuSans-Bold.ttf", 32, 0.0, 0.66},
                 {"DejaVuSerif.ttf", 32, 0.0, 0.8},
                 {"DejaVuSans-Bold.ttf", 64, 0.5, 0.93}};
    for (const auto& c : cases)
    {
        // These strips are drawn afresh in memory, so this test judges the drawing code alone,
        // independently of the pictures in the asset folder.
        FontStrip strip(c.face, c.height, c.embolden, c.fill);
        EXPECT_EQ(FontStrip::countInkRuns(strip.surface(), nullptr), FontStrip::glyphCount()) << c.face << " " << c.height;
        const std::vector<std::string> faint = glyphsWithFaintEdges(strip.surface());
        EXPECT_TRUE(faint.empty()) << c.face << " " << c.height << ": " << faint.size() << " glyphs, first "
                                   << (faint.empty() ? "" : faint[0]);
    }
}

TEST(GeneratedPictures, FontStripGlyphsEndInColumnsAtLeastHalfCovered)
{
    // Runs the same edge check on the stored PNG files, which can differ from what the drawing
    // code would produce now.
    for (const FontRecipe& recipe : {defaultFontRecipe, largeFontRecipe})
    {
        const std::string path = assetFolder + "/" + recipe.pictureName;
        cairo_surface_t* strip = cairo_image_surface_create_from_png(path.c_str());
        // On failure Cairo returns a surface in an error state rather than null, so the status has
        // to be tested before any pixel is read.
        ASSERT_EQ(cairo_surface_status(strip), CAIRO_STATUS_SUCCESS) << path;
        // Fatal, because glyphsWithFaintEdges turns cell numbers into characters and would name
        // the wrong ones after a missing or split glyph.
        ASSERT_EQ(static_cast<int>(TypeSpacing::scanCells(strip).size()), FontStrip::glyphCount()) << path;
        const std::vector<std::string> faint = glyphsWithFaintEdges(strip);
        EXPECT_TRUE(faint.empty()) << path << ": " << faint.size() << " glyphs, first " << (faint.empty() ? "" : faint[0]);
        cairo_surface_destroy(strip);
    }
}

// Ordinary text: the game adds a fixed four columns beside each letter's ink, where the face would put its own
// side bearings. Over a sentence, the gaps may exceed the face's own by at most 5 % of its size (about 1.3 px at
// 25 px): the loose end of text setting. The old bold 19 px strip exceeded them by 14 %, and read letter-spaced.
TEST(GeneratedPictures, DefaultFontSetsLettersNearlyAsCloseAsItsTypeFace)
{
    const std::string path = assetFolder + "/" + defaultFontRecipe.pictureName;
    cairo_surface_t* shipped = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(shipped), CAIRO_STATUS_SUCCESS) << path;
    // The recipe gives the size the shipped strip was set at.
    FontStrip recipe(defaultFontRecipe.faceFile, defaultFontRecipe.height, defaultFontRecipe.embolden,
                     defaultFontRecipe.fill);
    // Equal widths are the sign that the stored strip was made from this recipe. If they differ,
    // recipe.fontSize() may not be the size of the stored letters and the comparison below would
    // mean nothing.
    ASSERT_EQ(recipe.width(), cairo_image_surface_get_width(shipped));
    for (const char* text : sampleTexts)
    {
        const double drawn = TypeSpacing::meanGapDrawnFromStrip(shipped, text);
        const double own = TypeSpacing::meanGapOfFace(defaultFontRecipe.faceFile, recipe.fontSize(), text);
        // Printed even when the test passes, so that the remaining margin can be seen when a
        // recipe is tuned.
        std::printf("%s at %.2f px: mean gap between letters %.2f px drawn, %.2f px set by the face\n",
                    defaultFontRecipe.pictureName, recipe.fontSize(), drawn, own);
        // A face gap of zero or less would make the limit below meaningless. That limit works in
        // one direction only: letters set closer than the face would set them pass.
        EXPECT_GT(own, 0.0) << text;
        EXPECT_LE(drawn - own, 0.05 * recipe.fontSize()) << text;
    }
    cairo_surface_destroy(shipped);
}

// A side of 1 is refused although it is two to the power zero; the table pins that down along with
// ordinary sizes such as 30 and 100.
TEST(PowerOfTwo, AcceptsOnlySidesTheLoaderKeeps)
{
    const struct
    {
        int side;
        bool isKept;
    } cases[] = {{1, false}, {2, true}, {3, false}, {30, false}, {64, true}, {100, false}, {2048, true}, {4096, true}};
    for (const auto& c : cases)
        EXPECT_EQ(isPowerOfTwo(c.side), c.isKept) << c.side;
}

TEST(PngHeaderReader, ReadsSizeDepthAndColourType)
{
    // The sides differ from each other, so swapped fields would be noticed, and neither is a power
    // of two: the reader reports sizes and leaves judging them to the tests.
    const PngHeader header = readPngHeader(pngHeaderBytes(100, 30, 8, 6));
    ASSERT_TRUE(header.isValid);
    EXPECT_EQ(header.width, 100);
    EXPECT_EQ(header.height, 30);
    EXPECT_EQ(header.bitDepth, 8);
    EXPECT_EQ(header.colourType, 6);
}

TEST(PngHeaderReader, RefusesDataWithoutSignature)
{
    Bytes bytes = pngHeaderBytes(64, 64, 8, 6);
    // One wrong signature byte must be enough for refusal. The ten zero bytes below test the other
    // path, where the input is too short to index.
    bytes[1] = 'Q';
    EXPECT_FALSE(readPngHeader(bytes).isValid);
    EXPECT_FALSE(readPngHeader(Bytes(10, 0)).isValid);
}

TEST(WavReader, ReadsFormatAndSamples)
{
    const WavInfo info = readWav(wavBytes(1, 16, {0, 100, -200}));
    ASSERT_TRUE(info.isValid);
    EXPECT_EQ(info.format, 1);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.bitsPerSample, 16);
    EXPECT_EQ(info.samples, (std::vector<std::int16_t>{0, 100, -200}));
}

TEST(WavReader, RefusesDataChunkRunningPastTheEnd)
{
    Bytes bytes = wavBytes(1, 16, {1, 2, 3});
    // Cuts off the last sample while the heading still announces 6 bytes of data. The body starts
    // at 44 and would end at 50, but only 48 bytes are left, so readWav gives up before it stores
    // a sample.
    bytes.resize(bytes.size() - 2);
    EXPECT_FALSE(readWav(bytes).isValid);
}

TEST(ClippingCheck, FlagsFullScaleSamplesOnly)
{
    const struct
    {
        std::vector<std::int16_t> samples;
        bool isClipped;
    } cases[] = {{{0, 26214, -26214}, false}, {{0, 32767}, true}, {{-32768, 0}, true}, {{32766, -32766}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(isClipping(c.samples), c.isClipped);
}

// The loader decodes 8-bit RGB and RGBA PNGs only; fully opaque pictures come out RGB.
TEST(GeneratedPictures, AreEightBitRgbOrRgbaWithPowerOfTwoSides)
{
    const std::vector<std::string> names = manifestNames(".png");
    // Without names the loop below would check nothing and the test would pass.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
    {
        const PngHeader header = readPngHeader(readFile(assetFolder + "/" + name));
        ASSERT_TRUE(header.isValid) << name;
        EXPECT_TRUE(isPowerOfTwo(header.width) && isPowerOfTwo(header.height))
            << name << " is " << header.width << "x" << header.height;
        EXPECT_EQ(header.bitDepth, 8) << name;
        EXPECT_TRUE(header.colourType == 2 || header.colourType == 6)
            << name << " has PNG colour type " << header.colourType;
    }
}

TEST(GeneratedPictures, FramesOfOneSpriteShareTheirSize)
{
    // The sprite manager stops the game when the frames of one animated sprite differ.
    const std::vector<std::vector<std::string>> animations = {
        {"player_legs_front.png", "player_legs_transition.png", "player_legs_right1.png", "player_legs_right2.png",
         "player_legs_right3.png", "player_legs_right4.png", "player_legs_right5.png", "player_legs_right6.png",
         "player_legs_right7.png", "player_legs_right8.png", "player_legs_hit.png", "player_legs_front_jump.png",
         "player_legs_transition_jump.png"},
        {"player_head_front.png", "player_head_transition.png", "player_head_right.png", "player_head_hit.png",
         "player_head_collision.png"},
        {"mouse.png", "mouse2.png"},
        {"selected_object.png", "selected_object2.png"},
        {"mana_potion1.png", "mana_potion2.png", "mana_potion3.png"},
        {"life_potion1.png", "life_potion2.png", "life_potion3.png"},
        {"stone_exploding2.png", "stone_exploding1.png"},
        {"star_fading3.png", "star_fading1.png", "star_fading2.png"},
        {"spark1.png", "spark2.png"},
        {"boss_death1.png", "boss_death2.png", "boss_death3.png", "boss_death4.png", "boss_death5.png",
         "boss_death6.png", "boss_death7.png"},
        {"flying_enemy1_death1.png", "flying_enemy1_death2.png"},
        {"book1.png", "book2.png", "book3.png", "book4.png"},
        {"enemy1.png", "enemy1_dead1.png", "enemy1_dead2.png", "enemy1_dead3.png", "enemy1_walk1.png",
         "enemy1_walk2.png"},
        {"flying_enemy1.png", "flying_enemy2.png", "flying_enemy3.png", "flying_enemy4.png"},
        {"boss_left.png", "boss_right.png", "boss_unhappy_left.png", "boss_unhappy_right.png"},
        {"water_surface1.png", "water_surface2.png"},
        {"grass_top.png", "grass_top2.png"},
        {"red_grass_top.png", "red_grass_top2.png"},
    };
    for (const std::vector<std::string>& frames : animations)
    {
        const PngHeader first = readPngHeader(readFile(assetFolder + "/" + frames.front()));
        ASSERT_TRUE(first.isValid) << frames.front();
        for (const std::string& frame : frames)
        {
            // A missing frame reads as 0 by 0, so it is reported as differing in size from the
            // first frame.
            const PngHeader header = readPngHeader(readFile(assetFolder + "/" + frame));
            EXPECT_EQ(header.width, first.width) << frame << " against " << frames.front();
            EXPECT_EQ(header.height, first.height) << frame << " against " << frames.front();
        }
    }
}

TEST(GeneratedPictures, MatchTheSizesTable)
{
    std::ifstream in(sizesPath);
    ASSERT_TRUE(in.good()) << sizesPath;
    std::map<std::string, std::pair<int, int>> table;
    std::string line;
    while (std::getline(in, line))
    {
        // Cells are split at white space, so a row needs spaces around its bars: "| a.png | 64 |
        // 32 |" gives a.png the size 64 by 32. Heading rows may parse too, and are dropped because
        // their name has no ".png".
        std::istringstream cells(line);
        std::string bar, name, width, height;
        if (cells >> bar >> name >> bar >> width >> bar >> height && name.find(".png") != std::string::npos)
            table[name] = {std::atoi(width.c_str()), std::atoi(height.c_str())};
    }
    const std::vector<std::string> names = manifestNames(".png");
    // The lookups below find manifest names without a row; this count finds rows without a
    // manifest name.
    EXPECT_EQ(table.size(), names.size());
    for (const std::string& name : names)
    {
        // The presence check comes first because table[name] would quietly insert a size of 0 by 0
        // for an unknown name.
        ASSERT_EQ(table.count(name), 1u) << name << " is missing from " << sizesPath;
        const PngHeader header = readPngHeader(readFile(assetFolder + "/" + name));
        EXPECT_EQ(header.width, table[name].first) << name;
        EXPECT_EQ(header.height, table[name].second) << name;
    }
}

TEST(GeneratedPictures, FontStripsHoldOneInkRunPerCharacter)
{
    for (const char* name : {"font1.png", "font2.png"})
    {
        const std::string path = assetFolder + "/" + name;
        cairo_surface_t* strip = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(strip), CAIRO_STATUS_SUCCESS) << path;
        // The font refuses a picture without alpha.
        EXPECT_EQ(readPngHeader(readFile(path)).colourType, 6) << name;
        // Filled in by countInkRuns on the next line, so the two checks must stay in this order.
        int narrowestGap = 0;
        EXPECT_EQ(FontStrip::countInkRuns(strip, &narrowestGap), FontStrip::glyphCount()) << name;
        // One cell reaches three columns past its ink and the next starts one column before its
        // own, which uses up four. A gap of five leaves a clear column between cells.
        EXPECT_GE(narrowestGap, 5) << name << ": a glyph cell would show its neighbour's ink";
        // The last run must end before the right edge so the scan finds its end.
        const int width = cairo_image_surface_get_width(strip);
        const unsigned char* data = cairo_image_surface_get_data(strip);
        const int stride = cairo_image_surface_get_stride(strip);
        for (int y = 0; y < cairo_image_surface_get_height(strip); ++y)
            EXPECT_EQ(data[y * stride + (width - 1) * 4 + 3], 0) << name << " row " << y;
        cairo_surface_destroy(strip);
    }
}

namespace
{
// Mean difference of the colour channels between two columns of an opaque ARGB32 picture.
double meanStep(cairo_surface_t* parPicture, int parColumnA, int parColumnB)
{
    const unsigned char* data = cairo_image_surface_get_data(parPicture);
    const int stride = cairo_image_surface_get_stride(parPicture);
    const int height = cairo_image_surface_get_height(parPicture);
    double sum = 0.0;
    // Only the first three bytes of a pixel are compared, the colours; the fourth is alpha. The
    // result is on the 0 to 255 scale: two rows differing by 6 in every channel sum to 36, and 36
    // / 6 = 6.
    for (int y = 0; y < height; ++y)
        for (int channel = 0; channel < 3; ++channel)
            sum += std::abs(data[y * stride + parColumnA * 4 + channel] - data[y * stride + parColumnB * 4 + channel]);
    return sum / (3.0 * height);
}
} // namespace

// Ground cubes stand side by side: from one top face's right edge to the next one's left edge the colour must change
// no more than between two neighbouring columns inside a face, or a seam shows on every block. (The faces' front
// and back edges never meet; they may be shaded differently.)
TEST(GeneratedPictures, GrassCubeTopFacesTileWithoutASeam)
{
    for (const char* name : {"fullgrass.png", "fullgrassred.png"})
    {
        const std::string path = assetFolder + "/" + name;
        cairo_surface_t* face = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(face), CAIRO_STATUS_SUCCESS) << path;
        const int width = cairo_image_surface_get_width(face);
        // Average step over the width - 1 neighbouring pairs inside the face; it serves as the
        // yardstick for the seam, so grainy textures are allowed a larger step than smooth ones.
        double inside = 0.0;
        for (int x = 0; x + 1 < width; ++x)
            inside += meanStep(face, x, x + 1);
        inside /= width - 1;
        // Compares the last column with the first, as they meet when two cubes touch. With an
        // average inner step of 4, the seam may reach 6.
        EXPECT_LE(meanStep(face, width - 1, 0), 1.5 * inside) << name;
        cairo_surface_destroy(face);
    }
}

// A name shorter than the prefix compares as unequal, so no length check is needed.
bool isMusic(const std::string& parName)
{
    return parName.compare(0, 6, "music_") == 0;
}

TEST(GeneratedSounds, AreMonoSixteenBitPcmWithoutClipping)
{
    const std::vector<std::string> names = manifestNames(".wav");
    // The file name's prefix decides which rules a sound is held to, so adding or removing a sound
    // means changing one of the two counts below.
    const long musicCount = std::count_if(names.begin(), names.end(), isMusic);
    EXPECT_EQ(names.size() - musicCount, 12u)
        << "effects, the secret's, the lost heroine's and the jingle of a won level included";
    EXPECT_EQ(musicCount, 6) << "music tracks";
    for (const std::string& name : names)
    {
        const WavInfo info = readWav(readFile(assetFolder + "/" + name));
        // Fatal, because the lines below divide by the rate and index into the samples.
        ASSERT_TRUE(info.isValid) << name;
        EXPECT_EQ(info.format, 1) << name;
        EXPECT_EQ(info.channels, 1) << name;
        EXPECT_EQ(info.bitsPerSample, 16) << name;
        EXPECT_FALSE(isClipping(info.samples)) << name;
        // Samples divided by rate is the duration only because the sounds have a single channel:
        // 22050 samples at a rate of 22050 last one second.
        const double seconds = static_cast<double>(info.samples.size()) / info.rate;
        if (isMusic(name))
        {
            EXPECT_GE(seconds, 60.0) << name;
            EXPECT_LE(seconds, 120.0) << name;
            // The loop's seam: the last sample leads into the first like its neighbours lead into each other.
            int largest = 0;
            // Takes the largest step among the first 64 and the last 64 samples as the measure of
            // normal movement near the seam. The indices need at least 64 samples.
            for (std::size_t i = 1; i < 64; ++i)
                largest = std::max({largest, std::abs(info.samples[i] - info.samples[i - 1]),
                                    std::abs(info.samples[info.samples.size() - i] -
                                             info.samples[info.samples.size() - i - 1])});
            // Half as much again as the largest step is allowed, in whole numbers: 101 gives 151 +
            // 1 = 152. The added 1 lets a track with silent ends pass when they differ by one
            // level.
            EXPECT_LE(std::abs(info.samples.front() - info.samples.back()), largest * 3 / 2 + 1) << name;
            // Music has its own length limits above and must not reach the much shorter ones for
            // effects.
            continue;
        }
        EXPECT_GT(seconds, 0.05) << name;
        // The jingle of a won level is a little tune: the one effect allowed a few seconds.
        const bool isJingle = name.compare(0, 7, "jingle_") == 0;
        EXPECT_LT(seconds, isJingle ? 3.0 : 1.5) << name << " is too long for an effect";
    }
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The count is tested after InitGoogleTest, which removes its own flags from argc and argv;
    // what must be left is the program's name and three paths.
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s MANIFEST ASSET_FOLDER SIZES.md\n", argv[0]);
        // Differs from the 0 and 1 that RUN_ALL_TESTS returns, so a wrong call can be told from a
        // failed test.
        return 2;
    }
    manifestPath = argv[1];
    assetFolder = argv[2];
    sizesPath = argv[3];
    return RUN_ALL_TESTS();
}
