// The main menu: level lists sorted by number with best times, stray files left out, the pages and their keys,
// options in both languages that reach "config.xml" only through "Back" or leaving full screen, and the mouse.
#include "screens/MainMenu.hpp"


#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/ScreenStatus.hpp"
#include "DeviceManager.hpp"
#include "DrawBackend.hpp"
#include "FileManager.hpp"
#include "MusicStream.hpp"
#include "screens/OptionsPage.hpp"
#include "screens/WindowBox.hpp"
#include "Sound.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "support/LevelBytesBuilder.hpp"
#include "support/TestPictures.hpp"
#include "support/TextSupport.hpp"
#include "support/WidgetTestSupport.hpp"
#include "support/WorldTestSupport.hpp"
#include "XML.hpp"
#include "world/ElementType.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace
{
    // One duration and the exact text expected for it.
    struct TimeCase
    {
        int milliseconds;
        const char* shown;
    };

    // Runs each test in a scratch folder that is also the current directory, so relative names
    // such as "config.xml", "levels" and "user_levels" point there. The menu is driven by keys or
    // the mouse, then drawn, and the tests compare its texts, the shared settings object and the
    // files it wrote. The menu under test sits in mainMenu, which
    // Autodestroyable::checkAndGetStatus sets to null once the menu has finished.
    class MainMenuTest : public WorldTest
    {
    protected:
        // The base set-up comes first because the font is built with deviceManager. The two
        // assertions end the set-up when the links or the change of directory fail, so the
        // relative writes below cannot land in whatever directory the test binary was started
        // from.
        void SetUp() override
        {
            WorldTest::SetUp();
            folder = testpictures::makeScratchFolder();
            // The command goes through the shell because the "*.png" pattern has to be expanded.
            ASSERT_EQ(std::system(("ln -s " + getPictureFolder() + "/*.png " + folder + "/").c_str()), 0);
            ASSERT_EQ(chdir(folder.c_str()), 0);
            testpictures::writePlainPng("mainmenu.png", 256, 64);
            widgettest::writeEvenFont("font.tga", 16);
            font = new Font(deviceManager, "font.tga", 8, false);
            Font::setDefaultFont(font);
            // Starts with no values at all, and OptionsPage::addMissingDefaults is not called
            // here. Tests on the options page therefore see the menu's behaviour for missing keys,
            // not the settings of a new player.
            settings = new XML();
            mkdir("levels", 0755);
            mkdir("user_levels", 0755);
        }

        // The menu goes first, while the settings and the font it was built with still exist. The
        // default font is cleared before the font is deleted so that it does not point to freed
        // memory. A test that ended its menu leaves mainMenu null, which delete accepts.
        void TearDown() override
        {
            delete mainMenu;
            mainMenu = NULL;
            delete settings;
            settings = NULL;
            Font::setDefaultFont(NULL);
            delete font;
            WorldTest::TearDown();
            std::system(("rm -rf " + folder).c_str());
        }

        // The unnamed stream is closed at the end of the statement, so the file is complete when
        // the menu lists the folder. Its single byte is no level; this suits tests that need just
        // a file name.
        static void touch(const std::string& parPath) { std::ofstream(parPath.c_str()) << "x"; }

        // Replaces the current menu, so a reference returned by an earlier call is invalid
        // afterwards. The first draw is made here because getDrawnTitle and getDrawnItems report
        // what was last drawn. parTimes holds the best times of the shipped levels in list order,
        // parUser those of the user's levels by full file name.
        MainMenu& makeMenu(const std::vector<int>& parTimes = {}, const std::map<std::string, int>& parUser = {})
        {
            delete mainMenu;
            mainMenu = new MainMenu(parTimes, parUser);
            mainMenu->draw();
            return *mainMenu;
        }

        // Moves down to the item and presses Enter, as a player would.
        static void choose(MainMenu& parMenu, int parItem)
        {
            // Key 30 moves up and 31 moves down. The item must exist on the current page: both
            // keys stop at the ends of the list, so one of these loops would not finish for a
            // number outside it.
            while (parMenu.getCurrentItem() > parItem)
                parMenu.injectKeyEvent(30);
            while (parMenu.getCurrentItem() < parItem)
                parMenu.injectKeyEvent(31);
            ASSERT_EQ(parMenu.getCurrentItem(), parItem);
            parMenu.injectKeyEvent(13);
            // The page or text changed by Enter shows in the drawn items after another draw. This
            // also works after a final choice, since the menu stays alive until its status is
            // asked for.
            parMenu.draw();
        }

        std::string folder;
        // Owned by the fixture. A test that needs other letters must delete it, store the new font
        // here and set that as the default font again.
        Font* font = nullptr;
    };
}

TEST(MainMenuLists, BestTimeShowsTwoDigitHundredthsAndMinutesOnceItPassesOne)
{
    // Digits past the hundredths are cut, not rounded: 999 gives 0''99 and 83456 gives 1'23''45.
    // Seconds get a leading zero once there are minutes, as in 1'05''40 for 65400, but not below
    // one minute, as in 0''00.
    const TimeCase cases[] = {{12340, "12''34"}, {12050, "12''05"}, {83456, "1'23''45"}, {0, "0''00"},
                              {999, "0''99"},    {1000, "1''00"},   {60009, "1'00''00"}, {65400, "1'05''40"}};
    for (const TimeCase& c : cases)
        EXPECT_EQ(MainMenu::formatBestTime(c.milliseconds), c.shown) << c.milliseconds;
}

TEST(MainMenuLists, ShippedLevelsAreSortedByTheirNumberAndStrayFilesLeftOut)
{
    std::vector<std::string> files, english, french;
    // Sorting by number puts 2 before 10, where sorting by text would put "10.lvl" first. "3.lvl~"
    // shows that the name must end in ".lvl". The two times belong to the first two places of the
    // sorted list, so level 10 in third place has none.
    MainMenu::sortShippedLevels({"10.lvl", "2.lvl", "notes.txt", "1.lvl", "3.lvl~"}, {1500, 2600}, files, english,
                                french);
    EXPECT_EQ(files, (std::vector<std::string>{"1.lvl", "2.lvl", "10.lvl"}));
    EXPECT_EQ(english, (std::vector<std::string>{"1. First steps, act I (best time: 1''50)",
                                                 "2. Potions, act I (best time: 2''60)", "10. The watchtower, act III"}));
    EXPECT_EQ(french, (std::vector<std::string>{"1. Premiers pas, acte I (meilleur temps : 1''50)",
                                                "2. Les potions, acte I (meilleur temps : 2''60)",
                                                "10. La tour de guet, acte III"}));
}

