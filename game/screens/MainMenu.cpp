/*
 * Reads level files, best times and settings once at construction, then runs as a small state
 * machine over two fields, the current page and the current item. Each draw rebuilds the page's
 * title and item texts from those fields, so a changed language or setting shows on the next
 * frame. Key and mouse handlers move the current item and hand a confirmed one to validateItem,
 * which opens another page, changes a setting or ends the screen with a status. The caller then
 * learns what was picked from the getters at the end, which work it out from page and item. Item
 * texts, item numbers and level vectors have to stay in the same order.
 */
#include "screens/MainMenu.hpp"

#include "actors/PlayerHair.hpp"
#include "ambience/Clouds.hpp"
#include "ambience/Sun.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/GameFolders.hpp"
#include "app/SafeLoad.hpp"
#include "app/ScreenStatus.hpp"
#include "app/Soundtrack.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "FileManager.hpp"
#include "Font.hpp"
#include "screens/FoundSecrets.hpp"
#include "screens/LevelLists.hpp"
#include "screens/OptionsPage.hpp"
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
    const char* const creditLine = "Pictures, sounds and levels made by the Kelva team's own programs";
    const char* const creditLineFrench = "Images, sons et niveaux créés par les propres programmes de l’équipe de Kelva";

    // Codes taken by injectKeyEvent; the neighbouring 30 and 31 move the selection up and down
    // there.
    const unsigned char keyRight = 28, keyLeft = 29;

    const Color lightBand(255, 255, 255, 170);

    // parRight is an x coordinate, while parHeight is counted from parTop. The band's colour stays
    // current afterwards, so callers set their text colour after this call.
    void drawLightBand(int parLeft, int parTop, int parRight, int parHeight)
    {
        deviceManager->setColor(lightBand);
        deviceManager->drawRectangle(Int2(parLeft, parTop), Int2(parRight, parTop + parHeight), true);
    }

    // Reads as false while there are no settings, which lets the constructor's initialiser list
    // call it without a check of its own.
    bool readBool(const char* parKey)
    {
        return settings != NULL && settings->getBoolValue(parKey);
    }

    // The folder's entry names, or none when it cannot be read.
    std::vector<std::string> listFolder(const char* parFolder)
    {
        // The returned vector is owned here: it is copied out, then freed by the unique_ptr. A
        // null result becomes an empty list, so callers need no special case.
        std::unique_ptr<std::vector<std::string>> names(FileManager::getDirectoryFiles(parFolder));
        return names ? *names : std::vector<std::string>();
    }

    // How many secrets have been found in each shipped level, by its number.
    std::map<int, int> secretsFoundByLevel(const FoundSecrets& parSecrets)
    {
        std::map<int, int> found;
        for (const FoundSecrets::Table::value_type& level : parSecrets.getTable())
        {
            static const std::string shipped = "level:";
            // Keys that do not start with "level:" are left out of the count.
            if (level.first.compare(0, shipped.size(), shipped) != 0)
                continue;
            // "level:7" gives 7. A key with no digits after the prefix gives 0 and is dropped by
            // the test below, so the map holds positive level numbers only.
            const int number = std::atoi(level.first.c_str() + shipped.size());
            if (number > 0)
                found[number] = static_cast<int>(level.second.size());
        }
        return found;
    }
}

