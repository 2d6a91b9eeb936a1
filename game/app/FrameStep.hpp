// One frame of the game, the same wherever a frame runs: in play (the frame loop calls myDisplayFunc, which runs
// it), in a replay and the route composer (a journal frame fed first), and in the tests. A frame is its input,
// then every live screen managed, drawn and replaced when it has finished (the dispatch). Static only.
#ifndef GAME_APP_FRAME_STEP_HPP
#define GAME_APP_FRAME_STEP_HPP

class JournalFrame;

// What follows a level that ends during a frame.
enum class AfterLevel
{
    nextScreen, // as in play: the main menu, the card after a win, the same level again
    nothing     // a replay: the level's end is the end of the run; the caller reads how it ended
};

// How the level in play fared during one frame.
struct FrameReport
{
    int worldStatus;     // what the world ended with during the frame; ScreenStatus::notFinished otherwise
    bool isHeroineThere; // the heroine was in the level once it had been managed and drawn (false: no level)
    int secretsInLevel = 0; // the level's secrets, found or not, once it had been managed (0: no level)
    int secretsFound = 0;   // of those, found in this run
};

class FrameStep
{
public:
    // The frame with the input the window system has already handed over (key events reach the screens as they
    // come): graphics readied for 2D, sounds, then the dispatch.
    static FrameReport run(AfterLevel parAfterLevel = AfterLevel::nextScreen);
    // A frame fed as the window system fed the recorded one (its window size, its key events in order, its polled
    // input, its period on the manual clock), then run(), then the end of the frame's input as the frame loop
    // does after every frame.
    static FrameReport play(const JournalFrame& parFrame, AfterLevel parAfterLevel);

private:
    static void feed(const JournalFrame& parFrame);
};

#endif
