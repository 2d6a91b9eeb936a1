// The main menu's two pages of options: the player's own settings first, the technical ones on the "Advanced"
// page. Each line of either page is a row of one table: its text in either language from the settings store, and
// the setting it changes. Static tables and helpers only; the menu keeps what acts on the program (language,
// window, restart, moving between pages).
#ifndef GAME_SCREENS_OPTIONS_PAGE_HPP
#define GAME_SCREENS_OPTIONS_PAGE_HPP

#include "Core.hpp"

#include <string>
#include <vector>

class XML;

class OptionsPage
{
public:
    // Every line of the two pages; a page is a list of them, "Back" first.
    enum Line
    {
        lineBack,
        lineLanguage,
        lineDisplay,
        lineMusicVolume,
        lineEffectsVolume,
        lineGhost,
        lineHair,
        lineAdvanced,
        lineFieldOfView,
        lineHelpForDrop,
        line3D,
        lineLight,
        lineEnemyCollision,
        lineInertia,
        lineSelectionRing,
        lineSelectionZone,
    };
    static constexpr int nbResolutions = 8;
    // "config.xml" key of the ghost of the best run (off when missing).
    static const char* const ghostKey;
    static const char* const hairKey;

    static const std::vector<Line>& getPlayerPage();
    static const std::vector<Line>& getAdvancedPage();
    // The line at parItem of the page, lineBack past its end.
    static Line lineAt(const std::vector<Line>& parPage, int parItem);

    // The page's lines, in the current language, from parSettings (NULL: every value unknown).
    static std::vector<std::string> buildItems(const std::vector<Line>& parPage, XML* parSettings, bool parIsFrench);
    static std::string lineText(Line parLine, XML* parSettings, bool parIsFrench);

    // On a plain on/off line: flips its setting, sets outKey and returns true; elsewhere false.
    static bool toggleOption(XML& parSettings, Line parLine, std::string& outKey);
    // On a volume line: moves it parSteps steps of 10 % (wrapping goes round from 100 % to 0), returns true.
    static bool changeVolume(XML& parSettings, Line parLine, int parSteps, bool parIsWrapping);
    static bool isVolumeLine(Line parLine);
    // The percentage a volume line shows, -1 for any other line.
    static int getVolumePercent(XML& parSettings, Line parLine);

    // What a new player gets: the settings missing from parSettings are added with their default (the hair drawn,
    // the game's signature; everything else off). Settings already there are kept as they are.
    static void addMissingDefaults(XML& parSettings);

    // The logical size of "stretch_resolution" values 1 to 7, (0, 0) for any other.
    static Int2 getResolutionSize(int parStretchResolution);
};

#endif
