// What the heroine looked like in each frame of a run (where, in which pose, her hair), read from outside her
// through her public getters, and its compact byte form. The ghost of the best run plays one back; a track never
// touches the level it was read from.
#ifndef GAME_ACTORS_GHOST_TRACK_HPP
#define GAME_ACTORS_GHOST_TRACK_HPP

#include "Core.hpp"

#include <cstddef>
#include <string>
#include <vector>

class Player;

struct GhostFrame
{
    int time;                   // level clock, milliseconds from the level's loading
    Int2 position;              // her body (collision sprite) from the level's origin, pixels
    unsigned char legsFrame;    // 0 to nbLegsFrames - 1
    unsigned char headFrame;    // 0 to nbHeadFrames - 1
    bool isLegsMirrored, isHeadMirrored;
    int lean;                   // pixels of shear at the top of the legs (her speed x, truncated)
    Int2 hairAnchor, hairTip;   // the strand's two ends, from her body's position, pixels

    bool operator==(const GhostFrame& parOther) const;
    bool operator!=(const GhostFrame& parOther) const { return !(*this == parOther); }
};

class GhostTrack
{
public:
    static const unsigned char nbLegsFrames = 13;
    static const unsigned char nbHeadFrames = 5;
    // An hour at 100 frames a second: a longer run is no longer recorded (its ghost would be an hour long).
    static const std::size_t maxFrames = 360000;
    // Largest encoded frame: flags, four varints of five bytes, two pose bytes, a lean and four hair varints.
    static const std::size_t maxFrameBytes = 1 + 3 * 5 + 2 + 5 + 4 * 5;

    // What she shows this frame, parOrigin being the level origin's screen position and parTime the level clock.
    static GhostFrame sample(const Player& parHeroine, const Int2& parOrigin, int parTime);

    void clear() { frames.clear(); }
    // False (and nothing added) once the track holds maxFrames frames, or for a frame earlier than the last.
    bool add(const GhostFrame& parFrame);
    const std::vector<GhostFrame>& getFrames() const { return frames; }
    bool isEmpty() const { return frames.empty(); }
    // The frame shown at parTime: the last one not later than it (the first before the track starts). Not empty.
    const GhostFrame& findFrame(int parTime) const;
    int getEndTime() const { return frames.empty() ? 0 : frames.back().time; }

    // Each frame as its changes from the previous one; compresses well.
    std::string encode() const;
    // Exactly parFrameCount frames that fill parBytes; false with a reason on anything else (a value out of range,
    // time going back, bytes missing or left over). outTrack then holds nothing.
    static bool decode(const std::string& parBytes, std::size_t parFrameCount, GhostTrack& outTrack,
                       std::string& outError);

private:
    std::vector<GhostFrame> frames; // in time order
};

#endif
