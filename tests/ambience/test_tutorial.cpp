// The tutorial: each level's tips paged with Tab and Backspace, hidden past the last one, numbered titles per
// language; a shipped level shows the tips of its own ideas, a level of one's own all of them.
#include "support/WorldTestSupport.hpp"

#include "ambience/Tutorial.hpp"
#include "screens/WindowBox.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "DrawBackend.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "support/TestPictures.hpp"
#include "support/TextSupport.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
    // Drives a Tutorial through its key handler and reads back the tip index, titles, texts and
    // drawn frames. A tutorial starts at index 0, the welcome; Tab raises the index and Backspace
    // lowers it, and the index equal to the number of tips is the hidden state. The catalogue
    // tests use the static functions that pick a level's tips, without building a tutorial. The
    // last two tests build a font picture of their own and inspect the recorded draw calls, so
    // they clear the recorded frame just before the draw they check.
    class TutorialTest : public WorldTest
    {
    };

    // ASCII codes of the two paging keys, as injectKeyEvent receives them.
    const unsigned char keyTab = 9;
    const unsigned char keyBackspace = 8;
}

TEST_F(TutorialTest, TabWalksThroughTheTipsAndPressesPastTheEndChangeNothing)
{
    // Level 0 takes the whole catalogue, the others their own shorter lists, so the walk is
    // checked on lists of different lengths.
    for (int level : {0, 1, 2, 4})
    {
        Tutorial tutorial(NULL, false, level);
        EXPECT_EQ(tutorial.getIdString(), 0);
        const int nbTips = tutorial.getNbTips();
        // Press number nbTips hides the tutorial; the two presses after it must leave the index at
        // the hidden value. With 5 tips the expected indices are 1, 2, 3, 4, 5, 5, 5.
        for (int i = 1; i <= nbTips + 2; i++)
        {
            tutorial.injectKeyEvent(keyTab);
            EXPECT_EQ(tutorial.getIdString(), i < nbTips ? i : tutorial.getIdHidden()) << "level " << level;
        }
        EXPECT_EQ(tutorial.getIdHidden(), nbTips);
    }
}

TEST_F(TutorialTest, BackspaceGoesBackStopsAtTheWelcomeAndBringsBackTheLastTip)
{
    Tutorial tutorial(NULL, false, 0);
    // The first Backspace comes while the welcome is shown: the index must stay at 0 and not turn
    // negative.
    tutorial.injectKeyEvent(keyBackspace);
    EXPECT_EQ(tutorial.getIdString(), 0);
    const int nbTips = tutorial.getNbTips();
    // From index 0, nbTips presses of Tab land exactly on the hidden index.
    for (int i = 0; i < nbTips; i++)
        tutorial.injectKeyEvent(keyTab);
    ASSERT_EQ(tutorial.getIdString(), tutorial.getIdHidden());
    tutorial.injectKeyEvent(keyBackspace);
    // Hidden is one step past the last tip, so a single Backspace shows that tip again and the
    // next one goes on to the tip before it.
    EXPECT_EQ(tutorial.getIdString(), nbTips - 1);
    tutorial.injectKeyEvent(keyBackspace);
    EXPECT_EQ(tutorial.getIdString(), nbTips - 2);
}

TEST_F(TutorialTest, OtherKeysDoNothing)
{
    Tutorial tutorial(NULL, false, 0);
    // Starting from tip 1 leaves room on both sides: a key wrongly taken for Tab would give 2, one
    // taken for Backspace would give 0.
    tutorial.injectKeyEvent(keyTab);
    // Enter, Escape, space, a letter, Delete and line feed. Delete (127) and line feed (10) stand
    // close in meaning or in value to Backspace and Tab, yet must not page.
    for (unsigned char key : {static_cast<unsigned char>(13), static_cast<unsigned char>(27),
                              static_cast<unsigned char>(' '), static_cast<unsigned char>('p'),
                              static_cast<unsigned char>(127), static_cast<unsigned char>(10)})
    {
        tutorial.injectKeyEvent(key);
        EXPECT_EQ(tutorial.getIdString(), 1) << int(key);
    }
}

