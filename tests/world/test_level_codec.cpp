// The one codec of level files: what it reads, the world built from it writes back byte for byte; the game's reader,
// the editor's check and the source compiler accept and refuse exactly the same files, since all go through it.
#include "support/WorldTestSupport.hpp"

#include "support/LevelBytesBuilder.hpp"

#include "app/SafeLoad.hpp"
#include "world/ElementType.hpp"
#include "world/LevelCodec.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelSource.hpp"
#include "world/Scenery.hpp"

#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace worldtest;

namespace
{
    class LevelCodecTest : public WorldTest
    {
    protected:
        // The iterator-range constructor takes the length from the vector, so zero bytes inside a
        // level stay in the string. A C-string conversion would stop at the first of them.
        static std::string text(const std::vector<unsigned char>& parBytes)
        {
            return std::string(parBytes.begin(), parBytes.end());
        }
    };

    const unsigned int walker = typeNumber(ElementType::walker);
    const unsigned int decor = typeNumber(ElementType::decor);
    const unsigned int star = typeNumber(ElementType::star);
}

TEST_F(LevelCodecTest, TheWorldBuiltFromADecodedLevelWritesBackItsBytes)
{
    // The values sit on the edges of what is accepted: parameters -99999 and 999999, a position of
    // -500000 by 50000, and a minus zero angle whose sign must survive. The heroine and walker
    // come before the star and decor because a world writes its moving elements first.
    const std::string bytes = text(LevelBytesBuilder()
                                       .withHeroine()
                                       .withEntry(walker, 0, -700, 120, 12.5f, {-99999, 999999})
                                       .withEntry(star, 0, 40, -300, -0.f, {})
                                       .withEntry(decor, 6, 2000, 64, 0.f, {})
                                       .withEntry(decor, 1, -500000, 50000, 359.9f, {})
                                       .withTheme(2)
                                       .withTimeLimit(90)
                                       .withInitialMana(-1)
                                       .bytes());
    LevelContent level;
    const LevelDecoding decoding = LevelCodec::decode(bytes, level);
    ASSERT_TRUE(decoding.isRead) << decoding.error;
    ASSERT_EQ(level.entries.size(), 5u);
    EXPECT_EQ(level.entries[1].parameters, (std::vector<int>{-99999, 999999}));
    EXPECT_EQ(LevelCodec::encode(level), bytes);

    // The second route goes through live elements instead of the decoded entries, so a value
    // changed while building or writing the scenery shows up as a byte difference.
    Scenery scenery;
    const LevelTrailer trailer = LevelFile::build(level, scenery, false);
    std::ostringstream written;
    EXPECT_EQ(LevelFile::writeLevel(written, scenery, trailer, false), 5u);
    EXPECT_EQ(written.str(), bytes);
}

TEST_F(LevelCodecTest, TheGameTheEditorsCheckAndTheSourceCompilerDecideAlike)
{
    const std::string good = text(LevelBytesBuilder().withHeroine().withInitialMana(100).bytes());
    // One above the highest accepted parameter, 999999.
    std::string badParameter = text(LevelBytesBuilder().withEntry(walker, 0, 0, 0, 0.f, {0, 1000000}).bytes());
    // The forged count is 127 in front of the bytes of one element; its explicit length of 4 keeps
    // the zero bytes of the literal. The trailer cut takes six bytes because dropping exactly the
    // four of the initial mana would leave the older trailer form, which is accepted.
    const struct
    {
        const char* what;
        std::string bytes;
        bool isRead;
    } cases[] = {
        {"a good level", good, true},
        {"a parameter the editor cannot show", badParameter, false},
        {"a count its bytes cannot hold", std::string("\x7f\0\0\0", 4) + good.substr(4), false},
        {"cut in its trailer", good.substr(0, good.size() - 6), false},
        {"bytes after its trailer", good + "xyz", true},
        {"empty", "", false},
    };
    const SourcePieces pieces = SourcePieces::fromRegistry();
    for (const auto& c : cases)
    {
        LevelContent level;
        const LevelDecoding decoding = LevelCodec::decode(c.bytes, level);
        EXPECT_EQ(decoding.isRead, c.isRead) << c.what << ": " << decoding.error;
        // The error text doubles as a verdict: it is empty exactly when the level was read.
        EXPECT_EQ(decoding.error.empty(), c.isRead) << c.what;
        std::string reason;
        EXPECT_EQ(SafeLoad::checkLevelBytes(c.bytes, reason), c.isRead) << c.what;
        if (!c.isRead)
        {
            // The game's check puts its own prefix before the codec's message, while the source
            // compiler below hands the message on unchanged.
            EXPECT_EQ(reason, "Level file: " + decoding.error) << c.what;
        }
        LevelContent fromSource;
        std::string error, note;
        EXPECT_EQ(LevelSource::readLevelBytes(c.bytes, pieces, fromSource, error, note), c.isRead) << c.what;
        if (!c.isRead)
        {
            EXPECT_EQ(error, decoding.error) << c.what;
        }
    }
}
