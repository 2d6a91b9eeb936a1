// The application's screens and its per-frame dispatch: the global screen pointers and level bookkeeping, the
// display function that manages, draws and replaces the screens, the level loader, the input routing, and the two
// ways out of the program. main() sets up the services and hands these functions to the device manager.
#ifndef GAME_APP_APPLICATION_HPP
#define GAME_APP_APPLICATION_HPP

#include <string>

class Cinematic;
class Font;
class GameEnding;
class FoundSecrets;
class GameSave;
class LevelCard;
class MainMenu;
class World;
enum class AfterLevel;
struct FrameReport;

extern Font* fontSmall;
extern Font* fontBig;
extern GameSave* gameSave;
extern FoundSecrets* foundSecrets; // the secrets found, beside the best times
extern Cinematic* cinematic;
extern MainMenu* mainMenu;
extern World* world;
extern LevelCard* levelCard;   // between a won level and what follows
extern GameEnding* gameEnding; // after the last shipped level
extern unsigned int currentLevel; // shipped levels from 1; 0 for any other level
extern std::string lastLevelLoaded;
extern std::string lastLevelSha256; // of the bytes the last level was built from; empty for an empty world
extern bool lastLevelWasEditor;
extern std::string argv0;
extern long timeBeginningLevel; // milliseconds (Utils::getTime) when the last level was loaded

// The journal recorder listens to levels starting (called just before the world is made, once the level's file
// is known to exist) and ending (with the status the world ended with). Null when nobody listens.
extern void (*levelStartingListener)();
extern void (*levelEndedListener)(int parStatus);
// Set for a run of one level given on the command line: winning or leaving it ends the program.
extern bool isEndingWithTheLevel;

// The display function given to the device manager: one frame of the game (FrameStep::run).
void myDisplayFunc();
// The screens' part of a frame: world, card, ending, main menu and intro, each managed and drawn if it exists, and
// replaced when it has finished, in that order (so a screen opened by one before it starts in the same frame).
FrameReport dispatchScreens(AfterLevel parAfterLevel);
void myIdleFunc();
// levelFileName null or empty opens an empty world.
void loadNewWorld(const char* levelFileName, bool isUsingLevelEditor, int levelNumber);
void myKeyEventFunc(unsigned char key);
void myMouseEventFunc(int button, int state, int x, int y);
void myMouseMotionFunc(int x, int y, bool isPressedButton);

// Deletes every global object that exists (pointers are not reset: only called on the way out).
void freeAll();
[[noreturn]] void quitApplication();
[[noreturn]] void rebootApplication();

#endif
