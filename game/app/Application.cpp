/*
 * Holds the program's screens as global pointers and moves from one to the next. On each frame
 * dispatchScreens runs the screens whose pointers are set; a finished one is released through
 * Autodestroyable::checkAndGetStatus, and its status chooses what opens next. A world leads to the
 * level card, the menu or a reload, and a card to the next level, a replay, the ending or the
 * menu. Opening a screen asserts that its pointer is null, so the previous one of its kind must be
 * released first. Quitting and restarting free everything before they leave.
 */
#include "app/Application.hpp"

#include "actors/BookDescriptions.hpp"
#include "ambience/Cinematic.hpp"
#include "app/everywhere.hpp"
#include "app/FrameStep.hpp"
#include "app/GhostRace.hpp"
#include "app/SafeLoad.hpp"
#include "app/Soundtrack.hpp"
#include "app/ScreenStatus.hpp"
#include "DataPack.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "FileManager.hpp"
#include "Font.hpp"
#include "screens/FoundSecrets.hpp"
#include "screens/GameEnding.hpp"
#include "screens/GameSave.hpp"
#include "screens/LevelCard.hpp"
#include "screens/LevelLists.hpp"
#include "screens/MainMenu.hpp"
#include "Sha256.hpp"
#include "Sound.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"
#include "XML.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <iostream>

Font* fontSmall = NULL;
Font* fontBig = NULL;
GameSave* gameSave = NULL;
FoundSecrets* foundSecrets = NULL;
Cinematic* cinematic = NULL;
MainMenu* mainMenu = NULL;
World* world = NULL;
LevelCard* levelCard = NULL;
GameEnding* gameEnding = NULL;
// 0 stands for a level that is not a shipped one: its card leads back to the menu instead of on to
// a next level.
unsigned int currentLevel = 0;
std::string lastLevelLoaded;
std::string lastLevelSha256;
bool lastLevelWasEditor = false;
std::string argv0;
long timeBeginningLevel = 0;
void (*levelStartingListener)() = NULL;
void (*levelEndedListener)(int parStatus) = NULL;
bool isEndingWithTheLevel = false;

namespace
{
    // The secrets of the level that has just ended, taken from its world before it goes.
    FoundSecrets::Places secretsOfLastLevel;
    int secretsInLastLevel = 0;

    // The previous menu must be gone. Without a save, the new one is given empty lists of best
    // times.
    void openMainMenu()
    {
        ASSERT(mainMenu == NULL, NULL);
        Soundtrack::playMenu();
        mainMenu = new MainMenu(gameSave != NULL ? gameSave->getBestTimes() : std::vector<int>(),
                                gameSave != NULL ? gameSave->getBestTimesUserLevels() : std::map<std::string, int>());
    }

    // Back to the menu with a line saying why, instead of ending the program.
    void openMainMenuSaying(const std::string& parEnglish, const std::string& parFrench)
    {
        openMainMenu();
        mainMenu->setMessage(parEnglish, parFrench);
    }

    std::string shippedLevelFileName(unsigned int parLevelNumber)
    {
        return "levels/" + std::to_string(parLevelNumber) + ".lvl";
    }

    // Missing settings read as false, so the options asked for through here are then off.
    bool readSetting(const char* parKey)
    {
        return settings != NULL && settings->getBoolValue(parKey);
    }

    // How the player knows a level: "Level 3", or a user level by the name the menu gives it. Never its path.
    std::string levelForPlayer(unsigned int parNumber, const std::string& parFileName, bool parIsFrench)
    {
        if (parNumber > 0)
            return (parIsFrench ? "Le niveau " : "Level ") + std::to_string(parNumber);
        const std::string name = LevelCard::levelNameOf(parFileName);
        return parIsFrench ? "Le niveau « " + name + " »" : "The level \"" + name + "\"";
    }

