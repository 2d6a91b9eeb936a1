#include "screens/MainMenu.hpp"

#include "actors/PlayerHair.hpp"
#include "ambience/Clouds.hpp"
#include "ambience/Sun.hpp"
#include "app/everywhere.hpp"
#include "app/GameFolders.hpp"
#include "app/SafeLoad.hpp"
#include "app/ScreenStatus.hpp"
#include "app/Soundtrack.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "FileManager.hpp"
#include "Font.hpp"
#include "screens/WindowBox.hpp"
#include "Sound.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "world/LevelPieces.hpp"
#include "XML.hpp"

#include <cstdlib>
#include <iostream>
#include <memory>

namespace
{
    const char* const levelExtension = ".lvl";
    const char* const creditLine = "Pictures, sounds and levels made by the Kelva team's own programs";
    const char* const creditLineFrench = "Images, sons et niveaux créés par les propres programmes de l’équipe de Kelva";

    // One row per boolean option line of the options page, in page order after the field of view (item 2).
    struct BoolOption
    {
        const char* key;
        const char* englishOn;
        const char* frenchOn;
        const char* englishOff;
        const char* frenchOff;
    };

    const BoolOption boolOptions[] = {
        {"is_fullscreen", "Mode: Fullscreen", "Mode : plein écran", "Mode: Windowed", "Mode : fenêtré"},
        {"is_help_for_drop", "Help for dropping objects: on", "Aide pour lâcher les objets : activée",
         "Help for dropping objects: off", "Aide pour lâcher les objets : désactivée"},
        {"is_hair_rendering", "Hair rendering: on", "Rendu des cheveux : activé", "Hair rendering: off",
         "Rendu des cheveux : désactivé"},
        {"is_3d", "3D rendering: on", "Rendu 3D : activé", "3D rendering: off", "Rendu 3D : désactivé"},
        {"is_showing_selection", "Small ring for selection: on", "Petit rond de sélection : activé",
         "Small ring for selection: off", "Petit rond de sélection : désactivé"},
        {"is_light", "3D Light calculation: on", "Calcul de la lumière 3D : activé", "3D Light calculation: off",
         "Calcul de la lumière 3D : désactivé"},
        {"is_enemy_collision", "Flying enemy collision detection: on", "Collision des ennemis volants : activée",
         "Flying enemy collision detection: off", "Collision des ennemis volants : désactivée"},
        {"is_inertia", "Objects inertia: on (experimental!)", "Inertie des objets : activée (expérimental !)",
         "Objects inertia: off", "Inertie des objets : désactivée"},
        {"is_selecting_all_screen", "Selecting moving objects: full screen (warning: game can become easy)",
         "Sélection des objets : tout l'écran (attention : le jeu peut devenir facile)",
         "Selecting moving objects: restricted square zone", "Sélection des objets : zone carrée"},
    };
    const int nbBoolOptions = sizeof(boolOptions) / sizeof(boolOptions[0]);
    const int firstBoolOptionItem = 3; // "Back", language, field of view come first

    // The volume lines follow the boolean ones; each shows its percentage.
    struct VolumeOption
    {
        const char* key;
        const char* english;
        const char* french;
    };

    const VolumeOption volumeOptions[] = {
        {Soundtrack::musicVolumeKey, "Music volume: ", "Volume de la musique : "},
        {Soundtrack::effectsVolumeKey, "Sound effects volume: ", "Volume des effets sonores : "},
    };
    const int nbVolumeOptions = sizeof(volumeOptions) / sizeof(volumeOptions[0]);
    const int firstVolumeOptionItem = firstBoolOptionItem + nbBoolOptions;
    const unsigned char keyRight = 28, keyLeft = 29;

    struct Resolution
    {
        int width, height; // logical pixels; 0 follows the window
        const char* english;
        const char* french;
    };

