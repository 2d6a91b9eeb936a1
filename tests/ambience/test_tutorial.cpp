// The tutorial: nine tips paged with Tab and Backspace, hidden past the last one, numbered titles per language.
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
    class TutorialTest : public WorldTest
    {
    };

    const unsigned char keyTab = 9;
    const unsigned char keyBackspace = 8;
}

TEST_F(TutorialTest, TabWalksThroughTheTipsAndTheTenthPressChangesNothing)
{
    Tutorial tutorial(NULL, false);
    EXPECT_EQ(tutorial.getIdString(), 0);
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 9};
    for (int shown : expected)
    {
        tutorial.injectKeyEvent(keyTab);
        EXPECT_EQ(tutorial.getIdString(), shown);
    }
}

TEST_F(TutorialTest, BackspaceGoesBackStopsAtTheWelcomeAndBringsBackTheLastTip)
{
    Tutorial tutorial(NULL, false);
    tutorial.injectKeyEvent(keyBackspace);
    EXPECT_EQ(tutorial.getIdString(), 0);
    for (int i = 0; i < 9; i++)
        tutorial.injectKeyEvent(keyTab);
    ASSERT_EQ(tutorial.getIdString(), Tutorial::idHidden);
    tutorial.injectKeyEvent(keyBackspace);
    EXPECT_EQ(tutorial.getIdString(), 8);
    tutorial.injectKeyEvent(keyBackspace);
    EXPECT_EQ(tutorial.getIdString(), 7);
}

TEST_F(TutorialTest, OtherKeysDoNothing)
{
    Tutorial tutorial(NULL, false);
    tutorial.injectKeyEvent(keyTab);
    for (unsigned char key : {static_cast<unsigned char>(13), static_cast<unsigned char>(27),
                              static_cast<unsigned char>(' '), static_cast<unsigned char>('p'),
                              static_cast<unsigned char>(127), static_cast<unsigned char>(10)})
    {
        tutorial.injectKeyEvent(key);
        EXPECT_EQ(tutorial.getIdString(), 1) << int(key);
    }
}

TEST_F(TutorialTest, TitlesNumberTheTipsInTheChosenLanguage)
{
    struct Case
    {
        bool isFrench;
        int nbTabs;
        const char* title;
    };
    const Case cases[] = {{false, 0, ""},           {false, 1, "Trick 1/8:"},  {false, 8, "Trick 8/8:"},
                          {true, 0, ""},            {true, 3, "Astuce 3/8:"}, {true, 8, "Astuce 8/8:"}};
    for (const Case& c : cases)
    {
        Tutorial tutorial(NULL, c.isFrench);
        for (int i = 0; i < c.nbTabs; i++)
            tutorial.injectKeyEvent(keyTab);
        tutorial.draw();
        EXPECT_STREQ(tutorial.getTitle(), c.title) << c.isFrench << " " << c.nbTabs;
    }
}

TEST_F(TutorialTest, EachLanguageFillsNineDistinctPrintableTips)
{
    struct Case
    {
        void (*fill)();
        const char* word;
        const char* keyWord; // the first tip names the paging key
    };
    const Case cases[] = {{Tutorial::fillTabStringsEnglish, "Trick", "Tab"},
                          {Tutorial::fillTabStringsFrench, "Astuce", "Tab"}};
    std::string firstTips[2];
    int language = 0;
    for (const Case& c : cases)
    {
        c.fill();
        EXPECT_STREQ(Tutorial::wordTrick, c.word);
        for (int i = 0; i < Tutorial::nbTips; i++)
        {
            ASSERT_NE(Tutorial::tabStrings[i], nullptr);
            const std::string tip(Tutorial::tabStrings[i]);
            EXPECT_GT(tip.size(), 40u) << i;
            EXPECT_TRUE(texttest::undrawableCharacters(tip).empty()) << "the fonts cannot draw tip " << i;
            for (int j = 0; j < i; j++)
                EXPECT_STRNE(Tutorial::tabStrings[i], Tutorial::tabStrings[j]);
        }
        EXPECT_NE(std::string(Tutorial::tabStrings[0]).find(c.keyWord), std::string::npos);
        firstTips[language++] = Tutorial::tabStrings[0];
    }
    EXPECT_NE(firstTips[0], firstTips[1]);
}

namespace
{
    // A font picture whose 94 glyphs are each 8 columns of ink, 4 apart, 32 rows tall: cells of 12 pixels.
    Font* makeEvenFont(const char* parFileName)
    {
        const int width = 1024;
        const int height = 32;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 0);
        for (int glyph = 0; glyph < 94; glyph++)
            for (int x = 2 + glyph * 10; x < 2 + glyph * 10 + 8; x++)
                for (int y = 0; y < height; y++)
                {
                    unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                    p[0] = p[1] = p[2] = p[3] = 255;
                }
        testpictures::writeTga(parFileName, width, height, pixels);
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
    const Case cases[] = {{false, 0}, {false, 2}, {true, 6}, {true, 8}};
    for (const Case& c : cases)
    {
        Tutorial tutorial(font, c.isFrench);
        EXPECT_EQ(tutorial.getWindowBox().getLeftTop(), Int2(10, Tutorial::defaultTop)) << "under the HUD";
        for (int i = 0; i < c.nbTabs; i++)
            tutorial.injectKeyEvent(keyTab);
        tutorial.draw(); // the first frame learns how tall the text is
        GLManager::clearRecordedFrame();
        tutorial.draw();
        const WindowBox& box = tutorial.getWindowBox();
        EXPECT_EQ(box.getLeftTop(), Int2(10, Tutorial::defaultTop)) << "under the HUD";
        EXPECT_EQ(box.getRightBottom().x(), 1014);
        int boxBottom = -1;
        int nbTitleBars = 0;
        int textBottom = 0;
        for (const DrawRecord& record : GLManager::getRecordedFrame())
        {
            if (record.kind == DrawKind::filledRectangle && record.color.a() == 200)
            {
                EXPECT_EQ(record.corners[2], box.getLeftTop());
                EXPECT_EQ(record.corners[0], box.getRightBottom());
                boxBottom = record.corners[0].y();
            }
            if (record.kind == DrawKind::filledRectangle && record.color.a() == 150)
                nbTitleBars++;
            if (record.kind == DrawKind::glyph)
            {
                EXPECT_GE(record.position.x(), 20);
                EXPECT_LE(record.position.x() + record.size.x(), 1014 - 10) << "tip " << c.nbTabs;
                textBottom = std::max(textBottom, record.position.y() + record.size.y());
            }
        }
        EXPECT_EQ(nbTitleBars, c.nbTabs == 0 ? 0 : 1);
        EXPECT_GT(textBottom, 10 + 32);
        // The window ends two lines below the tip, as every one-text window does.
        EXPECT_EQ(boxBottom, textBottom + 32) << "tip " << c.nbTabs;
    }
    delete font;
}

TEST_F(TutorialTest, HiddenTutorialDrawsNothing)
{
    Font* font = makeEvenFont("tutorial_font_hidden.tga");
    Tutorial tutorial(font, false);
    for (int i = 0; i < 9; i++)
        tutorial.injectKeyEvent(keyTab);
    GLManager::clearRecordedFrame();
    tutorial.draw();
    EXPECT_TRUE(GLManager::getRecordedFrame().empty());
    delete font;
}
