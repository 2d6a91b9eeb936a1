// The element registry and the element record: subtype counts, pictures, the three answers, parameters.
#include "support/WorldTestSupport.hpp"

#include "actors/SceneElement.hpp"
#include "ErrorsManager.hpp"
#include "LittleEndian.hpp"
#include "world/Element.hpp"
#include "world/LevelCodec.hpp"
#include "world/ElementsMaker.hpp"

#include <memory>
#include <sstream>

using namespace worldtest;

namespace
{
    class ElementsTest : public WorldTest
    {
    };

    // The registry returns a bare pointer that the caller must delete; wrapping it here frees each
    // element at the end of its scope.
    std::unique_ptr<Element> make(unsigned int parType, unsigned int parSubType)
    {
        return std::unique_ptr<Element>(ElementsMaker::createElementInstance(parType, parSubType));
    }
}

TEST_F(ElementsTest, SubtypeCountsOfTheElevenTypes)
{
    // Indexed by type number: type 1, the decor, has 28 subtypes, and type 5, the impacts, has 10.
    // Adding a subtype to one of these types means changing its number here.
    const unsigned int expected[] = {2, 28, 1, 1, 1, 10, 1, 1, 7, 5, 2};
    for (unsigned int type = 0; type < 11; type++)
        EXPECT_EQ(ElementsMaker::getNbSubTypesFromElementType(type), expected[type]) << "type " << type;
}

TEST_F(ElementsTest, EveryTypeAndSubtypeIsMadeWithItsNumbersAndOnlyTheEnemyHasParameters)
{
    for (unsigned int type = 0; type < 11; type++)
        for (unsigned int subType = 0; subType < ElementsMaker::getNbSubTypesFromElementType(type); subType++)
        {
            std::unique_ptr<Element> element = make(type, subType);
            EXPECT_EQ(element->getIdType(), type);
            EXPECT_EQ(element->getIdSubType(), subType);
            // A fresh walker starts with the parameters 100 and 200; the other types listed here
            // carry none, so their list must be empty.
            if (type == typeNumber(ElementType::walker))
                EXPECT_EQ(element->getParameters(), (std::vector<int>{100, 200}));
            else
                EXPECT_TRUE(element->getParameters().empty()) << "type " << type;
        }
}

TEST_F(ElementsTest, AnswersToTheThreeQuestions)
{
    struct Case
    {
        unsigned int type, subType;
        bool isSolid, isCatchable, isNearlyStatic;
    };
    // Solid and catchable depend on the subtype as well as the type: decor 3 can be caught but not
    // bumped into, decor 6 is the reverse, and decor 0 is both. The nearly static answer depends
    // on the type alone, so it is the same in all rows of one type.
    const Case cases[] = {
        {0, 0, false, true, true},   {0, 1, false, true, true},   {1, 0, true, true, true},
        {1, 3, false, true, true},   {1, 4, false, true, true},   {1, 6, true, false, true},
        {1, 26, false, false, true}, {1, 27, true, false, true},  {2, 0, false, false, false},
        {3, 0, false, false, false}, {4, 0, false, false, false}, {5, 4, false, false, false},
        {6, 0, false, true, false},  {7, 0, false, true, false},  {8, 0, false, false, true},
        {8, 1, false, true, true},   {8, 4, false, true, true},   {8, 5, false, false, true},
        {8, 6, false, true, true},   {9, 0, true, false, false},  {9, 3, true, true, false},
        {10, 0, false, true, false}, {10, 1, false, false, false}};
    for (const Case& c : cases)
    {
        std::unique_ptr<Element> element = make(c.type, c.subType);
        EXPECT_EQ(element->isCollidable(), c.isSolid) << c.type << "/" << c.subType;
        EXPECT_EQ(element->isCatchable(), c.isCatchable) << c.type << "/" << c.subType;
        EXPECT_EQ(element->isOptimizedForNearlyStaticObjects(), c.isNearlyStatic) << c.type << "/" << c.subType;
    }
}

TEST_F(ElementsTest, EditorPictures)
{
    struct Case
    {
        unsigned int type, subType;
        const char* picture;
    };
    // The picture is asked for by numbers, without making an element. Two subtypes may share one,
    // as 8/0 and 8/5 do, so a picture does not identify a subtype.
    const Case cases[] = {{0, 0, "mana_potion1.png"}, {0, 1, "life_potion1.png"}, {1, 0, "grass.png"},
                          {1, 27, "small_wall.png"},  {2, 0, "enemy1.png"},       {3, 0, "editor_heroine.png"},
                          {4, 0, "flying_enemy1.png"}, {5, 7, "whiteTexture.png"}, {6, 0, "star.png"},
                          {7, 0, "book1.png"},        {8, 0, "puzzle1_x.png"},    {8, 5, "puzzle1_x.png"},
                          {8, 6, "puzzle1_notice.png"}, {9, 0, "wall.png"},       {9, 2, "red_egypt1_puzzle2.png"},
                          {10, 0, "boss_left.png"},   {10, 1, "parchment.png"}};
    for (const Case& c : cases)
        EXPECT_EQ(ElementsMaker::getFileNameFromElementType(c.type, c.subType), c.picture);
}

