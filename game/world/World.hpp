// The screen object of one level, played or edited: runs the rules each frame (scrolling, time limit, winning and
// losing), draws the level in its order, and ends with a status. Owns the scenery, the sky objects, the overlay
// texts, the editor and its file chooser. Held by the global world.
#ifndef GAME_WORLD_WORLD_HPP
#define GAME_WORLD_WORLD_HPP

#include "Autodestroyable.hpp"
#include "Core.hpp"
#include "world/EditedLevel.hpp"
#include "world/LevelFile.hpp"

#include <string>

class Clouds;
class EditHistory;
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
    long long getTimeLimitsInSeconds() const override { return timeLimitsInSeconds; }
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

    // The whole edited level as level-file bytes, and back: what undo and redo step through.
    std::string captureLevelState();
    void restoreLevelState(const std::string& parState);
    // Null outside the editor.
    EditHistory* getEditHistory() { return editHistory; }
    WorldEditor* getWorldEditor() { return worldEditor; }

    // Writes the safety copy now if the level changed since the last one (test play, leaving and closing the
    // window start one too). Nothing during test play: the copy made as it began holds the level as edited.
    void autosave();
    bool isRecoveryOffered() const { return isRecoveryOfferShown; }
    // Whether the edited level is being tried: play runs on the level as it stood when i was pressed, and the
    // level comes back exactly as it was (its bytes, the cursor, the view, the history) when the try ends.
    bool isTrying() const { return worldEditor != NULL && !isEditorMode; }
    // The level being edited as level-file bytes: during a try, the level as it stood when the try began.
    std::string getEditedLevelState() { return isTrying() ? tryCopy : captureLevelState(); }
    const std::string& getEditedFileName() const { return editedFileName; }

    static constexpr unsigned char keyUndo = 26; // Ctrl+Z
    static constexpr unsigned char keyRedo = 25; // Ctrl+Y

private:
    World(const World&);
    World& operator=(const World&);

    void applyInitialManaToPlayer();
    void manageEditor(const Int2& parHalfWindow);
    void managePlay(const Int2& parHalfWindow);
    void applyTimeLimit();
    void recordEditorStep(bool parMustCheck);
    void answerRecoveryOffer(bool parIsRestoring);
    void startTry();
    void endTry();
    void endTryWhenOver();
    void drawSky();
    void drawRecoveryOffer();

    Sun* sun;
    Clouds* clouds;
    Underwater* underwater;
    Scenery* scenery;
    WorldEditor* worldEditor;
    EditHistory* editHistory;
    Tutorial* tutorial;
    LevelOverlay* overlay;
    bool isEditorMode;
    Int2 scrolling; // displacement of the current frame, pixels
    Font* font;
    long timeLimitCounter;    // second (Utils::getSecondTime) at which time runs out; -1 no limit
    long timeEndIntroduction; // milliseconds: end of the opening curtain
    long timeEndWon;          // milliseconds: end of the closing curtain; -1 until won
    int theme;                // as the level file holds it: the sky is drawn from the nearest of 0, 1, 2
    int initialManaForEditor; // 0, 100 or -1 (unlimited), or whatever the level file holds
    SaveAndLoadMenu* saveAndLoadMenu;
    long long timeLimitsInSeconds; // as the level file holds it; -1 no limit
    bool isLanguageFrench;
    bool isLoadingAndNotSaving;
    bool is3D;
    std::string editedFileName;     // the level's file, empty until loaded or saved
    std::string lastAutosavedState; // what the safety copy (or the opened file) holds
    long lastAutosaveMs;
    bool isRecoveryOfferShown;
    std::string tryCopy; // the level as it stood when the try began
    Int2 tryOrigin;      // where the level's origin was on screen then
    Int2 tryCursor;
    float tryCursorAngle;
    long tryLostAtMs; // when the heroine was found gone during the try; -1 while she lives
};

#endif
