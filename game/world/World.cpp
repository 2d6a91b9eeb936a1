#include "world/World.hpp"

#include "actors/EndOfLevel.hpp"
#include "actors/Player.hpp"
#include "ambience/Clouds.hpp"
#include "ambience/Sun.hpp"
#include "ambience/Tutorial.hpp"
#include "ambience/Underwater.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "FileManager.hpp"
#include "Font.hpp"
#include "Scene3D.hpp"
#include "screens/SaveAndLoadMenu.hpp"
#include "screens/WorldEditor.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "Utils.hpp"
#include "world/BinaryIo.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
    const Color colorDarkRed(128, 0, 0, 255);
    const int curtainDurationMs = 1024;
    const int standardInitialMana = 100;
    const int minEntryBytes = 8 + 12; // type, subtype, position and angle; parameters come on top
    const int trailerBytesWithoutMana = 4 + 8 + 1;

    const char* const helpEnglish =
        "[Escape] Quit without saving\n"
        "[Tabulation (+click on element)] select an element for the cursor (add - or + keys for vertical scroll)\n"
        "[l (and click on a file)] load a file\n"
        "[s (and click on a file)] save on a file\n"
        "[direction keys] move the cursor (i.e. your selected element) into the world\n"
        "[space] add current selected element to the world\n"
        "[b] add current selected element to the world on background if possible\n"
        "[i] test game (press [i] again to go back to the editor)\n"
        "[c] lock the cursor position on grid (with 32x32 pixels squares)\n"
        "[page up/page down] rotate the cursor\n"
        "[v] lock the cursor rotation angle on an angle which is multiple of 45 degree\n"
        "[n] select the next element for the cursor\n"
        "[del] delete the element which is below the cursor\n"
        "[e] edit parameters of the element which is below the cursor (if possible)\n"
        "[p] Clear all without saving\n"
        "[t] Switch to next background theme\n"
        "[j,k] Change the level timelimit\n"
        "[m] Change the initial mana\n";
    const char* const helpFrench =
        "[Echap] Quitte sans sauvegarder\n"
        "[Tabulation (+click sur un element)] selectionne un element pour le curseur (ajouter les touches - ou + "
        "keys pour le scroll vertical)\n"
        "[l (puis click sur un fichier)] charge un fichier\n"
        "[s (puis click sur un fichier)] sauvegarde dans un fichier\n"
        "[touches de direction] deplace le curseur (c.a.d. l'element selectionne) a l'interieur du monde\n"
        "[espace] ajoute dans le monde l'element selectionne courant\n"
        "[b] ajoute dans le monde l'element selectionne courant, derriere les autres si possible\n"
        "[i] teste le jeu (appuyez de nouveau sur [i] pour revenir a l'editeur)\n"
        "[c] cale la position du curseur sur une grille invisible (de carres de 32x32 pixels)\n"
        "[page precedente/page suivant] effectue une rotation du curseur\n"
        "[v] cale l'angle de rotation du curseur sur un angle multiple de 45 degres\n"
        "[n] selectionne l'element suivant pour le curseur\n"
        "[del] supprime l'element dans le monde qui est derriere le curseur\n"
        "[e] edite les parametres de l'element derriere le curseur (si possible)\n"
        "[p] Supprime tout sans sauvegarder\n"
        "[t] Passe au decor de fond suivant\n"
        "[j,k] Change la limite de temps du niveau\n"
        "[m] Change le mana initial\n";

    Sprite* createTextSprite(const char* parFrench, const char* parEnglish, bool parIsFrench)
    {
        return deviceManager->getSpriteManager()->createSprite(parIsFrench ? parFrench : parEnglish, 1, false);
    }

    [[noreturn]] void refuseLevel(const std::string& parWhat)
    {
        ERROR_AND_QUIT(("Level file: " + parWhat).c_str());
    }

}

