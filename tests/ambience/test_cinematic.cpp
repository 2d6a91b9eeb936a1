// The intro: logo, fades, the story typed one letter every 100 ms, the end at 43024 ms, skipping with Enter/Escape.
#include "support/WorldTestSupport.hpp"

#include "ambience/Cinematic.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/ScreenStatus.hpp"
#include "DeviceManager.hpp"
#include "Utils.hpp"
#include "XML.hpp"

#include <cstring>
#include <string>

namespace
{
    class CinematicTest : public WorldTest
    {
    protected:
        void TearDown() override
        {
            delete settings;
            settings = NULL;
            WorldTest::TearDown();
        }

        // Runs one frame of parCinematic at parMs milliseconds after the test's start (when it was created).
        void drawAt(Cinematic& parCinematic, long long parMs)
        {
            Utils::setManualTime(startMicroseconds + parMs * 1000);
            parCinematic.draw();
        }
    };
}

TEST_F(CinematicTest, FadesAndTypingFollowTheTimeline)
{
    struct Case
    {
        long long ms;
        int fadeAlpha;
        int nbLetters;
        bool isEnded;
    };
    const Case cases[] = {{0, 0, 0, false},          {1999, 0, 0, false},       {2000, 0, 0, false},
                          {2002, 1, 0, false},       {2256, 128, 0, false},     {2511, 255, 0, false},
                          {2512, 0, 0, false},       {2611, 0, 0, false},       {2612, 0, 1, false},
                          {2512 + 26900, 0, 269, false}, {40000, 0, 269, false}, {42512, 0, 269, false},
                          {42768, 128, 269, false},  {43023, 255, 269, false},  {43024, 0, 269, true}};
    Cinematic intro;
    for (const Case& c : cases)
    {
        drawAt(intro, c.ms);
        EXPECT_EQ(intro.isAutodestroyed(), c.isEnded) << c.ms;
        if (c.isEnded)
            continue;
        EXPECT_EQ(intro.getColorFade().a(), c.fadeAlpha) << c.ms;
        EXPECT_EQ(intro.getNbLettersShown(), c.nbLetters) << c.ms;
        EXPECT_EQ(intro.getColorFade().r() + intro.getColorFade().g() + intro.getColorFade().b(), 0);
    }
}

TEST_F(CinematicTest, EndsWithTheIntroStatusAtTheEndOfTheStory)
{
    cinematic = new Cinematic();
    drawAt(*cinematic, 43024);
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&cinematic), ScreenStatus::introEnded);
    EXPECT_EQ(cinematic, nullptr);
}

TEST_F(CinematicTest, EnterOrEscapeSkipsAndOtherKeysDoNothing)
{
    struct Case
    {
        unsigned char key;
        bool isSkipped;
    };
    const Case cases[] = {{13, true}, {27, true}, {' ', false}, {'a', false}, {9, false}, {8, false}, {10, false}};
    for (const Case& c : cases)
    {
        cinematic = new Cinematic();
        drawAt(*cinematic, 3000);
        cinematic->injectKeyEvent(c.key);
        const int status = Autodestroyable::checkAndGetStatus(&cinematic);
        EXPECT_EQ(status, c.isSkipped ? ScreenStatus::introEnded : ScreenStatus::notFinished) << int(c.key);
        EXPECT_EQ(cinematic == nullptr, c.isSkipped) << int(c.key);
        delete cinematic;
        cinematic = NULL;
    }
}

TEST_F(CinematicTest, FadeAlphaRisesOneStepEveryTwoMilliseconds)
{
    struct Case
    {
        unsigned int time;
        unsigned int start;
        int alpha;
    };
    const Case cases[] = {{100, 100, 0}, {99, 100, 0}, {101, 100, 0}, {102, 100, 1}, {611, 100, 255},
                          {5000, 100, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(Cinematic::fadeAlpha(c.time, c.start), c.alpha) << c.time;
}

TEST_F(CinematicTest, LanguageChoosesTheStory)
{
    Cinematic english;
    EXPECT_FALSE(english.getIsFrench());
    EXPECT_STREQ(english.getStory(), Cinematic::storyEnglish);
    settings = new XML();
    settings->setBoolValue("is_french", true);
    Cinematic french;
    EXPECT_TRUE(french.getIsFrench());
    EXPECT_STREQ(french.getStory(), Cinematic::storyFrench);
    EXPECT_EQ(french.getStoryLength(), 269);
}

TEST_F(CinematicTest, StoriesAre269PrintableCharactersInTwoParagraphsAfterTheirInitial)
{
    struct Case
    {
        const char* story;
        char initial; // the letter of the illuminated picture
        const char* opening;
    };
    const Case cases[] = {{Cinematic::storyEnglish, 'A', "Ages ago"}, {Cinematic::storyFrench, 'I', "Il y a"}};
    for (const Case& c : cases)
    {
        const std::string story(c.story);
        EXPECT_EQ(story.size(), 269u);
        EXPECT_EQ((std::string(1, c.initial) + story).compare(0, std::strlen(c.opening), c.opening), 0);
        const std::size_t breakAt = story.find("\n\n");
        ASSERT_NE(breakAt, std::string::npos);
        EXPECT_EQ(story.find('\n', breakAt + 2), std::string::npos) << "two paragraphs only";
        for (char ch : story)
            EXPECT_TRUE(ch == '\n' || (ch >= 32 && ch <= 126)) << "the fonts cannot draw code " << int(ch);
        EXPECT_NE(story.find("Velmora"), std::string::npos);
        EXPECT_NE(story.find("Droskan"), std::string::npos);
        EXPECT_NE(story.find("Kelva"), std::string::npos);
    }
}