// The number after the slash leaves the welcome out: level 1 has five tips, so its titles run from
// 1/4 to 4/4, and the welcome itself has an empty title.
TEST_F(TutorialTest, TitlesNumberTheTipsOfTheLevelInTheChosenLanguage)
{
    struct Case
    {
        bool isFrench;
        int level;
        // Tab presses from the welcome, hence also the number expected before the slash.
        int nbTabs;
        const char* title;
    };
    // Level 1: welcome, three tips and the closing one; level 3: welcome and two tips.
    // French puts a no-break space (U+00A0) before the colon.
    const Case cases[] = {{false, 1, 0, ""},
                          {false, 1, 1, "Tip 1/4:"},
                          {false, 1, 4, "Tip 4/4:"},
                          {true, 1, 0, ""},
                          {true, 1, 3, "Astuce 3/4\xC2\xA0:"},
                          {false, 3, 2, "Tip 2/2:"},
                          {true, 4, 1, "Astuce 1/2\xC2\xA0:"}};
    for (const Case& c : cases)
    {
        Tutorial tutorial(NULL, c.isFrench, c.level);
        for (int i = 0; i < c.nbTabs; i++)
            tutorial.injectKeyEvent(keyTab);
        // The title is read after a draw, as on screen; the tutorial works here without a font.
        tutorial.draw();
        EXPECT_STREQ(tutorial.getTitle(), c.title) << c.isFrench << " level " << c.level << " " << c.nbTabs;
    }
}

TEST_F(TutorialTest, EveryTipOfTheCatalogueIsPrintableDistinctAndExistsInBothLanguages)
{
    const std::vector<Tutorial::Tip>& catalogue = Tutorial::getCatalogue();
    ASSERT_FALSE(catalogue.empty());
    for (std::size_t i = 0; i < catalogue.size(); i++)
    {
        const Tutorial::Tip& tip = catalogue[i];
        for (const char* text : {tip.english, tip.french})
        {
            // Must stop the test: building a std::string from a null pointer is undefined.
            ASSERT_NE(text, nullptr) << i;
            const std::string words(text);
            // The size counts bytes, not letters; the bound catches a tip left empty or cut to a
            // few words.
            EXPECT_GT(words.size(), 40u) << i;
            EXPECT_TRUE(texttest::undrawableCharacters(words).empty()) << "the fonts cannot draw tip " << i;
        }
        // Equal texts would mean that a tip was copied over without being translated.
        EXPECT_STRNE(tip.english, tip.french) << i;
        // Comparing with the earlier tips alone meets each pair once and never compares a tip with
        // itself.
        for (std::size_t j = 0; j < i; j++)
        {
            EXPECT_STRNE(tip.english, catalogue[j].english) << i << " " << j;
            EXPECT_STRNE(tip.french, catalogue[j].french) << i << " " << j;
        }
    }
}

// Each level's tips speak of what it brings, never of what comes later; every welcome names the paging keys.
TEST_F(TutorialTest, EachShippedLevelShowsTheTipsOfItsOwnIdeasOnly)
{
    struct Case
    {
        int level;
        std::vector<const char*> present; // words some tip of the level must hold (English)
        std::vector<const char*> absent;  // words none of its tips may hold
    };
    // The words are searched as plain substrings and case counts: "turn" is also found inside
    // "return", and "Flying" does not match "flying". Rewording a tip can therefore break a row
    // here without any change of its meaning.
    const Case cases[] = {
        {1, {"Droskan", "stars", "jump", "book", "hearts", "Tab once more"}, {"mouse", "mana", "potion", "water", "machine", "puzzle", "turn"}},
        {2, {"mouse", "mana", "potion", "through walls"}, {"water", "machine", "puzzle", "turn", "breath"}},
        {3, {"stays where it is", "turn", "lintel"}, {"water", "machine", "puzzle", "breath"}},
        {4, {"Under water", "breath", "Deep water", "time limit"}, {"machine", "puzzle", "lintel"}},
        {5, {"walking machine", "axe"}, {"puzzle", "water", "flying"}},
        {6, {"Flying machines", "stones"}, {"puzzle", "water", "axe"}},
        {7, {"puzzle", "crosses"}, {"water", "machine"}},
        {8, {"wall puzzle", "four"}, {"water", "machine", "crosses"}},
    };
    for (const Case& c : cases)
    {
        const std::vector<const Tutorial::Tip*> tips = Tutorial::getTipsOfLevel(c.level);
        // A welcome and at least one tip; it also makes the reads of tips[0] below valid.
        ASSERT_GE(tips.size(), 2u) << "level " << c.level;
        EXPECT_TRUE(tips[0]->isWelcome) << "level " << c.level;
        EXPECT_NE(std::string(tips[0]->english).find("Tab"), std::string::npos) << "level " << c.level;
        EXPECT_NE(std::string(tips[0]->french).find("Tab"), std::string::npos) << "level " << c.level;
        std::string all;
        for (std::size_t i = 0; i < tips.size(); i++)
        {
            // The welcome comes first and nowhere else in the list.
            EXPECT_EQ(tips[i]->isWelcome, i == 0) << "level " << c.level << " tip " << i;
            // Level 0 marks a tip that belongs to no single level, so it may appear among the tips
            // of a numbered one.
            EXPECT_TRUE(tips[i]->level == c.level || tips[i]->level == 0) << "level " << c.level << " tip " << i;
            all += tips[i]->english;
            // The line break keeps a searched word from being found across the end of one tip and
            // the start of the next.
            all += "\n";
        }
        // The present words may be spread over several tips, so they are looked for in the joined
        // text.
        for (const char* word : c.present)
            EXPECT_NE(all.find(word), std::string::npos) << "level " << c.level << " lacks \"" << word << "\"";
        for (const char* word : c.absent)
            EXPECT_EQ(all.find(word), std::string::npos) << "level " << c.level << " speaks of \"" << word << "\"";
    }
}

