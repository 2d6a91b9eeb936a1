/*
 * Shows the closing page and waits for the key that leaves it. The constructor does the work that
 * needs the saved times: it adds them up, builds the lines of text in the chosen language and
 * fetches the pointer sprite and the key sound. From then on the texts stay fixed, and draw only
 * measures them against the current window and lays them out from top to bottom. injectKeyEvent
 * ends the screen by asking for its own destruction with a status, once the opening delay has
 * passed. The static helpers that find the last level and sum the times do not depend on an
 * instance.
 */
#include "screens/GameEnding.hpp"

#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/ScreenStatus.hpp"
#include "DeviceManager.hpp"
#include "FileManager.hpp"
#include "Font.hpp"
#include "screens/LevelCard.hpp"
#include "screens/MainMenu.hpp"
#include "screens/TimeText.hpp"
#include "Sound.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "Utils.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>

// The intro's story, brought to its end. The French keeps "yeux :" together with a non-breaking space.
const char* const GameEnding::storyEnglish =
    "Droskan was defeated. Deep inside his fortress, the sorcerer's last spell faded away, and one by one his "
    "machines ground to a halt. All over the kingdom, people came out of their houses and looked up: for the first "
    "time in many years, the stars were shining again over Velmora.\n\n"
    "Kelva watched them for a long while. Then, her hair still sparkling with magic, she took the road back to her "
    "village, where a warm fire and her family were waiting for her. Her long journey was over, and Velmora was "
    "free.";
const char* const GameEnding::storyFrench =
    "Droskan fut vaincu. Au fond de sa forteresse, le dernier sortilège du sorcier s'éteignit et, l'une après "
    "l'autre, ses machines s'arrêtèrent. Dans tout le royaume, les habitants sortirent de leurs maisons et levèrent "
    "les yeux\u00a0: pour la première fois depuis bien des années, les étoiles brillaient de nouveau au-dessus de "
    "Velmora.\n\n"
    "Kelva les contempla longuement. Puis, les cheveux encore scintillants de magie, elle reprit le chemin de son "
    "village, où l'attendaient un bon feu et les siens. Son long voyage était terminé, et Velmora était libre.";

namespace
{
    // Carriage return and escape in ASCII, the form in which injectKeyEvent receives its keys.
    const unsigned char keyEnter = 13;
    const unsigned char keyEscape = 27;

    const Color titleColor(255, 214, 110, 255);
    const Color storyColor(235, 235, 250, 255);
    const Color totalColor(255, 236, 150, 255);
    const Color keyColor(185, 195, 235, 255);
    const Color panelFill(0, 0, 12, 140);

    const int storyWidthMax = 840; // pixels
    const int sideMargin = 60;     // pixels
    const int storyPanelPadding = 15; // pixels above and below the story

    // The height drawTextWithLineReturn gives parText at parWidth.
    int wrappedHeight(const Font& parFont, const char* parText, int parWidth, float parScale)
    {
        // Must be given the same width and scale as the drawing call, or the panel and the lines
        // under the story no longer match the text.
        return static_cast<int>(parFont.wrap(parText, parWidth, parScale).size()) * parFont.getHeight(parScale);
    }

    // Builds one or two lines about the total; the constructor adds the thanks after them. The
    // second line tells how much of the game the total covers: 3 timed levels out of 10 give
    // "(best times of 3 levels out of 10)", and 10 out of 10 give "(best times of all 10 levels)".
    std::vector<std::string> makeTotalLines(long long parTotalMs, int parNbTimed, int parLastLevel, bool parIsFrench)
    {
        std::vector<std::string> lines;
        // Without any timed level a total of zero would look like a real time, so a sentence takes
        // its place. This also covers a last level of 0, for which sumBestTimes counts nothing.
        if (parNbTimed == 0)
        {
            lines.push_back(parIsFrench ? "Aucun meilleur temps n'est encore enregistré."
                                        : "No best time is recorded yet.");
            return lines;
        }
        const std::string total = GameEnding::formatTotalTime(parTotalMs);
        lines.push_back(parIsFrench ? "Total de tes meilleurs temps : " + total : "Total of your best times: " + total);
        const std::string timed = std::to_string(parNbTimed);
        const std::string all = std::to_string(parLastLevel);
        const bool isPlural = parNbTimed > 1;
        // The single-level game is tested before the general complete case, whose wording is
        // plural.
        if (parNbTimed >= parLastLevel && parLastLevel == 1)
            lines.push_back(parIsFrench ? "(meilleur temps de l'unique niveau)" : "(best time of the only level)");
        else if (parNbTimed >= parLastLevel)
            lines.push_back(parIsFrench ? "(meilleurs temps des " + all + " niveaux)"
                                        : "(best times of all " + all + " levels)");
        else if (parIsFrench)
            lines.push_back(std::string(isPlural ? "(meilleurs temps de " : "(meilleur temps de ") + timed +
                            (isPlural ? " niveaux sur " : " niveau sur ") + all + ")");
        else
            lines.push_back(std::string(isPlural ? "(best times of " : "(best time of ") + timed +
                            (isPlural ? " levels out of " : " level out of ") + all + ")");
        return lines;
    }
}

