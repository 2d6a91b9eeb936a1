// Books and their texts in a headless scenery: "books.xml" read into the store, the text chosen by level and by
// the language set when the level starts, the warning for a missing text, a damaged file refused with its name,
// and the book opening and closing through its frames with its window while the heroine stands on it.
#include "support/PlayerFixture.hpp"

#include "actors/Book.hpp"
#include "actors/BookDescriptions.hpp"
#include "actors/Player.hpp"
#include "app/Application.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "screens/WindowBox.hpp"
#include "Sprite.hpp"
#include "support/LevelBytesBuilder.hpp"
#include "support/TestPictures.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryBasic.hpp"
#include "world/World.hpp"

#include <fstream>
#include <sys/stat.h>
#include <string>
#include <vector>

using namespace playertest;

namespace
{
    const unsigned int typeBook = typeNumber(ElementType::book);
    const int floorTop = 400;
    const Int2 heroineStanding(480, floorTop - 61); // her body is 64 x 121
    // 32 pixels to the right of her position is half the width of her body, near enough for the
    // book to touch her; farFromHer is 420 pixels away from her.
    const Int2 onHerBody(512, floorTop - 60);
    const Int2 farFromHer(900, floorTop - 100);

    const char* const booksFile = "books.xml";
    // Level 3 has no French text and description4 sits in the int section. The tests of the
    // missing text and of the number of loaded strings rely on both, so a change here changes what
    // they expect.
    const char* const twoLevels = "<root>\n\t<string>\n"
                                  "\t\t<description1>Take the three stars.</description1>\n"
                                  "\t\t<description_french1>Prends les trois etoiles.</description_french1>\n"
                                  "\t\t<description2>Mind the water.</description2>\n"
                                  "\t\t<description_french2>Attention a l'eau.</description_french2>\n"
                                  "\t\t<description3>Only in English.</description3>\n"
                                  "\t</string>\n\t<int>\n\t\t<description4>7</description4>\n\t</int>\n</root>\n";

    // Replaces the file if it exists. The stream is closed when the function returns, so the text
    // can be loaded straight away.
    void writeText(const char* parFileName, const std::string& parText)
    {
        std::ofstream file(parFileName, std::ios::binary | std::ios::trunc);
        file << parText;
    }

    // A strip of 94 glyphs, each 4 columns of ink then 4 empty, so the window has a font to write with.
    std::vector<unsigned char> makeGlyphStrip(int parWidth, int parHeight)
    {
        // Zero bytes leave the gaps fully transparent. Glyph n starts at column 2 + 8n, so the
        // last one covers columns 746 to 749 and the strip must be at least 750 wide; useFont asks
        // for 1024.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(parWidth) * parHeight * 4, 0);
        for (int glyph = 0, x = 2; glyph < 94; glyph++, x += 8)
            for (int column = x; column < x + 4; column++)
                for (int y = 0; y < parHeight; y++)
                    for (int channel = 0; channel < 4; channel++)
                        pixels[(static_cast<std::size_t>(y) * parWidth + column) * 4 + channel] = 255;
        return pixels;
    }

    // Gives each test the small books file already loaded, and helpers to place the heroine and
    // books and to follow the picture a book shows. The font is not part of the set-up: a test
    // that wants a window calls useFont first.
    class BookTest : public PlayerTest
    {
    protected:
        void SetUp() override
        {
            PlayerTest::SetUp();
            writeText(booksFile, twoLevels);
            // BookDescriptions is used through static functions, so its texts outlast a test;
            // loading here undoes what the test before has loaded or selected.
            BookDescriptions::loadFromFile(booksFile);
        }

        void TearDown() override
        {
            // The default font is taken back before the font is deleted, so no drawing code is
            // left with a pointer to it. A test that never called useFont deletes NULL, which does
            // nothing.
            Font::setDefaultFont(NULL);
            delete font;
            font = NULL;
            PlayerTest::TearDown();
        }

