// The codes with which a screen (intro, main menu, level) ends through Autodestroyable, and which the application's
// dispatch reads to choose the next screen. Constants only.
#ifndef GAME_APP_SCREEN_STATUS_HPP
#define GAME_APP_SCREEN_STATUS_HPP

struct ScreenStatus
{
    static constexpr int notFinished = -1; // what checkAndGetStatus answers for a screen still running

    // World (a level, played or edited).
    static constexpr int worldLeftToMenu = 1;    // Escape: back to the main menu
    static constexpr int worldWon = 3;           // won and the closing curtain has passed
    static constexpr int worldReloadSame = 4;    // key p: the same level again, in the same mode

    // Main menu.
    static constexpr int menuLevelChosen = 0;    // load the chosen level (or the editor)
    static constexpr int menuQuit = 1;           // end the program
    static constexpr int menuRestartProgram = 2; // an option needs a fresh start of the program

    // Intro.
    static constexpr int introEnded = 0;         // ended or skipped: open the main menu

    // Card after a won level.
    static constexpr int cardGoOn = 0;           // Enter: the next level (the end of the story after the last one,
                                                 // the main menu after a user level)
    static constexpr int cardPlayAgain = 1;      // p: the same level again
    static constexpr int cardToMenu = 2;         // Escape: the main menu

    // Closing screen after the last level.
    static constexpr int endingToMenu = 0;       // Enter or Escape: the main menu
};

#endif
