// The ghost of the best run: a translucent heroine drawn from a kept track at the level's clock, with a hair strand
// of her own following the recorded ends. Drawing only: she is no element, is in no list of the scenery, reads
// nothing the level's rules read and changes nothing they use. Owned by whoever shows her (GhostRace).
#ifndef GAME_ACTORS_GHOST_HPP
#define GAME_ACTORS_GHOST_HPP

#include "actors/GhostTrack.hpp"
#include "Core.hpp"

class PlayerHair;
class Sprite;

class Ghost
{
public:
    static constexpr int alpha = 110;        // of 255: the level shows through her
    static const int fadeMilliseconds = 1000; // after her run ends, where it ended

    // parTrack must not be empty; parLevelStart: Utils::getTime() when the level was loaded, the clock's zero.
    Ghost(const GhostTrack& parTrack, bool parIsHairRendering, long parLevelStart);
    ~Ghost();
    Ghost(const Ghost&) = delete;
    Ghost& operator=(const Ghost&) = delete;

    // Her pose now, placed from the level origin's screen position.
    void draw(const Int2& parOrigin);
    // Her pose at parLevelTime (milliseconds of the level clock).
    void drawAt(const Int2& parOrigin, int parLevelTime);
    // Her opacity at parLevelTime: alpha during the run, fading to 0 after its end.
    int getAlphaAt(int parLevelTime) const;
    const GhostTrack& getTrack() const { return track; }

private:
    void drawHair(const Int2& parBody, const GhostFrame& parFrame, int parAlpha);

    GhostTrack track;
    bool isHairRendering;
    long levelStart; // milliseconds, Utils::getTime()
    Sprite* legs; // the sprite manager's
    Sprite* head; // the sprite manager's
    PlayerHair* hair; // owned
};

#endif
