#include "world/World.hpp"

#include "actors/Book.hpp"
#include "actors/Ghost.hpp"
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
#include "screens/LevelNames.hpp"
#include "screens/PausePanel.hpp"
#include "screens/WindowBox.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "world/EffectPictures.hpp"
#include "world/Element.hpp"
#include "world/LevelEditing.hpp"
#include "world/LevelOverlay.hpp"
#include "world/Scenery.hpp"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
    // The level read once through the codec, or none without a file; a file the game cannot open ends the
    // program with a report naming it.
    std::unique_ptr<LevelContent> readLevelOrNone(const char* parFileNameCanBeNull)
    {
        if (parFileNameCanBeNull == NULL)
            return nullptr;
        LevelDecoding decoding;
        return std::unique_ptr<LevelContent>(
            new LevelContent(LevelFile::readContent(parFileNameCanBeNull, decoding, false)));
    }

    const int cloudsHeightModifier = -500;
    const int editorLabelsGap = 8; // pixels between the editor's labels and the tips' window
}

World::World(const char* parlevelFile, bool parIsLanguageFrench, bool parIsUsingLevelEditor, bool parIs3D,
             bool parIsLightEnable, int parLevelNumber)
    : World(readLevelOrNone(parlevelFile).get(), parlevelFile, parIsLanguageFrench, parIsUsingLevelEditor, parIs3D,
            parIsLightEnable, parLevelNumber)
{
}

World::World(const LevelContent* parLevelCanBeNull, const char* parLevelFileCanBeNull, bool parIsLanguageFrench,
             bool parIsUsingLevelEditor, bool parIs3D, bool parIsLightEnable, int parLevelNumber)
    : sun(NULL), clouds(NULL), underwater(NULL), scenery(NULL), editing(NULL), tutorial(NULL), overlay(NULL),
      isEditorMode(parIsUsingLevelEditor), scrolling(0, 0), font(Font::getDefaultFont()), timeLimitCounter(-1),
      timeEndIntroduction(0), timeEndWon(-1), timeStarted(Utils::getTime()), timeLost(-1), secondLost(-1),
      isLostByTime(false), theme(0), initialManaForEditor(LevelTrailer::standardInitialMana),
      timeLimitsInSeconds(-1), isLanguageFrench(parIsLanguageFrench), is3D(parIs3D), levelNumber(parLevelNumber)
{
    // Before the level's first frame, not when the first stone bursts.
    effectPictures = new EffectPictures(*deviceManager->getSpriteManager());
    underwater = new Underwater();
    scenery = new Scenery();
    timeEndIntroduction = Utils::getTime() + LevelOverlay::curtainDurationMs;

    deviceManager->getScene3D()->setLightEnable(parIsLightEnable);
    ElementUnidentified::setIsRendered3D(parIs3D);

    overlay = new LevelOverlay(font, isLanguageFrench);
    if (parLevelCanBeNull != NULL)
        loadLevel(*parLevelCanBeNull, parLevelFileCanBeNull);
    if (parIsUsingLevelEditor)
        editing = makeLevelEditing(*this, parLevelFileCanBeNull);

    // The key that opened the level must not act in it.
    deviceManager->initKeysAsNotPressed();

    setTheme(theme);
    // The title shown while the level fades in: shipped levels only, and never while editing.
    setLevelNumber(parIsUsingLevelEditor ? 0 : parLevelNumber);
}

World::~World()
{
    pause.close();
    delete editing;
    delete scenery;
    delete sun;
    delete clouds;
    delete underwater;
    delete tutorial;
    delete overlay;
    delete effectPictures;
}

void World::loadWorldFromFile(const char* fileName, bool verbose)
{
    LevelDecoding decoding;
    const LevelContent level = LevelFile::readContent(fileName, decoding, verbose);
    loadLevel(level, fileName);
}

void World::loadLevel(const LevelContent& parLevel, const char* parFileNameCanBeNull)
{
    const LevelTrailer trailer = LevelFile::build(parLevel, *scenery, false, parFileNameCanBeNull);
    // A file opened over another level (the editor's chooser) brings its own sky: sun and clouds follow the theme.
    setTheme(trailer.theme);
    setTimeLimitsAndStartCounter(trailer.timeLimit);
    setTutorial(trailer.isTutorial);
    // Taken even from a level without a heroine, so that saving it again keeps the mana it was saved with.
    setInitialManaForEditor(trailer.initialMana);
}

bool World::saveWorldInFile(const char* fileName, bool verbose)
{
    // A level the reader would refuse is never written: the player's file would no longer open.
    std::string reason;
    if (!SafeLoad::checkLevelBytes(captureLevelState(), reason))
    {
        std::cerr << "Not saved in " << fileName << ": the level would not open again (" << reason << ")"
                  << std::endl;
        return false;
    }
    return LevelFile::saveToPath(fileName, *scenery, getLevelTrailer(), verbose);
}