    const Resolution resolutions[MainMenu::nbResolutions] = {
        {0, 0, "Field of view: adapted to the window size",
         "Champ de vision : adapté à la taille de la fenêtre"},
        {800, 600, "Field of view: 800x600   (whatever the window size)",
         "Champ de vision : 800x600   (quelle que soit la taille de la fenêtre)"},
        {1024, 768, "Field of view: 1024x768  (whatever the window size)",
         "Champ de vision : 1024x768  (quelle que soit la taille de la fenêtre)"},
        {1280, 800, "Field of view: 1280x800  (whatever the window size)",
         "Champ de vision : 1280x800  (quelle que soit la taille de la fenêtre)"},
        {1280, 960, "Field of view: 1280x960  (whatever the window size)",
         "Champ de vision : 1280x960  (quelle que soit la taille de la fenêtre)"},
        {1280, 1024, "Field of view: 1280x1024 (whatever the window size)",
         "Champ de vision : 1280x1024 (quelle que soit la taille de la fenêtre)"},
        {1680, 1050, "Field of view: 1680x1050 (whatever the window size)",
         "Champ de vision : 1680x1050 (quelle que soit la taille de la fenêtre)"},
        {1600, 1200, "Field of view: 1600x1200 (whatever the window size)",
         "Champ de vision : 1600x1200 (quelle que soit la taille de la fenêtre)"},
    };

    const Color lightBand(255, 255, 255, 170);

    void drawLightBand(int parLeft, int parTop, int parRight, int parHeight)
    {
        deviceManager->setColor(lightBand);
        deviceManager->drawRectangle(Int2(parLeft, parTop), Int2(parRight, parTop + parHeight), true);
    }

    bool readBool(const char* parKey)
    {
        return settings != NULL && settings->getBoolValue(parKey);
    }

    // The folder's entry names, or none when it cannot be read.
    std::vector<std::string> listFolder(const char* parFolder)
    {
        std::unique_ptr<std::vector<std::string>> names(FileManager::getDirectoryFiles(parFolder));
        return names ? *names : std::vector<std::string>();
    }

    std::string withBestTime(const std::string& parText, int parTime, bool parIsFrench)
    {
        return parText + (parIsFrench ? " (meilleur temps : " : " (best time: ") + MainMenu::formatBestTime(parTime) +
               ")";
    }
}

MainMenu::MainMenu(const std::vector<int>& parBestTimes, const std::map<std::string, int>& parBestTimesUserLevels)
    : font(Font::getDefaultFont()), levelReached(static_cast<unsigned int>(parBestTimes.size() + 1)), currentItem(0),
      picture(NULL), windowBox(NULL), isFrench(readBool("is_french")), menu(pageMain), soundMainMenuItem(NULL),
      incrementItem(0), nbItems(0), mouse(NULL), relativePositionHair(-150, 160), hair(NULL),
      isHairRendering(readBool("is_hair_rendering")), sun(NULL), clouds(NULL)
{
    sun = new Sun();
    clouds = new Clouds(0);
    mouse = deviceManager->getSpriteManager()->createSprite("mouse.png", 1, false);
    mouse->setHotSpotRelativePosition(Int2(mouse->getWidth() / 2, 0)); // the arrow's tip is where the mouse is
    hair = new PlayerHair(getHairAnchor());
    std::cout << "Loading main menu" << std::endl;
    windowBox = new WindowBox(font, deviceManager->getWindowHeight() / 2);
    picture = deviceManager->getSpriteManager()->createSprite("mainmenu.png", 1, false);

    sortShippedLevels(listFolder("levels/"), parBestTimes, devLevelsVector, devLevelsDescription,
                      devLevelsDescriptionFrench);
    listUserLevels(listFolder(GameFolders::userFile("user_levels").c_str()), parBestTimesUserLevels, userLevelsVector,
                   userLevelsDescription, userLevelsDescriptionFrench);
    markIncompleteUserLevels();
    if (soundManager != NULL)
        soundMainMenuItem = soundManager->getSound("mainmenuitem.wav");
    buildPage();
}

MainMenu::~MainMenu()
{
    deviceManager->getSpriteManager()->removeSprite(mouse);
    deviceManager->getSpriteManager()->removeSprite(picture);
    delete windowBox;
    delete hair;
    delete sun;
    delete clouds;
}