// A level of one's own, or a shipped level that brings nothing new, shows every numbered tip once, in level order.
TEST_F(TutorialTest, LevelsWithoutTipsOfTheirOwnShowTheWholeCatalogue)
{
    const std::vector<Tutorial::Tip>& catalogue = Tutorial::getCatalogue();
    // Counts the tips that are not welcomes. The list expected below holds these plus one welcome,
    // although the catalogue has a welcome for more than one level.
    std::size_t nbNumbered = 0;
    for (const Tutorial::Tip& tip : catalogue)
        nbNumbered += tip.isWelcome ? 0 : 1;
    // Zero, a negative number and numbers past the levels with tips must all fall back to the same
    // list.
    for (int level : {0, -3, 12, 99})
    {
        const std::vector<const Tutorial::Tip*> tips = Tutorial::getTipsOfLevel(level);
        ASSERT_EQ(tips.size(), nbNumbered + 1) << "level " << level;
        EXPECT_TRUE(tips[0]->isWelcome);
        EXPECT_EQ(tips[0]->level, 0);
        // Starting at 1 rejects a level 0 tip in the middle of the list: only the welcome before
        // the loop and the closing tip after it may have level 0.
        int previousLevel = 1;
        // Skips the welcome at index 0 and the closing tip at the end, which have their own
        // checks.
        for (std::size_t i = 1; i + 1 < tips.size(); i++)
        {
            EXPECT_FALSE(tips[i]->isWelcome) << i;
            EXPECT_GE(tips[i]->level, previousLevel) << i;
            previousLevel = tips[i]->level;
        }
        EXPECT_EQ(tips.back()->level, 0) << "the closing tip ends the list";
        EXPECT_FALSE(Tutorial::hasTipsOfItsOwn(level));
    }
    EXPECT_TRUE(Tutorial::hasTipsOfItsOwn(1));
    EXPECT_TRUE(Tutorial::hasTipsOfItsOwn(4));
}

TEST_F(TutorialTest, TheTutorialShowsItsLevelsTipsInItsLanguage)
{
    struct Case
    {
        int level;
        bool isFrench;
        // Index in the level's list, where 0 is the welcome.
        int index;
        const char* word;
    };
    const Case cases[] = {{1, false, 0, "Droskan"}, {1, true, 0, "Droskan"}, {1, true, 1, "flèches"},
                          {2, false, 1, "mouse"},   {3, true, 2, "linteau"}, {4, false, 1, "breath"},
                          {0, false, 0, "Welcome"}};
    for (const Case& c : cases)
    {
        Tutorial tutorial(NULL, c.isFrench, c.level);
        EXPECT_NE(std::string(tutorial.getTipText(c.index)).find(c.word), std::string::npos)
            << "level " << c.level << " tip " << c.index;
    }
    Tutorial tutorial(NULL, false, 1);
    // The index just past the last tip is the hidden one: it gives an empty text and not a read
    // outside the list, and so does a negative index.
    EXPECT_STREQ(tutorial.getTipText(tutorial.getNbTips()), "");
    EXPECT_STREQ(tutorial.getTipText(-1), "");
}

