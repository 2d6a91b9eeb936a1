// The music of the game, written on the Composer: the menu's theme, the seaside of act I, the drive of act II, the
// tension of act III, the sorcerer's fight and "The End". Each is a loop of whole bars, between one and two
// minutes, at the same loudness (Score::finish). Beside them, the short jingle of a won level.
#ifndef TOOLS_SOUND_MUSICTRACKS_HPP
#define TOOLS_SOUND_MUSICTRACKS_HPP

#include "Synth.hpp"

#include <string>
#include <vector>

struct MusicTrack
{
    std::string fileName; // as the game asks for it
    Samples (*compose)(); // the whole loop, peak below full scale
};

class MusicTracks
{
public:
    static const std::vector<MusicTrack>& all();

    static Samples composeMenu();
    static Samples composeSeaside();
    static Samples composeDrive();
    static Samples composeTension();
    static Samples composeBoss();
    static Samples composeEnding();

    static constexpr const char* victoryJingleName = "jingle_win.wav";
    static constexpr double victoryJingleSeconds = 2.4;
    // Not a loop: it starts at once and ends in silence.
    static Samples composeVictoryJingle();
};

#endif
