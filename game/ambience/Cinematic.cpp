/*
 * Plays the intro as a timeline fixed at construction: the logo, then the story typed out, each
 * ending under a black curtain. Each draw reads the clock, picks the phase and computes everything
 * from the elapsed time, so a slow frame skips letters but does not delay the end. The phase
 * methods set the curtain's alpha and draw() lays the curtain over their picture. Reaching the end
 * and pressing a skip key both finish through autoDestroy with the same status.
 */
#include "ambience/Cinematic.hpp"

#include "app/everywhere.hpp"
#include "app/ScreenStatus.hpp"
#include "DeviceManager.hpp"
#include "Font.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "Utils.hpp"
#include "XML.hpp"

#include <algorithm>


// Two paragraphs each: what befell the kingdom and its stars, then why Kelva gathers them.
const char* const Cinematic::storyEnglish =
    "ges ago, the wicked sorcerer Droskan tore the stars from the sky of Velmora to feed his machines, and they "
    "fell all over the land. Without their light, the kingdom fell under his rule.\n\n"
    "Then Kelva, a peasant girl with magic in her hair, set out to gather every fallen star and send it home to "
    "the sky. Her journey starts here…";
const char* const Cinematic::storyFrench =
    "l y a bien longtemps, le cruel sorcier Droskan arracha les étoiles du ciel de Velmora pour nourrir ses "
    "machines, et elles tombèrent sur tout le pays. Privé de leur lumière, le royaume passa sous son joug.\n\n"
    "Alors Kelva, une jeune paysanne aux cheveux magiques, partit ramasser chaque étoile tombée pour la rendre "
    "au ciel. Son voyage commence ici…";

namespace
{
const int storyRightMargin = 20;   // pixels between the story and the window's right side
// In a 1024 by 768 window the centre is (512, 384), so the initial's corner is at (212, 184).
const Int2 illuminationOffset(300, 200); // top-left of the initial, from the screen centre
const int storyGapAfterInitial = 20;     // pixels
const unsigned char keyEnter = 13;
// Small, grey, at the bottom of the screen during the whole intro: how to skip it.
const char* const skipHintEnglish = "Enter: skip the intro";
// The no-break space keeps the colon on the same line as the word before it.
const char* const skipHintFrench = "Entrée\u00A0: passer l’introduction";
const float skipHintScale = 0.7f;
const Color skipHintColor(150, 150, 150, 255);
const int skipHintMargin = 10; // pixels from the bottom and right edges
const unsigned char keyEscape = 27;
} // namespace

Cinematic::Cinematic()
    : colorFade(0, 0, 0, 0), logo(NULL), timeLogoFade(0), timeBeginStory(0), timeEndStory(0), timeStoryFade(0),
      character_illumination(NULL), story(storyEnglish), storyLength(0), isFrench(false), nbLettersShown(0)
{
    // Without settings the intro runs in English.
    isFrench = settings != NULL && settings->getBoolValue("is_french");
    SpriteManager* sprites = deviceManager->getSpriteManager();
    logo = sprites->createSprite("logo.png", 1, false);
    const Int2 logoSize = logo->getSize();
    logo->setHotSpotRelativePosition(Int2(logoSize.x() / 2, logoSize.y() / 2));
    character_illumination = sprites->createSprite(isFrench ? "character_i.png" : "character_a.png", 1, false);

    // One clock reading serves all four times, so the phases keep their exact distances. A story
    // of 300 letters starts fading 2512 + 9000 + 6000 = 17512 ms after creation and ends at 18024.
    const unsigned int now = static_cast<unsigned int>(Utils::getTime());
    timeLogoFade = now + logoFadeDelay;
    timeBeginStory = now + storyBeginDelay;
    story = isFrench ? storyFrench : storyEnglish;
    // Must come before the two delays below, which grow with the number of letters.
    storyLength = Font::countCharacters(story);
    timeEndStory = now + storyEndDelay(storyLength);
    timeStoryFade = now + storyFadeDelay(storyLength);
}

Cinematic::~Cinematic()
{
    SpriteManager* sprites = deviceManager->getSpriteManager();
    sprites->removeSprite(logo);
    sprites->removeSprite(character_illumination);
}

// The early return also keeps the unsigned subtraction from wrapping to a huge value. A fade of
// 512 ms would reach 256 at its end, hence the cap at 255.
unsigned char Cinematic::fadeAlpha(unsigned int parTime, unsigned int parFadeStart)
{
    if (parTime <= parFadeStart)
        return 0;
    const unsigned int alpha = (parTime - parFadeStart) / 2;
    return static_cast<unsigned char>(alpha > 255 ? 255 : alpha);
}

