// The main menu's options page: its lines in either language from the settings store, and the settings each line
// changes. Static tables and helpers only; the menu keeps what acts on the program (language, window, restart).
#ifndef GAME_SCREENS_OPTIONS_PAGE_HPP
#define GAME_SCREENS_OPTIONS_PAGE_HPP

#include "Core.hpp"

#include <string>
#include <vector>

class XML;

class OptionsPage
{
public:
    static constexpr int itemBack = 0;
    static constexpr int itemLanguage = 1;
    static constexpr int itemFieldOfView = 2;
    static constexpr int itemFullscreen = 3;
    static constexpr int itemHairRendering = 5;
    static constexpr int nbResolutions = 8;
    // "config.xml" key of the ghost of the best run (off when missing).
    static const char* const ghostKey;

    // The page's lines after its title, in the current language, from parSettings (NULL: every value unknown).
    static std::vector<std::string> buildItems(XML* parSettings, bool parIsFrench);
    static int getItemCount();

    // On an on/off line past the window mode: flips its setting, sets outKey and returns true; elsewhere false.
    static bool toggleOption(XML& parSettings, int parItem, std::string& outKey);
    // On a volume line: moves it parSteps steps of 10 % (wrapping goes round from 100 % to 0), returns true.
    static bool changeVolume(XML& parSettings, int parItem, int parSteps, bool parIsWrapping);
    static bool isVolumeItem(int parItem);

    // The logical size of "stretch_resolution" values 1 to 7, (0, 0) for any other.
    static Int2 getResolutionSize(int parStretchResolution);
};

#endif
