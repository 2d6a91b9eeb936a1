#include "editor/EditingSession.hpp"

#include "app/everywhere.hpp"
#include "app/SafeLoad.hpp"
#include "DeviceManager.hpp"
#include "editor/EditHistory.hpp"
#include "editor/EditorRecovery.hpp"
#include "editor/WorldEditor.hpp"
#include "ErrorsManager.hpp"
#include "Font.hpp"
#include "SaveAndLoadMenu.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelOverlay.hpp"
#include "world/LevelPieces.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"

#include <sys/stat.h>

#include <cctype>
#include <iostream>
#include <string>

namespace
{
    const Color offerPanel(255, 255, 255, 220);
    const long lostTryShownMs = 1500; // the lost level's picture stays this long before the editor comes back
    const long warningShownMs = 8000; // a message saying what the level lacks: long enough to be read
    const int labelsGap = 8;          // pixels between the tips' window or the labels and the messages
}

LevelEditing* makeLevelEditing(World& parWorld, const char* parLevelFileCanBeNull)
{
    return new EditingSession(parWorld, parLevelFileCanBeNull);
}

EditingSession::EditingSession(World& parWorld, const char* parLevelFileCanBeNull)
    : world(parWorld), font(parWorld.getFont()), isLanguageFrench(parWorld.getIsLanguageFrench()), worldEditor(NULL),
      editHistory(NULL), chooser(NULL), isLoadingAndNotSaving(false),
      editedFileName(parLevelFileCanBeNull != NULL ? parLevelFileCanBeNull : ""), lastAutosaveMs(Utils::getTime()),
      isRecoveryOfferShown(false), tryOrigin(0, 0), tryCursor(0, 0), tryCursorAngle(0.f), tryLostAtMs(-1)
{
    worldEditor = new WorldEditor(font, isLanguageFrench);
    chooser = new SaveAndLoadMenu(deviceManager, font);
    chooser->setFileExtensionAutoAdded(".lvl");
    chooser->setInvalidNameMessage(isLanguageFrench ? "Un simple nom de fichier, sans « / » ni « .. »"
                                                    : "A plain file name, please: no '/', no '..'");
    editHistory = new EditHistory();
    lastAutosavedState = world.captureLevelState();
    editHistory->reset(lastAutosavedState);
    isRecoveryOfferShown = EditorRecovery::isOffered();
}

EditingSession::~EditingSession()
{
    delete worldEditor;
    delete editHistory;
    delete chooser;
}

EditingSession& EditingSession::of(World& parWorld)
{
    LevelEditing* editing = parWorld.getEditing();
    ASSERT(editing != NULL, "a world opened for playing has no editing session");
    return *static_cast<EditingSession*>(editing);
}

int EditingSession::getTheme() const { return world.getTheme(); }
void EditingSession::setTheme(int parTheme) { world.setTheme(parTheme); }
long long EditingSession::getTimeLimitsInSeconds() const { return world.getTimeLimitsInSeconds(); }
void EditingSession::setTimeLimitsAndStartCounter(long long parSeconds) { world.setTimeLimitsAndStartCounter(parSeconds); }
bool EditingSession::hasTutorial() const { return world.hasTutorial(); }
void EditingSession::setTutorial(bool parIsOn) { world.setTutorial(parIsOn); }
int EditingSession::getInitialManaForEditor() const { return world.getInitialManaForEditor(); }
void EditingSession::setInitialManaForEditor(int parMana) { world.setInitialManaForEditor(parMana); }

bool EditingSession::isTrying() const
{
    return !world.getIsEditorMode();
}

bool EditingSession::isTyping() const
{
    return worldEditor->isEditingText();
}

std::string EditingSession::getEditedLevelState()
{
    return isTrying() ? tryCopy : world.captureLevelState();
}

void EditingSession::restoreLevelState(const std::string& parState)
{
    // The element whose parameters are typed is about to be deleted with the others.
    worldEditor->stopEditingParameters();
    world.restoreLevelState(parState);
}

bool EditingSession::saveLevel(const char* parFileName)
{
    const bool isSaved = world.saveWorldInFile(parFileName, false);
    if (isSaved)
    {
        // Saved: the safety copy has nothing more to give.
        editedFileName = parFileName;
        lastAutosavedState = world.captureLevelState();
        EditorRecovery::remove();
    }
    else
        autosave(); // the level stays in the editor and in its safety copy
    return isSaved;
}

