// The card between a won level and what follows (held by the global levelCard): the level's name and act, its time
// beside the designer's, its best time and whether it is a new best, on a night-blue veil, with the keys to go on. It ends with a status the dispatch
// reads: the next level (or the end of the story, or the menu for a user level), the same level again, the menu.
#ifndef GAME_SCREENS_LEVEL_CARD_HPP
#define GAME_SCREENS_LEVEL_CARD_HPP

#include "Autodestroyable.hpp"
#include "Core.hpp"

#include <string>
#include <vector>

class Font;
class Sound_Abstract;
class Sprite;

class LevelCard : public Autodestroyable
{
public:
    // Keys pressed this soon after the card shows up were meant for the level that has just ended.
    static constexpr long keyDelayMs = 300;

    // What the card tells about the level just won.
    struct Result
    {
        int levelNumber = 0;   // shipped level from 1; 0 for a user level
        std::string levelName; // a user level's name as the menu shows it (no folder, no ".lvl")
        int timeMs = 0;
        bool hasBestTime = false; // false only when no best time could be kept
        int bestTimeMs = 0;
        bool isNewBest = false;   // timeMs is the level's first time or beats the one stored before
        bool isSaved = true;      // false when the best times could not be written (a full disk)
        bool isLastLevel = false; // the last shipped level: Enter leads to the end of the story
        bool hasDesignerTime = false; // a shipped level whose designer's time is known
        int designerTimeMs = 0;
        int secretsInLevel = 0;   // the level's secrets (0: it has none, and the card says nothing of them)
        int secretsFound = 0;     // of those, found in this run or an earlier one
    };

    LevelCard(const Result& parResult, bool parIsFrench);
    ~LevelCard() override;
    LevelCard(const LevelCard&) = delete;
    LevelCard& operator=(const LevelCard&) = delete;

    void manage() {}
    void draw();
    // Enter: on; p: this level again; Escape: the main menu.
    void injectKeyEvent(unsigned char parKey);

    const Result& getResult() const { return result; }
    bool getIsFrench() const { return isFrench; }
    // The texts of the card in its language: the title, the times, then one line per key.
    const std::string& getTitle() const { return title; }
    // A shipped level's name and act, under the title; empty for the player's own levels.
    const std::string& getSubtitle() const { return subtitle; }
    const std::vector<std::string>& getTimeLines() const { return timeLines; }
    const std::vector<std::string>& getKeyLines() const { return keyLines; }

    static std::string makeTitle(const Result& parResult, bool parIsFrench);
    static std::string makeSubtitle(const Result& parResult, bool parIsFrench);
    static std::vector<std::string> makeTimeLines(const Result& parResult, bool parIsFrench);
    static std::vector<std::string> makeKeyLines(const Result& parResult, bool parIsFrench);
    // "user_levels/castle.lvl" gives castle: what the menu calls the level.
    static std::string levelNameOf(const std::string& parLevelFileName);

    // Shared with the closing screen: the night sky it is drawn on, one text centred on a line, the pointer.
    static void drawNightVeil();
    static int drawCentred(Font& parFont, int parY, const std::string& parText, const Color& parColor,
                           float parScale = 1.0f); // returns the y below the line
    static void drawPointer(Sprite* parMouse);

private:
    Result result;
    bool isFrench;
    long timeShown; // Utils::getTime() when the card was made
    std::string title;
    std::string subtitle;
    std::vector<std::string> timeLines;
    std::vector<std::string> keyLines;
    Sprite* mouse;
    Sound_Abstract* soundKey;
};

#endif