bool MainMenu::hasLevelExtension(const std::string& parName)
{
    const std::size_t length = std::char_traits<char>::length(levelExtension);
    return parName.size() >= length && parName.compare(parName.size() - length, length, levelExtension) == 0;
}

std::string MainMenu::formatBestTime(int parMilliseconds)
{
    // Hundredths always take two digits: 12050 ms is 12''05, which "12''5" would misread as half a second.
    const int hundredths = (parMilliseconds % 1000) / 10;
    return std::to_string(parMilliseconds / 1000) + "''" + (hundredths < 10 ? "0" : "") + std::to_string(hundredths);
}

void MainMenu::sortShippedLevels(std::vector<std::string> parNames, const std::vector<int>& parBestTimes,
                                 std::vector<std::string>& outFiles, std::vector<std::string>& outEnglish,
                                 std::vector<std::string>& outFrench)
{
    outFiles.clear();
    outEnglish.clear();
    outFrench.clear();
    // A stray file beside the levels (a backup, a desktop's file) is not a level.
    std::vector<std::string> names;
    for (const std::string& name : parNames)
        if (hasLevelExtension(name))
            names.push_back(name);
    for (std::size_t i = 0; !names.empty(); i++)
    {
        std::size_t smallest = 0;
        for (std::size_t j = 1; j < names.size(); j++)
            if (std::atoi(names[j].c_str()) < std::atoi(names[smallest].c_str()))
                smallest = j;
        const std::string number = std::to_string(std::atoi(names[smallest].c_str()));
        const bool hasTime = i < parBestTimes.size();
        outEnglish.push_back(hasTime ? withBestTime(number, parBestTimes[i], false) : number);
        outFrench.push_back(hasTime ? withBestTime(number, parBestTimes[i], true) : number);
        outFiles.push_back(names[smallest]);
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(smallest));
    }
}

void MainMenu::listUserLevels(const std::vector<std::string>& parNames, const std::map<std::string, int>& parBestTimes,
                              std::vector<std::string>& outFiles, std::vector<std::string>& outEnglish,
                              std::vector<std::string>& outFrench)
{
    outFiles.clear();
    outEnglish.clear();
    outFrench.clear();
    for (const std::string& name : parNames)
    {
        // A save at work (or cut short) leaves its hidden temporary beside the level: nothing to say about it.
        if (FileManager::isTemporaryName(name))
            continue;
        if (!hasLevelExtension(name))
        {
            std::cerr << "user_levels: \"" << FileManager::nameForMessage(name)
                      << "\" is not a level file (no \".lvl\" ending), left out" << std::endl;
            continue;
        }
        const std::string shown = name.substr(0, name.size() - std::char_traits<char>::length(levelExtension));
        const std::map<std::string, int>::const_iterator time = parBestTimes.find(name);
        outFiles.push_back(name);
        outEnglish.push_back(time == parBestTimes.end() ? shown : withBestTime(shown, time->second, false));
        outFrench.push_back(time == parBestTimes.end() ? shown : withBestTime(shown, time->second, true));
    }
}

void MainMenu::markIncompleteUserLevels()
{
    // A level saved as work in progress, without heroine or star: named with what it lacks. One the game cannot
    // read is left as it is (opening it says why).
    userLevelsWithoutHeroine.assign(userLevelsVector.size(), false);
    for (std::size_t i = 0; i < userLevelsVector.size(); i++)
    {
        const std::string path = GameFolders::userFile("user_levels/") + userLevelsVector[i];
        std::string reason;
        LevelPieces pieces;
        if (!SafeLoad::checkLevelFile(path.c_str(), reason, &pieces))
            continue;
        userLevelsWithoutHeroine[i] = !pieces.hasHeroine;
        userLevelsDescription[i] += LevelPieces::getListMark(pieces, false);
        userLevelsDescriptionFrench[i] += LevelPieces::getListMark(pieces, true);
    }
}

