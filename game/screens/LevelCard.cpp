/*
 * Draws the card shown after a won level and turns the player's key into the status the game goes
 * on with. The constructor builds the texts once from the Result through the static make
 * functions, and draw() then measures and places those stored strings on each frame.
 * injectKeyEvent() ends the card through autoDestroy() with one of the ScreenStatus values. The
 * device manager must exist before a card is made and until it is destroyed, while the sound
 * manager and the fonts may be missing.
 */
#include "screens/LevelCard.hpp"

#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/ScreenStatus.hpp"
#include "DeviceManager.hpp"
#include "Font.hpp"
#include "screens/LevelNames.hpp"
#include "screens/LevelLists.hpp"
#include "screens/MainMenu.hpp"
#include "screens/TimeText.hpp"
#include "Sound.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "Utils.hpp"

#include <algorithm>

namespace
{
    // Enter and Escape arrive as their ASCII control codes.
    const unsigned char keyEnter = 13;
    const unsigned char keyEscape = 27;

    const Color skyTop(6, 10, 34, 255);
    const Color skyBottom(38, 30, 78, 255);
    // An alpha below 255 lets the sky and its stars show through the panel.
    const Color panelFill(0, 0, 12, 150);
    const Color panelEdge(170, 180, 240, 180);
    const Color titleColor(255, 214, 110, 255);
    const Color textColor(240, 240, 250, 255);
    const Color newBestColor(255, 236, 90, 255);
    const Color keyColor(185, 195, 235, 255);
    const Color subtitleColor(215, 225, 255, 255);

    const int panelHalfWidthMin = 260; // pixels
    const int panelPadding = 30;       // pixels around the texts

    // The same few stars on every frame and every night screen: a small fixed sequence, not the game's random
    // numbers (a level's journal relies on those).
    void drawStars()
    {
        const int width = deviceManager->getWindowWidth();
        const int height = deviceManager->getWindowHeight();
        // Restarting from the same seed on each call is what keeps the stars still from one frame
        // to the next.
        unsigned int seed = 12345u;
        for (int i = 0; i < 90; i++)
        {
            // Unsigned arithmetic wraps on overflow, which this sequence relies on; a signed seed
            // would make the overflow undefined.
            seed = seed * 1103515245u + 12345u;
            // The remainder, 0 to 9999, is a fraction of the window in ten-thousandths, so the
            // stars spread over a window of whatever size: 5000 in a window 1920 wide gives x =
            // 960. The result stays below the width.
            const int x = static_cast<int>((seed >> 8) % 10000u) * width / 10000;
            seed = seed * 1103515245u + 12345u;
            const int y = static_cast<int>((seed >> 8) % 10000u) * height / 10000;
            // A remainder of 0 out of 5 gives a star of 2 pixels, the other remainders one of 1
            // pixel.
            const int size = (seed >> 4) % 5 == 0 ? 2 : 1;
            // The range is 150 to 249, so the cast to unsigned char loses nothing.
            const unsigned char light = static_cast<unsigned char>(150 + (seed >> 12) % 100);
            deviceManager->setColor(Color(light, light, 255, 255));
            deviceManager->drawRectangle(Int2(x, y), Int2(x + size, y + size), true);
        }
    }

    // The French marks have a space on their inner side, the English ones have none: « castle »
    // beside "castle".
    std::string quoted(const std::string& parName, bool parIsFrench)
    {
        return parIsFrench ? "« " + parName + " »" : "\"" + parName + "\"";
    }
}

LevelCard::LevelCard(const Result& parResult, bool parIsFrench)
    : result(parResult), isFrench(parIsFrench), timeShown(Utils::getTime()), title(makeTitle(parResult, parIsFrench)),
      subtitle(makeSubtitle(parResult, parIsFrench)), timeLines(makeTimeLines(parResult, parIsFrench)), keyLines(makeKeyLines(parResult, parIsFrench)), mouse(NULL),
      soundKey(NULL)
{
    // The card owns this sprite and gives it back in the destructor, which is why copying a card
    // is deleted in the header.
    mouse = deviceManager->getSpriteManager()->createSprite("mouse.png", 1, false);
    // Without a sound manager soundKey stays NULL, and injectKeyEvent() tests it before playing.
    if (soundManager != NULL)
        soundKey = soundManager->getSound("mainmenuitem.wav");
}

LevelCard::~LevelCard()
{
    deviceManager->getSpriteManager()->removeSprite(mouse);
}