void EditingSession::autosave()
{
    if (isRecoveryOfferShown)
        return; // an offered copy is kept until answered
    // A try changes the level it plays (stars taken, the heroine dead): the copy holds the level as edited.
    const std::string state = getEditedLevelState();
    if (state == lastAutosavedState)
        return;
    if (EditorRecovery::write(state, editedFileName))
        lastAutosavedState = state;
    else
        std::cerr << "Could not write the editor's safety copy " << EditorRecovery::getRecoveryFilePath()
                  << std::endl;
}

void EditingSession::answerRecoveryOffer(bool parIsRestoring)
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
    recordEditorStep();
}

void EditingSession::recordEditorStep()
{
    editHistory->record(world.captureLevelState());
}

Int2 EditingSession::manageEditing()
{
    worldEditor->manage(world.getScenery());
    const long now = Utils::getTime();
    if (now - lastAutosaveMs >= EditorRecovery::autosavePeriodMs)
    {
        autosave();
        lastAutosaveMs = now;
    }
    manageChooser();
    return worldEditor->getCursorPosition();
}

void EditingSession::manageChooser()
{
    const char* chosenFile = chooser->manageAndGetFileOrNull();
    if (chosenFile == NULL)
        return;
    const std::string fileName(chosenFile); // the chooser's buffer may change while loading
    bool isDone = true;
    std::string reason;
    std::string bytes;
    LevelContent level;
    if (isLoadingAndNotSaving && !SafeLoad::readLevelFile(fileName.c_str(), bytes, level, reason))
    {
        // Any file of the folder can be picked: one the game cannot read must not end the editing session.
        std::cerr << "Cannot open the level \"" << fileName << "\": " << reason << std::endl;
        isDone = false;
    }
    else if (isLoadingAndNotSaving)
    {
        world.loadLevel(level, fileName.c_str()); // what was checked is what is built: the file is read once
        editedFileName = fileName;
    }
    else
    {
        // A fresh install has no folder for the player's levels yet: made on the first save.
        const size_t slash = fileName.rfind('/');
        if (slash != std::string::npos && slash > 0)
            mkdir(fileName.substr(0, slash).c_str(), 0755);
        isDone = saveLevel(fileName.c_str());
    }
    recordEditorStep();
    std::string said = isDone ? "Ok." : (isLanguageFrench ? "Erreur." : "Error.");
    if (!isLoadingAndNotSaving)
    {
        // The level by the name the menu gives it: the player's folder is no business of the screen.
        std::string name = fileName.substr(fileName.rfind('/') + 1); // npos + 1 is 0
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lvl") == 0)
            name.resize(name.size() - 4);
        if (!isDone)
            std::cerr << "Cannot save the level \"" << fileName << "\"" << std::endl;
        if (isLanguageFrench)
            said = isDone ? "Niveau « " + name + " » enregistré."
                          : "Erreur : le niveau « " + name + " » n'a pas été enregistré.";
        else
            said = isDone ? "Level \"" + name + "\" saved." : "Error: the level \"" + name + "\" was not saved.";
    }
    // Work in progress is saved all the same, but the player learns what it still lacks to be played.
    const std::string missing = LevelPieces::getMissingText(LevelPieces::of(world.getScenery()), isLanguageFrench);
    if (isDone && !isLoadingAndNotSaving && !missing.empty())
        said += "\n" + missing;
    // One message, on the editor's band (the chooser's own message would say the same, unbanded, elsewhere).
    worldEditor->showMessage(said, isDone && missing.empty() ? 0 : warningShownMs);
}

void EditingSession::startTry()
{
    autosave(); // a try can end the game (a crash, a killed window): the level is kept first
    Scenery& scenery = world.getScenery();
    tryCopy = world.captureLevelState();
    tryOrigin = scenery.getOriginPosition();
    tryCursor = worldEditor->getCursorPosition();
    tryCursorAngle = worldEditor->getCursor().getRotationAngle();
    tryLostAtMs = -1;
    world.setIsEditorMode(false);
    const std::string missing = LevelPieces::getMissingText(LevelPieces::of(scenery), isLanguageFrench);
    if (!missing.empty())
        worldEditor->showMessage(missing, warningShownMs);
}

void EditingSession::endTry()
{
    // The elements the try played with go; the level comes back from its bytes where it stood on screen.
    world.setIsEditorMode(true);
    restoreLevelState(tryCopy);
    tryCopy.clear();
    Scenery& scenery = world.getScenery();
    scenery.scrollAllSprites(tryOrigin - scenery.getOriginPosition());
    worldEditor->setCursorPosition(tryCursor);
    worldEditor->setCursorAngle(tryCursorAngle);
    tryLostAtMs = -1;
}

