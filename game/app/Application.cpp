#include "app/Application.hpp"

#include "actors/BookDescriptions.hpp"
#include "ambience/Cinematic.hpp"
#include "app/everywhere.hpp"
#include "app/ScreenStatus.hpp"
#include "DataPack.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "FileManager.hpp"
#include "Font.hpp"
#include "Scene3D.hpp"
#include "screens/GameSave.hpp"
#include "screens/MainMenu.hpp"
#include "Sound.hpp"
#include "Utils.hpp"
#include "world/World.hpp"
#include "XML.hpp"

#include <cstdlib>
#include <iostream>

Font* fontSmall = NULL;
Font* fontBig = NULL;
GameSave* gameSave = NULL;
Cinematic* cinematic = NULL;
MainMenu* mainMenu = NULL;
World* world = NULL;
unsigned int currentLevel = 0;
std::string lastLevelLoaded;
bool lastLevelWasEditor = false;
std::string argv0;
long timeBeginningLevel = 0;
void (*levelStartingListener)() = NULL;
void (*levelEndedListener)(int parStatus) = NULL;
bool isEndingWithTheLevel = false;

namespace
{
    void openMainMenu()
    {
        ASSERT(mainMenu == NULL, NULL);
        mainMenu = new MainMenu(gameSave != NULL ? gameSave->getBestTimes() : std::vector<int>(),
                                gameSave != NULL ? gameSave->getBestTimesUserLevels() : std::map<std::string, int>());
    }

    std::string shippedLevelFileName(unsigned int parLevelNumber)
    {
        return "levels/" + std::to_string(parLevelNumber) + ".lvl";
    }

    bool readSetting(const char* parKey)
    {
        return settings != NULL && settings->getBoolValue(parKey);
    }

    void dispatchWorld()
    {
        world->manage();
        world->draw();
        const int status = Autodestroyable::checkAndGetStatus(&world);
        if (status != -1 && levelEndedListener != NULL)
            levelEndedListener(status);
        // A level run from the command line is a test run: it records no best time and has no menu to go back to.
        if (isEndingWithTheLevel && (status == 1 || status == 3))
            quitApplication();
        switch (status)
        {
            case ScreenStatus::worldLeftToMenu: openMainMenu(); break;
            case ScreenStatus::worldWon:
                if (gameSave != NULL)
                    gameSave->setBestTimeIfBetter(static_cast<int>(currentLevel), lastLevelLoaded.c_str(),
                                                  static_cast<int>(Utils::getTime() - timeBeginningLevel));
                if (currentLevel == 0)
                    openMainMenu();
                else
                    loadNewWorld(shippedLevelFileName(currentLevel + 1).c_str(), false,
                                 static_cast<int>(currentLevel + 1));
                break;
            case ScreenStatus::worldReloadSame:
            {
                const std::string sameLevel = lastLevelLoaded; // loadNewWorld rewrites it
                loadNewWorld(sameLevel.c_str(), lastLevelWasEditor, static_cast<int>(currentLevel));
                break;
            }
            default: break;
        }
    }

    void dispatchMainMenu()
    {
        mainMenu->manage();
        mainMenu->draw();
        const std::string chosenLevel = mainMenu->getCurrentSelectedLevel();
        const int chosenNumber = mainMenu->getCurrentSelectedLevelNumber();
        const bool isEditor = mainMenu->getIsLevelEditor();
        switch (Autodestroyable::checkAndGetStatus(&mainMenu))
        {
            case ScreenStatus::menuLevelChosen: loadNewWorld(chosenLevel.c_str(), isEditor, chosenNumber); break;
            case ScreenStatus::menuQuit: quitApplication();
            case ScreenStatus::menuRestartProgram: rebootApplication();
            default: break;
        }
    }
}

void myDisplayFunc()
{
    deviceManager->getScene3D()->updateFromWindowSize();
    deviceManager->set2DMode();
    deviceManager->clearDepthBuffer();
    if (world != NULL)
        dispatchWorld();
    if (mainMenu != NULL)
        dispatchMainMenu();
    if (cinematic != NULL)
    {
        cinematic->draw();
        if (Autodestroyable::checkAndGetStatus(&cinematic) == ScreenStatus::introEnded)
            openMainMenu();
    }
}

void myIdleFunc() {}

void loadNewWorld(const char* levelFileName, bool isUsingLevelEditor, int levelNumber)
{
    const bool isEmptyLevel = levelFileName == NULL || levelFileName[0] == '\0';
    lastLevelWasEditor = isUsingLevelEditor;
    currentLevel = static_cast<unsigned int>(levelNumber);
    lastLevelLoaded = isEmptyLevel ? "" : levelFileName;
    std::cout << "Loading level " << (isEmptyLevel ? "[void]" : lastLevelLoaded) << " with id " << levelNumber
              << (isUsingLevelEditor ? " (editable)" : "") << std::endl;
    timeBeginningLevel = Utils::getTime();
    ASSERT(world == NULL, NULL);
    BookDescriptions::setCurrentDescription(static_cast<int>(currentLevel));
    if (isEmptyLevel || FileManager::fileExists(lastLevelLoaded.c_str()))
    {
        if (levelStartingListener != NULL)
            levelStartingListener();
        world = new World(isEmptyLevel ? NULL : lastLevelLoaded.c_str(), readSetting("is_french"), isUsingLevelEditor,
                          readSetting("is_3d"), readSetting("is_light"));
        world->manage();
        return;
    }
    std::cout << "Missing file:" << lastLevelLoaded << std::endl;
    quitApplication();
}

void myKeyEventFunc(unsigned char key)
{
    if (mainMenu != NULL)
        mainMenu->injectKeyEvent(key);
    if (world != NULL)
        world->injectKeyEvent(key);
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

void freeAll()
{
    delete fontSmall;
    delete fontBig;
    delete gameSave;
    delete cinematic;
    delete mainMenu;
    delete world;
    delete DataPack::defaultDataPack;
    delete settings;
    delete soundManager;
    delete deviceManager;
}

void quitApplication()
{
    freeAll();
    std::exit(0);
}

void rebootApplication()
{
    freeAll();
    Utils::rebootApplication(argv0.c_str());
}
