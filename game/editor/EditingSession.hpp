// The editing of one level, held by the world it edits: the editor (cursor, palette, keys), its undo history, the
// safety copy and its recovery question, the file chooser with saving and loading, and trying the level on a copy.
// It sees the level through the world's level interface; the world calls it through LevelEditing.
#ifndef GAME_EDITOR_EDITING_SESSION_HPP
#define GAME_EDITOR_EDITING_SESSION_HPP

#include "Core.hpp"
#include "world/EditedLevel.hpp"
#include "world/LevelEditing.hpp"

#include <string>

class EditHistory;
class Font;
class SaveAndLoadMenu;
class World;
class WorldEditor;

class EditingSession : public LevelEditing, public EditedLevel
{
public:
    EditingSession(World& parWorld, const char* parLevelFileCanBeNull);
    ~EditingSession() override;

    // The session of a world opened for editing (it must be one).
    static EditingSession& of(World& parWorld);

    Int2 manageEditing() override;
    void manageTry() override;
    void drawCursor() override;
    void drawOver() override;
    bool injectKeyEvent(unsigned char key) override;
    bool isTyping() const override;
    // Nothing while a recovery question waits: the offered copy is kept until answered. During a try, the copy
    // holds the level as it stood when the try began.
    void autosave() override;

    // The level-wide settings go to the world; the chooser is the session's.
    int getTheme() const override;
    void setTheme(int parTheme) override;
    long long getTimeLimitsInSeconds() const override;
    void setTimeLimitsAndStartCounter(long long parSeconds) override;
    bool hasTutorial() const override;
    void setTutorial(bool parIsOn) override;
    int getInitialManaForEditor() const override;
    void setInitialManaForEditor(int parMana) override;
    SaveAndLoadMenu& getFileChooser() override { return *chooser; }
    void setIsLoadingAndNotSaving(bool parIsLoading) override { isLoadingAndNotSaving = parIsLoading; }

    // Saves the level (a temporary file renamed over the old one); the safety copy goes once saved, and stays
    // (written now) when saving failed. A level the reader would refuse is never written.
    bool saveLevel(const char* parFileName);
    // The level as level-file bytes and back, with undo's care for the parameter being typed.
    void restoreLevelState(const std::string& parState);
    // The level being edited as level-file bytes: during a try, the level as it stood when the try began.
    std::string getEditedLevelState();

    // Whether the level is being tried: play runs on the level as it stood when i was pressed, and the level comes
    // back exactly as it was (its bytes, the cursor, the view, the history) when the try ends.
    bool isTrying() const;
    WorldEditor* getWorldEditor() { return worldEditor; }
    EditHistory* getEditHistory() { return editHistory; }
    bool isRecoveryOffered() const { return isRecoveryOfferShown; }
    const std::string& getEditedFileName() const { return editedFileName; }

    static constexpr unsigned char keyUndo = 26; // Ctrl+Z
    static constexpr unsigned char keyRedo = 25; // Ctrl+Y
    // What the editor says when a try ends in a loss: by the time limit, or the heroine lost.
    static const char* getLostTryMessage(bool parIsByTime, bool parIsFrench);

private:
    EditingSession(const EditingSession&);
    EditingSession& operator=(const EditingSession&);

    void manageChooser();
    void recordEditorStep();
    void answerRecoveryOffer(bool parIsRestoring);
    void drawRecoveryOffer();
    void startTry();
    void endTry();

    World& world;
    Font* font;
    bool isLanguageFrench;
    WorldEditor* worldEditor;
    EditHistory* editHistory;
    SaveAndLoadMenu* chooser;
    bool isLoadingAndNotSaving;
    std::string editedFileName;     // the level's file, empty until loaded or saved
    std::string lastAutosavedState; // what the safety copy (or the opened file) holds
    long lastAutosaveMs;
    bool isRecoveryOfferShown;
    std::string tryCopy; // the level as it stood when the try began
    Int2 tryOrigin;      // where the level's origin was on screen then
    Int2 tryCursor;
    float tryCursorAngle;
    long tryLostAtMs; // when the heroine was found gone during the try; -1 while she lives
    bool isTryLostByTime = false; // the try's time limit had run out when she was found gone
};

#endif
