// Plays a journal's level again, frame by frame, on the manual clock: the recorded seed, settings, window size,
// periods and input are fed exactly, so the level runs as it ran when recorded. The world it loads is the global
// one (as in play), and each frame runs through the game's own frame step (FrameStep); the replay only reads the
// journal, which the caller owns.
#ifndef GAME_APP_REPLAY_HPP
#define GAME_APP_REPLAY_HPP

#include "app/InputJournal.hpp"

#include <string>

class Replay
{
public:
    enum Outcome
    {
        outcomeUnfinished, // the journal ended, or the level was left, with the heroine alive
        outcomeWon,        // the level ended won
        outcomeLost        // the heroine was gone when the journal or the level ended
    };

    explicit Replay(const InputJournal& parJournal);

    // The journal's level file must exist and be the one recorded (same SHA-256). On a fault returns false with
    // "JOURNAL:LINE: what is wrong" in parError, the line being that of the journal naming the level.
    static bool checkLevel(const InputJournal& parJournal, const std::string& parJournalFileName, std::string& parError);

    // Sets the clock, the seed, the settings, the window size and the input as they were, then opens the level.
    // Needs the device manager; the level must have passed checkLevel. False when the game could not open the
    // level after all (the loader has said why): nothing is played.
    bool start();
    // Plays the next recorded frame; false once there is none or the level has ended.
    bool playFrame();
    bool getIsOver() const { return isOver; }
    // Period of the frame playFrame would play next (microseconds), 0 when none.
    long long getNextFramePeriod() const;

    long long getFramesPlayed() const { return framesPlayed; }
    Outcome getOutcome() const { return outcome; }
    long getWonMilliseconds() const { return wonMilliseconds; }
    // "result: won in S.SSS s", "result: lost" or "result: unfinished".
    std::string getResultLine() const;
    // "secrets: N of M" (found in this run of the level's secrets), or "" when the level holds none.
    std::string getSecretsLine() const;
    // 0 when won, 1 otherwise.
    int getExitStatus() const { return outcome == outcomeWon ? 0 : 1; }

private:
    void finish(int parStatus, bool parHasHeroine);
    static bool hasHeroine();

    const InputJournal& journal;
    std::size_t runIndex;    // run of the next frame
    long long playedInRun;   // frames of that run already played
    JournalRun currentRun;   // that run unpacked, once its first frame is played
    long long framesPlayed;
    bool isOver;
    Outcome outcome;
    long wonMilliseconds;
    int secretsInLevel = 0; // as the last frame played reported them
    int secretsFound = 0;
};

#endif
