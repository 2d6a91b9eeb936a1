// The screen object of one level, played or edited: runs the rules each frame (scrolling, time limit, winning and
// losing), draws the level in its order, and ends with a status. Owns the scenery, the sky objects, the overlay
// texts, the editor and its file chooser. Held by the global world.
#ifndef GAME_WORLD_WORLD_HPP
#define GAME_WORLD_WORLD_HPP

#include "Autodestroyable.hpp"
#include "Core.hpp"
#include "world/EditedLevel.hpp"
#include "world/LevelFile.hpp"

class Clouds;
class Font;
class LevelOverlay;
class SaveAndLoadMenu;
class Scenery;
class Sun;
class Tutorial;
class Underwater;
class WorldEditor;

class World : public Autodestroyable, public EditedLevel
{
public:
    // parlevelFile may be null: the world starts empty.
    World(const char* parlevelFile, bool parIsLanguageFrench, bool parIsUsingLevelEditor, bool parIs3D,
          bool parIsLightEnable);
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

    // What the editor changes on its level.
    int getTheme() const override { return theme; }
    void setTheme(int parTheme) override;
    int getTimeLimitsInSeconds() const override { return timeLimitsInSeconds; }
    void setTimeLimitsAndStartCounter(long long parNewTimeLimitsInSeconds) override;
    bool hasTutorial() const override { return tutorial != NULL; }
    void setTutorial(bool onOff) override;
    int getInitialManaForEditor() const override { return initialManaForEditor; }
    void setInitialManaForEditor(int parMana) override;
    SaveAndLoadMenu& getFileChooser() override { return *saveAndLoadMenu; }
    void setIsLoadingAndNotSaving(bool parIsLoading) override { isLoadingAndNotSaving = parIsLoading; }

    // The editor's file chooser calls these; saving writes a temporary file and renames it over the old one, and
    // reports failure instead of ending the program, so the edited level is not lost.
    void loadWorldFromFile(const char* fileName, bool verbose);
    bool saveWorldInFile(const char* fileName, bool verbose);

private:
    World(const World&);
    World& operator=(const World&);

    void applyInitialManaToPlayer();
    void manageEditor(const Int2& parHalfWindow);
    void managePlay(const Int2& parHalfWindow);
    void applyTimeLimit();
    void drawSky();

    Sun* sun;
    Clouds* clouds;
    Underwater* underwater;
    Scenery* scenery;
    WorldEditor* worldEditor;
    Tutorial* tutorial;
    LevelOverlay* overlay;
    bool isEditorMode;
    Int2 scrolling; // displacement of the current frame, pixels
    Font* font;
    long timeLimitCounter;    // second (Utils::getSecondTime) at which time runs out; -1 no limit
    long timeEndIntroduction; // milliseconds: end of the opening curtain
    long timeEndWon;          // milliseconds: end of the closing curtain; -1 until won
    int theme;
    int initialManaForEditor; // 0, 100 or -1 (unlimited)
    SaveAndLoadMenu* saveAndLoadMenu;
    int timeLimitsInSeconds; // -1 no limit
    bool isLanguageFrench;
    bool isLoadingAndNotSaving;
    bool is3D;
};

#endif