TEST(MainMenuLists, EqualNumbersKeepListingOrderAndFourthLevelShowsItsTime)
{
    std::vector<std::string> files, english, french;
    // Best times are taken by place in the sorted list, not by level number. The two names without
    // digits fill places 0 and 1 and push level 4 to place 5, past the five times given, so its
    // line shows none.
    MainMenu::sortShippedLevels({"4.lvl", "b.lvl", "a.lvl", "1.lvl", "2.lvl", "3.lvl"}, {1, 2, 3, 4, 83456}, files,
                                english, french);
    // Names without digits count as level 0, in listing order.
    EXPECT_EQ(files, (std::vector<std::string>{"b.lvl", "a.lvl", "1.lvl", "2.lvl", "3.lvl", "4.lvl"}));
    EXPECT_EQ(english[5], "4. Under the waves, act I");
    files.clear();
    // Without the two extra files level 4 is at place 3 and gets the fourth time. The text lists
    // still hold the six lines of the first call, where index 3 was level 2, so the checks below
    // also need the call to replace old lines.
    MainMenu::sortShippedLevels({"4.lvl", "1.lvl", "2.lvl", "3.lvl"}, {1, 2, 3, 83456}, files, english, french);
    EXPECT_EQ(english[3], "4. Under the waves, act I (best time: 1'23''45)");
    EXPECT_EQ(french[3], "4. Sous les vagues, acte I (meilleur temps : 1'23''45)");
}

TEST(MainMenuLists, UserLevelsKeepListingOrderLeaveOutStrayFilesAndShowTimesByFullName)
{
    std::vector<std::string> files, english, french;
    // The time is looked up with the ending included: "b.lvl" finds 5000, while the key "castle"
    // does not match "castle.lvl" and leaves that line without a time. The last name, "lvl", lacks
    // the dot and is left out.
    MainMenu::listUserLevels({"castle.lvl", "castle.lvl~", ".directory", "b.lvl", "b.lvl.bak", "lvl"},
                             {{"b.lvl", 5000}, {"castle", 1}}, files, english, french);
    EXPECT_EQ(files, (std::vector<std::string>{"castle.lvl", "b.lvl"}));
    EXPECT_EQ(english, (std::vector<std::string>{"castle", "b (best time: 5''00)"}));
    EXPECT_EQ(french, (std::vector<std::string>{"castle", "b (meilleur temps : 5''00)"}));
}

TEST(MainMenuLists, TemporariesOfSavesAreLeftOutSilentlyAndStrayNamesAreSaidCut)
{
    std::vector<std::string> files, english, french;
    testing::internal::CaptureStderr();
    // Three kinds of name: the temporary of a save, which must be skipped without a word, a real
    // level, and a long stray name holding an escape character. The hexadecimal escape ends before
    // the bracket, because a bracket is no hexadecimal digit.
    MainMenu::listUserLevels({".castle.lvl.kelva-save-Ab12Cd", "castle.lvl", "bad\x1b[2J" + std::string(500, 'x')}, {},
                             files, english, french);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(files, (std::vector<std::string>{"castle.lvl"}));
    EXPECT_EQ(said.find("kelva-save"), std::string::npos) << said;
    // The escape character must come out as a question mark so that a file name cannot send
    // control sequences to the terminal. The size limit below makes sure that the 500 letters are
    // cut.
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
    EXPECT_NE(said.find("bad?[2J"), std::string::npos) << said;
    EXPECT_LT(said.size(), 300u) << said;
}

TEST_F(MainMenuTest, StrayFileInUserLevelsDoesNotStopTheMenu)
{
    touch("user_levels/castle.lvl");
    touch("user_levels/castle.lvl~");
    touch("user_levels/.directory");
    MainMenu& menu = makeMenu();
    EXPECT_EQ(menu.getUserLevelFiles(), (std::vector<std::string>{"castle.lvl"}));
    choose(menu, 1);
    // The file holds one byte and no level, yet its line carries no mark and it can be chosen.
    // Item 0 is "Back", so the first file is item 1.
    EXPECT_EQ(menu.getDrawnItems(), (std::vector<std::string>{"Back", "castle"}));
    choose(menu, 1);
    EXPECT_EQ(menu.getCurrentSelectedLevel(), "user_levels/castle.lvl");
    // User levels have no number and report 0.
    EXPECT_EQ(menu.getCurrentSelectedLevelNumber(), 0);
    // Once this returns a finished status, mainMenu is null and the reference menu must not be
    // used. Whatever is read from the menu has to be read before.
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&mainMenu), ScreenStatus::menuLevelChosen);
}

TEST_F(MainMenuTest, ShippedLevelsShowTheDesignersTimeToBeatFromTheGameFolder)
{
    for (const char* name : {"1.lvl", "2.lvl", "3.lvl"})
        touch(std::string("levels/") + name);
    // Written before makeMenu, since the times must be in the folder when the menu prepares its
    // lists. The best time of level 1, 12340, is below 14600 and counts as beaten; that of level
    // 2, 12050, is above 11800 and does not.
    std::ofstream("designer_times.txt") << "# level ms\n1 14600\n2 11800\n3 11300\n";
    MainMenu& menu = makeMenu({12340, 12050});
    choose(menu, 0);
    EXPECT_EQ(menu.getDrawnItems(),
              (std::vector<std::string>{"Back", "1. First steps, act I (best time: 12''34, to beat: 14''60, beaten!)",
                                        "2. Potions, act I (best time: 12''05, to beat: 11''80)",
                                        "3. The brick stair, act I (time to beat: 11''30)"}));
}

