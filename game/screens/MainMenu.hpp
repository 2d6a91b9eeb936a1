// Stand-in for the main menu screen (held by the global mainMenu). It lacks the pages, the list window, the options,
// the sky and the magic-hair pointer: it writes the title and three lines; Enter plays "levels/1.lvl", e opens the
// editor on an empty world, Escape quits.
#ifndef GAME_SCREENS_MAIN_MENU_HPP
#define GAME_SCREENS_MAIN_MENU_HPP

#include "Autodestroyable.hpp"

#include <map>
#include <string>
#include <vector>

class MainMenu : public Autodestroyable
{
public:
    MainMenu(const std::vector<int>& parBestTimes, const std::map<std::string, int>& parBestTimesUserLevels);
    ~MainMenu() override {}

    void manage();
    void draw();
    void injectKeyEvent(unsigned char parKey);
    void injectMouseEvent(int parButton, int parState, int parX, int parY);
    void injectMouseMotionEvent(int parX, int parY, bool parIsPressedButton);

    const char* getCurrentSelectedLevel() const { return currentSelectedLevel.c_str(); }
    int getCurrentSelectedLevelNumber() const { return currentSelectedLevelNumber; }
    bool getIsLevelEditor() const { return isLevelEditor; }

    // Logical 2D size from the "stretch_resolution" setting; the stand-in keeps the window's own size.
    static void setResolution(int parStretchResolution);

private:
    std::vector<int> bestTimes;                      // milliseconds, shipped levels from 1
    std::map<std::string, int> bestTimesUserLevels; // milliseconds by file name
    std::string currentSelectedLevel;
    int currentSelectedLevelNumber; // 0 for a level outside the numbered sequence
    bool isLevelEditor;
};

#endif
