// Racing the best run: while a level plays, the heroine's track is recorded; a win that is a new best keeps it in
// the player's folder (BestRun); with the option "is_ghost_shown" the kept run of the level is shown as a ghost
// beside her. A static service of the screen dispatch, like the journal's hooks; it owns the ghost it shows.
#ifndef GAME_APP_GHOST_RACE_HPP
#define GAME_APP_GHOST_RACE_HPP

#include <string>

class GhostTrack;
class Ghost;
class World;

class GhostRace
{
public:
    // A level was just opened for play (parWorld new, its clock started). Starts the recording when the level is
    // one whose time is kept (a shipped level, or the player's own, played from its file), and shows the kept
    // run when the option is on and a run made on this very level file is kept. parLevelSha256 is that of the
    // bytes the level was built from.
    static void levelStarted(World& parWorld, int parLevelNumber, const std::string& parLevelFile,
                             const std::string& parLevelSha256, bool parIsEditor, bool parIsTestRun);
    // After the world's manage, before its draw: what the heroine shows this frame joins the track.
    static void frameManaged(World& parWorld);
    // The level was won in parTimeMs; parIsNewBest: the time is the level's stored best now. Keeps the run then.
    // False (reason on standard error) when a run that should have been kept could not be.
    static bool levelWon(bool parIsNewBest, int parTimeMs);
    // Shows parTrack as the ghost in parWorld (a replay's "--ghost RUN"); the recording is left alone.
    static void showTrack(World& parWorld, const GhostTrack& parTrack, bool parIsHairRendering);
    // Forgets the ghost and the recording (program ending: before the sprite manager goes).
    static void clear();

    static const Ghost* getGhost();
    static const GhostTrack& getRecording();
    static bool getIsRecording();
    // The kept run's file of the level being played, in the player's folder ("" when none applies).
    static const std::string& getRunPath();
};

#endif