namespace
{
    // A font picture whose 94 glyphs are each 8 columns of ink, 4 apart, 32 rows tall: cells of 12 pixels.
    Font* makeEvenFont(const char* parFileName)
    {
        const int width = 1024;
        const int height = 32;
        // Four bytes per pixel, all zero at first, so whatever the loops leave untouched stays
        // transparent. The cast makes the product a std::size_t from its first factor on.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 0);
        // The ink of glyph g fills columns 2 + 10g to 9 + 10g. The last one, g = 93, ends at
        // column 939, inside the 1024 columns of the picture.
        for (int glyph = 0; glyph < 94; glyph++)
            for (int x = 2 + glyph * 10; x < 2 + glyph * 10 + 8; x++)
                for (int y = 0; y < height; y++)
                {
                    // Rows follow one another, so pixel (x, y) starts at byte (y * width + x) * 4;
                    // for x = 2, y = 1 that is 4104.
                    unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                    p[0] = p[1] = p[2] = p[3] = 255;
                }
        testpictures::writeTga(parFileName, width, height, pixels);
        // The caller owns the font and deletes it.
        return new Font(deviceManager, parFileName, 16, false);
    }
}

// The tips are shown in the tutorial's own list window, in one-text mode, 10 pixels from the top.
TEST_F(TutorialTest, TipWindowIsItsWindowBoxAcrossTheScreenWithTheTextInside)
{
    Font* font = makeEvenFont("tutorial_font.tga");
    struct Case
    {
        bool isFrench;
        int nbTabs;
    };
    // The welcome, which has no title, then numbered tips in both languages.
    const Case cases[] = {{false, 0}, {false, 2}, {true, 6}, {true, 8}};
    for (const Case& c : cases)
    {
        Tutorial tutorial(font, c.isFrench, 0);
        EXPECT_EQ(tutorial.getWindowBox().getLeftTop(), Int2(10, Tutorial::defaultTop)) << "under the HUD";
        for (int i = 0; i < c.nbTabs; i++)
            tutorial.injectKeyEvent(keyTab);
        tutorial.draw(); // the first frame learns how tall the text is
        // Drops the records of the first frame, so the loop below sees those of the second one
        // alone.
        GLManager::clearRecordedFrame();
        tutorial.draw();
        const WindowBox& box = tutorial.getWindowBox();
        EXPECT_EQ(box.getLeftTop(), Int2(10, Tutorial::defaultTop)) << "under the HUD";
        // 10 pixels short of the 1024-pixel screen width, the same margin as on the left.
        EXPECT_EQ(box.getRightBottom().x(), 1014);
        // Stays -1 if no window background is recorded, and the last check of the loop then fails.
        int boxBottom = -1;
        int nbTitleBars = 0;
        int textBottom = 0;
        for (const DrawRecord& record : GLManager::getRecordedFrame())
        {
            // The alpha tells the rectangles apart: 200 for the window's background, 150 for the
            // title bar.
            if (record.kind == DrawKind::filledRectangle && record.color.a() == 200)
            {
                // Corner 2 of the record is the left top one and corner 0 the right bottom one.
                EXPECT_EQ(record.corners[2], box.getLeftTop());
                EXPECT_EQ(record.corners[0], box.getRightBottom());
                boxBottom = record.corners[0].y();
            }
            if (record.kind == DrawKind::filledRectangle && record.color.a() == 150)
                nbTitleBars++;
            if (record.kind == DrawKind::glyph)
            {
                // The text keeps 10 pixels inside the window on both sides: from x = 20 to x =
                // 1004.
                EXPECT_GE(record.position.x(), 20);
                EXPECT_LE(record.position.x() + record.size.x(), 1014 - 10) << "tip " << c.nbTabs;
                // The lowest glyph edge is the bottom of the text, whatever the order in which
                // glyphs are drawn.
                textBottom = std::max(textBottom, record.position.y() + record.size.y());
            }
        }
        EXPECT_EQ(nbTitleBars, c.nbTabs == 0 ? 0 : 1);
        // Also fails when no glyph was drawn, since textBottom is then still 0.
        EXPECT_GT(textBottom, 10 + 32);
        // The window ends two lines below the tip, as every one-text window does.
        EXPECT_EQ(boxBottom, textBottom + 32) << "tip " << c.nbTabs;
    }
    // Each tutorial of the loop is already destroyed here, so none is left holding the font.
    delete font;
}

TEST_F(TutorialTest, HiddenTutorialDrawsNothing)
{
    // A real font is given, so a missing one cannot be the reason for the empty frame.
    Font* font = makeEvenFont("tutorial_font_hidden.tga");
    Tutorial tutorial(font, false, 0);
    // One press per tip leads from the welcome to the hidden state.
    for (int i = 0; i < tutorial.getNbTips(); i++)
        tutorial.injectKeyEvent(keyTab);
    GLManager::clearRecordedFrame();
    tutorial.draw();
    EXPECT_TRUE(GLManager::getRecordedFrame().empty());
    delete font;
}