LevelTrailer World::getLevelTrailer() const
{
    LevelTrailer trailer = LevelTrailer::standard();
    trailer.theme = theme;
    trailer.timeLimit = timeLimitsInSeconds;
    trailer.isTutorial = tutorial != NULL;
    trailer.initialMana = initialManaForEditor;
    return trailer;
}

std::string World::captureLevelState()
{
    std::ostringstream content;
    LevelFile::writeLevel(content, *scenery, getLevelTrailer(), false);
    return content.str();
}

void World::restoreLevelState(const std::string& parState)
{
    std::istringstream stream(parState);
    const LevelTrailer trailer =
        LevelFile::readLevel(stream, static_cast<long long>(parState.size()), *scenery, false);
    setTheme(trailer.theme);
    setTimeLimitsAndStartCounter(trailer.timeLimit);
    setTutorial(trailer.isTutorial);
    setInitialManaForEditor(trailer.initialMana);
}

void World::setIsEditorMode(bool parIsEditorMode)
{
    isEditorMode = parIsEditorMode;
    timeEndWon = -1;
    timeStarted = Utils::getTime();
    timeLost = -1;
    secondLost = -1;
    isLostByTime = false;
}

void World::autosave()
{
    if (editing != NULL)
        editing->autosave();
}

int World::getTutorialBottom() const
{
    return tutorial != NULL ? tutorial->getWindowBox().getRightBottom().y() : -1;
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
        tutorial = new Tutorial(font, isLanguageFrench, levelNumber);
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
    Player* player = scenery->getPlayer();
    if (player == NULL)
        return;
    // The level keeps the mana its file holds; the heroine gets the nearest she can carry.
    const int mana = LevelFile::getPlayedInitialMana(initialManaForEditor);
    if (mana == -1)
        player->fixMana(true, Player::MAX_MANA);
    else
        player->fixMana(false, mana);
}

void World::applyPauseChoice(int parChoice)
{
    switch (parChoice)
    {
        case PausePanel::choiceContinue: pause.close(); break;
        case PausePanel::choicePlayAgain:
            pause.close();
            autoDestroy(ScreenStatus::worldReloadSame);
            break;
        case PausePanel::choiceMenu:
            pause.close();
            autoDestroy(ScreenStatus::worldLeftToMenu);
            break;
        default: break;
    }
}

void World::manage()
{
    if (pause.isOpen())
    {
        // Nothing of the level moves; only the panel listens to the pointer.
        applyPauseChoice(pause.getPanel()->manageMouse());
        return;
    }
    const LevelState::Use use(scenery->getLevelState());
    const Int2 halfWindow = deviceManager->getWindowSize() * 0.5f;
    if (isEditorMode && editing != NULL)
    {
        // Restarted every frame: while editing, the countdown never runs and shows the whole limit.
        setTimeLimitsAndStartCounter(timeLimitsInSeconds);
        scrolling = halfWindow - editing->manageEditing();
    }
    else
        managePlay(halfWindow);

    scenery->scrollAllSprites(scrolling);
    if (sun != NULL)
        sun->scrolling = scrolling;
    // While editing, nothing removes an element: a limit below zero runs out only when the level is played.
    if (!isEditorMode)
    {
        applyTimeLimit();
        noticeLoss();
    }
    if (!isEditorMode && editing != NULL)
        editing->manageTry();
    // What the editor placed or loaded joins the list now: drawing changes nothing.
    scenery->mergeNewElements();
    // The curtain after a win has closed: the level ends (a won try goes back to the editor instead).
    if (timeEndWon != -1 && Utils::getTime() > timeEndWon && !isAutodestroyed() && editing == NULL)
        autoDestroy(ScreenStatus::worldWon);
}

void World::managePlay(const Int2& parHalfWindow)
{
    scenery->manage();
    const Player* player = scenery->getPlayer();
    if (player == NULL)
    {
        scrolling = Int2(0, 0);
        return;
    }
    // Her position is the middle of the left side of her body: half her picture's width centres the body.
    // Her collision picture is never scaled in x, so the sprite width is the picture's width.
    scrolling = parHalfWindow - player->getPosition() - Int2(player->getSprite()->getWidth() / 2, 0);
    if (player->getHasWon() && timeEndWon == -1)
        timeEndWon = Utils::getTime() + LevelOverlay::curtainDurationMs;
}

void World::applyTimeLimit()
{
    Player* player = scenery->getPlayer();
    if (timeLimitCounter != -1 && Utils::getSecondTime() > timeLimitCounter && player != NULL)
    {
        const bool returnValue = scenery->removeElementAndReturnFalseIfNotInScenery(player, true);
        ASSERT(returnValue, NULL);
        isLostByTime = true;
    }
}

void World::setLevelNumber(int parLevelNumber)
{
    if (!LevelNames::isNamed(parLevelNumber))
    {
        levelTitle.clear();
        actTitle.clear();
        return;
    }
    levelTitle = LevelNames::levelTitle(parLevelNumber, isLanguageFrench);
    actTitle = LevelNames::actTitle(LevelNames::actOf(parLevelNumber), isLanguageFrench);
}

