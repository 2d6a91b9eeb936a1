// The card after a won level and the closing screen after the last one: their texts in both languages, their keys
// and the short delay before keys count, the last shipped level found among the level files, the total of the best
// times, and nothing drawn that looks like a file's path.
#include "screens/GameEnding.hpp"
#include "screens/LevelCard.hpp"

#include "app/everywhere.hpp"
#include "app/ScreenStatus.hpp"
#include "DeviceManager.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "RecordingBackend.hpp"
#include "support/WidgetTestSupport.hpp"
#include "support/WorldTestSupport.hpp"
#include "Utils.hpp"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace
{
    class NightScreenTest : public WorldTest
    {
    protected:
        // The base comes first, and font.tga is written before the Font that reads it is built.
        // The font is then made the default one, so it must outlive the screens a test draws.
        void SetUp() override
        {
            WorldTest::SetUp();
            widgettest::writeEvenFont("font.tga", 16);
            font = new Font(deviceManager, "font.tga", 8, false);
            Font::setDefaultFont(font);
        }
        // Undone in the reverse order: the default is cleared before the font is deleted, so that
        // it does not point to freed memory, and the base goes last.
        void TearDown() override
        {
            Font::setDefaultFont(NULL);
            delete font;
            WorldTest::TearDown();
        }

        // The texts one draw of the screen puts on screen.
        template <typename Screen>
        static std::vector<std::string> drawAndRead(Screen& parScreen)
        {
            // Earlier draws are dropped first, so the list holds this draw alone, in the order
            // drawn; records of another kind are passed over.
            GLManager::clearRecordedFrame();
            parScreen.draw();
            std::vector<std::string> texts;
            for (const DrawRecord& record : GLManager::getRecordedFrame())
                if (record.kind == DrawKind::text)
                    texts.push_back(record.text);
            return texts;
        }

        // The status the screen ends with after the key (notFinished when it goes on), the screen deleted then.
        template <typename Screen>
        static int statusAfterKey(Screen* parScreen, unsigned char parKey)
        {
            parScreen->injectKeyEvent(parKey);
            // Only this function's copy of the pointer is handed over, so the caller's own is not
            // changed when the screen is deleted. The caller has to go by the status: delete the
            // screen on notFinished, and leave the pointer alone on any other.
            return Autodestroyable::checkAndGetStatus(&parScreen);
        }

        // 83456 ms is one minute, 23 seconds and 456 ms, shown as 1'23''45: the last digit is cut,
        // not rounded. 12050 ms is shown as 12''05. With a new best both times are the same, as
        // the win itself is then the best.
        static LevelCard::Result shippedResult(int parLevel, bool parIsNewBest, bool parIsLast)
        {
            LevelCard::Result result;
            result.levelNumber = parLevel;
            result.timeMs = 83456;
            result.hasBestTime = true;
            result.bestTimeMs = parIsNewBest ? 83456 : 12050;
            result.isNewBest = parIsNewBest;
            result.isLastLevel = parIsLast;
            return result;
        }

        Font* font = nullptr;
    };

    int countWords(const char* parText)
    {
        // Words are what stands between white space, so a mark set apart counts as one: "Merci
        // d'avoir joué !" gives 4.
        std::istringstream words(parText);
        int count = 0;
        for (std::string word; words >> word;)
            count++;
        return count;
    }
}

