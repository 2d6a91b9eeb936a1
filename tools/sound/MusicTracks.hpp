// The four music tracks of the game, written on the Composer: the menu's theme, the seaside of act I, the drive
// of act II and the tension of act III and its boss. Each is a loop of whole bars, between one and two minutes.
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
};

#endif
