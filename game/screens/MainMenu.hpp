// The screen between levels (held by the global mainMenu): sky, title picture, the list window with the current
// page (main, shipped levels, user levels, options), the hair following the mouse, version and credit line. It ends
// with a status the dispatch reads, and owns the mapping from "stretch_resolution" to the logical 2D size.
#ifndef GAME_SCREENS_MAIN_MENU_HPP
#define GAME_SCREENS_MAIN_MENU_HPP

#include "Autodestroyable.hpp"
#include "Core.hpp"
#include "screens/OptionsPage.hpp"

#include <map>
#include <string>
#include <vector>

class Clouds;
class Font;
class PlayerHair;
class Sound_Abstract;
class Sprite;
class Sun;
class WindowBox;

class MainMenu : public Autodestroyable
{
public:
    // Pages of the menu (the field `menu`).
    static constexpr int pageShippedLevels = 0;
    static constexpr int pageUserLevels = 1;
    static constexpr int pageMain = 2;
    static constexpr int pageOptions = 3;
    static constexpr int pageAdvanced = 4; // the technical options, reached from the options page
    static constexpr int nbResolutions = 8;

    MainMenu(const std::vector<int>& parBestTimes, const std::map<std::string, int>& parBestTimesUserLevels);
    ~MainMenu() override;

    void manage();
    void draw();
    void injectKeyEvent(unsigned char parKey);
    void injectMouseEvent(int parButton, int parState, int parX, int parY);
    void injectMouseMotionEvent(int parX, int parY, bool parIsPressedButton);

    std::string getCurrentSelectedLevel() const;
    int getCurrentSelectedLevelNumber() const;
    bool getIsLevelEditor() const;

    // A line shown above the list until the menu goes (why the player is back here).
    void setMessage(const std::string& parEnglish, const std::string& parFrench);
    const std::string& getMessage(bool parIsFrench) const { return parIsFrench ? messageFrench : messageEnglish; }

    int getPage() const { return menu; }
    int getCurrentItem() const { return currentItem; }
    int getNbItems() const { return nbItems; }
    const std::vector<std::string>& getShippedLevelFiles() const { return devLevelsVector; }
    const std::vector<std::string>& getUserLevelFiles() const { return userLevelsVector; }
    // The title and the items of the page drawn last, in the current language.
    const std::string& getDrawnTitle() const { return title; }
    const std::vector<std::string>& getDrawnItems() const { return tmpstr; }
    const WindowBox& getWindowBox() const { return *windowBox; }

    // Logical 2D size from the "stretch_resolution" setting: 0 follows the window, 1 to 7 fix it.
    static void setResolution(int parStretchResolution);
    // The logical size of values 1 to 7, (0, 0) for any other.
    static Int2 getResolutionSize(int parStretchResolution);
    // 12340 ms gives 12''34, 12050 ms gives 12''05.
    static std::string formatBestTime(int parMilliseconds);
    // Shipped level files sorted by their leading number (equal numbers keep listing order), with their item texts;
    // names not ending with ".lvl" are left out.
    static void sortShippedLevels(std::vector<std::string> parNames, const std::vector<int>& parBestTimes,
                                  std::vector<std::string>& outFiles, std::vector<std::string>& outEnglish,
                                  std::vector<std::string>& outFrench);
    // User level files in listing order, leaving out anything that is not a ".lvl" file, with their item texts.
    static void listUserLevels(const std::vector<std::string>& parNames,
                               const std::map<std::string, int>& parBestTimes, std::vector<std::string>& outFiles,
                               std::vector<std::string>& outEnglish, std::vector<std::string>& outFrench);
    static bool hasLevelExtension(const std::string& parName);
    // Whether user level number parIndex (0-based, in getUserLevelFiles order) has no heroine: it is marked in
    // the list and, picked, says so instead of opening into a level lost at once.
    bool isUserLevelWithoutHeroine(std::size_t parIndex) const
    {
        return parIndex < userLevelsWithoutHeroine.size() && userLevelsWithoutHeroine[parIndex];
    }

private:
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    void addItem(const char* french, const char* english);
    void addItem(const std::string& parText);
    void buildPage();
    void buildOptionsPage();
    // The options page shown (player's or advanced), empty on any other page.
    const std::vector<OptionsPage::Line>& currentOptionLines() const;
    OptionsPage::Line currentLine() const { return OptionsPage::lineAt(currentOptionLines(), currentItem); }
    bool isOptionsPage() const { return menu == pageOptions || menu == pageAdvanced; }
    // Where the title picture ends and how it is scaled to the window: the whole width and a third of the
    // height at most, so that the list and the credit line below it always have room.
    float getPictureScale() const;
    int getListTop() const;
    int getCreditTop() const;
    void drawVolumeBars();
    void acceptKey();
    void validateItem();
    void validateMainPage();
    void validateOptionsPage();
    void goToPage(int parPage);
    // On a volume line of the options page: moves it parSteps steps of 10 % (Enter goes round from 100 % to 0),
    // applies it at once and returns true; anywhere else false.
    bool changeVolume(int parSteps, bool parIsWrapping);
    // False, with a message on the menu, when "config.xml" could not be written.
    bool saveSettings();
    Int2 getHairAnchor() const;

    Font* font;
    unsigned int levelReached; // shipped levels that may be chosen: stored times + 1
    int currentItem;
    Sprite* picture;
    WindowBox* windowBox; // owned
    bool isFrench;
    int menu; // current page
    Sound_Abstract* soundMainMenuItem;
    std::vector<std::string> devLevelsVector;
    std::vector<std::string> userLevelsVector;
    std::vector<std::string> devLevelsDescription, devLevelsDescriptionFrench;
    std::vector<std::string> userLevelsDescription, userLevelsDescriptionFrench;
    std::vector<bool> userLevelsWithoutHeroine;
    void markIncompleteUserLevels();
    int incrementItem; // items added during the current draw
    int nbItems;       // items of the page drawn last
    std::vector<std::string> tmpstr;
    std::string title;
    Sprite* mouse;
    Int2 relativePositionHair; // hair anchor from the top centre of the window
    PlayerHair* hair;          // owned
    bool isHairRendering;
    Sun* sun;       // owned
    Clouds* clouds; // owned
    std::string messageEnglish, messageFrench;
};

#endif