TEST_F(ElementsTest, TypeElevenStopsWithTheUnknownTypeReport)
{
    // EXPECT_EXIT runs the call in a child process, so the exit with code 1 ends that process and
    // not the test run. The text is matched against what the child writes to its error output.
    EXPECT_EXIT(make(nbElementTypeNumbers, 0), ::testing::ExitedWithCode(1), "elementType unknown");
}

TEST_F(ElementsTest, ParameterIndexBeyondTheListStops)
{
    std::unique_ptr<Element> enemy = make(typeNumber(ElementType::walker), 0);
    // A walker has two parameters, at indexes 0 and 1, so 2 is the first index past the end. The
    // expected text is a regular expression, hence the escaped parentheses.
    EXPECT_EXIT(enemy->getParameter(2), ::testing::ExitedWithCode(1), "indexParameter < parameters.size\\(\\)");
}

// Seven fields of four bytes make the 28: type, subtype, x, y, angle and the two parameters. The
// test builds these bytes by hand, compares them with the encoder's, then decodes them into a
// second walker.
TEST_F(ElementsTest, EnemyRecordIsTwentyEightBytesAndComesBackEqual)
{
    std::unique_ptr<Element> enemy = make(typeNumber(ElementType::walker), 0);
    enemy->setPosition(Int2(1500, 320));
    // Differs from the default of 200, so finding 250 in the copy proves that it came from the
    // record.
    enemy->setParameter(1, 250);
    std::ostringstream out;
    // The argument is the level's origin. Positions are stored relative to it: 1500 - 256 = 1244
    // and 320 - 600 = -280. A negative coordinate must therefore survive the round trip.
    LevelCodec::encodeEntry(out, enemy->toEntry(Int2(256, 600)));
    std::vector<unsigned char> expected;
    appendInt32(expected, static_cast<int>(typeNumber(ElementType::walker)));
    appendInt32(expected, 0);
    appendInt32(expected, 1244);
    appendInt32(expected, -280);
    appendFloat(expected, 0.f);
    appendInt32(expected, 100);
    appendInt32(expected, 250);
    const std::string bytes = out.str();
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end()), expected);

    LittleEndianReader reader(bytes);
    std::vector<LevelEntry> entries;
    std::string error;
    // Asserted because entries[0] is read below and would not exist after a failed decode.
    ASSERT_TRUE(LevelCodec::decodeEntries(reader, 1, entries, error)) << error;
    // Nothing may be left over: a decoder that read too few bytes would start the next record of a
    // level in the wrong place.
    EXPECT_EQ(reader.getLeft(), 0u);
    std::unique_ptr<Element> copy = make(typeNumber(ElementType::walker), 0);
    // The same origin is added back, which restores the position given at the start.
    copy->takeEntry(entries[0], Int2(256, 600));
    EXPECT_EQ(copy->getPosition(), Int2(1500, 320));
    EXPECT_EQ(copy->getParameters(), (std::vector<int>{100, 250}));
}

TEST_F(ElementsTest, RecordLoadedAfterTheOriginMovedLandsAtTheSameLevelPlace)
{
    std::unique_ptr<Element> block = make(typeNumber(ElementType::decor), 1);
    block->setPosition(Int2(700, 300));
    block->setRotationAngle(45.f);
    // Stores 700 - 256 = 444 and 300 - 600 = -300, the block's place in the level whatever the
    // view has scrolled to.
    const LevelEntry entry = block->toEntry(Int2(256, 600));
    std::unique_ptr<Element> copy = make(typeNumber(ElementType::decor), 1);
    // The origin now lies 1000 further left, so the block must too: 444 - 744 = -300 across, and
    // -300 + 600 = 300 down as before. The angle does not depend on the origin.
    copy->takeEntry(entry, Int2(-744, 600));
    EXPECT_EQ(copy->getPosition(), Int2(-300, 300));
    EXPECT_FLOAT_EQ(copy->getRotationAngle(), 45.f);
}

