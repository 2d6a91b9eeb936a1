#include "world/World.hpp"

#include "actors/Book.hpp"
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
#include "screens/EditHistory.hpp"
#include "screens/EditorRecovery.hpp"
#include "screens/WorldEditor.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/LevelOverlay.hpp"
#include "world/Scenery.hpp"

#include <sys/stat.h>

#include <cctype>
#include <iostream>
#include <sstream>
#include <string>

namespace
{
    const Color colorDarkRed(128, 0, 0, 255);
    const Color offerPanel(255, 255, 255, 220);

    // The lines drawTextWithLineReturn makes of parText, wrapping whole words the way it does.
    int countWrappedLines(const Font& parFont, const char* parText, int parWrap)
    {
        int nbLines = 1;
        int lineWidth = 0;
        const char* word = parText;
        for (const char* c = parText; *c != '\0'; c++)
        {
            if (*c != ' ' && *c != '\n' && c[1] != '\0')
                continue;
            const int wordWidth = parFont.getWidth(word, static_cast<int>(c - word + 1));
            if (wordWidth + lineWidth >= parWrap)
            {
                nbLines++;
                lineWidth = 0;
            }
            lineWidth += wordWidth;
            if (*c == '\n' && c[1] != '\0')
            {
                nbLines++;
                lineWidth = 0;
            }
            word = c + 1;
        }
        return nbLines;
    }
    const int cloudsHeightModifier = -500;
}

World::World(const char* parlevelFile, bool parIsLanguageFrench, bool parIsUsingLevelEditor, bool parIs3D,
             bool parIsLightEnable)
    : sun(NULL), clouds(NULL), underwater(NULL), scenery(NULL), worldEditor(NULL), editHistory(NULL), tutorial(NULL), overlay(NULL),
      isEditorMode(parIsUsingLevelEditor), scrolling(0, 0), font(Font::getDefaultFont()), timeLimitCounter(-1),
      timeEndIntroduction(0), timeEndWon(-1), theme(0), initialManaForEditor(LevelFile::standardInitialMana),
      saveAndLoadMenu(NULL), timeLimitsInSeconds(-1), isLanguageFrench(parIsLanguageFrench),
      isLoadingAndNotSaving(false), is3D(parIs3D), lastAutosaveMs(0), isRecoveryOfferShown(false)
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

    if (isEditorMode)
    {
        editHistory = new EditHistory();
        lastAutosavedState = captureLevelState();
        editHistory->reset(lastAutosavedState);
        editedFileName = parlevelFile != NULL ? parlevelFile : "";
        lastAutosaveMs = Utils::getTime();
        isRecoveryOfferShown = EditorRecovery::isOffered();
    }

    // The key that opened the level must not act in it.
    deviceManager->initKeysAsNotPressed();

    setTheme(theme);
}

World::~World()
{
    delete worldEditor;
    delete editHistory;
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
    // A level the reader would refuse is never written: the player's file would no longer open. Test play can
    // carry an element (a falling foe, the heroine) past the limits the editor keeps to.
    std::string reason;
    if (!SafeLoad::checkLevelBytes(captureLevelState(), reason))
    {
        std::cerr << "Not saved in " << fileName << ": the level would not open again (" << reason << ")"
                  << std::endl;
        if (editHistory != NULL)
            autosave();
        return false;
    }
    LevelTrailer trailer;
    trailer.theme = theme;
    trailer.timeLimit = timeLimitsInSeconds;
    trailer.isTutorial = tutorial != NULL;
    trailer.initialMana = initialManaForEditor;
    trailer.hasInitialMana = true;
    const bool isSaved = LevelFile::saveToPath(fileName, *scenery, trailer, verbose);
    if (editHistory == NULL)
        return isSaved;
    if (isSaved)
    {
        // Saved: the safety copy has nothing more to give.
        editedFileName = fileName;
        lastAutosavedState = captureLevelState();
        EditorRecovery::remove();
    }
    else
        autosave(); // the level stays in the editor and in its safety copy
    return isSaved;
}

std::string World::captureLevelState()
{
    LevelTrailer trailer;
    trailer.theme = theme;
    trailer.timeLimit = timeLimitsInSeconds;
    trailer.isTutorial = tutorial != NULL;
    trailer.initialMana = initialManaForEditor;
    trailer.hasInitialMana = true;
    std::ostringstream content;
    LevelFile::writeLevel(content, *scenery, trailer, false);
    return content.str();
}

