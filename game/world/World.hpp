// The screen object of one level, played or edited: runs the rules each frame (scrolling, time limit, winning and
// losing), draws the level in its order, and ends with a status. Owns the scenery, the sky objects and the overlay
// texts; a world opened for editing also owns its editing session, seen only through LevelEditing. Held by the
// global world.
#ifndef GAME_WORLD_WORLD_HPP
#define GAME_WORLD_WORLD_HPP

#include "Autodestroyable.hpp"
#include "Core.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelPause.hpp"

#include <string>

class Clouds;
class EffectPictures;
class Font;
class Ghost;
class LevelEditing;
class LevelOverlay;
class PausePanel;
class Scenery;
class Sun;
class Tutorial;
class Underwater;

class World : public Autodestroyable
{
public:
    // parlevelFile may be null: the world starts empty. The file is read once, through the codec.
    // parLevelNumber: the shipped level's number (its tips), 0 for any other level.
    World(const char* parlevelFile, bool parIsLanguageFrench, bool parIsUsingLevelEditor, bool parIs3D,
          bool parIsLightEnable, int parLevelNumber = 0);
    // A level already read and decoded (null: the world starts empty); parLevelFileCanBeNull names it.
    World(const LevelContent* parLevelCanBeNull, const char* parLevelFileCanBeNull, bool parIsLanguageFrench,
          bool parIsUsingLevelEditor, bool parIs3D, bool parIsLightEnable, int parLevelNumber = 0);
    ~World() override;

    void manage();
    void draw();
    void injectKeyEvent(unsigned char key);

    // Read access for the dispatch, the editor and tests.
    Scenery& getScenery() { return *scenery; }
    long getTimeLimitCounter() const { return timeLimitCounter; }
    bool hasSun() const { return sun != NULL; }
    bool hasClouds() const { return clouds != NULL; }
    bool getIsEditorMode() const { return isEditorMode; }
    const Int2& getScrolling() const { return scrolling; }
    long getTimeEndWon() const { return timeEndWon; }
    // Milliseconds played as the clock shows them: from the start (or the editor's try) until now, the loss, or the
    // end of the win's fade, whichever comes first.
    long getClockMilliseconds() const;
    // When she was lost (Utils::getTime()), -1 while she is not; and whether the time limit took her.
    long getTimeLost() const { return timeLost; }
    bool getIsLostByTime() const { return isLostByTime; }
    // The text of the clock in play: the time played, or the time left in a level with a limit.
    std::string getClockText() const;
    Font* getFont() const { return font; }
    bool getIsLanguageFrench() const { return isLanguageFrench; }
    LevelOverlay& getOverlay() { return *overlay; }
    // Where the tutorial's tips window ends on screen, -1 without a tutorial.
    int getTutorialBottom() const;
    // Null for a world opened for playing.
    LevelEditing* getEditing() { return editing; }
    // Escape in a played level opens the pause panel: nothing moves and the game's clock stands still behind it.
    bool isPaused() const { return pause.isOpen(); }
    // Null when not paused.
    PausePanel* getPausePanel() { return pause.getPanel(); }

    // The level-wide settings, as the level file holds them.
    int getTheme() const { return theme; }
    // 0 sun and clouds, 1 sun, 2 neither: the sun and the clouds are made or removed to match.
    void setTheme(int parTheme);
    long long getTimeLimitsInSeconds() const { return timeLimitsInSeconds; }
    // Also restarts the countdown.
    void setTimeLimitsAndStartCounter(long long parNewTimeLimitsInSeconds);
    bool hasTutorial() const { return tutorial != NULL; }
    const Tutorial* getTutorial() const { return tutorial; } // null without one
    void setTutorial(bool onOff);
    int getInitialManaForEditor() const { return initialManaForEditor; }
    // The heroine, if the level has one, gets the new mana at once.
    void setInitialManaForEditor(int parMana);

    // Saving writes a temporary file and renames it over the old one, and reports failure instead of ending the
    // program; a level the reader would refuse is never written.
    void loadWorldFromFile(const char* fileName, bool verbose);
    // A level already read and decoded takes the place of this one, with its sky, limit, tutorial and mana.
    void loadLevel(const LevelContent& parLevel, const char* parFileNameCanBeNull);
    bool saveWorldInFile(const char* fileName, bool verbose);
    // The whole level as level-file bytes, and back.
    std::string captureLevelState();
    void restoreLevelState(const std::string& parState);
    // The level-wide settings as the level file stores them after the elements.
    LevelTrailer getLevelTrailer() const;

    // Editing (true) or playing the level; a new mode starts without a win in progress. For the editor's try.
    void setIsEditorMode(bool parIsEditorMode);
    // The editor's safety copy, written now if the level changed (the window is closing); nothing in play.
    void autosave();
    // A shipped level's number: its name and act show for a moment at its start (0, the default: no title).
    void setLevelNumber(int parLevelNumber);
    // The ghost of the best run, drawn over the level's elements in play; not owned (null: none).
    void setGhost(Ghost* parGhost) { ghost = parGhost; }

private:
    World(const World&);
    World& operator=(const World&);

    void applyInitialManaToPlayer();
    void managePlay(const Int2& parHalfWindow);
    void applyTimeLimit();
    void noticeLoss();
    void drawHud(long parTimeRemaining);
    // The tips and the open book: under the HUD in play, under the editor's labels while editing.
    void drawTextBoxes();
    // What the pause panel's choice does to the level.
    void applyPauseChoice(int parChoice);

    Sun* sun;
    Clouds* clouds;
    Underwater* underwater;
    Scenery* scenery;
    LevelEditing* editing;
    Tutorial* tutorial;
    LevelOverlay* overlay;
    bool isEditorMode;
    Int2 scrolling; // displacement of the current frame, pixels
    Font* font;
    long timeLimitCounter;    // second (Utils::getSecondTime) at which time runs out; -1 no limit
    long timeEndIntroduction; // milliseconds: end of the opening curtain
    long timeEndWon;          // milliseconds: end of the closing curtain; -1 until won
    long timeStarted;         // milliseconds: the level opened, or the editor's try began
    long timeLost;            // milliseconds: she was lost; -1 while she is not (or has won)
    long secondLost;          // Utils::getSecondTime() when she was lost: the countdown stops there
    bool isLostByTime;        // the time limit took her, not a foe, a fall or the water
    std::string levelTitle;   // "Level 3: The brick stair", empty for none
    std::string actTitle;     // "Act I: The shore"
    int theme;                // as the level file holds it: the sky is drawn from the nearest of 0, 1, 2
    int initialManaForEditor; // 0, 100 or -1 (unlimited), or whatever the level file holds
    long long timeLimitsInSeconds; // as the level file holds it; -1 no limit
    bool isLanguageFrench;
    bool is3D;
    int levelNumber; // the shipped level's number, 0 for any other: which tips the tutorial shows
    Ghost* ghost = nullptr;
    EffectPictures* effectPictures = nullptr; // owned, for the world's life
    LevelPause pause;
};

#endif