void World::noticeLoss()
{
    if (scenery->getPlayer() != NULL || timeEndWon != -1 || timeLost != -1)
        return;
    // Seen once, in the frame she goes: what took her and when are kept, so that neither the clock nor the
    // message changes while the player reads it.
    timeLost = Utils::getTime();
    secondLost = Utils::getSecondTime();
    // The limit says so itself when it takes her (applyTimeLimit): a fall in the last second is not the clock's.
}

long World::getClockMilliseconds() const
{
    long end = Utils::getTime();
    if (timeLost != -1)
        end = timeLost;
    else if (timeEndWon != -1)
        end = std::min(end, timeEndWon);
    return std::max(0L, end - timeStarted);
}

std::string World::getClockText() const
{
    if (timeLimitCounter == -1)
        return LevelOverlay::makeClockText(false, getClockMilliseconds(), isLanguageFrench);
    const long second = timeLost != -1 ? secondLost : Utils::getSecondTime();
    return LevelOverlay::makeClockText(true, timeLimitCounter - second, isLanguageFrench);
}

void World::draw()
{
    const LevelState::Use use(scenery->getLevelState());
    const bool isSunHidden = scenery->getElementCollidingPoint(Sun::getSunPoint(), false) != NULL;
    const long timeRemaining = timeLimitCounter - Utils::getSecondTime();

    overlay->drawSky(theme);
    if (clouds != NULL)
        clouds->draw();
    if (isSunHidden && sun != NULL)
        sun->draw(false);
    if (isEditorMode)
    {
        scenery->draw(font);
        if (editing != NULL)
            editing->drawCursor();
    }
    else
    {
        scenery->draw(NULL);
        if (ghost != NULL)
            ghost->draw(scenery->getOriginPosition());
    }
    if (!isSunHidden && sun != NULL)
        sun->draw(true);
    underwater->draw(scenery->getOriginPosition(), false);
    const LevelState& level = scenery->getLevelState();
    if (timeEndWon != -1 && level.hasLastStarPlace)
        overlay->drawStarBurst(scenery->getOriginPosition() + Int2(level.lastStarX, level.lastStarY),
                               Utils::getTime() - (timeEndWon - LevelOverlay::curtainDurationMs));

    drawHud(timeRemaining);
    drawTextBoxes();
    if (!isEditorMode && scenery->getPlayer() == NULL && timeEndWon == -1)
        overlay->drawLostLevel(isLostByTime);
    const long now = Utils::getTime();
    overlay->drawCurtain(now, timeEndIntroduction, timeEndWon);
    // Over the opening veil: the title is read while the level fades in.
    if (!isEditorMode)
        overlay->drawLevelTitle(levelTitle, actTitle, now - timeStarted);
    if (editing != NULL)
        editing->drawOver();
    if (pause.isOpen())
        pause.getPanel()->draw();
    deviceManager->setColor(colorWhite);
}

void World::drawHud(long parTimeRemaining)
{
    // After the water and every element: nothing in the level is ever drawn over the counters.
    Player* player = scenery->getPlayer();
    if (player != NULL)
        player->drawCounters();
    if (!isEditorMode)
    {
        overlay->drawStarsAndClock(getClockText());
        return;
    }
    overlay->drawStarsLeft();
    const bool isEditingWithoutLimit = timeLimitsInSeconds == -1;
    if ((timeLimitCounter != -1 && parTimeRemaining >= 0) || isEditingWithoutLimit)
        overlay->drawRemainingTime(parTimeRemaining, isEditingWithoutLimit);
}

void World::drawTextBoxes()
{
    const int top = isEditorMode ? overlay->getEditorLabelsBottom() + editorLabelsGap : LevelOverlay::hudBottom;
    // Both open at the same place: while she reads a book, its page takes the tips' place.
    const bool isBookPageShown = scenery->getLevelState().bookShown != NULL;
    Book::drawShownWindow(scenery->getLevelState());
    if (tutorial != NULL && !isBookPageShown)
    {
        tutorial->setTop(top);
        tutorial->draw();
    }
}

void World::injectKeyEvent(unsigned char key)
{
    const unsigned char k = static_cast<unsigned char>(std::tolower(key));
    if (pause.isOpen())
    {
        if (!isAutodestroyed())
            applyPauseChoice(pause.getPanel()->injectKeyEvent(key));
        return;
    }
    if (k == 'y')
        deviceManager->initKeysAsNotPressed();
    if (editing != NULL && editing->injectKeyEvent(key))
        return;
    if (!isEditorMode && tutorial != NULL)
        tutorial->injectKeyEvent(key);
    if (editing != NULL && editing->isTyping())
        return;
    // A played level pauses; the editor (its try has taken Escape already) is left.
    if (key == 27 && !isAutodestroyed() && editing == NULL && !isEditorMode)
        pause.open(font, isLanguageFrench);
    else if (key == 27 && !isAutodestroyed())
        autoDestroy(ScreenStatus::worldLeftToMenu);
    else if (k == 'p' && !isAutodestroyed())
        autoDestroy(ScreenStatus::worldReloadSame);
}