std::string LevelCard::levelNameOf(const std::string& parLevelFileName)
{
    // Only the part after the last slash counts, and a name without a slash is taken whole.
    const std::size_t slash = parLevelFileName.rfind('/');
    std::string name = slash == std::string::npos ? parLevelFileName : parLevelFileName.substr(slash + 1);
    if (MainMenu::hasLevelExtension(name))
        name.resize(name.size() - 4);
    return name;
}

std::string LevelCard::makeTitle(const Result& parResult, bool parIsFrench)
{
    // A user level has number 0 and is named by its quoted levelName instead.
    if (parResult.levelNumber > 0)
    {
        const std::string number = std::to_string(parResult.levelNumber);
        return parIsFrench ? "Niveau " + number + " gagné !" : "Level " + number + " won!";
    }
    const std::string name = quoted(parResult.levelName, parIsFrench);
    return parIsFrench ? "Niveau " + name + " gagné !" : "Level " + name + " won!";
}

std::string LevelCard::makeSubtitle(const Result& parResult, bool parIsFrench)
{
    // An empty string makes draw() leave out both the line and its height. Level 2 gives "Potions
    // (Act I: The shore)".
    if (!LevelNames::isNamed(parResult.levelNumber))
        return "";
    return LevelNames::name(parResult.levelNumber, parIsFrench) + " (" +
           LevelNames::actTitle(LevelNames::actOf(parResult.levelNumber), parIsFrench) + ")";
}

std::vector<std::string> LevelCard::makeTimeLines(const Result& parResult, bool parIsFrench)
{
    std::vector<std::string> lines;
    std::string yourTime = (parIsFrench ? "Ton temps : " : "Your time: ") + TimeText::format(parResult.timeMs);
    if (parResult.hasDesignerTime)
        yourTime += (parIsFrench ? " (temps du concepteur\u00A0: " : " (designer's time: ") +
                    TimeText::format(parResult.designerTimeMs) + ")";
    lines.push_back(yourTime);
    // A new best is the time already given in the line above, so its value is not repeated; the
    // stored best is written out only when it differs in standing from this run.
    if (parResult.isNewBest)
        lines.push_back(parIsFrench ? "Nouveau meilleur temps !" : "New best time!");
    else if (parResult.hasBestTime)
        lines.push_back((parIsFrench ? "Meilleur temps : " : "Best time: ") +
                        TimeText::format(parResult.bestTimeMs));
    if (!parResult.isSaved)
        lines.push_back(parIsFrench ? "Ce temps n'a pas pu être enregistré." : "This time could not be saved.");
    if (parResult.secretsInLevel > 0)
        lines.push_back(LevelLists::describeSecrets(parResult.secretsFound, parResult.secretsInLevel, parIsFrench));
    return lines;
}

// These are only labels: the keys themselves are handled in injectKeyEvent(), so a change to one
// needs the same change in the other.
std::vector<std::string> LevelCard::makeKeyLines(const Result& parResult, bool parIsFrench)
{
    std::vector<std::string> lines;
    if (parResult.levelNumber == 0)
    {
        // After one of the player's own levels both keys lead to the menu: one line says so.
        lines.push_back(parIsFrench ? "Entrée ou Échap : menu principal" : "Enter or Escape: main menu");
        lines.push_back(parIsFrench ? "p : rejouer ce niveau" : "p: play this level again");
        return lines;
    }
    if (parResult.isLastLevel)
        lines.push_back(parIsFrench ? "Entrée : la fin de l'histoire" : "Enter: the end of the story");
    else
        lines.push_back(parIsFrench ? "Entrée : niveau suivant" : "Enter: next level");
    lines.push_back(parIsFrench ? "p : rejouer ce niveau" : "p: play this level again");
    lines.push_back(parIsFrench ? "Échap : menu principal" : "Escape: main menu");
    return lines;
}

void LevelCard::drawNightVeil()
{
    const int width = deviceManager->getWindowWidth();
    const int height = deviceManager->getWindowHeight();
    // The two top corners share one colour and the two bottom ones the other, which gives a
    // vertical gradient over the whole window.
    deviceManager->drawGradingSquare(0, 0, width, height, skyTop, skyTop, skyBottom, skyBottom);
    drawStars();
    // The colour set last stays in force for later drawing, so white is put back after the stars.
    deviceManager->setColor(colorWhite);
}