// One level more than the stored times is open: with 3 times, levelReached is 4. The mouse,
// picture, hair, sky and window box are created in the body, after the plain fields they depend on
// have been set.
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
    // getHairAnchor reads relativePositionHair, which the initialiser list has already filled.
    hair = new PlayerHair(getHairAnchor());
    std::cout << "Loading main menu" << std::endl;
    windowBox = new WindowBox(font, deviceManager->getWindowHeight() / 2);
    picture = deviceManager->getSpriteManager()->createSprite("mainmenu.png", 1, false);

    // The file names and both description vectors are filled in parallel: index i is the same
    // level in all three, and buildPage and getCurrentSelectedLevel count on it.
    LevelLists::sortShippedLevels(listFolder("levels/"), parBestTimes,
                                  LevelLists::loadDesignerTimes(LevelLists::designerTimesFile), devLevelsVector,
                                  devLevelsDescription, devLevelsDescriptionFrench);
    // Comes after the sort, because the secrets are matched to the file list and added to
    // descriptions that must already exist.
    if (foundSecrets != NULL)
        LevelLists::addSecretsFound(devLevelsVector, secretsFoundByLevel(*foundSecrets), devLevelsDescription,
                                    devLevelsDescriptionFrench);
    listUserLevels(listFolder(GameFolders::userFile("user_levels").c_str()), parBestTimesUserLevels, userLevelsVector,
                   userLevelsDescription, userLevelsDescriptionFrench);
    // Needs the user lists complete: it sizes its flags from the file vector and appends to the
    // descriptions at the same indexes.
    markIncompleteUserLevels();
    // Without a sound manager the pointer stays NULL and acceptKey plays nothing.
    if (soundManager != NULL)
        soundMainMenuItem = soundManager->getSound("mainmenuitem.wav");
    // Gives nbItems its value before the first draw; with 0 items the down key and mouse clicks
    // would be ignored.
    buildPage();
}

// Sprites go back to the sprite manager that created them, while the objects made with new are
// deleted here. The font and the sound are merely borrowed and are left alone.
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
    return LevelLists::hasLevelExtension(parName);
}

std::string MainMenu::formatBestTime(int parMilliseconds)
{
    return LevelLists::formatBestTime(parMilliseconds);
}

// Passes an empty map of designer times, where the constructor loads the real ones, so the texts
// made here depend on the arguments alone.
void MainMenu::sortShippedLevels(std::vector<std::string> parNames, const std::vector<int>& parBestTimes,
                                 std::vector<std::string>& outFiles, std::vector<std::string>& outEnglish,
                                 std::vector<std::string>& outFrench)
{
    LevelLists::sortShippedLevels(parNames, parBestTimes, std::map<int, int>(), outFiles, outEnglish, outFrench);
}

void MainMenu::listUserLevels(const std::vector<std::string>& parNames, const std::map<std::string, int>& parBestTimes,
                              std::vector<std::string>& outFiles, std::vector<std::string>& outEnglish,
                              std::vector<std::string>& outFrench)
{
    LevelLists::listUserLevels(parNames, parBestTimes, outFiles, outEnglish, outFrench);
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
        // A file that fails the check keeps its false flag and plain description, so it can still
        // be picked from the list.
        if (!SafeLoad::checkLevelFile(path.c_str(), reason, &pieces))
            continue;
        // Only a missing heroine sets the flag that stops validateItem from opening the level;
        // other missing pieces just show in the mark added to the texts.
        userLevelsWithoutHeroine[i] = !pieces.hasHeroine;
        userLevelsDescription[i] += LevelPieces::getListMark(pieces, false);
        userLevelsDescriptionFrench[i] += LevelPieces::getListMark(pieces, true);
    }
}

Int2 MainMenu::getResolutionSize(int parStretchResolution)
{
    return OptionsPage::getResolutionSize(parStretchResolution);
}

// 0 lets the logical size follow the window and 1 to 7 fix it. Any other value, such as one from
// an edited settings file, leaves the current size unchanged.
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

// Worked out from the current window width on each call, so the hair follows a resize. At 800 wide
// the anchor is (400 - 150, 160), that is (250, 160).
Int2 MainMenu::getHairAnchor() const
{
    return Int2(deviceManager->getWindowWidth() / 2, 0) + relativePositionHair;
}

// The hair is computed only when it is shown. The sun's scrolling is put back to zero on each
// call, since the menu has no scrolling view.
void MainMenu::manage()
{
    if (isHairRendering)
        hair->calculate(getHairAnchor(), deviceManager->getMousePosition());
    sun->scrolling = Int2(0, 0);
}

// French comes first here, whereas setMessage takes English first; swapping them compiles without
// any warning.
void MainMenu::addItem(const char* french, const char* english)
{
    addItem(std::string(isFrench ? french : english));
}

// Keeps incrementItem equal to the number of texts in tmpstr while a page is being built.
void MainMenu::addItem(const std::string& parText)
{
    tmpstr.push_back(parText);
    incrementItem++;
}