TEST_F(MainMenuTest, MissingLevelFoldersGiveEmptyLists)
{
    // Removes the folders made by the set-up, so the menu has to cope with directories it cannot
    // open. The page then holds nothing but its way back.
    ASSERT_EQ(std::system("rm -rf levels user_levels"), 0);
    MainMenu& menu = makeMenu();
    choose(menu, 0);
    EXPECT_EQ(menu.getDrawnItems(), (std::vector<std::string>{"Back"}));
}

TEST_F(MainMenuTest, ShippedLevelsPageOffersTheLevelsReachedWithTheirTimes)
{
    for (const char* name : {"1.lvl", "10.lvl", "2.lvl", "3.lvl", "4.lvl"})
        touch(std::string("levels/") + name);
    // Two best times mean two finished levels, so the page offers these and the next one. Levels 4
    // and 10 exist as files but are not listed.
    MainMenu& menu = makeMenu({12340, 12050});
    EXPECT_EQ(menu.getDrawnTitle(), "Main menu");
    EXPECT_EQ(menu.getDrawnItems(),
              (std::vector<std::string>{"Play", "Your levels", "Options", "Level editor", "Quit"}));
    choose(menu, 0);
    EXPECT_EQ(menu.getDrawnTitle(), "Select a level");
    EXPECT_EQ(menu.getDrawnItems(),
              (std::vector<std::string>{"Back", "1. First steps, act I (best time: 12''34)",
                                        "2. Potions, act I (best time: 12''05)", "3. The brick stair, act I"}));
    // "Back" and three levels.
    EXPECT_EQ(menu.getNbItems(), 4);
    menu.injectKeyEvent(31);
    menu.injectKeyEvent(31);
    // The selected level follows the cursor and is known before Enter is pressed.
    EXPECT_EQ(menu.getCurrentSelectedLevel(), "levels/2.lvl");
    EXPECT_EQ(menu.getCurrentSelectedLevelNumber(), 2);
    menu.injectKeyEvent(31);
    menu.injectKeyEvent(31); // no fifth item: level 4 is not reached
    EXPECT_EQ(menu.getCurrentSelectedLevel(), "levels/3.lvl");
    menu.injectKeyEvent(13);
    EXPECT_FALSE(menu.getIsLevelEditor());
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&mainMenu), ScreenStatus::menuLevelChosen);
    EXPECT_EQ(mainMenu, nullptr);
}

TEST_F(MainMenuTest, UpOnTheFirstItemChangesNothingAndBackReturnsToTheMainPage)
{
    MainMenu& menu = makeMenu();
    // Key 30 on the first item must not go round to the last one.
    menu.injectKeyEvent(30);
    EXPECT_EQ(menu.getCurrentItem(), 0);
    choose(menu, 0);
    EXPECT_EQ(menu.getPage(), MainMenu::pageShippedLevels);
    choose(menu, 0); // "Back"
    EXPECT_EQ(menu.getPage(), MainMenu::pageMain);
    choose(menu, 2);
    EXPECT_EQ(menu.getPage(), MainMenu::pageOptions);
    // Key 27 on a page below the main one goes back without ending the menu, which the status at
    // the end confirms.
    menu.injectKeyEvent(27);
    EXPECT_EQ(menu.getPage(), MainMenu::pageMain);
    EXPECT_EQ(menu.getCurrentItem(), 0);
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&mainMenu), ScreenStatus::notFinished);
}

TEST_F(MainMenuTest, EscapeOnTheMainPageAndQuitEndTheProgram)
{
    makeMenu().injectKeyEvent(27);
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&mainMenu), ScreenStatus::menuQuit);
    // The first menu is gone at this point and mainMenu is null, so a new one is needed to try the
    // "Quit" item.
    MainMenu& menu = makeMenu();
    choose(menu, 4);
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&mainMenu), ScreenStatus::menuQuit);
}

TEST_F(MainMenuTest, LevelEditorItemOpensAnEmptyLevelInTheEditor)
{
    MainMenu& menu = makeMenu();
    choose(menu, 3);
    // The editor ends the menu with the same status as a chosen level. The flag and the empty path
    // are what tell the two apart.
    EXPECT_TRUE(menu.getIsLevelEditor());
    EXPECT_EQ(menu.getCurrentSelectedLevel(), "");
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&mainMenu), ScreenStatus::menuLevelChosen);
}

