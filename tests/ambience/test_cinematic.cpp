// The intro: logo, fades, the story typed one letter every 30 ms and left 6 s to be read, its end following its
// length, skipping with Enter/Escape.
#include "support/TextSupport.hpp"
#include "support/WidgetTestSupport.hpp"
#include "support/WorldTestSupport.hpp"

#include "ambience/Cinematic.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/ScreenStatus.hpp"
#include "DeviceManager.hpp"
#include "DrawBackend.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "Utils.hpp"
#include "XML.hpp"

#include <cstring>
#include <string>

namespace
{
    // Drives the intro with a manual clock and checks its fades, typing, language, skipping and
    // texts at chosen moments. Time is given in milliseconds from the test's start, and drawAt
    // sets the clock before drawing one frame, after which the intro's state or the recorded draws
    // are read. The language comes from the global settings at the moment an intro is built, so a
    // test must set them before constructing it. The tests about the end status use the global
    // intro pointer, because the status check clears it once the intro is over.
    class CinematicTest : public WorldTest
    {
    protected:
        void TearDown() override
        {
            // Settings are global: left in place, a French choice would leak into the next test,
            // which may rely on their absence to get English. Deleting null is harmless for the
            // tests that never create them.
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
    Cinematic intro;
    const int length = intro.getStoryLength();
    // Typing starts at 2512 ms, when the logo's 512 ms fade begun at 2000 ms is over; the first
    // letter appears one period later, at 2542.
    const long long typed = 2512 + 30LL * length; // the last letter shows
    const long long fade = typed + 6000;
    // Cases sit on both sides of each change. Alpha is half the milliseconds since the fade began:
    // 2002 gives 1, 2256 gives 128 and 2511 gives 255, then the curtain is gone at 2512. At 2541
    // only 29 ms of typing have passed, so no letter shows yet.
    const Case cases[] = {{0, 0, 0, false},          {1999, 0, 0, false},        {2000, 0, 0, false},
                          {2002, 1, 0, false},       {2256, 128, 0, false},      {2511, 255, 0, false},
                          {2512, 0, 0, false},       {2541, 0, 0, false},        {2542, 0, 1, false},
                          {2512 + 30 * 100, 0, 100, false}, {typed - 1, 0, length - 1, false},
                          {typed, 0, length, false}, {fade, 0, length, false},   {fade + 256, 128, length, false},
                          {fade + 511, 255, length, false}, {fade + 512, 0, length, true}};
    EXPECT_EQ(Cinematic::storyFadeDelay(length), fade);
    EXPECT_EQ(Cinematic::storyEndDelay(length), fade + 512);
    for (const Case& c : cases)
    {
        drawAt(intro, c.ms);
        EXPECT_EQ(intro.isAutodestroyed(), c.isEnded) << c.ms;
        // Once the intro has ended only that fact is checked; its fade and letters no longer
        // matter.
        if (c.isEnded)
            continue;
        EXPECT_EQ(intro.getColorFade().a(), c.fadeAlpha) << c.ms;
        EXPECT_EQ(intro.getNbLettersShown(), c.nbLetters) << c.ms;
        // Components cannot be negative, so a sum of zero proves that all three are zero: the
        // curtain is black even while transparent.
        EXPECT_EQ(intro.getColorFade().r() + intro.getColorFade().g() + intro.getColorFade().b(), 0);
    }
}

TEST_F(CinematicTest, EndsWithTheIntroStatusAtTheEndOfTheStory)
{
    cinematic = new Cinematic();
    drawAt(*cinematic, Cinematic::storyEndDelay(cinematic->getStoryLength()) - 1);
    // Takes the address of the pointer because a finished intro is cleared through it. One
    // millisecond before the end the pointer must survive, as the next line still reads the
    // story's length from it.
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&cinematic), ScreenStatus::notFinished);
    drawAt(*cinematic, Cinematic::storyEndDelay(cinematic->getStoryLength()));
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
    // 13 is carriage return and 27 is Escape. Tab, backspace and line feed are there to show that
    // other control codes, even the one often paired with Enter, do not skip.
    const Case cases[] = {{13, true}, {27, true}, {' ', false}, {'a', false}, {9, false}, {8, false}, {10, false}};
    for (const Case& c : cases)
    {
        cinematic = new Cinematic();
        drawAt(*cinematic, 3000);
        cinematic->injectKeyEvent(c.key);
        // The status is read without drawing another frame, so the key alone must end the intro.
        const int status = Autodestroyable::checkAndGetStatus(&cinematic);
        EXPECT_EQ(status, c.isSkipped ? ScreenStatus::introEnded : ScreenStatus::notFinished) << int(c.key);
        EXPECT_EQ(cinematic == nullptr, c.isSkipped) << int(c.key);
        // Frees the intro that a key did not skip, before the next case builds its own; after a
        // skip the pointer is already null and this does nothing.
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
    // The alpha is (time - start) / 2 held between 0 and 255: 611 gives 511 / 2 = 255, and 5000
    // would give 2450 but stays at 255. Both times are unsigned, so 99 against a start of 100
    // checks that an early time gives 0 instead of wrapping to a huge difference.
    const Case cases[] = {{100, 100, 0}, {99, 100, 0}, {101, 100, 0}, {102, 100, 1}, {611, 100, 255},
                          {5000, 100, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(Cinematic::fadeAlpha(c.time, c.start), c.alpha) << c.time;
}

TEST_F(CinematicTest, LanguageChoosesTheStory)
{
    // Built while no settings exist, which must fall back to English.
    Cinematic english;
    EXPECT_FALSE(english.getIsFrench());
    EXPECT_STREQ(english.getStory(), Cinematic::storyEnglish);
    settings = new XML();
    settings->setBoolValue("is_french", true);
    Cinematic french;
    EXPECT_TRUE(french.getIsFrench());
    EXPECT_STREQ(french.getStory(), Cinematic::storyFrench);
    EXPECT_EQ(french.getStoryLength(), Font::countCharacters(Cinematic::storyFrench));
    // Read after the settings turned French: an intro keeps the story it was built with. Lengths
    // are counted in characters, not bytes.
    EXPECT_EQ(english.getStoryLength(), Font::countCharacters(Cinematic::storyEnglish));
}

// The player learns from the intro what the stars are and why Kelva gathers them, and watches it whole in under
// 20 seconds (it took 43 before, 27 of them typing).
TEST_F(CinematicTest, StoriesSayWhatTheStarsAreInTwoParagraphsAfterTheirInitialAndEndWithin20Seconds)
{
    struct Case
    {
        const char* story;
        char initial; // the letter of the illuminated picture
        const char* opening;
        const char* stars;
        const char* gathering;
    };
    const Case cases[] = {{Cinematic::storyEnglish, 'A', "Ages ago", "tore the stars from the sky", "gather every"},
                          {Cinematic::storyFrench, 'I', "Il y a", "arracha les étoiles du ciel", "ramasser chaque"}};
    for (const Case& c : cases)
    {
        const std::string story(c.story);
        // The end comes at 2512 + 30 per letter + 6000 + 512 ms, so the limit allows 365 letters
        // (19974 ms) and refuses 366 (20004 ms). A longer story breaks this test.
        EXPECT_LE(Cinematic::storyEndDelay(Font::countCharacters(c.story)), 20000u) << c.opening;
        // What remains between the last typed letter and the start of the final fade.
        EXPECT_GE(Cinematic::storyFadeDelay(Font::countCharacters(c.story)) - Cinematic::storyBeginDelay -
                      Font::countCharacters(c.story) * Cinematic::letterPeriod,
                  5000u) << "time to read the whole story";
        EXPECT_NE(story.find(c.stars), std::string::npos) << c.opening;
        EXPECT_NE(story.find(c.gathering), std::string::npos) << c.opening;
        // The first letter is drawn as a picture and left out of the text, so it is put back
        // before comparing: "A" followed by "ges ago" reads "Ages ago".
        EXPECT_EQ((std::string(1, c.initial) + story).compare(0, std::strlen(c.opening), c.opening), 0);
        const std::size_t breakAt = story.find("\n\n");
        ASSERT_NE(breakAt, std::string::npos);
        // The search resumes after both characters of the paragraph break, so any further newline
        // fails.
        EXPECT_EQ(story.find('\n', breakAt + 2), std::string::npos) << "two paragraphs only";
        EXPECT_TRUE(texttest::undrawableCharacters(story).empty()) << "the fonts cannot draw the story";
        EXPECT_NE(story.find("Velmora"), std::string::npos);
        EXPECT_NE(story.find("Droskan"), std::string::npos);
        EXPECT_NE(story.find("Kelva"), std::string::npos);
    }
}

// The whole intro shows, small and grey at the bottom right, that Enter skips it, in the chosen language; the
// curtain's fades cover it like the rest.
TEST_F(CinematicTest, ASmallLineAtTheBottomRightSaysThatEnterSkipsTheIntro)
{
    widgettest::writeEvenFont("cinematic_font.tga", 32);
    Font font(deviceManager, "cinematic_font.tga", 16, false);
    Font::setDefaultFont(&font);
    settings = new XML();
    struct Case
    {
        bool isFrench;
        long long ms;
        const char* hint;
    };
    // The times fall in the logo, in its fade and in the typed story. At 2300 ms the curtain's
    // alpha is 300 / 2 = 150, which makes it visible to the search below.
    const Case cases[] = {{false, 100, "Enter: skip the intro"},
                          {false, 2300, "Enter: skip the intro"},
                          {false, 5000, "Enter: skip the intro"},
                          {true, 100, "Entrée\u00A0: passer l’introduction"},
                          {true, 12000, "Entrée\u00A0: passer l’introduction"}};
    const Int2 window = deviceManager->getWindowSize();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ms);
        // Must come before the intro is built, since the language is read then.
        settings->setBoolValue("is_french", c.isFrench);
        Utils::setManualTime(startMicroseconds); // each intro starts at the test's start
        Cinematic intro;
        EXPECT_STREQ(intro.getSkipHint(), c.hint);
        GLManager::clearRecordedFrame();
        drawAt(intro, c.ms);
        int hintIndex = -1;
        int curtainIndex = -1;
        const std::vector<DrawRecord>& records = GLManager::getRecordedFrame();
        for (std::size_t i = 0; i < records.size(); i++)
        {
            const DrawRecord& record = records[i];
            if (record.kind == DrawKind::text && record.text == c.hint)
            {
                hintIndex = static_cast<int>(i);
                // 32 * 0.7 is 22.4, cut to 22 px.
                EXPECT_EQ(record.size.y(), static_cast<int>(32 * 0.7f)) << "small: 0.7 of a line";
                EXPECT_EQ(record.position.x() + record.size.x(), window.x() - 10);
                EXPECT_EQ(record.position.y() + record.size.y(), window.y() - 10);
                EXPECT_GT(record.size.x(), 100);
                EXPECT_LT(record.color.r(), 200) << "grey, not the story's white";
                EXPECT_EQ(record.color.r(), record.color.g());
            }
            // The background is also a black rectangle, but opaque; leaving out alpha 255 and 0
            // keeps only a curtain in the middle of its fade.
            if (record.kind == DrawKind::filledRectangle && record.color.a() != 0 && record.color.a() != 255 &&
                record.color.r() == 0)
                curtainIndex = static_cast<int>(i);
        }
        EXPECT_NE(hintIndex, -1) << "no skip hint drawn";
        if (curtainIndex != -1)
        {
            EXPECT_LT(hintIndex, curtainIndex) << "the fading curtain must cover the hint";
        }
    }
    // The default font is a global pointer to this test's local font, so it must be reset before
    // that font is destroyed.
    Font::setDefaultFont(NULL);
}

// The French story holds accented letters of two or three bytes: typing goes one letter (not one byte) every
// 30 ms, so neither the typed text nor the faint letter ever ends inside a letter.
TEST_F(CinematicTest, TypingShowsWholeLettersOfTheUtf8Story)
{
    widgettest::writeEvenFont("cinematic_typing_font.tga", 32);
    Font font(deviceManager, "cinematic_typing_font.tga", 16, false);
    Font::setDefaultFont(&font);
    settings = new XML();
    settings->setBoolValue("is_french", true);
    Cinematic intro;
    const std::string story = Cinematic::storyFrench;
    // If each letter took one byte, counting bytes or letters would give the same result and the
    // test would prove nothing.
    ASSERT_GT(story.size(), static_cast<std::size_t>(intro.getStoryLength())) << "the story has multi-byte letters";
    // Goes up to and including the full length, to cover the moment when no letter is left to
    // type.
    for (int letters = 0; letters <= intro.getStoryLength(); letters++)
    {
        GLManager::clearRecordedFrame();
        // Aims at the middle of each letter's 30 ms, away from the instants when the count
        // changes: 2527 ms for no letter, 2557 for one.
        drawAt(intro, Cinematic::storyBeginDelay + letters * Cinematic::letterPeriod + Cinematic::letterPeriod / 2);
        ASSERT_EQ(intro.getNbLettersShown(), letters);
        std::vector<std::string> texts;
        for (const DrawRecord& record : GLManager::getRecordedFrame())
            if (record.kind == DrawKind::text)
                texts.push_back(record.text);
        ASSERT_GE(texts.size(), 2u); // ... the story's words, the faint letter, the skip hint
        const std::string faint = texts[texts.size() - 2];
        std::string typed;
        // Joins all texts but the last two, the faint letter and the hint. Writing i + 2 on the
        // left avoids an unsigned subtraction.
        for (std::size_t i = 0; i + 2 < texts.size(); i++)
            typed += texts[i];
        const int typedBytes = Font::getBytesOfCharacters(story.c_str(), letters);
        EXPECT_EQ(typed, story.substr(0, typedBytes)) << letters;
        EXPECT_EQ(faint, story.substr(typedBytes, Font::getBytesOfCharacters(story.c_str() + typedBytes, 1)))
            << letters;
        // After the last letter the faint text is still recorded but empty, which keeps its place
        // just before the hint.
        EXPECT_EQ(Font::countCharacters(faint.c_str()), letters < intro.getStoryLength() ? 1 : 0) << letters;
    }
    Font::setDefaultFont(NULL);
}
