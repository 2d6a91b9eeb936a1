// The one way the game writes a time to the player, as the ending always has: 9''05 under a minute, 1'05''40 from
// one (minutes, then seconds and hundredths on two digits each). Static: nothing to own.
#ifndef GAME_SCREENS_TIME_TEXT_HPP
#define GAME_SCREENS_TIME_TEXT_HPP

#include <string>

class TimeText
{
public:
    // Hundredths truncated, never rounded up: a run is never shown faster than it was. Below zero shows 0''00.
    static std::string format(long long parMilliseconds);
    // A countdown in whole seconds, the same way without hundredths: 45'' and 1'05''. Below zero shows 0''.
    static std::string formatSeconds(long long parSeconds);
};

#endif