    // The card after a won level, once its time is recorded.
    void openLevelCard(int parTimeMs)
    {
        ASSERT(levelCard == NULL, NULL);
        LevelCard::Result result;
        result.levelNumber = static_cast<int>(currentLevel);
        result.levelName = LevelCard::levelNameOf(lastLevelLoaded);
        result.timeMs = parTimeMs;
        // The new time is offered to the save before the best one is read back, so the card's best
        // time takes this run into account. Without a save, none of this runs and GhostRace is not
        // told of the win.
        if (gameSave != NULL)
        {
            result.isNewBest =
                gameSave->setBestTimeIfBetter(result.levelNumber, lastLevelLoaded.c_str(), parTimeMs, &result.isSaved);
            if (!result.isSaved)
                std::cout << "The best time of this level could not be saved" << std::endl;
            GhostRace::levelWon(result.isNewBest, parTimeMs);
            result.hasBestTime = gameSave->findBestTime(result.levelNumber, lastLevelLoaded.c_str(), result.bestTimeMs);
        }
        result.secretsInLevel = secretsInLastLevel;
        result.secretsFound = static_cast<int>(secretsOfLastLevel.size());
        const std::string secretsKey = FoundSecrets::keyOfLevel(result.levelNumber, lastLevelLoaded);
        if (foundSecrets != NULL && secretsInLastLevel > 0 && !secretsKey.empty())
        {
            // This run's places are added before the count is read. With 5 secrets in the level, 2
            // found now and 4 on record, the card gets 4; a record of 7 is cut to 5.
            if (!foundSecrets->addFound(secretsKey, secretsOfLastLevel))
                std::cout << "The secrets found in this level could not be saved" << std::endl;
            // Those of earlier runs count too, but never more than the level holds now.
            result.secretsFound = std::min(secretsInLastLevel,
                                           std::max(result.secretsFound,
                                                    static_cast<int>(foundSecrets->countFound(secretsKey))));
        }
        result.isLastLevel = currentLevel > 0 && static_cast<int>(currentLevel) == GameEnding::findLastShippedLevel();
        if (currentLevel > 0)
        {
            const std::map<int, int> designerTimes = LevelLists::loadDesignerTimes(LevelLists::designerTimesFile);
            const std::map<int, int>::const_iterator designer = designerTimes.find(result.levelNumber);
            result.hasDesignerTime = designer != designerTimes.end();
            if (result.hasDesignerTime)
                result.designerTimeMs = designer->second;
        }
        levelCard = new LevelCard(result, readSetting("is_french"));
    }

    void openGameEnding()
    {
        ASSERT(gameEnding == NULL, NULL);
        Soundtrack::playEnding();
        gameEnding = new GameEnding(gameSave != NULL ? gameSave->getBestTimes() : std::vector<int>(),
                                    GameEnding::findLastShippedLevel(), readSetting("is_french"));
    }

    // A reload is not counted, so a level run on its own can be started again without ending the
    // program.
    bool isLevelLeft(int parStatus)
    {
        return parStatus == ScreenStatus::worldLeftToMenu || parStatus == ScreenStatus::worldWon;
    }

    // Runs one frame of the level, then opens what follows if the world has finished. Statuses
    // other than the three in the switch open nothing.
    FrameReport dispatchWorld(AfterLevel parAfterLevel)
    {
        world->manage();
        if (!world->isPaused())
            GhostRace::frameManaged(*world); // a paused level's clock stands still: no sample to take
        world->draw();
        // The report and the secrets are filled in before checkAndGetStatus, because level refers
        // to data inside the world and must not be used once that call has released it.
        FrameReport report;
        report.isHeroineThere = world->getScenery().getPlayer() != NULL;
        const LevelState& level = world->getScenery().getLevelState();
        report.secretsInLevel = level.getSecretsInLevel();
        report.secretsFound = static_cast<int>(level.secretsFound.size());
        // The world goes with its level's finds: keep them for the card.
        if (world->isAutodestroyed())
        {
            secretsOfLastLevel = level.secretsFound;
            secretsInLastLevel = report.secretsInLevel;
        }
        report.worldStatus = Autodestroyable::checkAndGetStatus(&world);
        const int status = report.worldStatus;
        // The listener hears of every ending, reloads included, before a next screen is opened and
        // even when parAfterLevel is nothing.
        if (status != ScreenStatus::notFinished && levelEndedListener != NULL)
            levelEndedListener(status);
        // The finished world is already released here and no screen replaces it: what comes next
        // is left to the caller.
        if (parAfterLevel == AfterLevel::nothing)
            return report;
        // A level run from the command line is a test run: it records no best time and has no menu to go back to.
        if (isEndingWithTheLevel && isLevelLeft(status))
            quitApplication();
        switch (status)
        {
            case ScreenStatus::worldLeftToMenu: openMainMenu(); break;
            case ScreenStatus::worldWon:
            {
                openLevelCard(static_cast<int>(Utils::getTime() - timeBeginningLevel));
                break;
            }
            case ScreenStatus::worldReloadSame:
            {
                const std::string sameLevel = lastLevelLoaded; // loadNewWorld rewrites it
                loadNewWorld(sameLevel.c_str(), lastLevelWasEditor, static_cast<int>(currentLevel));
                break;
            }
            default: break;
        }
        return report;
    }

