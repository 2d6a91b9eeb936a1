// The small panel a level shows while it is paused: continue, play the level again, back to the menu. It only
// says what the player chose; the world it pauses acts on the choice. Owned by that world while it is shown.
#ifndef GAME_SCREENS_PAUSE_PANEL_HPP
#define GAME_SCREENS_PAUSE_PANEL_HPP

#include "screens/WindowBox.hpp"

#include <string>
#include <vector>

class Font;
class Sprite;

class PausePanel
{
public:
    enum Choice
    {
        choiceNone,
        choiceContinue,
        choicePlayAgain,
        choiceMenu
    };
    static constexpr int itemContinue = 0;
    static constexpr int itemPlayAgain = 1;
    static constexpr int itemMenu = 2;

    // The mouse button held when the panel opens counts only once released.
    PausePanel(Font* parFont, bool parIsFrench);
    ~PausePanel();
    PausePanel(const PausePanel&) = delete;
    PausePanel& operator=(const PausePanel&) = delete;

    // Up and down arrows move, Enter chooses, Escape continues.
    Choice injectKeyEvent(unsigned char parKey);
    // Once a frame: the row under the pointer is selected, a new left press on it chooses it. Reads the polled
    // input, so a replayed journal chooses as the recorded game did.
    Choice manageMouse();
    void draw();

    int getCurrentItem() const { return currentItem; }
    const std::vector<std::string>& getItems() const { return items; }
    const std::string& getTitle() const { return title; }
    WindowBox& getWindowBox() { return windowBox; }

private:
    static Choice choiceOf(int parItem);

    WindowBox windowBox;
    const Font* font;
    std::string title;
    std::vector<std::string> items;
    int currentItem;
    bool wasButtonPressed;
    Sprite* pointer; // drawn over the panel: the level's own cursor stands still under it
};

#endif
