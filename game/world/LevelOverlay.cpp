#include "world/LevelOverlay.hpp"

#include "actors/EndOfLevel.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Font.hpp"
#include "SaveAndLoadMenu.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "world/LevelFile.hpp"

#include <algorithm>
#include <string>

namespace
{
    const Color helpVeil(250, 250, 245, 255); // opaque: the level's pieces must not show between the lines
    const Color chooserPanel(255, 255, 255, 235);
    const int editorLabelsFromRight = 300; // the initial mana and the tutorial lines start this far from the right

    Sprite* createTextSprite(const char* parFrench, const char* parEnglish, bool parIsFrench)
    {
        return deviceManager->getSpriteManager()->createSprite(parIsFrench ? parFrench : parEnglish, 1, false);
    }
}

LevelOverlay::LevelOverlay(Font* parFont, bool parIsLanguageFrench)
    : font(parFont), isLanguageFrench(parIsLanguageFrench), youAreDeadText(NULL), timeLimitDeathText(NULL),
      smallStar(NULL), remainingTimeText(NULL), remainingTimeNumberPosition(0, 0), remainingTimeTextPosition(0, 0),
      initialManaTextPosition(0, 0)
{
    smallStar = deviceManager->getSpriteManager()->createSprite("star_small.png", 1, false);
    remainingTimeText =
        createTextSprite("remaining_time_french.png", "remaining_time_english.png", isLanguageFrench);
    const int h = smallStar->getHeight();
    remainingTimeTextPosition.y() = h + 30;
    remainingTimeNumberPosition.y() = h + 30;
    initialManaTextPosition = Int2(h + 80, h + 80);
    youAreDeadText = createTextSprite("youlost_french.png", "youlost_english.png", isLanguageFrench);
    timeLimitDeathText =
        createTextSprite("timelimitdeath_french.png", "timelimitdeath_english.png", isLanguageFrench);
}

LevelOverlay::~LevelOverlay()
{
    SpriteManager* spriteManager = deviceManager->getSpriteManager();
    spriteManager->removeSprite(remainingTimeText);
    spriteManager->removeSprite(youAreDeadText);
    spriteManager->removeSprite(timeLimitDeathText);
    spriteManager->removeSprite(smallStar);
}

void LevelOverlay::drawSky(int parStoredTheme)
{
    static const Color colorDarkRed(128, 0, 0, 255);
    Color top;
    switch (LevelFile::getPlayedTheme(parStoredTheme))
    {
        case 0: top = colorBlue; break;
        case 1: top = colorDarkRed; break;
        case 2: top = colorGrey; break;
        default: ASSERT(false, NULL);
    }
    deviceManager->drawGradingSquare(0, 0, deviceManager->getWindowWidth(), deviceManager->getWindowHeight(), top, top,
                                     colorWhite, colorWhite);
    deviceManager->setColor(colorWhite);
}

void LevelOverlay::drawStarsLeft()
{
    deviceManager->setColor(colorWhite);
    const int starWidth = smallStar->getWidth();
    const int nbStars = EndOfLevel::getNbEndOfLevels();
    for (int i = 0; i < nbStars; i++)
    {
        smallStar->setPosition(deviceManager->getWindowWidth() + i * starWidth - 200, 20);
        smallStar->draw();
    }
}

void LevelOverlay::drawRemainingTime(long parTimeRemaining, bool parIsEditingWithoutLimit)
{
    deviceManager->setColor(colorBlack);
    remainingTimeTextPosition.x() = deviceManager->getWindowWidth() - 200;
    remainingTimeText->setPosition(remainingTimeTextPosition);
    remainingTimeText->draw();
    remainingTimeNumberPosition.x() = remainingTimeTextPosition.x() + remainingTimeText->getWidth();
    if (font != NULL)
    {
        const std::string text = parIsEditingWithoutLimit ? (isLanguageFrench ? "illimité" : "no limit")
                                                          : std::to_string(parTimeRemaining);
        font->drawText(remainingTimeNumberPosition.x(), remainingTimeNumberPosition.y(), text.c_str(), 1.0f);
    }
    deviceManager->setColor(colorWhite);
}

void LevelOverlay::drawLostLevel(bool parIsLostByTime)
{
    // In its own colours, not tinted: the picture brings its dark panel, so it reads on every sky and scenery.
    deviceManager->setColor(colorWhite);
    Sprite* text = parIsLostByTime ? timeLimitDeathText : youAreDeadText;
    text->setPosition((deviceManager->getWindowWidth() - text->getWidth()) / 2, deviceManager->getWindowHeight() / 2);
    text->draw();
    deviceManager->setColor(colorBlack);
}

void LevelOverlay::drawCurtain(long parNow, long parTimeEndIntroduction, long parTimeEndWon)
{
    const bool isOpening = parNow < parTimeEndIntroduction;
    if (isOpening || parTimeEndWon != -1)
    {
        deviceManager->setColor(colorSemiTransparent);
        const int width = deviceManager->getWindowWidth();
        const int height = deviceManager->getWindowHeight();
        const int h3 = height / 3;
        const int h23 = 2 * height / 3;
        const long e = isOpening ? (parTimeEndIntroduction - parNow) * width / curtainDurationMs
                                 : (parNow - parTimeEndWon + curtainDurationMs) * width / curtainDurationMs;
        const int band = static_cast<int>(e);
        deviceManager->drawRectangle(Int2(width - band, 0), Int2(width, h3), true);
        deviceManager->drawRectangle(Int2(0, h3), Int2(band, h23), true);
        deviceManager->drawRectangle(Int2(width - band, h23), Int2(width, height), true);
    }
    deviceManager->setColor(colorBlack);
}