TEST_F(NightScreenTest, TheCardSaysTheTimeTheBestAndTheKeysInBothLanguages)
{
    struct Case
    {
        LevelCard::Result result;
        bool isFrench;
        std::string title;
        std::string subtitle; // the level's name and act, none for a player's own level
        std::vector<std::string> times;
        std::vector<std::string> keys;
    };
    // No level number and no best time are set here: the cases below expect the name in the title,
    // a single line of times, and Enter leading to the menu as Escape does.
    LevelCard::Result user;
    user.levelName = "castle";
    user.timeMs = 5000;
    LevelCard::Result withDesigner = shippedResult(4, false, false);
    withDesigner.hasDesignerTime = true;
    withDesigner.designerTimeMs = 70000;
    const Case cases[] = {
        {withDesigner, false, "Level 4 won!", "Under the waves (Act I: The shore)",
         {"Your time: 1'23''45 (designer's time: 1'10''00)", "Best time: 12''05"},
         {"Enter: next level", "p: play this level again", "Escape: main menu"}},
        {withDesigner, true, "Niveau 4 gagné !", "Sous les vagues (Acte I\u00A0: Le rivage)",
         {"Ton temps : 1'23''45 (temps du concepteur\u00A0: 1'10''00)", "Meilleur temps : 12''05"},
         {"Entrée : niveau suivant", "p : rejouer ce niveau", "Échap : menu principal"}},
        {shippedResult(3, true, false), false, "Level 3 won!", "The brick stair (Act I: The shore)",
         {"Your time: 1'23''45", "New best time!"},
         {"Enter: next level", "p: play this level again", "Escape: main menu"}},
        {shippedResult(3, false, false), false, "Level 3 won!", "The brick stair (Act I: The shore)",
         {"Your time: 1'23''45", "Best time: 12''05"},
         {"Enter: next level", "p: play this level again", "Escape: main menu"}},
        {shippedResult(3, true, false), true, "Niveau 3 gagné !", "L’escalier de briques (Acte I\u00A0: Le rivage)",
         {"Ton temps : 1'23''45", "Nouveau meilleur temps !"},
         {"Entrée : niveau suivant", "p : rejouer ce niveau", "Échap : menu principal"}},
        {shippedResult(3, false, false), true, "Niveau 3 gagné !", "L’escalier de briques (Acte I\u00A0: Le rivage)",
         {"Ton temps : 1'23''45", "Meilleur temps : 12''05"},
         {"Entrée : niveau suivant", "p : rejouer ce niveau", "Échap : menu principal"}},
        {shippedResult(12, false, true), false, "Level 12 won!", "Droskan (Act III: Droskan's land)",
         {"Your time: 1'23''45", "Best time: 12''05"},
         {"Enter: the end of the story", "p: play this level again", "Escape: main menu"}},
        {shippedResult(12, true, true), true, "Niveau 12 gagné !", "Droskan (Acte III\u00A0: Le pays de Droskan)",
         {"Ton temps : 1'23''45", "Nouveau meilleur temps !"},
         {"Entrée : la fin de l'histoire", "p : rejouer ce niveau", "Échap : menu principal"}},
        {user, false, "Level \"castle\" won!", "", {"Your time: 5''00"},
         {"Enter or Escape: main menu", "p: play this level again"}},
        {user, true, "Niveau « castle » gagné !", "", {"Ton temps : 5''00"},
         {"Entrée ou Échap : menu principal", "p : rejouer ce niveau"}},
    };
    for (const Case& c : cases)
    {
        LevelCard card(c.result, c.isFrench);
        EXPECT_EQ(card.getTitle(), c.title);
        EXPECT_EQ(card.getSubtitle(), c.subtitle) << c.title;
        EXPECT_EQ(card.getTimeLines(), c.times) << c.title;
        const std::vector<std::string> keys = card.getKeyLines();
        EXPECT_EQ(keys, c.keys) << c.title;

        // Every one of them is drawn, and nothing else.
        std::vector<std::string> expected = {c.title};
        // A player's own level has no subtitle, and no empty text may be drawn in its place: the
        // comparison below is exact, in number and in order.
        if (!c.subtitle.empty())
            expected.push_back(c.subtitle);
        expected.insert(expected.end(), c.times.begin(), c.times.end());
        expected.insert(expected.end(), keys.begin(), keys.end());
        EXPECT_EQ(drawAndRead(card), expected);
    }
}

TEST_F(NightScreenTest, TheCardsKeysEndItWithTheirStatusOnceItsDelayHasPassed)
{
    struct Case
    {
        unsigned char key;
        int status;
    };
    // 13 is Enter and 27 Escape. The line feed, 10, is not taken for Enter, and p counts as a
    // small or a capital letter.
    const Case cases[] = {
        {13, ScreenStatus::cardGoOn},      {'p', ScreenStatus::cardPlayAgain},    {'P', ScreenStatus::cardPlayAgain},
        {27, ScreenStatus::cardToMenu},    {' ', ScreenStatus::notFinished},      {'x', ScreenStatus::notFinished},
        {10, ScreenStatus::notFinished},
    };
    for (const Case& c : cases)
    {
        LevelCard* early = new LevelCard(shippedResult(2, true, false), false);
        // The clock is moved by hand and counts in microseconds, hence the 1000. One millisecond
        // short of the delay, even a key that would end the card is ignored.
        Utils::advanceManualTime((LevelCard::keyDelayMs - 1) * 1000);
        EXPECT_EQ(statusAfterKey(early, c.key), ScreenStatus::notFinished) << int(c.key);
        delete early;

        // A new card, since its delay has to run from its own start: the clock has already moved
        // on for the early one. At exactly keyDelayMs the key counts.
        LevelCard* card = new LevelCard(shippedResult(2, true, false), false);
        Utils::advanceManualTime(LevelCard::keyDelayMs * 1000);
        const int status = statusAfterKey(card, c.key);
        EXPECT_EQ(status, c.status) << int(c.key);
        // An ended card is already deleted, and a second delete would be an error; one that goes
        // on still belongs to the test.
        if (status == ScreenStatus::notFinished)
            delete card;
    }
}