World::World(const char* parlevelFile, bool parIsLanguageFrench, bool parIsUsingLevelEditor, bool parIs3D,
             bool parIsLightEnable)
    : sun(NULL), clouds(NULL), underwater(NULL), scenery(NULL), worldEditor(NULL), tutorial(NULL),
      isEditorMode(parIsUsingLevelEditor), scrolling(0, 0), font(Font::getDefaultFont()), youAreDeadText(NULL),
      timeLimitDeathText(NULL), smallStar(NULL), timeLimitCounter(-1), timeEndIntroduction(0), timeEndWon(-1),
      theme(0), initialManaForEditor(standardInitialMana), saveAndLoadMenu(NULL), timeLimitsInSeconds(-1),
      isLanguageFrench(parIsLanguageFrench), isLoadingAndNotSaving(false), remainingTimeText(NULL),
      remainingTimeNumberPosition(0, 0), remainingTimeTextPosition(0, 0), initialManaTextPosition(0, 0),
      is3D(parIs3D)
{
    underwater = new Underwater();
    scenery = new Scenery();
    timeEndIntroduction = Utils::getTime() + curtainDurationMs;

    deviceManager->getScene3D()->setLightEnable(parIsLightEnable);
    ElementUnidentified::setIsRendered3D(parIs3D);

    smallStar = deviceManager->getSpriteManager()->createSprite("star_small.png", 1, false);
    remainingTimeText =
        createTextSprite("remaining_time_french.png", "remaining_time_english.png", isLanguageFrench);
    const int h = smallStar->getHeight();
    remainingTimeTextPosition.y() = h + 30;
    remainingTimeNumberPosition.y() = h + 30;
    initialManaTextPosition = Int2(h + 80, h + 80);

    if (isEditorMode)
    {
        worldEditor = new WorldEditor(font, isLanguageFrench);
        saveAndLoadMenu = new SaveAndLoadMenu(deviceManager, font);
        saveAndLoadMenu->setFileExtensionAutoAdded(".lvl");
    }

    if (parlevelFile != NULL)
        loadWorldFromFile(parlevelFile, false);

    youAreDeadText = createTextSprite("youlost_french.png", "youlost_english.png", isLanguageFrench);
    timeLimitDeathText =
        createTextSprite("timelimitdeath_french.png", "timelimitdeath_english.png", isLanguageFrench);

    // The key that opened the level must not act in it.
    deviceManager->initKeysAsNotPressed();

    if (theme != 2)
        sun = new Sun();
    if (theme == 0)
        clouds = new Clouds(-500);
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
    SpriteManager* spriteManager = deviceManager->getSpriteManager();
    spriteManager->removeSprite(remainingTimeText);
    spriteManager->removeSprite(youAreDeadText);
    spriteManager->removeSprite(timeLimitDeathText);
    spriteManager->removeSprite(smallStar);
}

LevelTrailer World::readLevel(std::istream& parStream, long long parFileSize, Scenery& parScenery, bool parIsVerbose)
{
    uint32_t nbElements;
    if (!BinaryIo::readUInt32(parStream, nbElements))
        refuseLevel("the file is too short to hold its element count");
    // Every entry takes at least minEntryBytes: a count the file cannot hold is refused before anything is made,
    // so a damaged count never makes millions of elements.
    const long long roomForEntries = parFileSize - 4;
    if (static_cast<long long>(nbElements) * minEntryBytes > roomForEntries)
    {
        std::ostringstream message;
        message << "it announces " << nbElements << " elements, more than its " << parFileSize << " bytes can hold";
        refuseLevel(message.str());
    }
    parScenery.loadWorldFromFile(parStream, nbElements, parIsVerbose);

    LevelTrailer trailer;
    trailer.theme = 0;
    trailer.timeLimit = -1;
    trailer.isTutorial = false;
    trailer.initialMana = standardInitialMana;
    trailer.hasInitialMana = false;

    const long long position = static_cast<long long>(parStream.tellg());
    if (position == parFileSize)
        ASSERT(false, "Obsolete level file format");
    int32_t theme;
    int64_t timeLimit;
    uint8_t tutorialFlag;
    if (position < 0 || parFileSize - position < trailerBytesWithoutMana || !BinaryIo::readInt32(parStream, theme) ||
        !BinaryIo::readInt64(parStream, timeLimit) || !BinaryIo::readByte(parStream, tutorialFlag))
        refuseLevel("the file ends inside its trailer (theme, time limit, tutorial)");
    if (static_cast<long long>(parStream.tellg()) != parFileSize)
    {
        int32_t mana;
        if (!BinaryIo::readInt32(parStream, mana))
            refuseLevel("the file ends inside its initial mana");
        trailer.initialMana = mana;
        trailer.hasInitialMana = true;
    }
    if (theme < 0 || theme > 2)
        refuseLevel("unknown theme " + std::to_string(theme) + " (0, 1 or 2)");
    if (timeLimit != -1 && (timeLimit < minTimeLimitSeconds || timeLimit > maxTimeLimitSeconds))
    {
        std::ostringstream message;
        message << "time limit " << timeLimit << " seconds lies outside " << minTimeLimitSeconds << " .. "
                << maxTimeLimitSeconds;
        refuseLevel(message.str());
    }
    // The heroine takes a mana from 0 to 255, or unlimited (-1).
    if (trailer.initialMana < -1 || trailer.initialMana > Player::MAX_MANA)
        refuseLevel("initial mana " + std::to_string(trailer.initialMana) + " lies outside -1 .. 255");
    trailer.theme = theme;
    trailer.timeLimit = timeLimit;
    trailer.isTutorial = tutorialFlag != 0;
    if (parIsVerbose)
        std::cout << "Loaded " << nbElements << " elements" << std::endl;
    return trailer;
}