void World::restoreLevelState(const std::string& parState)
{
    // The element whose parameters are typed is about to be deleted with the others.
    if (worldEditor != NULL)
        worldEditor->stopEditingParameters();
    std::istringstream stream(parState);
    const LevelTrailer trailer =
        LevelFile::readLevel(stream, static_cast<long long>(parState.size()), *scenery, false);
    setTheme(trailer.theme);
    setTimeLimitsAndStartCounter(trailer.timeLimit);
    setTutorial(trailer.isTutorial);
    setInitialManaForEditor(trailer.initialMana);
}

void World::autosave()
{
    if (editHistory == NULL || isRecoveryOfferShown)
        return; // an offered copy is kept until answered
    // Test play changes the level (stars taken, the heroine dead) without the player's say: the copy written as
    // it started holds the level as edited, and stays.
    if (!isEditorMode)
        return;
    const std::string state = captureLevelState();
    if (state == lastAutosavedState)
        return;
    if (EditorRecovery::write(state, editedFileName))
        lastAutosavedState = state;
    else
        std::cerr << "Could not write the editor's safety copy " << EditorRecovery::getRecoveryFilePath()
                  << std::endl;
}

void World::answerRecoveryOffer(bool parIsRestoring)
{
    isRecoveryOfferShown = false;
    if (!parIsRestoring)
    {
        EditorRecovery::remove();
        return;
    }
    std::string bytes, name, reason;
    if (!EditorRecovery::read(bytes, name, reason))
    {
        std::cerr << "The editor's safety copy cannot be opened: " << reason << std::endl;
        return;
    }
    restoreLevelState(bytes);
    editedFileName = name;
    lastAutosavedState = bytes;
    recordEditorStep(false);
}

void World::recordEditorStep(bool parMustCheck)
{
    if (editHistory == NULL)
        return;
    const std::string state = captureLevelState();
    // Only test play moves elements out of the editor's hands; a state the reader would refuse is not kept, so
    // undo and redo never reach one.
    std::string reason;
    if (parMustCheck && !SafeLoad::checkLevelBytes(state, reason))
        return;
    editHistory->record(state);
}

void World::setTheme(int parTheme)
{
    theme = parTheme; // kept as the file has it; the sky is that of the nearest theme
    const int playedTheme = LevelFile::getPlayedTheme(theme);
    if (playedTheme == 2)
    {
        delete sun;
        sun = NULL;
    }
    else if (sun == NULL)
        sun = new Sun();
    if (playedTheme == 0 && clouds == NULL)
        clouds = new Clouds(cloudsHeightModifier);
    else if (playedTheme != 0)
    {
        delete clouds;
        clouds = NULL;
    }
}

void World::setTimeLimitsAndStartCounter(long long parNewTimeLimitsInSeconds)
{
    // The level keeps the limit its file holds; the countdown runs on the nearest one it can show.
    timeLimitsInSeconds = parNewTimeLimitsInSeconds;
    const long long playedLimit = LevelFile::getPlayedTimeLimit(timeLimitsInSeconds);
    if (playedLimit == -1)
    {
        timeLimitCounter = -1;
        return;
    }
    timeLimitCounter = Utils::getSecondTime() + static_cast<long>(playedLimit);
    if (timeLimitCounter == -1)
        timeLimitCounter = -2; // -1 would mean no limit: a limit that ran out must stay run out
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
    // The level keeps the mana its file holds; the heroine gets the nearest she can carry.
    const int mana = LevelFile::getPlayedInitialMana(initialManaForEditor);
    if (mana == -1)
        player->fixMana(true, Player::MAX_MANA);
    else
        player->fixMana(false, mana);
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
    const long now = Utils::getTime();
    if (now - lastAutosaveMs >= EditorRecovery::autosavePeriodMs)
    {
        autosave();
        lastAutosaveMs = now;
    }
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
    {
        loadWorldFromFile(fileName.c_str(), false);
        editedFileName = fileName;
    }
    else
    {
        // A fresh install has no folder for the player's levels yet: made on the first save.
        const size_t slash = fileName.rfind('/');
        if (slash != std::string::npos && slash > 0)
            mkdir(fileName.substr(0, slash).c_str(), 0755);
        isDone = saveWorldInFile(fileName.c_str(), false);
    }
    recordEditorStep(false);
    std::string said = isDone ? "Ok." : (isLanguageFrench ? "Erreur." : "Error.");
    if (!isLoadingAndNotSaving)
        said = isDone ? (isLanguageFrench ? "Sauvegarde dans " : "Saved in ") + fileName
                      : (isLanguageFrench ? "Erreur: rien n'est sauvegarde dans " : "Error: nothing saved in ") + fileName;
    saveAndLoadMenu->setValidateMessage(said.c_str(), Int2(400, 100), isDone ? 2000 : 4000);
    worldEditor->showMessage(said);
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
            worldEditor->drawCursor();
    }
    else
        scenery->draw(NULL);
    if (!isSunHidden && sun != NULL)
        sun->draw(true);
    underwater->draw(scenery->getOriginPosition(), false);
    Book::drawShownWindow();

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
        overlay->drawEditorTexts(*saveAndLoadMenu, isLoadingAndNotSaving,
                                 LevelFile::getPlayedInitialMana(initialManaForEditor),
                                 isHelpShown ? WorldEditor::getHelpText(isLanguageFrench) : NULL);
        deviceManager->setColor(colorWhite);
        worldEditor->drawOnTop(); // the palette and the field over the sun, the water and the counters
        if (isRecoveryOfferShown && font != NULL)
            drawRecoveryOffer(); // a question waiting for its answer, over everything
    }
    deviceManager->setColor(colorWhite);
}