// The player's settings on the options page, the technical ones on its "Advanced" page, in either language.
TEST_F(MainMenuTest, OptionsPageShowsItsLinesInEitherLanguage)
{
    MainMenu& menu = makeMenu();
    choose(menu, 2);
    EXPECT_EQ(menu.getDrawnTitle(), "Options");
    // Hair rendering is off here although a new player has it on, because the fixture's settings
    // are empty and no defaults were added. The volumes show that missing values read as 70 and
    // 100 percent.
    const std::vector<std::string> english = {"Back",
                                              "Language: English",
                                              "Display: window",
                                              "Music volume: 70%",
                                              "Sound effects volume: 100%",
                                              "Ghost of your best run: off",
                                              "Hair rendering: off",
                                              "Advanced"};
    EXPECT_EQ(menu.getDrawnItems(), english);
    // Each choice flips a setting from off to on, and the page stays open, so several lines can be
    // changed in a row.
    choose(menu, 5);
    choose(menu, 6);
    EXPECT_TRUE(settings->getBoolValue("is_ghost_shown"));
    EXPECT_TRUE(settings->getBoolValue("is_hair_rendering"));
    EXPECT_EQ(menu.getDrawnItems()[5], "Ghost of your best run: on");
    EXPECT_EQ(menu.getDrawnItems()[6], "Hair rendering: on");

    choose(menu, 7);
    EXPECT_EQ(menu.getPage(), MainMenu::pageAdvanced);
    EXPECT_EQ(menu.getDrawnTitle(), "Advanced");
    const std::vector<std::string> advanced = {"Back",
                                               "Field of view: follows the window size",
                                               "Help for dropping objects: off",
                                               "3D rendering: off",
                                               "3D lighting: off",
                                               "Flying enemy collision detection: off",
                                               "Object inertia: off",
                                               "Selection ring: off",
                                               "Selection: square around Kelva"};
    EXPECT_EQ(menu.getDrawnItems(), advanced);
    // Every on/off line flips with its own setting.
    for (int item = 2; item < 9; item++)
        choose(menu, item);
    const std::vector<std::string> advancedOn = {"Back",
                                                 "Field of view: follows the window size",
                                                 "Help for dropping objects: on",
                                                 "3D rendering: on",
                                                 "3D lighting: on",
                                                 "Flying enemy collision detection: on",
                                                 "Object inertia: on (experimental)",
                                                 "Selection ring: on",
                                                 "Selection: whole screen (easier)"};
    EXPECT_EQ(menu.getDrawnItems(), advancedOn);
    for (const char* key : {"is_help_for_drop", "is_3d", "is_showing_selection", "is_light", "is_enemy_collision",
                            "is_inertia", "is_selecting_all_screen"})
        EXPECT_TRUE(settings->getBoolValue(key)) << key;
    menu.injectKeyEvent(27); // Escape goes back to the options, not to the main page
    menu.draw();
    EXPECT_EQ(menu.getPage(), MainMenu::pageOptions);

    choose(menu, 1); // the language changes every text at the next draw
    const std::vector<std::string> french = {"Retour",
                                             "Langue : français",
                                             "Affichage : fenêtre",
                                             "Volume de la musique : 70 %",
                                             "Volume des effets sonores : 100 %",
                                             "Fantôme de ta meilleure course : activé",
                                             "Rendu des cheveux : activé",
                                             "Avancé"};
    EXPECT_EQ(menu.getDrawnItems(), french);
    // The position of an item does not depend on the language, so the same numbers work on the
    // French pages.
    choose(menu, 7);
    EXPECT_EQ(menu.getDrawnTitle(), "Avancé");
    const std::vector<std::string> frenchAdvanced = {"Retour",
                                                     "Champ de vision : suit la taille de la fenêtre",
                                                     "Aide pour lâcher les objets : activée",
                                                     "Rendu 3D : activé",
                                                     "Éclairage 3D : activé",
                                                     "Collision des ennemis volants : activée",
                                                     "Inertie des objets : activée (expérimentale)",
                                                     "Anneau de sélection : activé",
                                                     "Sélection : tout l’écran (plus facile)"};
    EXPECT_EQ(menu.getDrawnItems(), frenchAdvanced);
    choose(menu, 0); // "Retour" of the advanced page: back to the options, nothing written yet
    EXPECT_EQ(menu.getPage(), MainMenu::pageOptions);
    EXPECT_FALSE(FileManager::fileExists("config.xml"));
    menu.injectKeyEvent(27);
    menu.draw();
    EXPECT_EQ(menu.getDrawnTitle(), "Menu principal");
    EXPECT_EQ(menu.getDrawnItems()[0], "Jouer");
    EXPECT_EQ(menu.getDrawnItems()[1], "Tes niveaux");
}

// A new player's settings: the hair drawn (the game's signature, and the shipped journals are recorded with it),
// everything else off; what a player chose is never changed by the defaults.
TEST(OptionsDefaults, ANewPlayerHasTheHairDrawnAndEverythingElseOff)
{
    XML fresh;
    OptionsPage::addMissingDefaults(fresh);
    const struct
    {
        const char* key;
        bool isOn;
    } cases[] = {{"is_hair_rendering", true},   {"is_fullscreen", false},       {"is_ghost_shown", false},
                 {"is_help_for_drop", false},   {"is_3d", false},               {"is_light", false},
                 {"is_enemy_collision", false}, {"is_inertia", false},          {"is_showing_selection", false},
                 {"is_selecting_all_screen", false}};
    for (const auto& c : cases)
    {
        // The key is looked for apart from its value, because a default of false has to be stored
        // in the settings and not just read as false.
        ASSERT_EQ(fresh.getItemsBool().count(c.key), 1u) << c.key << " was not added";
        EXPECT_EQ(fresh.getBoolValue(c.key), c.isOn) << c.key;
    }
    EXPECT_EQ(fresh.getItemsBool().count("is_french"), 0u) << "the language is no option with a default here";

    XML chosen;
    // Both values are the opposite of their defaults, true for the hair and false for 3D, so a
    // default written over a choice would show.
    chosen.setBoolValue("is_hair_rendering", false);
    chosen.setBoolValue("is_3d", true);
    OptionsPage::addMissingDefaults(chosen);
    EXPECT_FALSE(chosen.getBoolValue("is_hair_rendering"));
    EXPECT_TRUE(chosen.getBoolValue("is_3d"));
}

TEST_F(MainMenuTest, OptionsReachConfigOnlyThroughBackAndSurviveARestart)
{
    MainMenu& menu = makeMenu();
    choose(menu, 2);
    choose(menu, 1); // French
    choose(menu, 6); // hair rendering
    choose(menu, 5); // the ghost of the best run
    menu.injectKeyEvent(27);
    // Escape leaves the file alone but does not undo anything: the three changes stay in settings.
    // The second visit therefore needs just "Back" to write them all.
    EXPECT_FALSE(FileManager::fileExists("config.xml")) << "Escape must not save";
    choose(menu, 2);
    choose(menu, 0); // "Retour" saves
    ASSERT_TRUE(FileManager::fileExists("config.xml"));
    // No temporary file may stay behind after a successful save.
    EXPECT_FALSE(FileManager::fileExists("config.xml.tmp"));

    // A fresh start reads them back and shows the menu in French.
    delete settings;
    // The old menu still exists while its settings are replaced. It is not used in between, and
    // makeMenu deletes it before building the next one.
    settings = new XML();
    settings->loadFile("config.xml", true);
    EXPECT_TRUE(settings->getBoolValue("is_french"));
    EXPECT_TRUE(settings->getBoolValue("is_hair_rendering"));
    EXPECT_TRUE(settings->getBoolValue("is_ghost_shown"));
    MainMenu& again = makeMenu();
    EXPECT_EQ(again.getDrawnTitle(), "Menu principal");
}