void Cinematic::draw()
{
    if (isAutodestroyed())
        return;
    const unsigned int now = static_cast<unsigned int>(Utils::getTime());
    const Int2& window = deviceManager->getWindowSize();
    deviceManager->setColor(colorBlack);
    deviceManager->drawRectangle(Int2(0, 0), window, true);
    deviceManager->setColor(colorWhite);
    if (now < timeBeginStory)
        drawLogo(now);
    else if (now < timeEndStory)
        drawStory(now);
    else
    {
        // Returning here leaves the window black for this frame, without hint or curtain.
        autoDestroy(ScreenStatus::introEnded);
        return;
    }
    // Drawn before the curtain, so the hint fades out together with the picture.
    drawSkipHint();
    if (colorFade.a() != 0)
    {
        deviceManager->setColor(colorFade);
        deviceManager->drawRectangle(Int2(0, 0), window, true);
        deviceManager->setColor(colorWhite);
    }
}

void Cinematic::drawLogo(unsigned int parTime)
{
    colorFade.a() = fadeAlpha(parTime, timeLogoFade);
    logo->setPosition(deviceManager->getWindowSize() / 2.0f);
    logo->draw();
}

void Cinematic::drawStory(unsigned int parTime)
{
    colorFade.a() = fadeAlpha(parTime, timeStoryFade);
    const Int2 corner = deviceManager->getWindowSize() / 2.0f - illuminationOffset;
    character_illumination->setPosition(corner);
    character_illumination->draw();

    // draw() calls this only from timeBeginStory on, so the difference cannot wrap. At 95 ms into
    // the story, 95 / 30 gives 3 letters.
    nbLettersShown = static_cast<int>((parTime - timeBeginStory) / letterPeriod);
    if (nbLettersShown > storyLength)
        nbLettersShown = storyLength;
    Font* font = Font::getDefaultFont();
    if (font == NULL)
        return;
    // Letters, not bytes: an accented letter takes two bytes of the UTF-8 story and one step of typing.
    const int nbBytesShown = Font::getBytesOfCharacters(story, nbLettersShown);
    const int textX = corner.x() + character_illumination->getWidth() + storyGapAfterInitial;
    // With an initial 100 wide, a 1024 window has 672 pixels left and the lines take the full 600;
    // an 800 window leaves 560 and they take that. The floor of 100 keeps the width positive in a
    // tiny window.
    const int lineWidth =
        std::max(100, std::min(storyLineWidth, deviceManager->getWindowWidth() - textX - storyRightMargin));
    // The shown part is laid out again from its start each frame; the returned pen is where it
    // stops, and the next letter goes there.
    const Int2 pen = font->drawTextWithLineReturn(textX, corner.y(), story, static_cast<unsigned int>(lineWidth),
                                                  1.0f, false, nbBytesShown);
    // The letter being typed shows faint; once the story is whole this is its terminator and draws nothing.
    deviceManager->setColor(colorSemiTransparent);
    const char* typed = story + nbBytesShown;
    font->drawText(pen.x(), pen.y(), typed, 1.0f, Font::getBytesOfCharacters(typed, 1), false);
    deviceManager->setColor(colorWhite);
}

void Cinematic::drawSkipHint()
{
    Font* font = Font::getDefaultFont();
    if (font == NULL)
        return;
    const char* hint = getSkipHint();
    const Int2& window = deviceManager->getWindowSize();
    deviceManager->setColor(skipHintColor);
    // The width is measured at the scale used for drawing, so the hint ends 10 pixels from the
    // right edge in either language.
    font->drawText(window.x() - font->getWidth(hint, -1, skipHintScale) - skipHintMargin,
                   window.y() - font->getHeight(skipHintScale) - skipHintMargin, hint, skipHintScale);
    deviceManager->setColor(colorWhite);
}

const char* Cinematic::getSkipHint() const
{
    return isFrench ? skipHintFrench : skipHintEnglish;
}

void Cinematic::injectKeyEvent(unsigned char parKey)
{
    // Keys are ignored once the intro has ended, so the end is signalled only once.
    if ((parKey == keyEnter || parKey == keyEscape) && !isAutodestroyed())
        autoDestroy(ScreenStatus::introEnded);
}