int LevelCard::drawCentred(Font& parFont, int parY, const std::string& parText, const Color& parColor, float parScale)
{
    // A text wider than the window gives a negative x and runs over both edges equally.
    const int x = (deviceManager->getWindowWidth() - parFont.getWidth(parText.c_str(), -1, parScale)) / 2;
    deviceManager->setColor(parColor);
    parFont.drawText(x, parY, parText.c_str(), parScale);
    deviceManager->setColor(colorWhite);
    return parY + parFont.getHeight(parScale);
}

void LevelCard::drawPointer(Sprite* parMouse)
{
    deviceManager->setColor(colorWhite);
    parMouse->setPosition(deviceManager->getMousePosition());
    parMouse->draw();
}

void LevelCard::draw()
{
    drawNightVeil();
    Font* font = Font::getDefaultFont();
    // The large font is optional; the default font then serves for the title too.
    Font* titleFont = fontBig != NULL ? fontBig : font;
    // A user level's long name would run off the window in the large font.
    if (titleFont != NULL && titleFont->getWidth(title.c_str()) > deviceManager->getWindowWidth() - 2 * panelPadding)
        titleFont = font;
    // With no default font the panel and its texts are skipped, but the sky and the pointer are
    // still drawn.
    if (font != NULL && titleFont != NULL)
    {
        const int width = deviceManager->getWindowWidth();
        const int height = deviceManager->getWindowHeight();
        const int line = font->getHeight();
        int textWidth = std::max(titleFont->getWidth(title.c_str()), font->getWidth(subtitle.c_str()));
        for (const std::string& text : timeLines)
            textWidth = std::max(textWidth, font->getWidth(text.c_str()));
        for (const std::string& text : keyLines)
            textWidth = std::max(textWidth, font->getWidth(text.c_str()));
        // The panel widens only for long texts: 400 pixels need 230 and get the minimum 260, 600
        // pixels need 330.
        const int halfWidth = std::max(panelHalfWidthMin, textWidth / 2 + panelPadding);
        const int subtitleHeight = subtitle.empty() ? 0 : line * 3 / 2;
        const int contentHeight = titleFont->getHeight() + line / 2 + subtitleHeight + static_cast<int>(timeLines.size()) * line * 3 / 2 +
                                  line + static_cast<int>(keyLines.size()) * line * 5 / 4;
        // Centres the panel, padding included, but keeps its top at least 10 pixels down when the
        // content is too tall. A window 600 high with content of 235 gives 300 - 117 - 30 = 153.
        const int top = std::max(10, height / 2 - contentHeight / 2 - panelPadding);
        const Int2 panelLeftTop(width / 2 - halfWidth, top);
        const Int2 panelRightBottom(width / 2 + halfWidth, top + contentHeight + 2 * panelPadding);
        deviceManager->setColor(panelFill);
        deviceManager->drawRectangle(panelLeftTop, panelRightBottom, true);
        deviceManager->setColor(panelEdge);
        deviceManager->drawRectangle(panelLeftTop, panelRightBottom, false);

        int y = drawCentred(*titleFont, top + panelPadding, title, titleColor) + line / 2;
        if (!subtitle.empty())
        {
            drawCentred(*font, y, subtitle, subtitleColor);
            y += subtitleHeight;
        }
        for (std::size_t i = 0; i < timeLines.size(); i++)
        {
            // makeTimeLines() puts the new best text at index 1 whenever isNewBest is set.
            const bool isNewBestLine = result.isNewBest && i == 1;
            drawCentred(*font, y, timeLines[i], isNewBestLine ? newBestColor : textColor);
            y += line * 3 / 2;
        }
        y += line;
        for (const std::string& text : keyLines)
        {
            drawCentred(*font, y, text, keyColor);
            y += line * 5 / 4;
        }
    }
    // Drawn last so that the pointer lies over the panel.
    drawPointer(mouse);
}

void LevelCard::injectKeyEvent(unsigned char parKey)
{
    // Once a key has ended the card, later keys are ignored, so the first choice stands. A key at
    // exactly keyDelayMs is accepted.
    if (isAutodestroyed() || Utils::getTime() - timeShown < keyDelayMs)
        return;
    int status = ScreenStatus::notFinished;
    if (parKey == keyEnter)
        status = ScreenStatus::cardGoOn;
    else if (parKey == 'p' || parKey == 'P')
        status = ScreenStatus::cardPlayAgain;
    else if (parKey == keyEscape)
        status = ScreenStatus::cardToMenu;
    // Other keys neither sound nor close the card.
    if (status == ScreenStatus::notFinished)
        return;
    if (soundKey != NULL)
        soundKey->play(false);
    autoDestroy(status);
}