TEST_F(MainMenuTest, VolumeLinesMoveByTenApplyAtOnceAndReachConfigThroughBack)
{
    // The null device of this test binary: the volumes reach real OpenAL sources.
    soundManager = new SoundManager(0, NULL);
    // The sound manager exists before the menu so that each volume step can be checked on it as
    // well as in the settings.
    MainMenu& menu = makeMenu();
    choose(menu, 2);
    const int musicItem = 3, effectsItem = 4;
    struct Step
    {
        int item;
        unsigned char key; // 13 Enter (goes round after 100 %), 28 right, 29 left (both stop at the ends)
        int musicPercent, effectsPercent;
    };
    // The steps build on each other, starting from 70 and 100 percent. Enter takes the music from
    // 70 to 80, two presses of right reach 100, a third changes nothing, and Enter then goes round
    // to 0, where left changes nothing either. The steps on the effects must leave the music at 0,
    // and the last one must leave the effects at 10.
    const Step steps[] = {{musicItem, 13, 80, 100},   {musicItem, 28, 90, 100},  {musicItem, 28, 100, 100},
                          {musicItem, 28, 100, 100},  {musicItem, 13, 0, 100},   {musicItem, 29, 0, 100},
                          {effectsItem, 29, 0, 90},   {effectsItem, 13, 0, 100}, {effectsItem, 13, 0, 0},
                          {effectsItem, 28, 0, 10},   {musicItem, 28, 10, 10}};
    for (const Step& step : steps)
    {
        // The cursor is moved by hand because choose would press Enter, which is itself one of the
        // keys under test.
        while (menu.getCurrentItem() < step.item)
            menu.injectKeyEvent(31);
        while (menu.getCurrentItem() > step.item)
            menu.injectKeyEvent(30);
        menu.injectKeyEvent(step.key);
        menu.draw();
        const std::string where = "key " + std::to_string(step.key) + " on item " + std::to_string(step.item);
        EXPECT_EQ(settings->getIntValue("music_volume"), step.musicPercent) << where;
        EXPECT_EQ(settings->getIntValue("effects_volume"), step.effectsPercent) << where;
        // The gain is the square of the percentage: 80 percent gives 0.8 * 0.8 = 0.64, and 100
        // percent stays 1.
        const float musicGain = step.musicPercent / 100.0f, effectsGain = step.effectsPercent / 100.0f;
        EXPECT_FLOAT_EQ(soundManager->getMusic()->getVolume(), musicGain * musicGain) << where;
        EXPECT_FLOAT_EQ(soundManager->getEffectsVolume(), effectsGain * effectsGain) << where;
    }
    EXPECT_EQ(menu.getDrawnItems()[musicItem], "Music volume: 10%");
    EXPECT_EQ(menu.getDrawnItems()[effectsItem], "Sound effects volume: 10%");
    EXPECT_EQ(menu.getPage(), MainMenu::pageOptions) << "a volume line is no way out of the page";

    choose(menu, 0); // "Back" saves
    XML stored;
    stored.loadFile("config.xml", true);
    EXPECT_EQ(stored.getIntValue("music_volume"), 10);
    EXPECT_EQ(stored.getIntValue("effects_volume"), 10);
    delete soundManager;
    // The pointer is shared beyond this test, so it must not keep the address of the deleted
    // manager.
    soundManager = NULL;
}

TEST_F(MainMenuTest, FieldOfViewCyclesThroughItsEightValuesAndAppliesAtOnce)
{
    struct ResolutionCase
    {
        int value;
        Int2 size;
        const char* label; // a size is written with the multiplication sign between no-break spaces
    };
    const ResolutionCase cases[] = {
        {1, Int2(800, 600), "Field of view: 800\u00A0\u00D7\u00A0600 in any window"},
        {2, Int2(1024, 768), "Field of view: 1024\u00A0\u00D7\u00A0768 in any window"},
        {3, Int2(1280, 800), "Field of view: 1280\u00A0\u00D7\u00A0800 in any window"},
        {4, Int2(1280, 960), "Field of view: 1280\u00A0\u00D7\u00A0960 in any window"},
        {5, Int2(1280, 1024), "Field of view: 1280\u00A0\u00D7\u00A01024 in any window"},
        {6, Int2(1680, 1050), "Field of view: 1680\u00A0\u00D7\u00A01050 in any window"},
        {7, Int2(1600, 1200), "Field of view: 1600\u00A0\u00D7\u00A01200 in any window"},
        {0, Int2(1024, 768), "Field of view: follows the window size"}};
    MainMenu& menu = makeMenu();
    choose(menu, 2);
    choose(menu, 7); // the advanced page
    for (const ResolutionCase& c : cases)
    {
        // One press for each case: leaving out or moving a case would shift all those after it.
        choose(menu, 1);
        EXPECT_EQ(settings->getIntValue("stretch_resolution"), c.value);
        EXPECT_EQ(deviceManager->getWindowSize(), c.size) << c.value;
        EXPECT_EQ(menu.getDrawnItems()[1], c.label);
        // The label holds characters outside plain ASCII, so it is also checked that the letters
        // of the game can draw them.
        EXPECT_TRUE(texttest::undrawableCharacters(menu.getDrawnItems()[1]).empty()) << c.label;
    }
    EXPECT_EQ(menu.getDrawnItems()[1], "Field of view: follows the window size");
    // Numbers just outside 0 to 7 give an empty size.
    EXPECT_EQ(MainMenu::getResolutionSize(8), Int2(0, 0));
    EXPECT_EQ(MainMenu::getResolutionSize(-1), Int2(0, 0));
}

