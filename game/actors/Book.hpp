// A book (element type 7) that opens while the heroine stands on it and shows the level's text in a window at
// the top of the screen, under the HUD. Owned by the scenery (by the heroine while she carries it); owns its window. Which book's
// window is shown is its level's (LevelState).
#ifndef GAME_ACTORS_BOOK_HPP
#define GAME_ACTORS_BOOK_HPP

#include "world/Element.hpp"
#include "world/LevelOverlay.hpp"

class LevelState;
class WindowBox;

class Book : public Element
{
public:
    explicit Book(unsigned int parIdSubType);
    ~Book() override;

    void manage(Scenery& parScenery) override;
    // Runs the opening or closing frames; while she overlaps the book its window waits for drawShownWindow.
    void draw() override;
    bool isCollidable() const override { return false; }
    bool isCatchable() const override { return true; }

    bool getIsCollidingPlayer() const { return isCollidingPlayer; }
    const WindowBox* getWindowBox() const { return windowBox; }

    // Draws the window of the level's book drawn last with its window open, then forgets it. The world calls it
    // after the sun and the water: drawn among the elements, the text would be hidden by what is drawn over them.
    static void drawShownWindow(LevelState& parLevel);
    static void drawShownWindow(); // the current level's (LevelState::current)

    static unsigned int getNbSubTypes() { return 1; }
    static const char* getImageFileNameForEditor(unsigned int parIdSubType);

    static constexpr unsigned int closedFrame = 0;
    static constexpr unsigned int openFrame = 2;
    // Pixels from the top of the screen: under the HUD, whose hearts and bars the page must never hide.
    static constexpr int windowTop = LevelOverlay::hudBottom;

private:
    Book(const Book&);
    Book& operator=(const Book&);

    bool isCollidingPlayer; // her box overlapped the book's at the last manage
    WindowBox* windowBox;   // owned; exists exactly while she overlaps the book
    LevelState& level;      // whose bookShown names this book while its window is to be drawn
};

#endif