Int2 MainMenu::getResolutionSize(int parStretchResolution)
{
    if (parStretchResolution < 1 || parStretchResolution >= nbResolutions)
        return Int2(0, 0);
    return Int2(resolutions[parStretchResolution].width, resolutions[parStretchResolution].height);
}

void MainMenu::setResolution(int parStretchResolution)
{
    if (parStretchResolution == 0)
        deviceManager->setOrtho2DAutoWindowSize();
    else if (parStretchResolution > 0 && parStretchResolution < nbResolutions)
        deviceManager->setOrtho2DSize(getResolutionSize(parStretchResolution));
}

void MainMenu::setMessage(const std::string& parEnglish, const std::string& parFrench)
{
    messageEnglish = parEnglish;
    messageFrench = parFrench;
}

Int2 MainMenu::getHairAnchor() const
{
    return Int2(deviceManager->getWindowWidth() / 2, 0) + relativePositionHair;
}

void MainMenu::manage()
{
    if (isHairRendering)
        hair->calculate(getHairAnchor(), deviceManager->getMousePosition());
    sun->scrolling = Int2(0, 0);
}

void MainMenu::addItem(const char* french, const char* english)
{
    addItem(std::string(isFrench ? french : english));
}

void MainMenu::addItem(const std::string& parText)
{
    tmpstr.push_back(parText);
    incrementItem++;
}

void MainMenu::buildPage()
{
    incrementItem = 0;
    tmpstr.clear();
    switch (menu)
    {
        case pageMain:
            title = isFrench ? "Menu principal" : "Main menu";
            addItem("Jouer un niveau normal", "Play a normal level");
            addItem("Jouer un niveau de l'éditeur", "Play an editable level");
            addItem("Options", "Options");
            addItem("Éditeur de niveaux", "Level editor");
            addItem("Quitter", "Quit");
            break;
        case pageShippedLevels:
            title = isFrench ? "Choisis un niveau" : "Select a level";
            addItem("Retour", "Back");
            for (std::size_t i = 0; i < devLevelsVector.size() && i < levelReached; i++)
                addItem(isFrench ? devLevelsDescriptionFrench[i] : devLevelsDescription[i]);
            break;
        case pageUserLevels:
            title = isFrench ? "Choisis un niveau" : "Select a level";
            addItem("Retour", "Back");
            for (std::size_t i = 0; i < userLevelsVector.size(); i++)
                addItem(isFrench ? userLevelsDescriptionFrench[i] : userLevelsDescription[i]);
            break;
        default: buildOptionsPage(); break;
    }
    nbItems = incrementItem;
}

void MainMenu::buildOptionsPage()
{
    title = "Options";
    addItem("Retour", "Back");
    addItem("Langue : français", "Language: English");
    const int resolution = settings != NULL ? settings->getIntValue("stretch_resolution") : 0;
    if (resolution >= 0 && resolution < nbResolutions)
        addItem(resolutions[resolution].french, resolutions[resolution].english);
    else
        addItem("Champ de vision : ?", "Field of view: ?"); // keeps the items after it at their numbers
    for (const BoolOption& option : boolOptions)
    {
        const bool isOn = readBool(option.key);
        addItem(isOn ? option.frenchOn : option.frenchOff, isOn ? option.englishOn : option.englishOff);
    }
    for (const VolumeOption& option : volumeOptions)
    {
        const std::string percent =
            settings != NULL ? std::to_string(Soundtrack::readPercent(*settings, option.key)) : "?";
        addItem(isFrench ? option.french + percent + " %" : option.english + percent + "%");
    }
}

bool MainMenu::changeVolume(int parSteps, bool parIsWrapping)
{
    const int option = currentItem - firstVolumeOptionItem;
    if (menu != pageOptions || settings == NULL || option < 0 || option >= nbVolumeOptions)
        return false;
    const int step = Soundtrack::percentStep;
    int percent = Soundtrack::readPercent(*settings, volumeOptions[option].key) + parSteps * step;
    if (parIsWrapping)
        percent = (percent % (100 + step) + 100 + step) % (100 + step);
    settings->setIntValue(volumeOptions[option].key, std::max(0, std::min(100, percent)));
    Soundtrack::applyVolumes();
    buildPage();
    return true;
}

