// What the level editor may change on the level it edits: the level-wide settings (theme, time limit, tutorial,
// initial mana) and the file chooser used to load and save. Implemented by the editing session over its world.
#ifndef GAME_WORLD_EDITED_LEVEL_HPP
#define GAME_WORLD_EDITED_LEVEL_HPP

class SaveAndLoadMenu;

class EditedLevel
{
public:
    virtual ~EditedLevel() {}

    virtual int getTheme() const = 0; // as stored: a level file may hold a theme outside 0 .. 2
    // 0 sun and clouds, 1 sun, 2 neither: the sun and the clouds are made or removed to match.
    virtual void setTheme(int parTheme) = 0;
    virtual long long getTimeLimitsInSeconds() const = 0; // -1 no limit; as stored (any value a file holds)
    // Also restarts the countdown.
    virtual void setTimeLimitsAndStartCounter(long long parNewTimeLimitsInSeconds) = 0;
    virtual bool hasTutorial() const = 0;
    virtual void setTutorial(bool parIsOn) = 0;
    virtual int getInitialManaForEditor() const = 0; // 0 none, 100 some, -1 unlimited
    // The heroine, if the level has one, gets the new mana at once.
    virtual void setInitialManaForEditor(int parMana) = 0;
    virtual SaveAndLoadMenu& getFileChooser() = 0;
    // Whether the file next chosen in the chooser is loaded (true) or saved into (false).
    virtual void setIsLoadingAndNotSaving(bool parIsLoading) = 0;
};

#endif
