// The beginner's help of a level (owned by the world when the level file asks for it): a text window near the top
// of the screen showing one tip at a time, paged with Tab and Backspace; paging past the last tip hides it. A
// shipped level shows only the tips of the ideas it brings first; a level of one's own shows them all.
#ifndef GAME_AMBIENCE_TUTORIAL_HPP
#define GAME_AMBIENCE_TUTORIAL_HPP

#include "Core.hpp"
#include "world/LevelOverlay.hpp"

#include <vector>

class Font;
class WindowBox;

class Tutorial
{
public:
    // One tip of the catalogue, in both languages (UTF-8).
    struct Tip
    {
        int level;      // the shipped level whose idea it explains; 0 for the tips of a level of one's own
        bool isWelcome; // shown first and without a number
        const char* english;
        const char* french;
    };

    // Every tip, by level, each level's welcome before its numbered tips.
    static const std::vector<Tip>& getCatalogue();
    // What a level shows, in order: its welcome, then its numbered tips. Level 1 also ends with the tip on hiding
    // the tips. A level of one's own (0), or a shipped level that brings no new idea, shows the general welcome,
    // every numbered tip in level order and that closing tip.
    static std::vector<const Tip*> getTipsOfLevel(int parLevelNumber);
    // Whether a shipped level has tips of its own.
    static bool hasTipsOfItsOwn(int parLevelNumber);

    // The printf format of the numbered titles, tip number then count ("Tip 1/8:", "Astuce 1/8 :").
    static const char* getTitleFormat(bool isLanguageFrench);

    Tutorial(Font* parFont, bool isLanguageFrench, int parLevelNumber = 0);
    virtual ~Tutorial();
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    void draw();
    void injectKeyEvent(unsigned char key);

    int getIdString() const { return idString; }
    int getNbTips() const { return static_cast<int>(tips.size()); }
    // idString once paged past the last tip: nothing drawn.
    int getIdHidden() const { return getNbTips(); }
    // The text of tip parIndex (0 the welcome) in the tutorial's language.
    const char* getTipText(int parIndex) const;
    const char* getTitle() const { return title; }
    const WindowBox& getWindowBox() const { return *windowBox; }
    // Where the tips' window starts (its height stays): the editor puts it under its own labels.
    void setTop(int parTop);
    static constexpr int defaultTop = LevelOverlay::hudBottom; // pixels from the top of the window, in play

private:
    std::vector<const Tip*> tips; // what this level shows, the welcome first
    bool isFrench;
    WindowBox* windowBox; // owned: the tip window, across the screen near its top
    int idString;         // 0 welcome, 1 .. n-1 numbered tips, n hidden
    char title[100];
};

#endif