TEST_F(MainMenuTest, FullScreenKeepsTheMenuAndWindowedSavesAndRestarts)
{
    MainMenu& menu = makeMenu();
    choose(menu, 2);
    // Going to full screen takes effect with the menu still running and writes nothing.
    choose(menu, 2);
    EXPECT_TRUE(settings->getBoolValue("is_fullscreen"));
    EXPECT_EQ(menu.getDrawnItems()[2], "Display: full screen");
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&mainMenu), ScreenStatus::notFinished);
    EXPECT_FALSE(FileManager::fileExists("config.xml"));
    choose(*mainMenu, 2);
    // Going back to a window needs a restart, so the settings must be in the file before the
    // program ends, without any visit to "Back".
    EXPECT_TRUE(FileManager::fileExists("config.xml"));
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&mainMenu), ScreenStatus::menuRestartProgram);
}

// A folder in the place of "config.xml" cannot be replaced by a file: the write fails as a full disk would.
TEST_F(MainMenuTest, SettingsThatCannotBeWrittenAreSaidAndTheMenuStays)
{
    ASSERT_EQ(mkdir("config.xml", 0755), 0);
    MainMenu& menu = makeMenu();
    choose(menu, 2);
    // Captured and thrown away, to keep the expected complaint out of the test's output.
    testing::internal::CaptureStderr();
    choose(menu, 0); // "Back" cannot save
    testing::internal::GetCapturedStderr();
    // The failed save keeps the player on the options page, where the message can be read, instead
    // of going back to the main page as "Back" otherwise does.
    EXPECT_EQ(menu.getPage(), MainMenu::pageOptions);
    EXPECT_NE(menu.getMessage(false).find("could not be saved"), std::string::npos) << menu.getMessage(false);
    EXPECT_NE(menu.getMessage(true).find("n'ont pas pu être enregistrés"), std::string::npos);

    choose(menu, 2); // full screen, kept in the menu
    choose(*mainMenu, 2); // windowed needs a restart, which must not happen with nothing saved
    testing::internal::CaptureStderr();
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&mainMenu), ScreenStatus::notFinished);
    testing::internal::GetCapturedStderr();
    // The change to a window is taken back when it cannot be saved, so the setting still matches
    // the display that stays in use.
    EXPECT_TRUE(settings->getBoolValue("is_fullscreen"));
    rmdir("config.xml");
}

// In every list of the menu, the item drawn under the pointer is the one it selects and clicks: at the top, middle
// and bottom pixel of its row (the first, a middle and the last item of each page), never in the rightmost strip.
TEST_F(MainMenuTest, ThePointerSelectsTheItemDrawnUnderItOnEveryPage)
{
    for (const char* name : {"1.lvl", "2.lvl", "3.lvl"})
        touch(std::string("levels/") + name);
    // A heroine and a star keep the line free of any mark, so the page has one plain level.
    LevelBytesBuilder().withHeroine().withEntry(typeNumber(ElementType::star), 0, 100, -100).writeTo(
        "user_levels/mine.lvl");
    // GLManager::onMousePassiveMotion hands the position to the function set here. It is taken off
    // again at the end of the test.
    deviceManager->setMouseMotionEventFunction(myMouseMotionFunc);
    const struct
    {
        const char* page;
        std::vector<int> itemsToPage; // chosen with the keys from the main page
        int expectedPage;
    } pages[] = {{"main", {}, MainMenu::pageMain},
                 {"levels reached", {0}, MainMenu::pageShippedLevels},
                 {"your levels", {1}, MainMenu::pageUserLevels},
                 {"options", {2}, MainMenu::pageOptions},
                 {"advanced options", {2, 7}, MainMenu::pageAdvanced}};
    for (const auto& p : pages)
    {
        SCOPED_TRACE(p.page);
        // Two times open all three levels. A new menu for each page starts on the main page, which
        // the item numbers in itemsToPage count on.
        MainMenu& menu = makeMenu({1000, 2000});
        for (int item : p.itemsToPage)
            choose(menu, item);
        ASSERT_EQ(menu.getPage(), p.expectedPage);
        // choose has already drawn the page, so the record is cleared to hold this one frame.
        GLManager::clearRecordedFrame();
        menu.draw();
        const std::vector<std::string> items = menu.getDrawnItems();
        ASSERT_GE(items.size(), 2u);
        // First, middle and last: eight items give 0, 4 and 7. Two items give 0, 1 and 1, and
        // since the numbers are in rising order, std::unique drops the repeated one.
        std::vector<int> probed = {0, static_cast<int>(items.size()) / 2, static_cast<int>(items.size()) - 1};
        probed.erase(std::unique(probed.begin(), probed.end()), probed.end());
        for (int item : probed)
        {
            int top = -1;
            for (const DrawRecord& record : GLManager::getRecordedFrame())
                if (record.kind == DrawKind::text && record.text == items[static_cast<std::size_t>(item)] && top < 0)
                    top = record.position.y();
            ASSERT_GE(top, 0) << items[static_cast<std::size_t>(item)] << " was not drawn";
            // The last pixel of a row is top plus height minus 1; one more would be past it.
            for (int y : {top, top + font->getHeight() / 2, top + font->getHeight() - 1})
            {
                // Without this step the item could be selected already, and the check would pass
                // even if the pointer did nothing. The first item can be left downwards only, the
                // others are left upwards.
                menu.injectKeyEvent(item == 0 ? 31 : 30); // away from it first
                GLManager::onMousePassiveMotion(100, y); // through the game's own motion handler
                EXPECT_EQ(menu.getCurrentItem(), item) << items[static_cast<std::size_t>(item)] << " at y " << y;
                // 100 pixels from the right edge: no click.
                GLManager::onMousePassiveMotion(deviceManager->getWindowWidth() - 10 - 100, y);
                menu.injectMouseEvent(0, 0, 0, 0);
                EXPECT_EQ(menu.getPage(), p.expectedPage);
                // Asking for the status also shows that the click chose nothing: a finished menu
                // would have been cleared from mainMenu.
                EXPECT_EQ(Autodestroyable::checkAndGetStatus(&mainMenu), ScreenStatus::notFinished);
            }
        }
    }
    // A click on the middle of "Options" opens them.
    MainMenu& menu = makeMenu();
    GLManager::clearRecordedFrame();
    menu.draw();
    int top = -1;
    for (const DrawRecord& record : GLManager::getRecordedFrame())
        if (record.kind == DrawKind::text && record.text == "Options")
            top = record.position.y();
    ASSERT_GE(top, 0);
    GLManager::onMousePassiveMotion(100, top + font->getHeight() / 2);
    menu.injectMouseEvent(0, 0, 0, 0);
    EXPECT_EQ(menu.getPage(), MainMenu::pageOptions);
    deviceManager->setMouseMotionEventFunction(NULL);
}