        void useFont()
        {
            // The file name matters: glyphsDrawn recognises the glyphs of this font by it.
            testpictures::writeTga("book_font.tga", 1024, 16, makeGlyphStrip(1024, 16));
            font = new Font(deviceManager, "book_font.tga", 8, false);
            Font::setDefaultFont(font);
        }

        Player* addHeroineOnFloor()
        {
            // The floor comes first and 30 frames pass before she is returned, so a test starts
            // with her at rest and not in the middle of a landing.
            addFloor(*scenery, 0, 1024, floorTop);
            Player* heroine = addHeroine(*scenery, heroineStanding);
            frames(*scenery, 30);
            return heroine;
        }

        // The cast holds because the element is requested with typeBook. The new book takes part
        // in the scenery only after a further frame, so the tests run one or two before they look
        // at it.
        Book* addBook(const Int2& parPosition)
        {
            return static_cast<Book*>(scenery->createAndAddElement(typeBook, 0, true, parPosition, 0.f));
        }

        // The frame shown after each of parNbFrames frames.
        std::vector<unsigned int> framesShown(const Book& parBook, int parNbFrames)
        {
            std::vector<unsigned int> shown;
            for (int i = 0; i < parNbFrames; i++)
            {
                frame(*scenery);
                shown.push_back(parBook.getSprite()->getAnimationCurrentImage());
            }
            return shown;
        }

        // Frames until the shown frame changes (at most a second), then the new frame.
        unsigned int nextFrameShown(const Book& parBook)
        {
            // When the picture does not change within 100 frames the old number is returned, so a
            // stuck animation fails the caller's comparison instead of looping for ever.
            const unsigned int before = parBook.getSprite()->getAnimationCurrentImage();
            for (int i = 0; i < 100; i++)
            {
                frame(*scenery);
                if (parBook.getSprite()->getAnimationCurrentImage() != before)
                    break;
            }
            return parBook.getSprite()->getAnimationCurrentImage();
        }

        Font* font = NULL;
    };
}

TEST_F(BookTest, EachLevelShowsItsTextInTheLanguageSetWhenItStarts)
{
    // One start of a level: the language set before it, and the key and text expected after it. An
    // empty text stands for a missing entry.
    struct Case
    {
        int level;
        bool isFrench;
        const char* key;
        const char* text;
    };
    // Level 12 has no entry in the test file, so its key is still formed but the text is empty.
    const Case cases[] = {
        {1, false, "description1", "Take the three stars."},
        {1, true, "description_french1", "Prends les trois etoiles."},
        {2, false, "description2", "Mind the water."},
        {2, true, "description_french2", "Attention a l'eau."},
        {3, false, "description3", "Only in English."},
        {12, false, "description12", ""},
        // A player's level (number 0, from the editor or the list of her levels) shows a text all the same.
        {0, false, "description2", "Mind the water."},
        {0, true, "description_french2", "Attention a l'eau."},
    };
    for (const Case& c : cases)
    {
        // The setting comes before setCurrentDescription because the language is read there, not
        // when the text is fetched.
        settings->setBoolValue("is_french", c.isFrench);
        BookDescriptions::setCurrentDescription(c.level);
        EXPECT_EQ(BookDescriptions::getCurrentDescriptionItemName(), c.key);
        testing::internal::CaptureStdout();
        EXPECT_STREQ(BookDescriptions::getTextCurrentDescription(), c.text) << c.key;
        const std::string printed = testing::internal::GetCapturedStdout();
        // The two sides must agree: a text that was found prints nothing, and an empty one must
        // print something.
        EXPECT_EQ(printed.empty(), *c.text != '\0') << c.key << ": " << printed;
    }
}

