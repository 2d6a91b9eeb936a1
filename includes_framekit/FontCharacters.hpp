// The characters a font picture holds beyond printable ASCII, in the order their glyphs follow the ASCII ones in
// the picture: the letters and signs French needs. Shared by the game's font loader and the tool that draws the
// pictures, so both agree on the order; new characters go at the end, so older pictures keep working.
#ifndef INCLUDES_FRAMEKIT_FONTCHARACTERS_HPP
#define INCLUDES_FRAMEKIT_FONTCHARACTERS_HPP

namespace fontcharacters
{
// Code points (Unicode).
inline constexpr int extraCharacters[] = {
    0x00E0, 0x00E2, 0x00E4, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00EE, 0x00EF, // à â ä ç é è ê ë î ï
    0x00F4, 0x00F6, 0x00F9, 0x00FB, 0x00FC, 0x00FF, 0x0153, 0x00E6,                 // ô ö ù û ü ÿ œ æ
    0x00C0, 0x00C2, 0x00C4, 0x00C7, 0x00C9, 0x00C8, 0x00CA, 0x00CB, 0x00CE, 0x00CF, // À Â Ä Ç É È Ê Ë Î Ï
    0x00D4, 0x00D6, 0x00D9, 0x00DB, 0x00DC, 0x0178, 0x0152, 0x00C6,                 // Ô Ö Ù Û Ü Ÿ Œ Æ
    0x00AB, 0x00BB, 0x2019, 0x2026,                                                 // « » ’ …
    0x2013, 0x00D7,                                                                 // – ×
};
inline constexpr int nbExtraCharacters = static_cast<int>(sizeof(extraCharacters) / sizeof(extraCharacters[0]));

// Drawn without a glyph: the no-break space advances as a space, the narrow one (before ! ? ; in French) by half.
inline constexpr int noBreakSpace = 0x00A0;
inline constexpr int narrowNoBreakSpace = 0x202F;

// The UTF-8 bytes of parCodePoint (at most 4) into outBytes, followed by a terminating zero; returns their count.
inline int encodeUtf8(int parCodePoint, char outBytes[5])
{
    int n = 0;
    if (parCodePoint < 0x80)
        outBytes[n++] = static_cast<char>(parCodePoint);
    else if (parCodePoint < 0x800)
    {
        outBytes[n++] = static_cast<char>(0xC0 | (parCodePoint >> 6));
        outBytes[n++] = static_cast<char>(0x80 | (parCodePoint & 0x3F));
    }
    else if (parCodePoint < 0x10000)
    {
        outBytes[n++] = static_cast<char>(0xE0 | (parCodePoint >> 12));
        outBytes[n++] = static_cast<char>(0x80 | ((parCodePoint >> 6) & 0x3F));
        outBytes[n++] = static_cast<char>(0x80 | (parCodePoint & 0x3F));
    }
    else
    {
        outBytes[n++] = static_cast<char>(0xF0 | (parCodePoint >> 18));
        outBytes[n++] = static_cast<char>(0x80 | ((parCodePoint >> 12) & 0x3F));
        outBytes[n++] = static_cast<char>(0x80 | ((parCodePoint >> 6) & 0x3F));
        outBytes[n++] = static_cast<char>(0x80 | (parCodePoint & 0x3F));
    }
    outBytes[n] = '\0';
    return n;
}
} // namespace fontcharacters

#endif