int LevelOverlay::getEditorLabelsBottom() const
{
    const int lineHeight = font != NULL ? font->getHeight(1.0f) : 0;
    return initialManaTextPosition.y() + 2 * lineHeight;
}

int LevelOverlay::getEditorLabelsLeft() const
{
    return deviceManager->getWindowWidth() - editorLabelsFromRight;
}

const char* LevelOverlay::getChooserTitle(bool parIsFrench, bool parIsTypingName, bool parIsLoadingAndNotSaving)
{
    if (parIsTypingName)
        return parIsFrench ? "Enregistrer sous\u00A0: tape un nom, puis Entrée"
                           : "Save as: type a name, then press Enter";
    if (parIsLoadingAndNotSaving)
        return parIsFrench ? "Charger un fichier\u00A0: clique sur un fichier" : "Load level: click on a file";
    return parIsFrench ? "Enregistrer le niveau\u00A0: clique sur un fichier" : "Save level: click on a file";
}

void LevelOverlay::drawEditorTexts(SaveAndLoadMenu& parChooser, bool parIsLoadingAndNotSaving, int parInitialMana,
                                   bool parIsTutorial, const char* parHelpTextCanBeNull)
{
    deviceManager->setColor(colorBlack);
    const int lineHeight = font != NULL ? font->getHeight(1.0f) : 0;
    const int width = deviceManager->getWindowWidth();
    if (parChooser.isActivatedDisplay() && font != NULL)
    {
        const bool isTypingName = parChooser.isCurrentlyEditingNewFileName();
        ASSERT(!(isTypingName && parIsLoadingAndNotSaving), NULL);
        const char* title = getChooserTitle(isLanguageFrench, isTypingName, parIsLoadingAndNotSaving);
        const Int2 listTop(chooserSide, 2 * lineHeight);
        parChooser.setScope(listTop, Int2(width - chooserSide, deviceManager->getWindowHeight() - 10));
        // Title and list on a pale panel of their own, dark letters: over any sky and any level they read the
        // same. Typing a name, the panel holds the title, the input box and the line for a refusal below it.
        const int nbLines = isTypingName ? 3
                                         : static_cast<int>(parChooser.getFileList().size()) +
                                               (parIsLoadingAndNotSaving ? 0 : 1);
        const int bottom = std::min(deviceManager->getWindowHeight() - 4,
                                    listTop.y() + std::max(nbLines, 1) * lineHeight + lineHeight / 2);
        const Int2 panelTopLeft(chooserSide / 2, lineHeight - lineHeight / 4);
        const Int2 panelBottomRight(width - chooserSide / 2, bottom);
        deviceManager->setColor(chooserPanel);
        deviceManager->drawRectangle(panelTopLeft, panelBottomRight, true);
        deviceManager->setColor(colorBlack);
        deviceManager->drawRectangle(panelTopLeft, panelBottomRight, false);
        font->drawText(chooserSide, lineHeight, title, 1.0f);
    }

    deviceManager->setColor(colorBlack);
    parChooser.draw();
    initialManaTextPosition.x() = getEditorLabelsLeft();
    if (font != NULL)
    {
        std::string manaText;
        switch (parInitialMana)
        {
            case 0: manaText = isLanguageFrench ? "Mana initial : aucun" : "Initial mana: none"; break;
            case 100: manaText = isLanguageFrench ? "Mana initial : un peu" : "Initial mana: some"; break;
            case -1: manaText = isLanguageFrench ? "Mana illimité" : "Unlimited mana"; break;
            // Any other mana the heroine can start with (the world passes what she gets, 0 to 255).
            default:
                manaText = (isLanguageFrench ? "Mana initial : " : "Initial mana: ") + std::to_string(parInitialMana);
        }
        font->drawText(initialManaTextPosition.x(), initialManaTextPosition.y(), manaText.c_str(), 1.0f);
        // What u switches, under the mana: the tips' window itself goes below these lines.
        const char* tutorialText = parIsTutorial ? (isLanguageFrench ? "Tutoriel : oui" : "Tutorial: on")
                                                 : (isLanguageFrench ? "Tutoriel : non" : "Tutorial: off");
        font->drawText(initialManaTextPosition.x(), initialManaTextPosition.y() + lineHeight, tutorialText, 1.0f);

        if (parHelpTextCanBeNull != NULL)
        {
            // A pale veil first: the help's dark lines would otherwise cross the counters' texts and the level. The
            // editor's first line, written light over the sky, stays above it.
            deviceManager->setColor(helpVeil);
            deviceManager->drawRectangle(Int2(0, lineHeight), deviceManager->getWindowSize(), true);
            deviceManager->setColor(colorBlack);
            // The whole help must show: on a short window the letters get smaller rather than the last lines lost.
            const int wrap = width - 40;
            const int height = deviceManager->getWindowHeight();
            float scale = 1.0f;
            for (; scale > 0.5f; scale -= 0.05f)
            {
                const int nbLines = static_cast<int>(font->wrap(parHelpTextCanBeNull, wrap, scale).size());
                if (lineHeight + nbLines * font->getHeight(scale) <= height)
                    break;
            }
            font->drawTextWithLineReturn(20, lineHeight, parHelpTextCanBeNull, static_cast<unsigned int>(wrap), scale,
                                         false);
        }
    }
    deviceManager->setColor(colorWhite);
}
