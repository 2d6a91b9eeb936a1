#include "world/World.hpp"

#include "actors/Player.hpp"
#include "ambience/Clouds.hpp"
#include "ambience/Sun.hpp"
#include "ambience/Tutorial.hpp"
#include "ambience/Underwater.hpp"
#include "app/everywhere.hpp"
#include "app/SafeLoad.hpp"
#include "app/ScreenStatus.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Font.hpp"
#include "Scene3D.hpp"
#include "SaveAndLoadMenu.hpp"
#include "screens/WorldEditor.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/LevelOverlay.hpp"
#include "world/Scenery.hpp"

#include <cctype>
#include <iostream>
#include <string>

namespace
{
    const Color colorDarkRed(128, 0, 0, 255);
    const int cloudsHeightModifier = -500;
}

World::World(const char* parlevelFile, bool parIsLanguageFrench, bool parIsUsingLevelEditor, bool parIs3D,
             bool parIsLightEnable)
    : sun(NULL), clouds(NULL), underwater(NULL), scenery(NULL), worldEditor(NULL), tutorial(NULL), overlay(NULL),
      isEditorMode(parIsUsingLevelEditor), scrolling(0, 0), font(Font::getDefaultFont()), timeLimitCounter(-1),
      timeEndIntroduction(0), timeEndWon(-1), theme(0), initialManaForEditor(LevelFile::standardInitialMana),
      saveAndLoadMenu(NULL), timeLimitsInSeconds(-1), isLanguageFrench(parIsLanguageFrench),
      isLoadingAndNotSaving(false), is3D(parIs3D)
{
    underwater = new Underwater();
    scenery = new Scenery();
    timeEndIntroduction = Utils::getTime() + LevelOverlay::curtainDurationMs;

    deviceManager->getScene3D()->setLightEnable(parIsLightEnable);
    ElementUnidentified::setIsRendered3D(parIs3D);

    overlay = new LevelOverlay(font, isLanguageFrench);
    if (isEditorMode)
    {
        worldEditor = new WorldEditor(font, isLanguageFrench);
        saveAndLoadMenu = new SaveAndLoadMenu(deviceManager, font);
        saveAndLoadMenu->setFileExtensionAutoAdded(".lvl");
        saveAndLoadMenu->setInvalidNameMessage(isLanguageFrench ? "Un simple nom de fichier, sans '/' ni '..'"
                                                                : "A plain file name, please: no '/', no '..'");
    }

    if (parlevelFile != NULL)
        loadWorldFromFile(parlevelFile, false);

    // The key that opened the level must not act in it.
    deviceManager->initKeysAsNotPressed();

    setTheme(theme);
}

World::~World()
{
    delete worldEditor;
    delete scenery;
    delete sun;
    delete clouds;
    delete underwater;
    delete tutorial;
    delete saveAndLoadMenu;
    delete overlay;
}

void World::loadWorldFromFile(const char* fileName, bool verbose)
{
    const LevelTrailer trailer = LevelFile::loadFromPath(fileName, *scenery, verbose);
    // A file opened over another level (the editor's chooser) brings its own sky: sun and clouds follow the theme.
    setTheme(trailer.theme);
    setTimeLimitsAndStartCounter(trailer.timeLimit);
    setTutorial(trailer.isTutorial);
    // Taken even from a level without a heroine, so that saving it again keeps the mana it was saved with.
    setInitialManaForEditor(trailer.initialMana);
}

bool World::saveWorldInFile(const char* fileName, bool verbose)
{
    LevelTrailer trailer;
    trailer.theme = theme;
    trailer.timeLimit = timeLimitsInSeconds;
    trailer.isTutorial = tutorial != NULL;
    trailer.initialMana = initialManaForEditor;
    trailer.hasInitialMana = true;
    return LevelFile::saveToPath(fileName, *scenery, trailer, verbose);
}