    void dispatchLevelCard()
    {
        levelCard->manage();
        levelCard->draw();
        // Read before checkAndGetStatus, which may release the card.
        const bool isLastLevel = levelCard->getResult().isLastLevel;
        switch (Autodestroyable::checkAndGetStatus(&levelCard))
        {
            case ScreenStatus::cardGoOn:
                // A level numbered 0 has no successor. After level 3 the next file is
                // levels/4.lvl, unless 3 is the last shipped level, which opens the ending.
                if (currentLevel == 0)
                    openMainMenu();
                else if (isLastLevel)
                    openGameEnding();
                else
                {
                    const std::string next = shippedLevelFileName(currentLevel + 1);
                    loadNewWorld(next.c_str(), false, static_cast<int>(currentLevel + 1));
                }
                break;
            case ScreenStatus::cardPlayAgain:
            {
                const std::string sameLevel = lastLevelLoaded; // loadNewWorld rewrites it
                loadNewWorld(sameLevel.c_str(), lastLevelWasEditor, static_cast<int>(currentLevel));
                break;
            }
            case ScreenStatus::cardToMenu: openMainMenu(); break;
            default: break;
        }
    }

    void dispatchGameEnding()
    {
        gameEnding->manage();
        gameEnding->draw();
        if (Autodestroyable::checkAndGetStatus(&gameEnding) == ScreenStatus::endingToMenu)
            openMainMenu();
    }

    void dispatchMainMenu()
    {
        mainMenu->manage();
        mainMenu->draw();
        // The choice is copied before checkAndGetStatus releases the menu. The menu must be gone
        // before loadNewWorld runs, since that function opens a new one when the level cannot be
        // loaded.
        const std::string chosenLevel = mainMenu->getCurrentSelectedLevel();
        const int chosenNumber = mainMenu->getCurrentSelectedLevelNumber();
        const bool isEditor = mainMenu->getIsLevelEditor();
        switch (Autodestroyable::checkAndGetStatus(&mainMenu))
        {
            case ScreenStatus::menuLevelChosen: loadNewWorld(chosenLevel.c_str(), isEditor, chosenNumber); break;
            // quitApplication ends in std::exit, so control does not fall through into the
            // restart.
            case ScreenStatus::menuQuit: quitApplication();
            case ScreenStatus::menuRestartProgram: rebootApplication();
            default: break;
        }
    }
}

void myDisplayFunc()
{
    FrameStep::run();
}

// Each pointer is tested after the earlier screens have run, so a card opened by a won world, or
// an ending or menu opened by a card, is drawn in the same frame. A world opened by a card or by
// the menu waits for the next frame, because its test has already passed.
FrameReport dispatchScreens(AfterLevel parAfterLevel)
{
    FrameReport report = {ScreenStatus::notFinished, false};
    if (world != NULL)
        report = dispatchWorld(parAfterLevel);
    if (levelCard != NULL)
        dispatchLevelCard();
    if (gameEnding != NULL)
        dispatchGameEnding();
    if (mainMenu != NULL)
        dispatchMainMenu();
    if (cinematic != NULL)
    {
        cinematic->draw();
        if (Autodestroyable::checkAndGetStatus(&cinematic) == ScreenStatus::introEnded)
            openMainMenu();
    }
    return report;
}

void myIdleFunc() {}