void MainMenu::draw()
{
    const int width = deviceManager->getWindowWidth();
    const int height = deviceManager->getWindowHeight();
    deviceManager->drawGradingSquare(0, 0, width, height, colorBlue, colorBlue, colorWhite, colorWhite);
    deviceManager->setColor(colorWhite);
    clouds->draw();

    buildPage();

    deviceManager->setColor(colorWhite);
    picture->setPosition(width / 2 - picture->getWidth() / 2, 0);
    picture->draw();

    if (font != NULL)
    {
        const std::string& message = isFrench ? messageFrench : messageEnglish;
        if (!message.empty())
        {
            // Dark red just above the list, on a light band: the sky there is still a mid blue.
            const std::vector<std::string> lines = font->wrap(message, width - 40);
            const int lineHeight = font->getHeight();
            const int top = height / 2 - static_cast<int>(lines.size()) * lineHeight - 4;
            drawLightBand(10, top, width - 10, static_cast<int>(lines.size()) * lineHeight);
            deviceManager->setColor(Color(140, 0, 0, 255));
            for (std::size_t i = 0; i < lines.size(); i++)
                font->drawText(20, top + static_cast<int>(i) * lineHeight, lines[i].c_str());
        }
    }
    windowBox->setPositionY(height / 2);
    windowBox->draw(title.c_str(), tmpstr, currentItem);
    nbItems = incrementItem;

    deviceManager->setColor(colorWhite);
    mouse->setPosition(deviceManager->getMousePosition());
    mouse->draw();

    if (font != NULL)
    {
        // Black on the deep blue top of the sky needs a light band to be read.
        const std::string version = std::string("Version: ") + Errors::getProgramVersion();
        drawLightBand(0, 3, font->getWidth(version.c_str(), -1, 0.7f) + 10, font->getHeight(0.7f) + 4);
        deviceManager->setColor(colorBlack);
        font->drawText(5, 5, version.c_str(), 0.7f);
        font->drawText(5, height - font->getHeight(), isFrench ? creditLineFrench : creditLine, 0.7f);
    }
    deviceManager->setColor(colorWhite);
    if (isHairRendering)
        hair->draw();
    sun->draw(false);
}

void MainMenu::acceptKey()
{
    if (soundMainMenuItem != NULL)
        soundMainMenuItem->play(false);
}

void MainMenu::goToPage(int parPage)
{
    menu = parPage;
    currentItem = 0;
    buildPage();
}

void MainMenu::injectKeyEvent(unsigned char parKey)
{
    if (isAutodestroyed())
        return;
    switch (parKey)
    {
        case 13:
            acceptKey();
            validateItem();
            break;
        case 27:
            acceptKey();
            if (menu == pageMain)
                autoDestroy(ScreenStatus::menuQuit);
            else
                goToPage(pageMain);
            break;
        case 30:
            if (currentItem > 0)
            {
                acceptKey();
                currentItem--;
            }
            break;
        case 31:
            if (currentItem < nbItems - 1)
            {
                acceptKey();
                currentItem++;
            }
            break;
        case keyLeft:
        case keyRight:
            // On a volume line the arrows turn it down or up; the click then sounds at the new effects volume.
            if (changeVolume(parKey == keyRight ? 1 : -1, false))
                acceptKey();
            break;
        default: break;
    }
}

void MainMenu::validateItem()
{
    switch (menu)
    {
        case pageMain: validateMainPage(); break;
        case pageShippedLevels:
        case pageUserLevels:
            if (currentItem == 0)
                goToPage(pageMain);
            else if (menu == pageUserLevels && isUserLevelWithoutHeroine(static_cast<std::size_t>(currentItem - 1)))
                setMessage("This level has no Kelva yet: open it in the level editor and place where she starts.",
                           "Ce niveau n'a pas encore de Kelva : ouvre-le dans l'éditeur et place son départ.");
            else if (currentItem > 0 && currentItem < nbItems)
                autoDestroy(ScreenStatus::menuLevelChosen);
            break;
        default: validateOptionsPage(); break;
    }
}