void World::setTheme(int parTheme)
{
    ASSERT(parTheme >= 0 && parTheme <= 2, "theme");
    theme = parTheme;
    if (theme == 2)
    {
        delete sun;
        sun = NULL;
    }
    else if (sun == NULL)
        sun = new Sun();
    if (theme == 0 && clouds == NULL)
        clouds = new Clouds(cloudsHeightModifier);
    else if (theme != 0)
    {
        delete clouds;
        clouds = NULL;
    }
}

void World::setTimeLimitsAndStartCounter(long long parNewTimeLimitsInSeconds)
{
    ASSERT(parNewTimeLimitsInSeconds >= LevelFile::minTimeLimitSeconds &&
               parNewTimeLimitsInSeconds <= LevelFile::maxTimeLimitSeconds,
           "time limit out of range");
    timeLimitsInSeconds = static_cast<int>(parNewTimeLimitsInSeconds);
    timeLimitCounter = timeLimitsInSeconds == -1 ? -1 : Utils::getSecondTime() + timeLimitsInSeconds;
}

void World::setTutorial(bool onOff)
{
    if (onOff && tutorial == NULL)
        tutorial = new Tutorial(font, isLanguageFrench);
    else if (!onOff && tutorial != NULL)
    {
        delete tutorial;
        tutorial = NULL;
    }
}

void World::setInitialManaForEditor(int parMana)
{
    initialManaForEditor = parMana;
    applyInitialManaToPlayer();
}

void World::applyInitialManaToPlayer()
{
    Element* element = scenery->getPlayer();
    if (element == NULL)
        return;
    Player* player = static_cast<Player*>(element);
    if (initialManaForEditor == -1)
        player->fixMana(true, Player::MAX_MANA);
    else
        player->fixMana(false, initialManaForEditor);
}

void World::manage()
{
    const Int2 halfWindow = deviceManager->getWindowSize() * 0.5f;
    if (isEditorMode && worldEditor != NULL)
        manageEditor(halfWindow);
    else
        managePlay(halfWindow);

    scenery->scrollAllSprites(scrolling);
    if (sun != NULL)
        sun->scrolling = scrolling;
    applyTimeLimit();
}

void World::manageEditor(const Int2& parHalfWindow)
{
    // Restarted every frame: while editing, the countdown never runs and shows the whole limit.
    setTimeLimitsAndStartCounter(timeLimitsInSeconds);
    worldEditor->manage(*scenery);
    scrolling = parHalfWindow - worldEditor->getCursorPosition();
    const char* chosenFile = saveAndLoadMenu->manageAndGetFileOrNull();
    if (chosenFile == NULL)
        return;
    const std::string fileName(chosenFile); // the chooser's buffer may change while loading
    bool isDone = true;
    std::string reason;
    if (isLoadingAndNotSaving && !SafeLoad::checkLevelFile(fileName.c_str(), reason))
    {
        // Any file of the folder can be picked: one the game cannot read must not end the editing session.
        std::cerr << "Cannot open the level \"" << fileName << "\": " << reason << std::endl;
        isDone = false;
    }
    else if (isLoadingAndNotSaving)
        loadWorldFromFile(fileName.c_str(), false);
    else
        isDone = saveWorldInFile(fileName.c_str(), false);
    saveAndLoadMenu->setValidateMessage(isDone ? "Ok." : (isLanguageFrench ? "Erreur." : "Error."), Int2(400, 100),
                                        1000);
}

void World::managePlay(const Int2& parHalfWindow)
{
    scenery->manage();
    Element* player = scenery->getPlayer();
    if (player == NULL)
    {
        scrolling = Int2(0, 0);
        return;
    }
    // Her position is the middle of the left side of her body: half her picture's width centres the body.
    // Her collision picture is never scaled in x, so the sprite width is the picture's width.
    scrolling = parHalfWindow - player->getPosition() - Int2(player->getSprite()->getWidth() / 2, 0);
    if (static_cast<Player*>(player)->getHasWon() && timeEndWon == -1)
        timeEndWon = Utils::getTime() + LevelOverlay::curtainDurationMs;
}