// A null or empty name builds an empty level without touching a file. If the file is missing or
// unreadable, world stays null and the menu opens with a message, so callers must not count on a
// world afterwards. The menu must therefore be closed before the call.
void loadNewWorld(const char* levelFileName, bool isUsingLevelEditor, int levelNumber)
{
    const bool isEmptyLevel = levelFileName == NULL || levelFileName[0] == '\0';
    // These are set before the file is checked, so after a failed load they describe the level
    // that was asked for.
    lastLevelWasEditor = isUsingLevelEditor;
    currentLevel = static_cast<unsigned int>(levelNumber);
    lastLevelLoaded = isEmptyLevel ? "" : levelFileName;
    std::cout << "Loading level " << (isEmptyLevel ? "[void]" : lastLevelLoaded) << " with id " << levelNumber
              << (isUsingLevelEditor ? " (editable)" : "") << std::endl;
    // A won level is timed from here, so reading the file and building the world count in its
    // time.
    timeBeginningLevel = Utils::getTime();
    ASSERT(world == NULL, NULL);
    BookDescriptions::setCurrentDescription(static_cast<int>(currentLevel));
    // The player is told which level, in words; the file's path is for the error stream.
    if (!isEmptyLevel && !FileManager::fileExists(lastLevelLoaded.c_str()))
    {
        std::cout << "Missing file:" << lastLevelLoaded << std::endl;
        openMainMenuSaying(levelForPlayer(currentLevel, lastLevelLoaded, false) + " cannot be found.",
                           levelForPlayer(currentLevel, lastLevelLoaded, true) + " est introuvable.");
        return;
    }
    // The file is read once: the world is built from these bytes, and the journal and the kept run hash them.
    std::string reason;
    std::string levelBytes;
    LevelContent level;
    if (!isEmptyLevel && !SafeLoad::readLevelFile(lastLevelLoaded.c_str(), levelBytes, level, reason))
    {
        std::cerr << "Cannot open the level \"" << lastLevelLoaded << "\": " << reason << std::endl;
        openMainMenuSaying(levelForPlayer(currentLevel, lastLevelLoaded, false) +
                               " cannot be opened: its file is damaged or is not a level.",
                           levelForPlayer(currentLevel, lastLevelLoaded, true) +
                               " ne peut pas être ouvert : son fichier est abîmé ou n'est pas un niveau.");
        return;
    }
    // Set only once the file has been read, so a failed load leaves the earlier hash in place.
    lastLevelSha256 = isEmptyLevel ? "" : Sha256::hexDigestOf(levelBytes);
    // Called only once the level has been accepted, while world is still null; the level's number,
    // name and hash are already set for the listener to read.
    if (levelStartingListener != NULL)
        levelStartingListener();
    Soundtrack::playLevel(levelNumber);
    // level is a local, so the world may use this pointer only until the function returns. In the
    // editor the world gets number 0, like a level of one's own.
    world = new World(isEmptyLevel ? NULL : &level, isEmptyLevel ? NULL : lastLevelLoaded.c_str(),
                      readSetting("is_french"), isUsingLevelEditor, readSetting("is_3d"), readSetting("is_light"),
                      isUsingLevelEditor ? 0 : levelNumber);
    GhostRace::levelStarted(*world, levelNumber, lastLevelLoaded, lastLevelSha256, isUsingLevelEditor,
                            isEndingWithTheLevel);
    // One step runs at once, before the first draw; dispatchWorld does the following ones.
    world->manage();
}

void myKeyEventFunc(unsigned char key)
{
    if (mainMenu != NULL)
        mainMenu->injectKeyEvent(key);
    if (world != NULL)
        world->injectKeyEvent(key);
    if (levelCard != NULL)
        levelCard->injectKeyEvent(key);
    if (gameEnding != NULL)
        gameEnding->injectKeyEvent(key);
    if (cinematic != NULL)
        cinematic->injectKeyEvent(key);
}

void myMouseEventFunc(int button, int state, int x, int y)
{
    if (mainMenu != NULL)
        mainMenu->injectMouseEvent(button, state, x, y);
}

void myMouseMotionFunc(int x, int y, bool isPressedButton)
{
    if (mainMenu != NULL)
        mainMenu->injectMouseMotionEvent(x, y, isPressedButton);
}

// Meant for the very end: most of the pointers are not reset, so nothing may use them afterwards
// and it must run only once. Deleting a null pointer does nothing, so screens that are not open
// need no test.
void freeAll()
{
    // The window system closes the window again while the process exits: that must not free everything twice.
    if (deviceManager != NULL)
        deviceManager->setCloseFunction(NULL);
    delete fontSmall;
    delete fontBig;
    GhostRace::clear(); // its sprites go before the sprite manager
    delete gameSave;
    delete foundSecrets;
    foundSecrets = NULL;
    delete cinematic;
    delete mainMenu;
    delete world;
    delete levelCard;
    delete gameEnding;
    delete DataPack::defaultDataPack;
    delete settings;
    delete soundManager;
    // The device manager goes after the menu and the world, because the clouds and sun they own
    // remove their sprites through it.
    delete deviceManager;
}

void quitApplication()
{
    // Closing the window while editing is a way out like Escape: the level goes to the editor's safety copy first.
    if (world != NULL)
        world->autosave();
    freeAll();
    std::exit(0);
}

void rebootApplication()
{
    freeAll();
    // freeAll does not touch argv0, so the program's path can still be read after everything else
    // is gone.
    Utils::rebootApplication(argv0.c_str());
}