// The delay before keys count starts here, with timeShown, and not at the first draw. The story
// pointer refers to one of the two static texts, so there is nothing to free.
GameEnding::GameEnding(const std::vector<int>& parBestTimes, int parLastLevel, bool parIsFrench)
    : lastLevel(parLastLevel), timeShown(Utils::getTime()), totalMs(0), nbLevelsTimed(0),
      title(parIsFrench ? "Fin" : "The End"), story(parIsFrench ? storyFrench : storyEnglish),
      keyLine(parIsFrench ? "Entrée ou Échap : menu principal" : "Enter or Escape: main menu"), mouse(NULL),
      soundKey(NULL)
{
    // Comes before makeTotalLines because it also fills nbLevelsTimed, which chooses the wording.
    totalMs = sumBestTimes(parBestTimes, parLastLevel, nbLevelsTimed);
    totalLines = makeTotalLines(totalMs, nbLevelsTimed, parLastLevel, parIsFrench);
    // Must stay the last entry: draw sets the last line apart from the others by its position
    // alone.
    totalLines.push_back(parIsFrench ? "Merci d'avoir joué !" : "Thank you for playing!");
    mouse = deviceManager->getSpriteManager()->createSprite("mouse.png", 1, false);
    // With no sound manager soundKey stays NULL, and injectKeyEvent then closes the screen
    // silently.
    if (soundManager != NULL)
        soundKey = soundManager->getSound("mainmenuitem.wav");
}

GameEnding::~GameEnding()
{
    // The sprite was created through the sprite manager, so it is given back there rather than
    // deleted.
    deviceManager->getSpriteManager()->removeSprite(mouse);
}

// Compares numbers, not text, so the order of the names does not matter: "10.lvl", "2.lvl" and
// "03.lvl" give 10. A gap in the numbering does not lower the result.
int GameEnding::findLastShippedLevel(const std::vector<std::string>& parLevelFiles)
{
    int last = 0;
    for (const std::string& name : parLevelFiles)
    {
        // atoi stops at the first character that is not a digit, so it reads 3 from "3b.lvl" as
        // well. Rebuilding the name from the number and comparing is what rejects such names.
        const int number = std::atoi(name.c_str());
        // Only the game's own names count: "3.lvl", not "03.lvl", "3b.lvl" or "3.lvl.bak".
        if (number > 0 && name == std::to_string(number) + ".lvl")
            last = std::max(last, number);
    }
    return last;
}

int GameEnding::findLastShippedLevel()
{
    std::unique_ptr<std::vector<std::string>> names(FileManager::getDirectoryFiles("levels/"));
    // The list is owned here and freed on return. A null list counts as a folder without levels.
    return names ? findLastShippedLevel(*names) : 0;
}

// Index 0 is level 1, so the loop stops at parLastLevel entries and times stored beyond it are
// ignored. With times 9050, -5 and 83456 and a last level of 2, the total is 9050 and the count 2:
// the negative time adds nothing but its level still counts as timed.
long long GameEnding::sumBestTimes(const std::vector<int>& parBestTimes, int parLastLevel, int& outNbLevelsTimed)
{
    // Wider than the entries, since a sum of many int values could pass the range of int.
    long long total = 0;
    outNbLevelsTimed = 0;
    for (std::size_t i = 0; i < parBestTimes.size() && static_cast<long long>(i) < parLastLevel; i++)
    {
        // A negative time can only come from a damaged file: it would take time off the others.
        total += std::max(0, parBestTimes[i]);
        outNbLevelsTimed++;
    }
    return total;
}