void World::applyTimeLimit()
{
    Element* player = scenery->getPlayer();
    if (timeLimitCounter != -1 && Utils::getSecondTime() > timeLimitCounter && player != NULL)
    {
        const bool returnValue = scenery->removeElementAndReturnFalseIfNotInScenery(player, true);
        ASSERT(returnValue, NULL);
    }
}

void World::draw()
{
    const bool isSunHidden = scenery->getElementCollidingPoint(Sun::getSunPoint(), false) != NULL;
    const long timeRemaining = timeLimitCounter - Utils::getSecondTime();

    drawSky();
    if (clouds != NULL)
        clouds->draw();
    if (isSunHidden && sun != NULL)
        sun->draw(false);
    if (isEditorMode)
    {
        scenery->draw(font);
        if (worldEditor != NULL)
            worldEditor->draw();
    }
    else
        scenery->draw(NULL);
    if (!isSunHidden && sun != NULL)
        sun->draw(true);
    underwater->draw(scenery->getOriginPosition(), false);

    overlay->drawStarsLeft();
    const bool isEditingWithoutLimit = isEditorMode && timeLimitsInSeconds == -1;
    if ((timeLimitCounter != -1 && timeRemaining >= 0) || isEditingWithoutLimit)
        overlay->drawRemainingTime(timeRemaining, isEditingWithoutLimit);
    if (tutorial != NULL)
        tutorial->draw();
    if (!isEditorMode && scenery->getPlayer() == NULL && timeEndWon == -1)
        overlay->drawLostLevel(timeLimitCounter != -1 && timeRemaining <= 0);
    const long now = Utils::getTime();
    overlay->drawCurtain(now, timeEndIntroduction, timeEndWon);
    if (timeEndWon != -1 && now > timeEndWon && !isAutodestroyed())
        autoDestroy(ScreenStatus::worldWon);
    if (isEditorMode && saveAndLoadMenu != NULL && worldEditor != NULL)
    {
        const bool isHelpShown = deviceManager->getKeyIsPressedNoCase('h') && !saveAndLoadMenu->isActivatedDisplay();
        overlay->drawEditorTexts(*saveAndLoadMenu, isLoadingAndNotSaving, initialManaForEditor,
                                 isHelpShown ? WorldEditor::getHelpText(isLanguageFrench) : NULL);
    }
    deviceManager->setColor(colorWhite);
}

void World::drawSky()
{
    Color top;
    switch (theme)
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

void World::injectKeyEvent(unsigned char key)
{
    const unsigned char k = static_cast<unsigned char>(std::tolower(key));
    if (k == 'y')
        deviceManager->initKeysAsNotPressed();
    if (isEditorMode && worldEditor != NULL)
    {
        const bool wasChooserDisplayed = saveAndLoadMenu->isActivatedDisplay();
        saveAndLoadMenu->injectKeyEvent(key);
        if (wasChooserDisplayed)
            return;
        worldEditor->injectKeyEvent(key, *scenery);
        worldEditor->injectLevelKeyEvent(key, *this);
    }
    else if (!isEditorMode && tutorial != NULL)
        tutorial->injectKeyEvent(key);

    const bool isTyping = worldEditor != NULL && worldEditor->isEditingText();
    if (k == 'i' && worldEditor != NULL && !isTyping)
        isEditorMode = !isEditorMode;
    if (worldEditor == NULL || !isTyping)
    {
        if (key == 27 && !isAutodestroyed())
            autoDestroy(ScreenStatus::worldLeftToMenu);
        else if (k == 'p' && !isAutodestroyed())
            autoDestroy(ScreenStatus::worldReloadSame);
        deviceManager->getScene3D()->injectKeyForDebug(key);
    }
}
