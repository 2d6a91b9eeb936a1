// The texts and pictures drawn over a level: the stars left and the clock, the lost-level picture, the opening and
// closing curtain, and the editor's lines (initial mana, file chooser title, help). Owned by the world.
#ifndef GAME_WORLD_LEVEL_OVERLAY_HPP
#define GAME_WORLD_LEVEL_OVERLAY_HPP

#include "Core.hpp"

#include <string>

class Font;
class SaveAndLoadMenu;
class Sprite;

class LevelOverlay
{
public:
    LevelOverlay(Font* parFont, bool parIsLanguageFrench);
    virtual ~LevelOverlay();

    static const int curtainDurationMs = 1024;
    // The HUD (hearts, bars, stars and clock) stays above this line in play; tips and books open below it.
    static constexpr int hudBottom = 104;

    // One small star per star still to take, in a row from 200 pixels left of the right edge.
    // The sky's gradient over the whole window, from the stored theme's colour at the top to white at the bottom.
    void drawSky(int parStoredTheme);
    void drawStarsLeft();
    // In play: the stars left and, under them, parClockText, on one plate at the top right.
    void drawStarsAndClock(const std::string& parClockText);
    // What the clock says: the time played (parIsCountdown false, parValue in milliseconds) or the time left
    // (parValue in whole seconds).
    static std::string makeClockText(bool parIsCountdown, long long parValue, bool parIsFrench);
    // The remaining-time picture and, beside it, the seconds left or "infinite" when parIsEditingWithoutLimit.
    void drawRemainingTime(long parTimeRemaining, bool parIsEditingWithoutLimit);
    // The level's title and act, centred across under the heroine, for titleDurationMs from the level's start
    // (parElapsedMs), fading out in its last quarter; nothing once the time is over or for an empty title.
    void drawLevelTitle(const std::string& parTitle, const std::string& parAct, long parElapsedMs);
    static constexpr long titleDurationMs = 2500;

    // The win's burst: small stars flying out from parCentre (on screen) and fading, parElapsedMs after the win;
    // nothing after burstDurationMs.
    void drawStarBurst(const Int2& parCentre, long parElapsedMs);
    static constexpr long burstDurationMs = 900;
    static constexpr int burstNbStars = 12;

    // Centred across, top at half height: the time-limit picture when parIsLostByTime, the death picture otherwise.
    void drawLostLevel(bool parIsLostByTime);
    // A veil over the whole window fading out while the level opens (until parTimeEndIntroduction), and in during
    // the curtainDurationMs before parTimeEndWon once won (-1 while not won). Times in milliseconds.
    void drawCurtain(long parNow, long parTimeEndIntroduction, long parTimeEndWon);
    // The veil's opacity at parNow: 255 at the level's first moment and at parTimeEndWon, 0 in between.
    static unsigned char getVeilOpacity(long parNow, long parTimeEndIntroduction, long parTimeEndWon);
    // The chooser's title and list while it is open, the initial-mana and tutorial lines under the time, and
    // parHelpText when not null.
    void drawEditorTexts(SaveAndLoadMenu& parChooser, bool parIsLoadingAndNotSaving, int parInitialMana,
                         bool parIsTutorial, const char* parHelpTextCanBeNull);
    // The editor's labels on the right (time, initial mana, tutorial) end above this line; they start at
    // getEditorLabelsLeft().
    int getEditorLabelsBottom() const;
    int getEditorLabelsLeft() const;
    // The file chooser's title line: typing a new name, or picking a file to load or to save over.
    static const char* getChooserTitle(bool parIsFrench, bool parIsTypingName, bool parIsLoadingAndNotSaving);
    // The chooser's title and list keep this many pixels from the window's left and right edges.
    static const int chooserSide = 30;

private:
    LevelOverlay(const LevelOverlay&);
    LevelOverlay& operator=(const LevelOverlay&);

    Font* font; // the world's, not owned
    bool isLanguageFrench;
    Sprite* youAreDeadText;
    Sprite* timeLimitDeathText;
    Sprite* smallStar;
    Sprite* remainingTimeText;
    Int2 remainingTimeNumberPosition;
    Int2 remainingTimeTextPosition;
    Int2 initialManaTextPosition;
};

#endif