// Starts again from an empty list, so it may be called at any time, and sets nbItems, the limit
// that the key and mouse handlers check against. It does not touch currentItem; goToPage resets
// that when the page changes.
void MainMenu::buildPage()
{
    incrementItem = 0;
    tmpstr.clear();
    switch (menu)
    {
        case pageMain:
            title = isFrench ? "Menu principal" : "Main menu";
            // The order of these five calls gives the item numbers used by validateMainPage and
            // getIsLevelEditor: a line added or moved here has to be moved there too.
            addItem("Jouer un niveau normal", "Play a normal level");
            addItem("Jouer un niveau de l'éditeur", "Play an editable level");
            addItem("Options", "Options");
            addItem("Éditeur de niveaux", "Level editor");
            addItem("Quitter", "Quit");
            break;
        case pageShippedLevels:
            title = isFrench ? "Choisis un niveau" : "Select a level";
            // "Back" takes item 0 on both level pages, so the level at index i is item i + 1.
            addItem("Retour", "Back");
            // Both limits are needed: with 12 files and levelReached 4, levels 1 to 4 are listed,
            // and with fewer files than levelReached the loop stops at the last file.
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
    // The word is the same in both languages, so no choice is made.
    title = "Options";
    for (const std::string& item : OptionsPage::buildItems(settings, isFrench))
        addItem(item);
}

// Returns false away from the options page, without settings or on a line that is no volume, which
// lets callers try something else. After a change the page is rebuilt, so the new percentage is
// already in the item texts.
bool MainMenu::changeVolume(int parSteps, bool parIsWrapping)
{
    if (menu != pageOptions || settings == NULL ||
        !OptionsPage::changeVolume(*settings, currentItem, parSteps, parIsWrapping))
        return false;
    buildPage();
    return true;
}

// Paints from back to front: sky, clouds, picture, message, list, mouse, version and credit, then
// hair and sun on top. The colour is set back to white before sprites because the text and bands
// leave their own colour behind.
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
        // Chosen at each draw, so a message already on screen changes with the language.
        const std::string& message = isFrench ? messageFrench : messageEnglish;
        if (!message.empty())
        {
            // Dark red just above the list, on a light band: the sky there is still a mid blue.
            const std::vector<std::string> lines = font->wrap(message, width - 40);
            const int lineHeight = font->getHeight();
            // The block ends 4 pixels above the list, which starts at half the height. At height
            // 600 with two lines of 20 pixels, top is 300 - 40 - 4 = 256 and the text ends at 296.
            const int top = height / 2 - static_cast<int>(lines.size()) * lineHeight - 4;
            drawLightBand(10, top, width - 10, static_cast<int>(lines.size()) * lineHeight);
            deviceManager->setColor(Color(140, 0, 0, 255));
            for (std::size_t i = 0; i < lines.size(); i++)
                font->drawText(20, top + static_cast<int>(i) * lineHeight, lines[i].c_str());
        }
    }
    // Set at every draw, because the logical height can change while the menu is open, for
    // instance through the resolution option.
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
        // Measured at the same 0.7 scale as the text it lies under; the two have to change
        // together for the band to fit.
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
    // The new page may be shorter than the old one, so the selection goes back to its first line.
    // A message is left in place and stays visible across pages.
    currentItem = 0;
    buildPage();
}

void MainMenu::injectKeyEvent(unsigned char parKey)
{
    // Once the screen has been given its ending status, further keys are ignored; a second Enter
    // would otherwise validate again.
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
            // Escape climbs one level: any other page goes to the main page, and the main page
            // quits.
            if (menu == pageMain)
                autoDestroy(ScreenStatus::menuQuit);
            else
                goToPage(pageMain);
            break;
        case 30:
            // The selection stops at both ends instead of going round, and the sound plays only
            // when it really moves.
            if (currentItem > 0)
            {
                acceptKey();
                currentItem--;
            }
            break;
        case 31:
            // nbItems comes from the last buildPage, so the last reachable item is nbItems - 1.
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
            // Item 0 is "Back" and has to be ruled out first, since the flags are looked up at
            // currentItem - 1: item 3 is user level index 2. A level without heroine gives a
            // message and keeps the menu open; other listed levels end the screen, and
            // getCurrentSelectedLevel then gives the file.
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
        // The editor ends with the same status as a chosen level. The caller tells them apart with
        // getIsLevelEditor, which relies on page and item staying as they are here.
        case 3: autoDestroy(ScreenStatus::menuLevelChosen); break;
        case 4: autoDestroy(ScreenStatus::menuQuit); break;
        default: ASSERT(false, NULL);
    }
}