void MainMenu::validateMainPage()
{
    switch (currentItem)
    {
        case 0: goToPage(pageShippedLevels); break;
        case 1: goToPage(pageUserLevels); break;
        case 2: goToPage(pageOptions); break;
        case 3: autoDestroy(ScreenStatus::menuLevelChosen); break;
        case 4: autoDestroy(ScreenStatus::menuQuit); break;
        default: ASSERT(false, NULL);
    }
}

bool MainMenu::saveSettings()
{
    if (settings == NULL || settings->saveFile(GameFolders::userFile("config.xml").c_str()))
        return true;
    // The reason and the path went to the error stream; the player learns the choices were not kept.
    setMessage("Your settings could not be saved (is the disk full?). They stay for this game only.",
               "Tes réglages n'ont pas pu être enregistrés (disque plein ?). Ils restent pour cette partie seulement.");
    return false;
}

void MainMenu::validateOptionsPage()
{
    if (settings == NULL)
        return;
    switch (currentItem)
    {
        case 0:
            if (saveSettings())
                goToPage(pageMain);
            return;
        case 1:
            isFrench = !settings->getBoolValue("is_french");
            settings->setBoolValue("is_french", isFrench);
            break;
        case 2:
        {
            const int old = settings->getIntValue("stretch_resolution");
            const int next = ((old % nbResolutions) + nbResolutions + 1) % nbResolutions;
            settings->setIntValue("stretch_resolution", next);
            setResolution(next);
            break;
        }
        case 3:
        {
            const bool isFullscreen = !settings->getBoolValue("is_fullscreen");
            settings->setBoolValue("is_fullscreen", isFullscreen);
            if (isFullscreen)
            {
                deviceManager->setFullscreen(true);
                setResolution(settings->getIntValue("stretch_resolution"));
            }
            else if (saveSettings())
                autoDestroy(ScreenStatus::menuRestartProgram); // the new start reads the window mode back
            else
                settings->setBoolValue("is_fullscreen", true); // nothing kept: no restart that would look done
            break;
        }
        default:
        {
            if (changeVolume(1, true))
                return;
            const int option = currentItem - firstBoolOptionItem;
            ASSERT(option > 0 && option < nbBoolOptions, NULL);
            const bool value = !settings->getBoolValue(boolOptions[option].key);
            settings->setBoolValue(boolOptions[option].key, value);
            if (option == 2)
                isHairRendering = value;
            break;
        }
    }
    buildPage();
}

void MainMenu::injectMouseEvent(int parButton, int parState, int parX, int parY)
{
    if (isAutodestroyed())
        return;
    bool hasValided = false;
    const int item = windowBox->injectMouseEvent(parButton, parState, parX, parY, hasValided, currentItem);
    if (hasValided && item >= 0 && item < nbItems)
    {
        currentItem = item;
        acceptKey();
        validateItem();
    }
}

void MainMenu::injectMouseMotionEvent(int, int, bool)
{
    const int item = windowBox->getSelectedItemFromMousePosition();
    if (item >= 0 && item < nbItems)
        currentItem = item;
}

std::string MainMenu::getCurrentSelectedLevel() const
{
    if (menu == pageShippedLevels && currentItem >= 1 && currentItem <= static_cast<int>(devLevelsVector.size()))
        return "levels/" + devLevelsVector[static_cast<std::size_t>(currentItem - 1)];
    if (menu == pageUserLevels && currentItem >= 1 && currentItem <= static_cast<int>(userLevelsVector.size()))
        return GameFolders::userFile("user_levels/") + userLevelsVector[static_cast<std::size_t>(currentItem - 1)];
    return "";
}

int MainMenu::getCurrentSelectedLevelNumber() const
{
    return menu == pageShippedLevels ? currentItem : 0;
}

bool MainMenu::getIsLevelEditor() const
{
    return menu == pageMain && currentItem == 3;
}