unsigned int World::writeLevel(std::ostream& parStream, Scenery& parScenery, const LevelTrailer& parTrailer,
                               bool parIsVerbose)
{
    // The count comes first but is known only after the entries: they go to a buffer first.
    std::ostringstream entries;
    const unsigned int nbElements = parScenery.saveWorldInFile(entries, parIsVerbose);
    BinaryIo::writeUInt32(parStream, nbElements);
    const std::string bytes = entries.str();
    parStream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    BinaryIo::writeInt32(parStream, parTrailer.theme);
    BinaryIo::writeInt64(parStream, parTrailer.timeLimit);
    BinaryIo::writeByte(parStream, parTrailer.isTutorial ? 1 : 0);
    if (parTrailer.hasInitialMana)
        BinaryIo::writeInt32(parStream, parTrailer.initialMana);
    return nbElements;
}

void World::loadWorldFromFile(const char* fileName, bool verbose)
{
    if (verbose)
        std::cout << "Loading " << fileName << " ... ";
    std::ifstream stream(fileName, std::ios::binary);
    ASSERT(stream.good(), fileName);
    stream.seekg(0, std::ios::end);
    const long long size = static_cast<long long>(stream.tellg());
    stream.seekg(0, std::ios::beg);
    if (verbose)
        std::cout << "(" << size << " bytes)" << std::endl;
    const LevelTrailer trailer = readLevel(stream, size, *scenery, verbose);
    theme = trailer.theme;
    setTimeLimitsAndStartCounter(trailer.timeLimit);
    setTutorial(trailer.isTutorial);
    if (scenery->getPlayer() != NULL)
    {
        initialManaForEditor = trailer.initialMana;
        applyInitialManaToPlayer();
    }
}

bool World::saveWorldInFile(const char* fileName, bool verbose)
{
    if (verbose)
        std::cout << "Saving ..." << std::endl;
    LevelTrailer trailer;
    trailer.theme = theme;
    trailer.timeLimit = timeLimitsInSeconds;
    trailer.isTutorial = tutorial != NULL;
    trailer.initialMana = initialManaForEditor;
    trailer.hasInitialMana = true;
    std::ostringstream content;
    const unsigned int nbElements = writeLevel(content, *scenery, trailer, verbose);
    std::cout << "initialManaWrite :" << initialManaForEditor << std::endl;
    // Written to "NAME.tmp", flushed, then renamed over the old file: a crash or a full disk keeps the old level.
    if (!FileManager::writeFileAtomically(fileName, content.str()))
    {
        std::cerr << "Could not save the level in " << fileName << ": " << std::strerror(errno) << std::endl;
        return false;
    }
    if (verbose)
        std::cout << "Saved " << nbElements << " elements on " << fileName << std::endl;
    return true;
}