std::string GameEnding::formatTotalTime(long long parMilliseconds)
{
    return TimeText::format(parMilliseconds);
}

void GameEnding::draw()
{
    LevelCard::drawNightVeil();
    Font* font = Font::getDefaultFont();
    // The title falls back to the default font when there is no big one. With no default font the
    // texts are left out, but the veil and the pointer are still drawn.
    Font* titleFont = fontBig != NULL ? fontBig : font;
    if (font != NULL && titleFont != NULL)
    {
        const int width = deviceManager->getWindowWidth();
        const int height = deviceManager->getWindowHeight();
        const int line = font->getHeight();
        // A window 1280 wide gives the full 840 with the story starting at 220; one 800 wide gives
        // 680 starting at 60.
        const int storyWidth = std::min(storyWidthMax, width - 2 * sideMargin);
        const int storyLeft = (width - storyWidth) / 2;
        const int totalLineStep = line;

        // The whole page, at the largest story size that lets it fit the window (a small field of view
        // shrinks the story rather than push the keys off the screen).
        float storyScale = 1.0f;
        int storyHeight = 0;
        int pageHeight = 0;
        for (float scale : {1.0f, 0.85f, 0.7f})
        {
            storyScale = scale;
            storyHeight = wrappedHeight(*font, story, storyWidth, scale);
            // Adds up the same steps as the drawing below, from the title to the key line,
            // including the half line before the thanks. Any spacing changed there must be changed
            // here, or the page is centred wrongly and the fit test misleads. With a line of 20, a
            // title of 40, a story of 200 and three total lines it gives 400.
            pageHeight = titleFont->getHeight() + line / 2 + storyPanelPadding + storyHeight + storyPanelPadding + line +
                         static_cast<int>(totalLines.size()) * totalLineStep + line / 2 + line / 2 + line;
            // The 20 pixels leave a margin of 10 at the top and bottom. If even the smallest scale
            // does not fit, the loop ends with its values and the page starts at 10.
            if (pageHeight <= height - 20)
                break;
        }

        int y = std::max(10, (height - pageHeight) / 2);
        y = LevelCard::drawCentred(*titleFont, y, title, titleColor) + line / 2 + storyPanelPadding;
        deviceManager->setColor(panelFill);
        // Drawn before the story so that the text lies over it. It reaches 20 pixels past the text
        // on each side and the padding above and below.
        deviceManager->drawRectangle(Int2(storyLeft - 20, y - storyPanelPadding),
                                     Int2(storyLeft + storyWidth + 20, y + storyHeight + storyPanelPadding), true);
        deviceManager->setColor(storyColor);
        font->drawTextWithLineReturn(storyLeft, y, story, static_cast<unsigned int>(storyWidth), storyScale);
        y += storyHeight + storyPanelPadding + line;

        for (std::size_t i = 0; i < totalLines.size(); i++)
        {
            if (i + 1 == totalLines.size())
                y += line / 2; // the thanks stand a little apart
            LevelCard::drawCentred(*font, y, totalLines[i], totalColor);
            y += totalLineStep;
        }
        LevelCard::drawCentred(*font, y + line / 2, keyLine, keyColor);
    }
    // Drawn last so that the pointer stays above the page.
    LevelCard::drawPointer(mouse);
}

void GameEnding::injectKeyEvent(unsigned char parKey)
{
    // Once the screen is closing, further keys are ignored, so the sound and the request happen
    // once. The delay holds for Escape as well as Enter: a screen made at 5000 ignores a key at
    // 5999 and takes one at 6000.
    if (isAutodestroyed() || Utils::getTime() - timeShown < keyDelayMs)
        return;
    if (parKey != keyEnter && parKey != keyEscape)
        return;
    if (soundKey != NULL)
        soundKey->play(false);
    autoDestroy(ScreenStatus::endingToMenu);
}
