// The beginner's help of a level (owned by the world when the level file asks for it): a text window near the top
// of the screen showing one of nine tips, paged with Tab and Backspace; paging past the last tip hides it.
#ifndef GAME_AMBIENCE_TUTORIAL_HPP
#define GAME_AMBIENCE_TUTORIAL_HPP

#include "Core.hpp"
#include "world/LevelOverlay.hpp"

class Font;
class WindowBox;

class Tutorial
{
public:
    static constexpr int nbTips = 9;
    static constexpr int idHidden = 9; // idString past the last tip: nothing drawn

    // The tips of the current language and the word of the numbered titles, shared by every tutorial.
    static const char* tabStrings[nbTips];
    static const char* wordTrick;
    static void fillTabStringsFrench();
    static void fillTabStringsEnglish();

    Tutorial(Font* parFont, bool isLanguageFrench);
    virtual ~Tutorial();
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    void draw();
    void injectKeyEvent(unsigned char key);

    int getIdString() const { return idString; }
    const char* getTitle() const { return title; }
    const WindowBox& getWindowBox() const { return *windowBox; }
    // Where the tips' window starts (its height stays): the editor puts it under its own labels.
    void setTop(int parTop);
    static constexpr int defaultTop = LevelOverlay::hudBottom; // pixels from the top of the window, in play

private:
    WindowBox* windowBox; // owned: the tip window, across the screen near its top
    int idString;         // 0 welcome, 1 .. 8 numbered tips, 9 hidden
    char title[100];
};

#endif