void World::setTimeLimitsAndStartCounter(long long parNewTimeLimitsInSeconds)
{
    ASSERT(parNewTimeLimitsInSeconds >= minTimeLimitSeconds && parNewTimeLimitsInSeconds <= maxTimeLimitSeconds,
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
    {
        // Restarted every frame: while editing, the countdown never runs and shows the whole limit.
        setTimeLimitsAndStartCounter(timeLimitsInSeconds);
        worldEditor->manage(*scenery);
        scrolling = halfWindow - worldEditor->getCursorPosition();
        const char* chosenFile = saveAndLoadMenu->manageAndGetFileOrNull();
        if (chosenFile != NULL)
        {
            const std::string fileName(chosenFile); // the chooser's buffer may change while loading
            bool isDone = true;
            if (isLoadingAndNotSaving)
                loadWorldFromFile(fileName.c_str(), false);
            else
                isDone = saveWorldInFile(fileName.c_str(), false);
            saveAndLoadMenu->setValidateMessage(isDone ? "Ok." : (isLanguageFrench ? "Erreur." : "Error."),
                                                Int2(400, 100), 1000);
        }
    }
    else
    {
        scenery->manage();
        Element* player = scenery->getPlayer();
        if (player != NULL)
        {
            // Her position is the middle of the left side of her body: half her picture's width centres the body.
            // Her collision picture is never scaled in x, so the sprite width is the picture's width.
            scrolling = halfWindow - player->getPosition() - Int2(player->getSprite()->getWidth() / 2, 0);
            if (static_cast<Player*>(player)->getHasWon() && timeEndWon == -1)
                timeEndWon = Utils::getTime() + curtainDurationMs;
        }
        else
            scrolling = Int2(0, 0);
    }

    scenery->scrollAllSprites(scrolling);
    if (sun != NULL)
        sun->scrolling = scrolling;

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

    drawStarsLeft();
    drawRemainingTime(timeRemaining);
    if (tutorial != NULL)
        tutorial->draw();
    drawLostLevel(timeRemaining);
    drawCurtain();
    if (isEditorMode && saveAndLoadMenu != NULL)
        drawEditorTexts();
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

void World::drawStarsLeft()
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

void World::drawRemainingTime(long timeRemaining)
{
    const bool isEditingWithoutLimit = isEditorMode && timeLimitsInSeconds == -1;
    if (!((timeLimitCounter != -1 && timeRemaining >= 0) || isEditingWithoutLimit))
        return;
    deviceManager->setColor(colorBlack);
    remainingTimeTextPosition.x() = deviceManager->getWindowWidth() - 200;
    remainingTimeText->setPosition(remainingTimeTextPosition);
    remainingTimeText->draw();
    remainingTimeNumberPosition.x() = remainingTimeTextPosition.x() + remainingTimeText->getWidth();
    if (font != NULL)
    {
        const std::string text = isEditingWithoutLimit ? (isLanguageFrench ? "infini" : "infinite")
                                                       : std::to_string(timeRemaining);
        font->drawText(remainingTimeNumberPosition.x(), remainingTimeNumberPosition.y(), text.c_str(), 1.0f);
    }
    deviceManager->setColor(colorWhite);
}

void World::drawLostLevel(long timeRemaining)
{
    if (isEditorMode || scenery->getPlayer() != NULL || timeEndWon != -1)
        return;
    deviceManager->setColor(colorBlack);
    Sprite* text = (timeLimitCounter != -1 && timeRemaining <= 0) ? timeLimitDeathText : youAreDeadText;
    text->setPosition((deviceManager->getWindowWidth() - text->getWidth()) / 2, deviceManager->getWindowHeight() / 2);
    text->draw();
}

void World::drawCurtain()
{
    const long now = Utils::getTime();
    const bool isOpening = now < timeEndIntroduction;
    if (isOpening || timeEndWon != -1)
    {
        deviceManager->setColor(colorSemiTransparent);
        const int width = deviceManager->getWindowWidth();
        const int height = deviceManager->getWindowHeight();
        const int h3 = height / 3;
        const int h23 = 2 * height / 3;
        const long e = isOpening ? (timeEndIntroduction - now) * width / curtainDurationMs
                                 : (now - timeEndWon + curtainDurationMs) * width / curtainDurationMs;
        const int band = static_cast<int>(e);
        deviceManager->drawRectangle(Int2(width - band, 0), Int2(width, h3), true);
        deviceManager->drawRectangle(Int2(0, h3), Int2(band, h23), true);
        deviceManager->drawRectangle(Int2(width - band, h23), Int2(width, height), true);
    }
    deviceManager->setColor(colorBlack);
    if (timeEndWon != -1 && now > timeEndWon && !isAutodestroyed())
        autoDestroy(3);
}

void World::drawEditorTexts()
{
    deviceManager->setColor(colorBlack);
    const int lineHeight = font != NULL ? font->getHeight(1.0f) : 0;
    const int width = deviceManager->getWindowWidth();
    if (saveAndLoadMenu->isActivatedDisplay() && font != NULL)
    {
        const char* title;
        if (saveAndLoadMenu->isCurrentlyEditingNewFileName())
        {
            ASSERT(!isLoadingAndNotSaving, NULL);
            title = isLanguageFrench ? "Sauver dans un nouveau fichier: entrez le nom du fichier et appuyez sur Entree"
                                     : "Save on new file: please enter a new file name and press enter";
        }
        else if (isLoadingAndNotSaving)
            title = isLanguageFrench ? "Charger un fichier: cliquez sur un fichier" : "Load level: click on a file";
        else
            title = isLanguageFrench ? "Sauvegarder un fichier: cliquez sur un fichier" : "Save level: click on a file";
        font->drawText(0, lineHeight, title, 1.0f);
        saveAndLoadMenu->setScope(Int2(30, 2 * lineHeight), Int2(width - 30, deviceManager->getWindowHeight() - 10));
    }

    deviceManager->setColor(colorBlack);
    saveAndLoadMenu->draw();
    initialManaTextPosition.x() = width - 300;
    if (font != NULL)
    {
        std::string manaText;
        switch (initialManaForEditor)
        {
            case 0: manaText = isLanguageFrench ? "Mana initial : aucun" : "Initial mana: none"; break;
            case 100: manaText = isLanguageFrench ? "Mana initial : un peu" : "Initial mana: some"; break;
            case -1: manaText = isLanguageFrench ? "Mana illimite" : "Unlimited mana"; break;
            // A level file may hold any mana from 0 to 255; it is shown rather than ending the editor.
            default:
                manaText = (isLanguageFrench ? "Mana initial : " : "Initial mana: ") +
                           std::to_string(initialManaForEditor);
        }
        font->drawText(initialManaTextPosition.x(), initialManaTextPosition.y(), manaText.c_str(), 1.0f);

        if (deviceManager->getKeyIsPressedNoCase('h') && !saveAndLoadMenu->isActivatedDisplay())
            font->drawTextWithLineReturn(20, lineHeight, isLanguageFrench ? helpFrench : helpEnglish,
                                         static_cast<unsigned int>(width - 40), 1.0f, false);
    }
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
        injectEditorKey(k);
    }
    else if (!isEditorMode && tutorial != NULL)
        tutorial->injectKeyEvent(key);

    const bool isTyping = worldEditor != NULL && worldEditor->isEditingText();
    if (k == 'i' && worldEditor != NULL && !isTyping)
        isEditorMode = !isEditorMode;
    if (worldEditor == NULL || !isTyping)
    {
        if (key == 27 && !isAutodestroyed())
            autoDestroy(1);
        else if (k == 'p' && !isAutodestroyed())
            autoDestroy(4);
    }
}

void World::injectEditorKey(unsigned char k)
{
    switch (k)
    {
        case 't':
            theme = (theme + 1) % 3;
            if (theme == 2)
            {
                delete sun;
                sun = NULL;
            }
            else if (sun == NULL)
                sun = new Sun();
            if (theme == 0 && clouds == NULL)
                clouds = new Clouds(-500);
            else if (theme != 0)
            {
                delete clouds;
                clouds = NULL;
            }
            break;
        case 'l':
        case 's':
            saveAndLoadMenu->setOrUpdateFileListFromFolder("user_levels");
            saveAndLoadMenu->activateDisplay(true);
            isLoadingAndNotSaving = k == 'l';
            saveAndLoadMenu->setLineForNewFileSelectionCanBeNull(
                k == 'l' ? NULL : (isLanguageFrench ? "[nouveau fichier]" : "[new file]"));
            break;
        case 'u': setTutorial(tutorial == NULL); break;
        case 'k':
            if (timeLimitsInSeconds <= 999)
                setTimeLimitsAndStartCounter(timeLimitsInSeconds + 10);
            break;
        case 'j':
            if (timeLimitsInSeconds >= 0)
                setTimeLimitsAndStartCounter(timeLimitsInSeconds - 10);
            break;
        case 'm':
            // 0 -> 100 -> unlimited -> 0; a mana read from a file outside the cycle goes back to none.
            if (initialManaForEditor == 0)
                initialManaForEditor = standardInitialMana;
            else if (initialManaForEditor == standardInitialMana)
                initialManaForEditor = -1;
            else
                initialManaForEditor = 0;
            applyInitialManaToPlayer();
            break;
        default: break;
    }
}