TEST_F(MainMenuTest, MessageIsShownInTheMenuLanguageWithoutChangingItsPages)
{
    MainMenu& menu = makeMenu();
    // The English text comes first, the French one second.
    menu.setMessage("Missing file: levels/9.lvl", "Fichier manquant : levels/9.lvl");
    menu.draw();
    EXPECT_EQ(menu.getPage(), MainMenu::pageMain);
    EXPECT_EQ(menu.getNbItems(), 5);
}

TEST_F(MainMenuTest, CreditLineIsWrittenInTheMenuLanguage)
{
    const struct
    {
        bool isFrench;
        const char* credit;
    } cases[] = {{false, "Pictures, sounds and levels generated by the Kelva team's own tools"},
                 {true, "Images, sons et niveaux générés par les outils de l’équipe de Kelva"}};
    for (const auto& c : cases)
    {
        settings->setBoolValue("is_french", c.isFrench);
        // Built after the language is set, so its first draw is already in that language.
        MainMenu& menu = makeMenu();
        GLManager::clearRecordedFrame();
        menu.draw();
        int nbCredits = 0;
        for (const DrawRecord& record : GLManager::getRecordedFrame())
            if (record.kind == DrawKind::text && record.text == c.credit)
            {
                nbCredits++;
                EXPECT_EQ(record.position.x(), 5);
                EXPECT_LE(record.position.y() + record.size.y(), deviceManager->getWindowHeight());
                // Together with the check above, the bottom of the line must lie in the last 4
                // pixels of the window without going past its edge.
                EXPECT_GE(record.position.y() + record.size.y(), deviceManager->getWindowHeight() - 4);
            }
        EXPECT_EQ(nbCredits, 1) << c.isFrench;
    }
}

TEST_F(MainMenuTest, UserLevelWithoutHeroineOrStarIsMarkedAndOneWithoutHeroineIsNotOpened)
{
    LevelBytesBuilder().withEntry(typeNumber(ElementType::star), 0, 100, -100).writeTo("user_levels/a_starOnly.lvl");
    LevelBytesBuilder().withHeroine().writeTo("user_levels/b_heroineOnly.lvl");
    LevelBytesBuilder()
        .withHeroine()
        .withEntry(typeNumber(ElementType::star), 0, 100, -100)
        .writeTo("user_levels/c_both.lvl");
    LevelBytesBuilder().writeTo("user_levels/d_empty.lvl");
    MainMenu& menu = makeMenu();
    const std::vector<std::string>& files = menu.getUserLevelFiles();
    ASSERT_EQ(files.size(), 4u);
    // Looked up by file name, because the order in which a folder lists its files is not fixed.
    const std::map<std::string, std::string> marked = {{"a_starOnly.lvl", "a_starOnly \u2013 no Kelva"},
                                                       {"b_heroineOnly.lvl", "b_heroineOnly \u2013 no star"},
                                                       {"c_both.lvl", "c_both"},
                                                       {"d_empty.lvl", "d_empty \u2013 no Kelva, no star"}};
    choose(menu, 1);
    ASSERT_EQ(menu.getPage(), MainMenu::pageUserLevels);
    for (size_t i = 0; i < files.size(); i++)
    {
        // Files count from 0 and "Back" is item 0, so file i is item i + 1.
        EXPECT_EQ(menu.getDrawnItems()[i + 1], marked.at(files[i]));
        const bool isWithoutHeroine = files[i] == "a_starOnly.lvl" || files[i] == "d_empty.lvl";
        EXPECT_EQ(menu.isUserLevelWithoutHeroine(i), isWithoutHeroine) << files[i];
    }
    // The number of files means that the complete level was not found; the assertion after the
    // loop relies on this.
    size_t complete = files.size();
    for (size_t i = 0; i < files.size(); i++)
    {
        if (!menu.isUserLevelWithoutHeroine(i))
        {
            complete = files[i] == "c_both.lvl" ? i : complete;
            continue;
        }
        // Clears the message of the previous file, which would otherwise satisfy the checks below.
        menu.setMessage("", "");
        choose(menu, static_cast<int>(i + 1));
        EXPECT_EQ(Autodestroyable::checkAndGetStatus(&mainMenu), ScreenStatus::notFinished)
            << files[i] << " opened into a lost level";
        EXPECT_NE(menu.getMessage(false).find("no Kelva"), std::string::npos) << files[i];
        EXPECT_NE(menu.getMessage(true).find("pas encore de Kelva"), std::string::npos) << files[i];
    }
    ASSERT_LT(complete, files.size());
    choose(menu, static_cast<int>(complete + 1));
    // Read before the status is asked for, because that call ends the menu. The comparison covers
    // the end of the path and allows for a folder in front of it.
    const std::string chosen = menu.getCurrentSelectedLevel();
    EXPECT_EQ(chosen.substr(chosen.size() - std::string("user_levels/c_both.lvl").size()), "user_levels/c_both.lvl");
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&mainMenu), ScreenStatus::menuLevelChosen);
}

TEST_F(MainMenuTest, ArrowTipIsWhereTheMouseIs)
{
    // The position is set before the menu exists, so its first frames must already use it.
    GLManager::onMousePassiveMotion(333, 222);
    MainMenu& menu = makeMenu();
    GLManager::clearRecordedFrame();
    menu.draw();
    int nbArrows = 0;
    for (const DrawRecord& record : GLManager::getRecordedFrame())
        if (record.kind == DrawKind::picture && record.picture == "mouse.png")
        {
            nbArrows++;
            // The tip is the middle of the edge between corners 2 and 3, not a corner of the
            // picture.
            EXPECT_EQ((record.corners[2].x() + record.corners[3].x()) / 2, 333);
            EXPECT_EQ(record.corners[2].y(), 222);
        }
    EXPECT_EQ(nbArrows, 1);
}

