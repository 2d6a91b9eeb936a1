// One frame of a level as the game saw it: its period, the polled input, the key events before it and the logical
// window size. A plain value; journals hold them in runs.
#ifndef GAME_APP_JOURNALFRAME_HPP
#define GAME_APP_JOURNALFRAME_HPP

#include "InputState.hpp"

#include <string>

class JournalFrame
{
public:
    JournalFrame();
    bool operator==(const JournalFrame& parOther) const;
    bool operator!=(const JournalFrame& parOther) const { return !(*this == parOther); }

    long long period;              // microseconds, 0 to 200000
    InputState input;              // polled state during the frame
    std::string keyEvents;         // codes handed to the key-pressed function before the frame, in order
    int windowWidth, windowHeight; // logical 2D size
};

#endif