void EditingSession::manageTry()
{
    const long now = Utils::getTime();
    if (world.getTimeEndWon() != -1)
    {
        if (now > world.getTimeEndWon())
        {
            endTry(); // won: the closing curtain has run
            worldEditor->showMessage(isLanguageFrench ? "Essai réussi : toutes les étoiles sont prises."
                                                      : "Try won: every star was taken.",
                                     warningShownMs);
        }
        return;
    }
    if (world.getScenery().getPlayer() != NULL)
        return;
    if (tryLostAtMs == -1)
    {
        tryLostAtMs = now;
        // Read now: once the level is back, its countdown starts again.
        const long counter = world.getTimeLimitCounter();
        isTryLostByTime = counter != -1 && Utils::getSecondTime() > counter;
    }
    else if (now - tryLostAtMs >= lostTryShownMs)
    {
        endTry(); // lost: the picture saying so has been seen; back in the editor, a line says so too
        worldEditor->showMessage(getLostTryMessage(isTryLostByTime, isLanguageFrench), warningShownMs);
    }
}

const char* EditingSession::getLostTryMessage(bool parIsByTime, bool parIsFrench)
{
    if (parIsByTime)
        return parIsFrench ? "Essai perdu : le temps est écoulé." : "Try lost: the time ran out.";
    return parIsFrench ? "Essai perdu : Kelva n’a pas survécu." : "Try lost: Kelva did not make it.";
}

void EditingSession::drawCursor()
{
    worldEditor->drawCursor();
}

void EditingSession::drawOver()
{
    if (isTrying())
    {
        worldEditor->drawMessage(); // what the tried level lacks, over the play
        return;
    }
    const bool isHelpShown = deviceManager->getKeyIsPressedNoCase('h') && !chooser->isActivatedDisplay();
    LevelOverlay& overlay = world.getOverlay();
    overlay.drawEditorTexts(*chooser, isLoadingAndNotSaving,
                            LevelFile::getPlayedInitialMana(world.getInitialManaForEditor()), world.hasTutorial(),
                            isHelpShown ? WorldEditor::getHelpText(isLanguageFrench) : NULL);
    deviceManager->setColor(colorWhite);
    // Messages under the tips' window when there is one, else left of the labels.
    const int tipsBottom = world.getTutorialBottom();
    if (tipsBottom >= 0)
        worldEditor->setMessagePlace(tipsBottom + labelsGap, -1);
    else
        worldEditor->setMessagePlace(-1, overlay.getEditorLabelsLeft() - labelsGap);
    worldEditor->drawOnTop(); // the palette and the field over the sun, the water and the counters
    if (isRecoveryOfferShown && font != NULL)
        drawRecoveryOffer(); // a question waiting for its answer, over everything
    deviceManager->setColor(colorWhite);
}

void EditingSession::drawRecoveryOffer()
{
    // On a pale panel of its own: across the middle of the window the question would cross the cursor and the
    // level's elements.
    const char* text = EditorRecovery::getOfferText(isLanguageFrench);
    const int width = deviceManager->getWindowWidth();
    const int left = 40;
    const int wrap = width - 2 * left;
    const int top = deviceManager->getWindowHeight() / 2;
    const int nbLines = static_cast<int>(font->wrap(text, wrap).size());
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

bool EditingSession::injectKeyEvent(unsigned char key)
{
    const unsigned char k = static_cast<unsigned char>(std::tolower(key));
    if (isTrying())
    {
        // i and Escape end the try, p starts it again: none leaves the editor or loses what was edited.
        if (k != 'i' && key != 27 && k != 'p')
            return false; // the played level's keys (the tutorial's)
        endTry();
        if (k == 'p')
            startTry();
        return true;
    }
    if (isRecoveryOfferShown && key != 27)
    {
        if (key == 13 || key == 8)
            answerRecoveryOffer(key == 13);
        return true;
    }
    const bool wasChooserDisplayed = chooser->isActivatedDisplay();
    chooser->injectKeyEvent(key);
    if (wasChooserDisplayed)
        return true;
    const bool wasTyping = worldEditor->isEditingText();
    if (!wasTyping && (key == keyUndo || key == keyRedo))
    {
        const std::string* state = key == keyUndo ? editHistory->undo() : editHistory->redo();
        if (state != NULL)
            restoreLevelState(std::string(*state)); // a copy: restoring records nothing, but stay safe
        return true;
    }
    worldEditor->injectKeyEvent(key, world.getScenery());
    worldEditor->injectLevelKeyEvent(key, *this);
    recordEditorStep();
    if (k == 'i' && !wasTyping && !worldEditor->isEditingText())
    {
        startTry();
        return true;
    }
    if (key == 27 && !worldEditor->isEditingText())
        autosave(); // leaving without saving keeps a copy to be offered next time; the world leaves
    return false;
}