TEST_F(MainMenuTest, VolumeLinesEndWithBarsFilledAsFarAsTheirPercentage)
{
    // Stored before the menu is built, so the lines show these values without a key press.
    settings->setIntValue("music_volume", 30);
    settings->setIntValue("effects_volume", 100);
    MainMenu& menu = makeMenu();
    choose(menu, 2);
    GLManager::clearRecordedFrame();
    menu.draw();
    const struct
    {
        const char* line;
        int percent;
    } cases[] = {{"Music volume: 30%", 30}, {"Sound effects volume: 100%", 100}};
    int barsLeft = -1;
    for (const auto& c : cases)
    {
        int top = -1;
        for (const DrawRecord& record : GLManager::getRecordedFrame())
            if (record.kind == DrawKind::text && record.text == c.line)
                top = record.position.y();
        ASSERT_GE(top, 0) << c.line;
        // Corners 2 and 0 of a rectangle are its first and second corner: its left and top, its right and bottom.
        std::vector<int> widths;
        int left = -1;
        for (const DrawRecord& record : GLManager::getRecordedFrame())
            if (record.kind == DrawKind::filledRectangle && record.corners[2].y() > top &&
                record.corners[0].y() < top + font->getHeight() && record.corners[2].x() > 20)
            {
                widths.push_back(record.corners[0].x() - record.corners[2].x());
                left = record.corners[2].x();
            }
        ASSERT_EQ(widths.size(), 2u) << c.line << ": the bar's ground and its filled part";
        // The ground is drawn first and the filled part over it, so the order of the widths
        // matters. At 30 percent a ground of 200 pixels needs a filled part of 60; at 100 percent
        // both are equally wide.
        EXPECT_EQ(widths[1], widths[0] * c.percent / 100) << c.line;
        EXPECT_GT(widths[0], 50) << c.line;
        // The first line has nothing to be compared with and just leaves its left edge for the
        // next one.
        if (barsLeft >= 0)
        {
            EXPECT_EQ(left, barsLeft) << "the bars line up";
        }
        barsLeft = left;
    }
}

// At every window size the game offers, in both languages, the title picture, every line of both options pages
// (with room for one line more) and the credit line are on the screen, none over another.
TEST_F(MainMenuTest, EveryOptionLineTheTitleAndTheCreditFitAtEveryWindowSize)
{
    // No menu exists yet, so nothing uses the old font. The default font still points to it until
    // the new one is set, so nothing may be drawn in between.
    delete font;
    widgettest::writeEvenFont("font32.tga", 32); // the game's letters are 32 pixels high
    font = new Font(deviceManager, "font32.tga", 8, false);
    Font::setDefaultFont(font);
    const Int2 sizes[] = {Int2(800, 600),   Int2(1024, 768),  Int2(1280, 800), Int2(1280, 960),
                          Int2(1280, 1024), Int2(1680, 1050), Int2(1600, 1200)};
    for (bool isFrench : {false, true})
        for (const Int2& size : sizes)
            for (const std::vector<int>& path : {std::vector<int>{2}, std::vector<int>{2, 7}})
            {
                SCOPED_TRACE(std::to_string(size.x()) + "x" + std::to_string(size.y()) + (isFrench ? " fr" : " en") +
                             (path.size() == 2 ? " advanced" : " options"));
                // The size and the language are set before the menu is built, so that its layout
                // starts from them.
                deviceManager->setOrtho2DSize(size);
                settings->setBoolValue("is_french", isFrench);
                MainMenu& menu = makeMenu();
                for (int item : path)
                    choose(menu, item);
                GLManager::clearRecordedFrame();
                menu.draw();
                const WindowBox& box = menu.getWindowBox();
                EXPECT_FALSE(box.hasScrollDownButton()) << "a line is hidden below the list";
                // Minus 1 stands for not drawn. Heights grow downwards, so the bottom of the
                // picture is the greatest y among its corners.
                int creditTop = -1, pictureBottom = -1, nbItemsDrawn = 0;
                for (const DrawRecord& record : GLManager::getRecordedFrame())
                {
                    if (record.kind == DrawKind::picture && record.picture == "mainmenu.png")
                    {
                        for (const Int2& corner : record.corners)
                        {
                            EXPECT_GE(corner.x(), 0);
                            EXPECT_LE(corner.x(), size.x());
                            EXPECT_GE(corner.y(), 0);
                            pictureBottom = std::max(pictureBottom, corner.y());
                        }
                    }
                    // rfind with position 0 tests whether the text begins with the word. The first
                    // word of the credit line is enough to know it in either language.
                    if (record.kind == DrawKind::text && (record.text.rfind("Pictures", 0) == 0 ||
                                                          record.text.rfind("Images", 0) == 0))
                    {
                        creditTop = record.position.y();
                        EXPECT_LE(record.position.y() + record.size.y(), size.y());
                        EXPECT_LE(record.position.x() + record.size.x(), size.x());
                    }
                    // Every record is compared with every item, so the count below matches when
                    // each line was drawn once. A hidden line makes it too small.
                    for (const std::string& item : menu.getDrawnItems())
                        if (record.kind == DrawKind::text && record.text == item)
                        {
                            nbItemsDrawn++;
                            // The text must end at least 10 pixels before the right edge of the
                            // window.
                            EXPECT_LE(record.position.x() + record.size.x(), size.x() - 10) << item;
                        }
                }
                EXPECT_EQ(nbItemsDrawn, static_cast<int>(menu.getDrawnItems().size()));
                ASSERT_GE(creditTop, 0);
                EXPECT_LE(pictureBottom, box.getLeftTop().y()) << "the title picture runs into the list";
                // With letters 32 pixels high, the list must end at least 32 pixels above the
                // credit line.
                EXPECT_LE(box.getRightBottom().y() + font->getHeight(), creditTop)
                    << "no room for one more line above the credit line";
            }
    // Puts back the size of 1024 by 768 so that the last size tried does not stay set.
    deviceManager->setOrtho2DSize(Int2(1024, 768));
}
