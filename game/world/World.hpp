// The screen object of one level, played or edited: owns the scenery, the sky objects, the editor and its file
// chooser; reads and writes level files; runs, draws and ends the level. Held by the global world.
#ifndef GAME_WORLD_WORLD_HPP
#define GAME_WORLD_WORLD_HPP

#include "Autodestroyable.hpp"
#include "Core.hpp"

#include <iosfwd>
#include <string>

class Clouds;
class Font;
class SaveAndLoadMenu;
class Scenery;
class Sprite;
class Sun;
class Tutorial;
class Underwater;
class WorldEditor;

// What follows the element entries in a level file.
struct LevelTrailer
{
    int theme;             // 0 sun and clouds, 1 sun, 2 neither
    long long timeLimit;   // seconds; -1 no limit
    bool isTutorial;
    int initialMana;       // 0 none, 100 some, -1 unlimited
    bool hasInitialMana;   // false for the older files that end after the tutorial flag (mana then reads 100)
};

class World : public Autodestroyable
{
public:
    // parlevelFile may be null: the world starts empty.
    World(const char* parlevelFile, bool parIsLanguageFrench, bool parIsUsingLevelEditor, bool parIs3D,
          bool parIsLightEnable);
    ~World() override;

    void manage();
    void draw();
    void injectKeyEvent(unsigned char key);

    // The level file without the opening and closing of the file, so that tests and the fuzzer reach it directly.
    // Reading clears parScenery and fills it; anything the file cannot be trusted with is refused with a report
    // (the program ends). Writing returns the number of element entries.
    static LevelTrailer readLevel(std::istream& parStream, long long parFileSize, Scenery& parScenery,
                                  bool parIsVerbose);
    static unsigned int writeLevel(std::ostream& parStream, Scenery& parScenery, const LevelTrailer& parTrailer,
                                   bool parIsVerbose);

    // Time limits a level file may hold: what the editor's keys can reach, and what the counter can show.
    static const long long minTimeLimitSeconds = -10;
    static const long long maxTimeLimitSeconds = 999999;

    // Read access for the dispatch, the editor and tests.
    Scenery& getScenery() { return *scenery; }
    int getTheme() const { return theme; }
    int getTimeLimitsInSeconds() const { return timeLimitsInSeconds; }
    long getTimeLimitCounter() const { return timeLimitCounter; }
    bool hasTutorial() const { return tutorial != NULL; }
    bool hasSun() const { return sun != NULL; }
    bool hasClouds() const { return clouds != NULL; }
    int getInitialManaForEditor() const { return initialManaForEditor; }
    bool getIsEditorMode() const { return isEditorMode; }
    const Int2& getScrolling() const { return scrolling; }
    long getTimeEndWon() const { return timeEndWon; }

    // The editor's file chooser calls these; saving writes a temporary file and renames it over the old one, and
    // reports failure instead of ending the program, so the edited level is not lost.
    void loadWorldFromFile(const char* fileName, bool verbose);
    bool saveWorldInFile(const char* fileName, bool verbose);

private:
    World(const World&);
    World& operator=(const World&);

    void setTimeLimitsAndStartCounter(long long parNewTimeLimitsInSeconds);
    void setTutorial(bool onOff);
    void applyInitialManaToPlayer();
    void injectEditorKey(unsigned char k);
    void drawSky();
    void drawStarsLeft();
    void drawRemainingTime(long timeRemaining);
    void drawLostLevel(long timeRemaining);
    void drawCurtain();
    void drawEditorTexts();

    Sun* sun;
    Clouds* clouds;
    Underwater* underwater;
    Scenery* scenery;
    WorldEditor* worldEditor;
    Tutorial* tutorial;
    bool isEditorMode;
    Int2 scrolling; // displacement of the current frame, pixels
    Font* font;
    Sprite* youAreDeadText;
    Sprite* timeLimitDeathText;
    Sprite* smallStar;
    long timeLimitCounter;    // second (Utils::getSecondTime) at which time runs out; -1 no limit
    long timeEndIntroduction; // milliseconds: end of the opening curtain
    long timeEndWon;          // milliseconds: end of the closing curtain; -1 until won
    int theme;
    int initialManaForEditor; // 0, 100 or -1 (unlimited)
    SaveAndLoadMenu* saveAndLoadMenu;
    int timeLimitsInSeconds; // -1 no limit
    bool isLanguageFrench;
    bool isLoadingAndNotSaving;
    Sprite* remainingTimeText;
    Int2 remainingTimeNumberPosition;
    Int2 remainingTimeTextPosition;
    Int2 initialManaTextPosition;
    bool is3D;
};

#endif