TEST_F(BookTest, AMissingTextGivesAnEmptyWindowAndTheWarning)
{
    settings->setBoolValue("is_french", true);
    // Level 3 has an English text, yet the French one is missing: the expected result is an empty
    // string and the warning, not the English text in its place.
    BookDescriptions::setCurrentDescription(3);
    testing::internal::CaptureStdout();
    EXPECT_STREQ(BookDescriptions::getTextCurrentDescription(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Warning: missing book description\n");
}

TEST_F(BookTest, TheLanguageIsFixedWhenTheLevelStarts)
{
    BookDescriptions::setCurrentDescription(2);
    settings->setBoolValue("is_french", true); // chosen in the menu during the level
    EXPECT_STREQ(BookDescriptions::getTextCurrentDescription(), "Mind the water.");
    // Starting the same level again is enough to take up the new language.
    BookDescriptions::setCurrentDescription(2);
    EXPECT_STREQ(BookDescriptions::getTextCurrentDescription(), "Attention a l'eau.");
}

TEST_F(BookTest, LoadingKeepsOnlyTheStringsReplacesThePreviousTextsAndSelectsLevelOne)
{
    // Two texts for level 1, two for level 2 and one for level 3 make five.
    EXPECT_EQ(BookDescriptions::getItemsString().size(), 5u) << "the int entry is not a text";
    // Level 2 is selected beforehand so that the return to level 1 on loading can be seen.
    BookDescriptions::setCurrentDescription(2);
    writeText(booksFile, "<root><string><description1>Another one.</description1></string></root>");
    BookDescriptions::loadFromFile(booksFile);
    EXPECT_EQ(BookDescriptions::getItemsString().size(), 1u);
    EXPECT_EQ(BookDescriptions::getCurrentDescriptionItemName(), "description1");
    EXPECT_STREQ(BookDescriptions::getTextCurrentDescription(), "Another one.");
}

TEST_F(BookTest, AMissingOrDamagedBooksFileStopsWithAReportNamingIt)
{
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test program; it
    // checks the exit code and searches the error output for the pattern.
    EXPECT_EXIT(BookDescriptions::loadFromFile("no_such_books.xml"), testing::ExitedWithCode(1),
                "no_such_books.xml");
    // In turn: a file cut inside an element, text without markup, an empty file, and well-formed
    // XML whose only fault is a bool of 2.
    const char* damaged[] = {"<root><string><description1>cut", "not xml at all", "",
                             "<root><bool><is_french>2</is_french></bool></root>"};
    for (const char* text : damaged)
    {
        writeText("damaged_books.xml", text);
        EXPECT_EXIT(BookDescriptions::loadFromFile("damaged_books.xml"), testing::ExitedWithCode(1), "ERROR")
            << text;
    }
}

TEST_F(BookTest, TheBookOpensThroughItsFramesWhileSheStandsOnItAndShowsTheWindow)
{
    useFont();
    Player* heroine = addHeroineOnFloor();
    Book* book = addBook(onHerBody);
    frame(*scenery); // merged into the list: managed from the next frame
    EXPECT_EQ(book->getSprite()->getAnimationCurrentImage(), Book::closedFrame);
    frame(*scenery);
    EXPECT_TRUE(book->getIsCollidingPlayer());
    // An ASSERT rather than an EXPECT, because the next line dereferences the window.
    ASSERT_NE(book->getWindowBox(), nullptr) << "made in the first drawn frame of the overlap";
    EXPECT_EQ(book->getWindowBox()->getLeftTop().y(), Book::windowTop);
    // Opening goes from picture 0 through 1 to the open one, and closing goes on through 3 back to
    // 0, so the way back is not the opening played in reverse.
    EXPECT_EQ(nextFrameShown(*book), 1u);
    EXPECT_EQ(nextFrameShown(*book), Book::openFrame);
    // Sixty frames without a change show that the animation rests on the open picture instead of
    // running on to 3.
    const std::vector<unsigned int> open = framesShown(*book, 60);
    EXPECT_EQ(open, std::vector<unsigned int>(60, Book::openFrame)) << "stays open while she stays";
    EXPECT_NE(book->getWindowBox(), nullptr);
    EXPECT_FALSE(heroine->getHasWon());

    // The book is moved instead of the heroine, which ends the overlap at once without any
    // walking. The window must go in the very next frame while the pages still need time to close.
    book->setPosition(farFromHer);
    frame(*scenery);
    EXPECT_FALSE(book->getIsCollidingPlayer());
    EXPECT_EQ(book->getWindowBox(), nullptr) << "closed as soon as she leaves";
    EXPECT_EQ(nextFrameShown(*book), 3u);
    EXPECT_EQ(nextFrameShown(*book), Book::closedFrame);
    const std::vector<unsigned int> closed = framesShown(*book, 60);
    EXPECT_EQ(closed, std::vector<unsigned int>(60, Book::closedFrame));
}

// The glyphs of the book's font drawn since the last clear of the recorded frame.
static int glyphsDrawn()
{
    // Both the kind and the picture are compared, so glyphs of another font or other drawings in
    // the frame are not counted.
    int count = 0;
    for (const DrawRecord& record : GLManager::getRecordedFrame())
        if (record.kind == DrawKind::glyph && record.picture == "book_font.tga")
            count++;
    return count;
}

TEST_F(BookTest, TheWindowIsDrawnOnceWhenTheWorldAsksAfterTheElementsNeverAmongThem)
{
    useFont();
    addHeroineOnFloor();
    Book* book = addBook(onHerBody);
    frames(*scenery, 2);
    ASSERT_NE(book->getWindowBox(), nullptr);

    // Cleared once the window exists, so the record holds just the frame that follows.
    GLManager::clearRecordedFrame();
    frame(*scenery);
    EXPECT_EQ(glyphsDrawn(), 0) << "drawn with the elements, the sun and the water would cover it";
    Book::drawShownWindow();
    const int glyphsOfTheText = glyphsDrawn();
    // The text has 21 characters, three of them spaces, which leaves 18 glyphs.
    EXPECT_EQ(glyphsOfTheText, static_cast<int>(std::string("Take the three stars.").size()) - 3)
        << "every letter but the three spaces";
    // The record is not cleared between the two calls, so a second drawing would double the count
    // to 36.
    Book::drawShownWindow();
    EXPECT_EQ(glyphsDrawn(), glyphsOfTheText) << "once a frame";

    // Closed, or gone while open: nothing is left to draw.
    book->setPosition(farFromHer);
    frame(*scenery);
    GLManager::clearRecordedFrame();
    Book::drawShownWindow();
    EXPECT_EQ(glyphsDrawn(), 0);
    book->setPosition(onHerBody);
    frames(*scenery, 2);
    ASSERT_NE(book->getWindowBox(), nullptr);
    // The book is taken out while its window is open, so drawShownWindow must not hold on to that
    // window. The pointer is not used again after this line.
    ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(book, true));
    GLManager::clearRecordedFrame();
    Book::drawShownWindow();
    EXPECT_EQ(glyphsDrawn(), 0);
}

TEST_F(BookTest, ABookLeftBeforeItIsOpenClosesFromTheFrameReached)
{
    useFont();
    addHeroineOnFloor();
    Book* book = addBook(onHerBody);
    frames(*scenery, 2);
    // The rest of the test needs the book to be caught half open, so it stops here if picture 1 is
    // not reached.
    ASSERT_EQ(nextFrameShown(*book), 1u);
    book->setPosition(farFromHer);
    std::vector<unsigned int> seen;
    for (int i = 0; i < 3; i++)
        seen.push_back(nextFrameShown(*book));
    // The animation does not turn back from picture 1: it passes through 2 and 3 to 0, without
    // resting on the open picture since she is gone.
    EXPECT_EQ(seen, (std::vector<unsigned int>{2u, 3u, 0u}));
    EXPECT_EQ(book->getWindowBox(), nullptr);
    EXPECT_EQ(framesShown(*book, 60), std::vector<unsigned int>(60, Book::closedFrame));
}

TEST_F(BookTest, TwoBooksUnderHerBothOpenWithTheSameText)
{
    useFont();
    addHeroineOnFloor();
    Book* first = addBook(onHerBody);
    // Ten pixels apart, both books overlap her at the same time; each has a window of its own, and
    // both show the one current text.
    Book* second = addBook(onHerBody + Int2(10, 0));
    frames(*scenery, 2);
    EXPECT_NE(first->getWindowBox(), nullptr);
    EXPECT_NE(second->getWindowBox(), nullptr);
    EXPECT_STREQ(BookDescriptions::getTextCurrentDescription(), "Take the three stars.");
}

TEST_F(BookTest, ABookStaysClosedAwayFromHerOrWithoutHer)
{
    useFont();
    // The first 50 frames run without a heroine in the scenery, so the book must cope with there
    // being none. She is then added out of reach, and nothing may change.
    Book* alone = addBook(farFromHer);
    frames(*scenery, 50);
    EXPECT_FALSE(alone->getIsCollidingPlayer());
    EXPECT_EQ(alone->getWindowBox(), nullptr);
    EXPECT_EQ(alone->getSprite()->getAnimationCurrentImage(), Book::closedFrame);
    addHeroineOnFloor();
    frames(*scenery, 50);
    EXPECT_FALSE(alone->getIsCollidingPlayer());
    EXPECT_EQ(alone->getSprite()->getAnimationCurrentImage(), Book::closedFrame);
}

TEST_F(BookTest, WithoutAFontTheBookStillOpensButHasNoWindow)
{
    // useFont is left out, so there is no default font to write with. The overlap and the page
    // animation must not depend on the window being made.
    addHeroineOnFloor();
    Book* book = addBook(onHerBody);
    frames(*scenery, 2);
    EXPECT_TRUE(book->getIsCollidingPlayer());
    EXPECT_EQ(book->getWindowBox(), nullptr);
    EXPECT_EQ(nextFrameShown(*book), 1u);
}

TEST_F(BookTest, TheBookAnswersAsItsTypeSays)
{
    // Built directly and not through the scenery, as these answers depend on the type alone.
    Book book(0);
    EXPECT_FALSE(book.isCollidable());
    EXPECT_TRUE(book.isCatchable());
    EXPECT_FALSE(book.isOptimizedForNearlyStaticObjects());
    EXPECT_EQ(Book::getNbSubTypes(), 1u);
    EXPECT_STREQ(Book::getImageFileNameForEditor(0), "book1.png");
}

TEST_F(BookTest, TheShippedBooksFileHasAShortDrawableTextInBothLanguagesForEveryShippedLevel)
{
    const std::string shipped = std::string(KELVA_TEST_DATA_DIR) + "/../../assets/books.xml";
    // Opened at its end, so tellg gives the size of the file in bytes.
    std::ifstream file(shipped.c_str(), std::ios::binary | std::ios::ate);
    ASSERT_TRUE(file.good()) << shipped;
    EXPECT_LT(static_cast<long long>(file.tellg()), 32 * 1024) << "a few dozen kilobytes at most";
    // Replaces the short texts SetUp has loaded, so the checks below see the shipped ones only.
    BookDescriptions::loadFromFile(shipped.c_str());
    const int shippedLevels = 12; // levels/1.lvl to levels/12.lvl
    // Printable ASCII and the letters and signs French needs, as the fonts draw them.
    const std::u32string french = U"àâäçéèêëîïôöùûüÿœæÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸŒÆ«»’…\u00A0\u202F";
    for (int level = 1; level <= shippedLevels; level++)
        for (bool isFrench : {false, true})
        {
            const std::string key = BookDescriptions::getItemName(level, isFrench);
            const std::map<std::string, std::string>& texts = BookDescriptions::getItemsString();
            // Stops before at(), which would throw on a missing key, and names the key that is
            // absent.
            ASSERT_EQ(texts.count(key), 1u) << key;
            const std::string& text = texts.at(key);
            EXPECT_GT(text.size(), 20u) << key;
            EXPECT_LT(text.size(), 600u) << key << ": the window should not need to scroll";
            for (std::size_t i = 0; i < text.size();)
            {
                // One UTF-8 sequence: its length from the first byte, then continuation bytes only.
                const unsigned char first = static_cast<unsigned char>(text[i]);
                // 110xxxxx shifted by 5 gives 6 and means two bytes; 1110xxxx shifted by 4 gives
                // 14 and means three. A four-byte sequence gets 0 and fails, which is right here
                // since no allowed character needs one.
                const std::size_t length = first < 0x80 ? 1 : (first >> 5) == 6 ? 2 : (first >> 4) == 14 ? 3 : 0;
                ASSERT_NE(length, 0u) << key << ": not UTF-8 at byte " << i;
                ASSERT_LE(i + length, text.size()) << key << ": cut short";
                // The masks keep the payload bits of the first byte, and each later byte adds six.
                // For E2 80 99 the value goes from 2 to 0x80 and then to 0x2019, the curly
                // apostrophe.
                char32_t code = length == 1 ? first : length == 2 ? first & 0x1F : first & 0x0F;
                for (std::size_t k = 1; k < length; k++)
                {
                    const unsigned char next = static_cast<unsigned char>(text[i + k]);
                    // A continuation byte has the form 10xxxxxx, so its top two bits are 2.
                    ASSERT_EQ(next >> 6, 2) << key << ": not UTF-8 at byte " << i + k;
                    code = (code << 6) | (next & 0x3F);
                }
                // Line breaks and tabs are refused too, as their codes lie below 32.
                EXPECT_TRUE((code >= 32 && code <= 126) || french.find(code) != std::u32string::npos)
                    << key << ": the fonts have no glyph for U+" << std::hex << static_cast<unsigned long>(code);
                i += length;
            }
        }
}

TEST_F(BookTest, ALevelStartedInFrenchShowsTheFrenchTextOnItsBookUntilTheNextStart)
{
    useFont();
    settings->setBoolValue("is_french", true);
    // The folder must exist before writeTo; the result is not looked at because a folder that is
    // already there serves as well.
    mkdir("levels", 0755);
    // The heroine at (44, -100) from the origin, her feet at -40: a floor under her and the book at her side.
    LevelBytesBuilder level;
    // The book lies 16 pixels to the right of the heroine and 30 below her position, within the
    // height of her body, so she touches it without moving.
    level.withHeroine().withEntry(typeBook, 0, 60, -70);
    // Six blocks at x = -96, -32, 32, 96, 160 and 224. With blocks of 64 pixels a side they join
    // without gaps, and their top is at -8 - 32 = -40, level with her feet.
    for (int x = -96; x <= 224; x += 64)
        level.withEntry(typeNumber(ElementType::decor), 0, x, -8);
    level.writeTo("levels/2.lvl");
    // French must be set before this call, because the language of the text is fixed while the
    // level is loaded.
    loadNewWorld("levels/2.lvl", false, 2);
    ASSERT_NE(world, nullptr);
    settings->setBoolValue("is_french", false); // changed in the menu while the level runs
    for (int i = 0; i < 30; i++)
        worldtest::playFrame();
    // Checked again because the world pointer is a shared one that could have changed during the
    // frames, and it is used just below.
    ASSERT_NE(world, nullptr);
    Book* book = NULL;
    // The level made the book itself, so it has to be looked up by type; empty places in the list
    // are skipped.
    for (Element* element : world->getScenery().getSceneryBasic().getElements())
        if (element != NULL && element->getIdType() == typeBook)
            book = static_cast<Book*>(element);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->getIsCollidingPlayer());
    EXPECT_NE(book->getWindowBox(), nullptr);
    EXPECT_EQ(book->getSprite()->getAnimationCurrentImage(), Book::openFrame);
    // The setting has been English since the load, so a French text here shows that the running
    // level keeps its choice.
    EXPECT_STREQ(BookDescriptions::getTextCurrentDescription(), "Attention a l'eau.");
}