void World::drawRecoveryOffer()
{
    // On a pale panel of its own: across the middle of the window the question would cross the cursor and the
    // level's elements.
    const char* text = EditorRecovery::getOfferText(isLanguageFrench);
    const int width = deviceManager->getWindowWidth();
    const int left = 40;
    const int wrap = width - 2 * left;
    const int top = deviceManager->getWindowHeight() / 2;
    const int nbLines = countWrappedLines(*font, text, wrap);
    const int margin = font->getHeight() / 2;
    const Int2 panelTopLeft(left - margin, top - margin);
    const Int2 panelBottomRight(width - left + margin, top + nbLines * font->getHeight() + margin);
    deviceManager->setColor(offerPanel);
    deviceManager->drawRectangle(panelTopLeft, panelBottomRight, true);
    deviceManager->setColor(colorBlack); // like the editor's other texts: dark on light
    deviceManager->drawRectangle(panelTopLeft, panelBottomRight, false);
    font->drawTextWithLineReturn(left, top, text, static_cast<unsigned int>(wrap > 0 ? wrap : 1));
    deviceManager->setColor(colorWhite);
}

void World::drawSky()
{
    Color top;
    switch (LevelFile::getPlayedTheme(theme))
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
        if (isRecoveryOfferShown && key != 27)
        {
            if (key == 13 || key == 8)
                answerRecoveryOffer(key == 13);
            return;
        }
        const bool wasChooserDisplayed = saveAndLoadMenu->isActivatedDisplay();
        saveAndLoadMenu->injectKeyEvent(key);
        if (wasChooserDisplayed)
            return;
        const bool wasTyping = worldEditor->isEditingText();
        if (!wasTyping && (key == keyUndo || key == keyRedo))
        {
            const std::string* state = key == keyUndo ? editHistory->undo() : editHistory->redo();
            if (state != NULL)
                restoreLevelState(std::string(*state)); // a copy: restoring records nothing, but stay safe
        }
        else
        {
            worldEditor->injectKeyEvent(key, *scenery);
            worldEditor->injectLevelKeyEvent(key, *this);
            recordEditorStep(false);
        }
    }
    else if (!isEditorMode && tutorial != NULL)
        tutorial->injectKeyEvent(key);

    const bool isTyping = worldEditor != NULL && worldEditor->isEditingText();
    if (k == 'i' && worldEditor != NULL && !isTyping)
    {
        if (isEditorMode)
            autosave(); // test play can end the game (a crash, a killed window): the level is kept first
        isEditorMode = !isEditorMode;
        // What test play changed (the heroine walked, foes fell) is one more step that can be undone.
        if (isEditorMode)
            recordEditorStep(true);
    }
    if (worldEditor == NULL || !isTyping)
    {
        if (key == 27 && !isAutodestroyed())
        {
            autosave(); // leaving without saving keeps a copy to be offered next time
            autoDestroy(ScreenStatus::worldLeftToMenu);
        }
        else if (k == 'p' && !isAutodestroyed())
            autoDestroy(ScreenStatus::worldReloadSame);
        deviceManager->getScene3D()->injectKeyForDebug(key);
    }
}