bool MainMenu::saveSettings()
{
    // Without settings there is nothing to write, which counts as success.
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
            // The page is left only after a successful write. On failure it stays open with the
            // message that saveSettings has set.
            if (saveSettings())
                goToPage(pageMain);
            return;
        case 1:
            // The field and the stored value are set together: the field picks the texts drawn,
            // the stored value is what the next start reads.
            isFrench = !settings->getBoolValue("is_french");
            settings->setBoolValue("is_french", isFrench);
            break;
        case 2:
        {
            const int old = settings->getIntValue("stretch_resolution");
            // Steps to the next choice and brings any stored number back into 0 to 7. 7 gives (7 +
            // 8 + 1) % 8 = 0; a stray -3 gives (-3 + 8 + 1) % 8 = 6. Adding nbResolutions matters
            // because % keeps the sign of a negative number.
            const int next = ((old % nbResolutions) + nbResolutions + 1) % nbResolutions;
            settings->setIntValue("stretch_resolution", next);
            setResolution(next);
            break;
        }
        case 3:
        {
            const bool isFullscreen = !settings->getBoolValue("is_fullscreen");
            // Stored before saveSettings runs below, so that the file carries the new mode to the
            // restarted program.
            settings->setBoolValue("is_fullscreen", isFullscreen);
            if (isFullscreen)
            {
                // Going full screen happens at once, and the logical size is then applied again.
                // Going back to a window takes a restart, which is asked for only once the choice
                // is on disk.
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
            // Volume lines are tried first. Enter goes round past the top, unlike the arrow keys,
            // and changeVolume has already rebuilt the page, hence the return.
            if (changeVolume(1, true))
                return;
            std::string key;
            const bool isToggled = OptionsPage::toggleOption(*settings, currentItem, key);
            ASSERT(isToggled, NULL);
            // manage and draw read the field, not the settings, so this copy has to follow the
            // toggle for the hair to appear or vanish at once.
            if (currentItem == OptionsPage::itemHairRendering)
                isHairRendering = settings->getBoolValue(key);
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
    // A click counts only when the window box reports a validated item inside the current page.
    // currentItem is set before validateItem, which takes the choice from it.
    if (hasValided && item >= 0 && item < nbItems)
    {
        currentItem = item;
        acceptKey();
        validateItem();
    }
}

// Hovering selects without a sound. The arguments are unused, as the window box finds the item
// from the mouse position itself.
void MainMenu::injectMouseMotionEvent(int, int, bool)
{
    const int item = windowBox->getSelectedItemFromMousePosition();
    if (item >= 0 && item < nbItems)
        currentItem = item;
}

// Turns the item back into a path: item 1 is index 0 because of the "Back" line. "Back", an item
// past the list and the other pages give an empty string.
std::string MainMenu::getCurrentSelectedLevel() const
{
    if (menu == pageShippedLevels && currentItem >= 1 && currentItem <= static_cast<int>(devLevelsVector.size()))
        return "levels/" + devLevelsVector[static_cast<std::size_t>(currentItem - 1)];
    if (menu == pageUserLevels && currentItem >= 1 && currentItem <= static_cast<int>(userLevelsVector.size()))
        return GameFolders::userFile("user_levels/") + userLevelsVector[static_cast<std::size_t>(currentItem - 1)];
    return "";
}

// This is the position in the sorted list, which equals the item number because "Back" takes 0. It
// is not read from the file name; "Back" and the other pages give 0.
int MainMenu::getCurrentSelectedLevelNumber() const
{
    return menu == pageShippedLevels ? currentItem : 0;
}

bool MainMenu::getIsLevelEditor() const
{
    return menu == pageMain && currentItem == 3;
}