TEST(LevelCardNames, AUserLevelIsNamedAsTheMenuNamesIt)
{
    // The name is what follows the last slash, less ".lvl". Spaces in it stay, and a text with
    // neither slash nor ending comes back as it is.
    EXPECT_EQ(LevelCard::levelNameOf("user_levels/castle.lvl"), "castle");
    EXPECT_EQ(LevelCard::levelNameOf("/home/kelva/.local/share/kelva/user_levels/my tower.lvl"), "my tower");
    EXPECT_EQ(LevelCard::levelNameOf("castle.lvl"), "castle");
    EXPECT_EQ(LevelCard::levelNameOf("castle"), "castle");
}

TEST(GameEndingFigures, TheLastShippedLevelIsTheHighestNumberedFileOfTheGamesOwnNames)
{
    struct Case
    {
        std::vector<std::string> files;
        int last;
    };
    // Numbers are compared as numbers, so 10 beats 3 although "3.lvl" sorts after "10.lvl". In the
    // third case a leading zero, a letter, another ending, a zero, a sign and capitals each rule a
    // file out, which leaves 1. With no fitting file the answer is 0.
    const Case cases[] = {
        {{"1.lvl", "2.lvl", "10.lvl", "3.lvl"}, 10},
        {{"2.lvl", "1.lvl"}, 2},
        {{"1.lvl", "03.lvl", "3b.lvl", "5.lvl.bak", "x.lvl", "0.lvl", "-4.lvl", "7.LVL"}, 1},
        {{"1.lvl", "2.lvl", "4.lvl"}, 4}, // a gap: the last is still the highest
        {{}, 0},
        {{"readme.txt"}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameEnding::findLastShippedLevel(c.files), c.last) << c.files.size() << " files";
}

TEST(GameEndingFigures, TheTotalAddsTheBestTimesOfTheShippedLevelsOnly)
{
    struct Case
    {
        std::vector<int> times;
        int lastLevel;
        long long total;
        int nbTimed;
    };
    // Times stand in level order, the first being level 1's, and those past lastLevel are left
    // out. A negative time adds nothing, yet is still counted: 1000 + 0 + 3000 gives 4000 with
    // three timed. Twenty times 2000000000 is 40000000000, while a 32-bit int ends at 2147483647,
    // so the sum has to be made in a wider type.
    const Case cases[] = {
        {{1000, 2000, 3000}, 3, 6000, 3},
        {{1000, 2000, 3000}, 2, 3000, 2},   // a time kept for a level no longer shipped
        {{1000}, 3, 1000, 1},
        {{}, 12, 0, 0},
        {{1000, -500, 3000}, 3, 4000, 3},   // a damaged file's negative time takes nothing off
        {std::vector<int>(20, 2000000000), 20, 40000000000LL, 20}, // far past what an int holds
    };
    for (const Case& c : cases)
    {
        // Starts at a value no case expects, so a count left unset would show.
        int nbTimed = -1;
        EXPECT_EQ(GameEnding::sumBestTimes(c.times, c.lastLevel, nbTimed), c.total) << c.times.size();
        EXPECT_EQ(nbTimed, c.nbTimed) << c.times.size();
    }
}

TEST(GameEndingFigures, TheTotalShowsMinutesOnceItPassesOne)
{
    struct Case
    {
        long long milliseconds;
        const char* shown;
    };
    // Milliseconds are cut to hundredths: 59999 stays 59''99 and is not rounded up to a minute.
    // 754321 is 12 minutes (720000), 34 seconds and 321 ms, so 12'34''32. Minutes do not turn into
    // hours, and a negative total is shown as zero.
    const Case cases[] = {
        {0, "0''00"},           {9050, "9''05"},         {59999, "59''99"},      {60000, "1'00''00"},
        {83456, "1'23''45"},    {754321, "12'34''32"},   {7200000, "120'00''00"}, {-5, "0''00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameEnding::formatTotalTime(c.milliseconds), c.shown) << c.milliseconds;
}

TEST_F(NightScreenTest, TheEndingTellsTheStorysEndAndTheTotalInBothLanguages)
{
    struct Case
    {
        std::vector<int> times;
        int lastLevel;
        bool isFrench;
        std::vector<std::string> totalLines;
    };
    // 60000 + 23456 + 1000 is 84456 ms, shown as 1'24''45; without the third time it is 1'23''45.
    // The second line changes with the counts: all levels timed, some of them, or just one. With
    // no time at all, one sentence replaces both lines.
    const Case cases[] = {
        {{60000, 23456, 1000}, 3, false,
         {"Total of your best times: 1'24''45", "(best times of all 3 levels)", "Thank you for playing!"}},
        {{60000, 23456, 1000}, 3, true,
         {"Total de tes meilleurs temps : 1'24''45", "(meilleurs temps des 3 niveaux)", "Merci d'avoir joué !"}},
        {{60000, 23456}, 3, false,
         {"Total of your best times: 1'23''45", "(best times of 2 levels out of 3)", "Thank you for playing!"}},
        {{60000, 23456}, 3, true,
         {"Total de tes meilleurs temps : 1'23''45", "(meilleurs temps de 2 niveaux sur 3)", "Merci d'avoir joué !"}},
        {{1500}, 3, false,
         {"Total of your best times: 1''50", "(best time of 1 level out of 3)", "Thank you for playing!"}},
        {{1500}, 1, true,
         {"Total de tes meilleurs temps : 1''50", "(meilleur temps de l'unique niveau)", "Merci d'avoir joué !"}},
        {{}, 12, false, {"No best time is recorded yet.", "Thank you for playing!"}},
    };
    for (const Case& c : cases)
    {
        GameEnding ending(c.times, c.lastLevel, c.isFrench);
        EXPECT_EQ(ending.getTotalLines(), c.totalLines);
        EXPECT_EQ(ending.getTitle(), c.isFrench ? "Fin" : "The End");
        EXPECT_STREQ(ending.getStory(), c.isFrench ? GameEnding::storyFrench : GameEnding::storyEnglish);
        EXPECT_EQ(ending.getKeyLine(), c.isFrench ? "Entrée ou Échap : menu principal" : "Enter or Escape: main menu");

        const std::vector<std::string> texts = drawAndRead(ending);
        // The story reaches the recorder in pieces, so its words are looked for in all texts
        // joined together. The lines of the total are looked for in the list instead, where each
        // must be a text of its own.
        std::string drawn;
        for (const std::string& text : texts)
        {
            drawn += text;
            EXPECT_EQ(text.find('/'), std::string::npos) << text;
        }
        // The story is drawn whole (word by word), then every line of the total and the keys.
        for (const char* word : {"Droskan", "Velmora.", "Kelva"})
            EXPECT_NE(drawn.find(word), std::string::npos) << word;
        for (const std::string& line : c.totalLines)
            EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;
        EXPECT_EQ(texts.back(), ending.getKeyLine());
    }
}

TEST(GameEndingStory, BothLanguagesTellTheEndInSixtyToOneHundredAndTwentyWords)
{
    for (const char* story : {GameEnding::storyEnglish, GameEnding::storyFrench})
    {
        EXPECT_GE(countWords(story), 60) << story;
        EXPECT_LE(countWords(story), 120) << story;
        for (const char* name : {"Droskan", "Velmora", "Kelva"})
            EXPECT_NE(std::strstr(story, name), nullptr) << name;
    }
    // The French carries its accents (UTF-8), and narrates rather than speaking to the player.
    EXPECT_NE(std::strstr(GameEnding::storyFrench, "étoiles"), nullptr);
    EXPECT_NE(std::strstr(GameEnding::storyFrench, "arrêtèrent"), nullptr);
    // The spaces around it keep longer words holding the same letters, such as "statue", from
    // matching.
    EXPECT_EQ(std::strstr(GameEnding::storyFrench, " tu "), nullptr);
}

TEST_F(NightScreenTest, TheEndingWaitsASecondThenEnterOrEscapeLeadToTheMenu)
{
    struct Case
    {
        unsigned char key;
        int status;
    };
    // Unlike on the card, p does nothing here, and Enter and Escape give the same status.
    const Case cases[] = {{13, ScreenStatus::endingToMenu},
                          {27, ScreenStatus::endingToMenu},
                          {'p', ScreenStatus::notFinished},
                          {' ', ScreenStatus::notFinished}};
    for (const Case& c : cases)
    {
        GameEnding* early = new GameEnding({1000}, 1, false);
        // The same two steps as for the card: one millisecond early the key is lost, and at the
        // full delay it counts.
        Utils::advanceManualTime((GameEnding::keyDelayMs - 1) * 1000);
        EXPECT_EQ(statusAfterKey(early, c.key), ScreenStatus::notFinished) << int(c.key);
        delete early;

        GameEnding* ending = new GameEnding({1000}, 1, false);
        Utils::advanceManualTime(GameEnding::keyDelayMs * 1000);
        const int status = statusAfterKey(ending, c.key);
        EXPECT_EQ(status, c.status) << int(c.key);
        if (status == ScreenStatus::notFinished)
            delete ending;
    }
}