TEST_F(ElementsTest, BlockPositionIsItsCentre)
{
    std::unique_ptr<Element> block = make(typeNumber(ElementType::decor), 1); // brick.png, 64 x 32
    // Half of 64 by 32 is taken off and added on each side: 500 - 32 = 468 and 500 + 32 = 532
    // across, 300 - 16 = 284 and 300 + 16 = 316 down.
    block->setPosition(Int2(500, 300));
    EXPECT_EQ(block->getMinPosition(), Int2(468, 284));
    EXPECT_EQ(block->getMaxPosition(), Int2(532, 316));
}

TEST_F(ElementsTest, CubePicturesExistOnlyWhenTheWorldIsIn3D)
{
    // The flag is shared by all elements and counts at the moment an element is made. The first
    // block therefore keeps its cube pictures although the flag is off again when it is
    // questioned, and the flag must be set before making one.
    ElementUnidentified::setIsRendered3D(true);
    std::unique_ptr<Element> in3D = make(typeNumber(ElementType::decor), 0);
    ElementUnidentified::setIsRendered3D(false);
    std::unique_ptr<Element> flat = make(typeNumber(ElementType::decor), 0);
    // The cast is valid because the registry makes a SceneElement for the decor type.
    EXPECT_TRUE(static_cast<SceneElement*>(in3D.get())->hasCubePictures());
    EXPECT_FALSE(static_cast<SceneElement*>(flat.get())->hasCubePictures());
}

TEST_F(ElementsTest, TextFormNamesTypePositionAngleAndSolidity)
{
    std::unique_ptr<Element> block = make(typeNumber(ElementType::decor), 1);
    block->setPosition(Int2(10, 20));
    std::ostringstream text;
    text << *block;
    // Exact text, so the order of the fields, the spacing and the plain 0 of the angle all matter.
    // The solidity is written as 1 or 0, not as a word.
    EXPECT_EQ(text.str(), "Element (idType=1; idSubType=1; position=(10,20); rotationAngle=0; isCollidable=1)");
}

TEST_F(ElementsTest, EveryMadeElementAnswersAsItsRegistryRowSays)
{
    for (unsigned int type = 0; type < ElementsMaker::nbElementTypes; type++)
    {
        // The registry row states once per type what each made object answers for itself. The two
        // are kept in different places, so this loop fails when only one of them is changed.
        const ElementsMaker::TypeRow& row = ElementsMaker::getTypeRow(type);
        EXPECT_EQ(row.getNbSubTypes(), ElementsMaker::getNbSubTypesFromElementType(type)) << row.className;
        for (unsigned int subType = 0; subType < row.getNbSubTypes(); subType++)
        {
            std::unique_ptr<Element> element = make(type, subType);
            EXPECT_EQ(element->isOptimizedForNearlyStaticObjects(), row.isNearlyStatic)
                << row.className << " subtype " << subType;
        }
    }
}

TEST_F(ElementsTest, TheTypeAfterTheLastHasNoRegistryRow)
{
    EXPECT_EXIT(ElementsMaker::getTypeRow(nbElementTypeNumbers), ::testing::ExitedWithCode(1), "elementType unknown");
}

TEST_F(ElementsTest, EachNamedTypeIsTheRegistryRowOfItsClass)
{
    const struct
    {
        ElementType type;
        const char* className;
    } cases[] = {
        {ElementType::potion, "Bonus"},          {ElementType::decor, "SceneElement"},
        {ElementType::walker, "Enemy"},          {ElementType::heroine, "Player"},
        {ElementType::flyer, "FlyingEnemy"},     {ElementType::impact, "Impact"},
        {ElementType::star, "EndOfLevel"},       {ElementType::book, "Book"},
        {ElementType::staircasePuzzle, "Puzzle1"}, {ElementType::wallPuzzle, "Puzzle2"},
        {ElementType::boss, "Boss"},           {ElementType::secret, "Secret"},
    };
    // Forces the table to grow with the registry: a new type without a line here fails this check,
    // even though the loop below would pass.
    EXPECT_EQ(sizeof(cases) / sizeof(cases[0]), ElementsMaker::nbElementTypes);
    for (const auto& c : cases)
    {
        EXPECT_STREQ(ElementsMaker::getTypeRow(typeNumber(c.type)).className, c.className);
        std::unique_ptr<Element> element = make(typeNumber(c.type), 0);
        EXPECT_TRUE(element->isOfType(c.type)) << c.className;
        // The wrong type asked about must differ from the right one, so decor is tested against
        // potion and the others against decor.
        EXPECT_FALSE(element->isOfType(c.type == ElementType::decor ? ElementType::potion : ElementType::decor));
    }
}
