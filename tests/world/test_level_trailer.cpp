// The trailer of a level file (theme, time limit, tutorial flag, initial mana) has one writer and one reader, which
// the game, the level compiler and the decompiler all use: its bytes, its shorter form and where it is cut.
#include "support/LevelBytesBuilder.hpp"
#include "support/WorldTestSupport.hpp"

#include "LittleEndian.hpp"
#include "world/LevelFile.hpp"
#include "world/World.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
    // Builds trailers both through LevelCodec and by hand with LevelBytesBuilder, then compares
    // bytes and values in each direction. The hand-made bytes are the independent reference: a
    // mistake shared by writer and reader would survive a round trip but not that comparison. The
    // full form takes 17 bytes and the form without mana 13, and a reading at every length from 0
    // to 17 checks which result each gives. The last test goes through a World, whose captured
    // state has to end with the same bytes.
    class LevelTrailerTest : public WorldTest
    {
    };

    // The bytes that follow the entries in what LevelBytesBuilder makes by hand (after the 4-byte count).
    std::string trailerBytesByHand(const LevelBytesBuilder& parBuilder)
    {
        // Kept in a named vector because begin and end have to come from the same object; two
        // calls to bytes() would give iterators into two temporaries.
        const std::vector<unsigned char> bytes = parBuilder.bytes();
        // Holds only for a builder without entries: skipping the 4-byte count leaves just the
        // trailer, whereas entries would come out in front of it.
        return std::string(bytes.begin() + 4, bytes.end());
    }

    bool sameTrailer(const LevelTrailer& parA, const LevelTrailer& parB)
    {
        return parA.theme == parB.theme && parA.timeLimit == parB.timeLimit && parA.isTutorial == parB.isTutorial &&
               parA.initialMana == parB.initialMana && parA.hasInitialMana == parB.hasInitialMana;
    }
}

TEST_F(LevelTrailerTest, WrittenAsTheFileStoresItAndReadBack)
{
    // The cases cover negative themes and limits, a limit too large for 32 bits (1LL << 40), and a
    // stored mana of -1, which is not the same as no mana stored. In the case without mana, 100 is
    // never written yet is still compared after reading, so it has to equal the standard mana the
    // reader fills in.
    const struct
    {
        LevelTrailer trailer;
        LevelBytesBuilder byHand;
    } cases[] = {
        {LevelTrailer::standard(), LevelBytesBuilder()},
        {{1, -1, false, -1, true}, LevelBytesBuilder().withTheme(1).withInitialMana(-1)},
        {{2, 19, true, 0, true},
         LevelBytesBuilder().withTheme(2).withTimeLimit(19).withTutorial(true).withInitialMana(0)},
        {{0, 1LL << 40, true, 100, false},
         LevelBytesBuilder().withTimeLimit(1LL << 40).withTutorial(true).withoutInitialMana()},
        {{-7, -11, false, 4000, true}, LevelBytesBuilder().withTheme(-7).withTimeLimit(-11).withInitialMana(4000)},
    };
    for (const auto& c : cases)
    {
        std::ostringstream out;
        LevelCodec::writeTrailer(out, c.trailer);
        const std::string bytes = out.str();
        EXPECT_EQ(bytes, trailerBytesByHand(c.byHand)) << "theme " << c.trailer.theme;
        EXPECT_EQ(bytes.size(), c.trailer.hasInitialMana ? 17u : 13u);

        LittleEndianReader reader(bytes);
        LevelTrailer back = LevelTrailer::standard();
        // Neither 0 nor 1, so the check below fails if the reader leaves the flag unset.
        uint8_t flag = 9;
        ASSERT_EQ(LevelCodec::readTrailer(reader, back, flag), LevelCodec::TRAILER_READ);
        EXPECT_TRUE(sameTrailer(back, c.trailer)) << "theme " << c.trailer.theme;
        EXPECT_EQ(flag, c.trailer.isTutorial ? 1 : 0);
        // Nothing may be left over: the reader has to consume 17 bytes or 13, according to the
        // form.
        EXPECT_EQ(reader.getLeft(), 0u);
    }
}

TEST_F(LevelTrailerTest, ShortAndCutTrailersAreToldApart)
{
    std::ostringstream out;
    LevelCodec::writeTrailer(out, LevelTrailer{1, 30, true, -1, true});
    const std::string full = out.str();
    // The bound is inclusive, so the uncut 17 bytes are read too.
    for (size_t length = 0; length <= full.size(); length++)
    {
        const std::string bytes = full.substr(0, length);
        LittleEndianReader reader(bytes);
        // The starting values differ from the written ones (theme 5 against 1), which shows
        // whether a failed reading stored anything.
        LevelTrailer trailer = {5, 5, false, 5, true};
        uint8_t flag = 9;
        const LevelCodec::TrailerReading reading = LevelCodec::readTrailer(reader, trailer, flag);
        if (length == 0)
            EXPECT_EQ(reading, LevelCodec::TRAILER_MISSING);
        else if (length < 13)
            EXPECT_EQ(reading, LevelCodec::TRAILER_CUT) << length;
        else if (length < 17 && length > 13)
            EXPECT_EQ(reading, LevelCodec::TRAILER_MANA_CUT) << length;
        else
        {
            // Only lengths 13 and 17 get here: a trailer ending exactly before its mana is valid,
            // while 14 to 16 bytes hold a broken mana.
            EXPECT_EQ(reading, LevelCodec::TRAILER_READ) << length;
            // Without its mana the level gets some mana, and is said to have none stored.
            EXPECT_EQ(trailer.hasInitialMana, length == 17);
            EXPECT_EQ(trailer.initialMana, length == 17 ? -1 : LevelTrailer::standardInitialMana);
            continue;
        }
        // This covers 14 to 16 bytes as well: the theme is complete there, yet it must not be
        // stored when the mana is cut.
        EXPECT_EQ(trailer.theme, 5) << "a trailer that cannot be read leaves the value alone";
        EXPECT_EQ(flag, 9);
    }
}

TEST_F(LevelTrailerTest, TheWorldSavesTheTrailerItShows)
{
    LevelBytesBuilder().withHeroine().withTheme(2).withTimeLimit(45).withTutorial(true).withInitialMana(0).writeTo(
        "trailer.lvl");
    World world("trailer.lvl", false, true, false, false);
    const LevelTrailer trailer = world.getLevelTrailer();
    EXPECT_TRUE(sameTrailer(trailer, LevelTrailer{2, 45, true, 0, true}));
    const std::string state = world.captureLevelState();
    std::ostringstream out;
    LevelCodec::writeTrailer(out, trailer);
    // Stops the test before the subtraction below, which is unsigned and would wrap round if the
    // state were shorter than the trailer.
    ASSERT_GE(state.size(), out.str().size());
    EXPECT_EQ(state.substr(state.size() - out.str().size()), out.str());
}
