#include "world/LevelOverlay.hpp"

#include "actors/EndOfLevel.hpp"
#include "actors/HudPalette.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Font.hpp"
#include "screens/TimeText.hpp"
#include "SaveAndLoadMenu.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "world/LevelFile.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
    const Color helpVeil(250, 250, 245, 255); // opaque: the level's pieces must not show between the lines
    const Color chooserPanel(255, 255, 255, 235);
    const Color veilColor(6, 10, 34, 255); // the card's night sky
    const int chooserSide = 30; // the list's left and right margins in the window
    const int editorLabelsFromRight = 300; // the initial mana and the tutorial lines start this far from the right
    const int starsFromRight = 200;        // where the row of stars left starts
    const int starsMaxWidth = 480;         // the widest the row gets: clear of the heroine's bars on the left
    const int starsTop = 10;               // pixels, in play
    const float clockScale = 0.8f;         // of the default font: the longest French clock fits the plate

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

void LevelOverlay::drawStarsAndClock(const std::string& parClockText)
{
    const int width = deviceManager->getWindowWidth();
    const int starSide = smallStar->getHeight();
    const int clockTop = starsTop + starSide + HudPalette::plateMargin;
    const int lineHeight = font != NULL ? font->getHeight(clockScale) : 0;
    const int margin = HudPalette::plateMargin;
    const int bottom = std::min(hudBottom - 1, clockTop + lineHeight + margin);
    // A level with many stars widens the plate leftwards, and past starsMaxWidth the stars overlap: the row never
    // runs off the window's right edge nor into the hearts and bars.
    const int nbStars = EndOfLevel::getNbEndOfLevels();
    const int starWidth = smallStar->getWidth();
    const int rowWidth = std::min(starsMaxWidth, nbStars * starWidth);
    const int step = nbStars > 1 && rowWidth < nbStars * starWidth ? (rowWidth - starWidth) / (nbStars - 1) : starWidth;
    const int left = width - 2 * margin - std::max(starsFromRight - margin, rowWidth);
    HudPalette::drawPlate(Int2(left - margin, starsTop - margin), Int2(width - margin, bottom));
    deviceManager->setColor(colorWhite);
    for (int i = 0; i < nbStars; i++)
    {
        smallStar->setPosition(left + i * step, starsTop);
        smallStar->draw();
    }
    if (font != NULL)
    {
        deviceManager->setColor(HudPalette::text);
        font->drawText(left, clockTop, parClockText.c_str(), clockScale);
    }
    deviceManager->setColor(colorWhite);
}

std::string LevelOverlay::makeClockText(bool parIsCountdown, long long parValue, bool parIsFrench)
{
    if (parIsCountdown)
        return (parIsFrench ? "Reste\u00A0: " : "Time left: ") + TimeText::formatSeconds(parValue);
    return (parIsFrench ? "Temps\u00A0: " : "Time: ") + TimeText::format(parValue);
}

void LevelOverlay::drawLevelTitle(const std::string& parTitle, const std::string& parAct, long parElapsedMs)
{
    if (parTitle.empty() || font == NULL || parElapsedMs < 0 || parElapsedMs >= titleDurationMs)
        return;
    const long fadeLength = titleDurationMs / 4;
    const long left = titleDurationMs - parElapsedMs;
    const float opacity = left >= fadeLength ? 1.f : static_cast<float>(left) / static_cast<float>(fadeLength);
    const float titleScale = 1.5f;
    const int width = deviceManager->getWindowWidth();
    const int titleHeight = font->getHeight(titleScale);
    const int actHeight = parAct.empty() ? 0 : font->getHeight();
    const int textWidth = std::max(font->getWidth(parTitle.c_str(), -1, titleScale), font->getWidth(parAct.c_str()));
    // Under the heroine, who stands in the middle of the window: the HUD and the tips' box above stay clear.
    const int top = deviceManager->getWindowHeight() * 2 / 3;
    const int padding = 16;
    deviceManager->setColor(Color(0, 0, 0, static_cast<unsigned char>(170.f * opacity)));
    deviceManager->drawRectangle(Int2((width - textWidth) / 2 - padding, top - padding / 2),
                                 Int2((width + textWidth) / 2 + padding, top + titleHeight + actHeight + padding / 2),
                                 true);
    const unsigned char alpha = static_cast<unsigned char>(255.f * opacity);
    deviceManager->setColor(Color(255, 230, 150, alpha));
    font->drawText((width - font->getWidth(parTitle.c_str(), -1, titleScale)) / 2, top, parTitle.c_str(), titleScale);
    if (!parAct.empty())
    {
        deviceManager->setColor(Color(235, 240, 255, alpha));
        font->drawText((width - font->getWidth(parAct.c_str())) / 2, top + titleHeight, parAct.c_str());
    }
    deviceManager->setColor(colorWhite);
}

void LevelOverlay::drawStarBurst(const Int2& parCentre, long parElapsedMs)
{
    if (parElapsedMs < 0 || parElapsedMs >= burstDurationMs)
        return;
    const float progress = static_cast<float>(parElapsedMs) / static_cast<float>(burstDurationMs);
    // Fast at first, slowing down: the stars are thrown, not carried.
    const float reach = 220.f * (1.f - (1.f - progress) * (1.f - progress)); // pixels
    const Int2 half(smallStar->getWidth() / 2, smallStar->getHeight() / 2);
    deviceManager->setColor(Color(255, 255, 255, static_cast<unsigned char>(255.f * (1.f - progress))));
    for (int i = 0; i < burstNbStars; i++)
    {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(burstNbStars);
        const Int2 offset(static_cast<int>(std::cos(angle) * reach), static_cast<int>(std::sin(angle) * reach));
        smallStar->setPosition(parCentre + offset - half);
        smallStar->draw();
    }
    deviceManager->setColor(colorWhite);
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

unsigned char LevelOverlay::getVeilOpacity(long parNow, long parTimeEndIntroduction, long parTimeEndWon)
{
    long opacity = 0;
    if (parNow < parTimeEndIntroduction)
        opacity = (parTimeEndIntroduction - parNow) * 255 / curtainDurationMs;
    else if (parTimeEndWon != -1)
        opacity = (parNow - (parTimeEndWon - curtainDurationMs)) * 255 / curtainDurationMs;
    return static_cast<unsigned char>(std::clamp(opacity, 0L, 255L));
}

void LevelOverlay::drawCurtain(long parNow, long parTimeEndIntroduction, long parTimeEndWon)
{
    const unsigned char opacity = getVeilOpacity(parNow, parTimeEndIntroduction, parTimeEndWon);
    if (opacity > 0)
    {
        // One veil in the night blue of the card that follows a win: the level comes out of it and goes back in.
        deviceManager->setColor(Color(veilColor.r(), veilColor.g(), veilColor.b(), opacity));
        deviceManager->drawRectangle(Int2(0, 0), deviceManager->getWindowSize(), true);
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
