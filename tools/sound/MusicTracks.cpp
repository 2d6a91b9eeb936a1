#include "MusicTracks.hpp"

#include "Composer.hpp"
#include "Loudness.hpp"

#include <sstream>

namespace
{
// The harmony of a piece, one entry per bar: one chord symbol, or two sharing the bar equally ("Gm7 C").
typedef std::vector<std::string> Chart;

Chart join(const std::vector<Chart>& parSections)
{
    Chart whole;
    for (const Chart& section : parSections)
        whole.insert(whole.end(), section.begin(), section.end());
    return whole;
}

std::vector<std::string> chordsOfBar(const Chart& parChart, int parBar)
{
    std::vector<std::string> chords;
    std::istringstream words(parChart[static_cast<std::size_t>(parBar) % parChart.size()]);
    std::string chord;
    while (words >> chord)
        chords.push_back(chord);
    return chords;
}

// The chord sounding at a beat of a bar.
std::string chordAt(const Chart& parChart, int parBar, double parBeatInBar, int parBeatsPerBar)
{
    const std::vector<std::string> chords = chordsOfBar(parChart, parBar);
    std::size_t which = static_cast<std::size_t>(parBeatInBar * chords.size() / parBeatsPerBar);
    return chords[std::min(which, chords.size() - 1)];
}

// Chord tone by index: 0, 1, 2 (, 3) from the root up, the next indices the same an octave higher.
int chordTone(const std::vector<int>& parPitches, int parIndex)
{
    const int size = static_cast<int>(parPitches.size());
    return parPitches[static_cast<std::size_t>(parIndex % size)] + 12 * (parIndex / size);
}

// Whole chords held for their part of each bar, in bars [parFrom, parTo).
void holdChords(Score& parScore, const Chart& parChart, Instrument parInstrument, int parOctave, double parVelocity,
                int parFrom, int parTo)
{
    const int beatsPerBar = parScore.getBeatsPerBar();
    for (int bar = parFrom; bar < parTo; ++bar)
    {
        const std::vector<std::string> chords = chordsOfBar(parChart, bar);
        const double share = static_cast<double>(beatsPerBar) / chords.size();
        for (std::size_t i = 0; i < chords.size(); ++i)
            for (int pitch : Score::chordPitches(chords[i], parOctave))
                parScore.note(parInstrument, bar * beatsPerBar + i * share, share - 0.05, pitch, parVelocity);
    }
}

// A bass line from a pattern of steps spread over each bar: 'r' root, 'f' fifth, 'o' root an octave up, 't' third,
// '_' holds the step before, '.' rests.
void bassLine(Score& parScore, const Chart& parChart, Instrument parInstrument, const std::string& parSteps,
              int parOctave, double parVelocity, int parFrom, int parTo)
{
    const int beatsPerBar = parScore.getBeatsPerBar();
    const double step = static_cast<double>(beatsPerBar) / parSteps.size();
    for (int bar = parFrom; bar < parTo; ++bar)
        for (std::size_t i = 0; i < parSteps.size(); ++i)
        {
            const char what = parSteps[i];
            if (what == '.' || what == '_')
                continue;
            std::size_t held = 1;
            while (i + held < parSteps.size() && parSteps[i + held] == '_')
                held++;
            const std::vector<int> chord =
                Score::chordPitches(chordAt(parChart, bar, i * step, beatsPerBar), parOctave);
            int pitch = chord[0];
            if (what == 'f')
                pitch = chord[2];
            else if (what == 't')
                pitch = chord[1];
            else if (what == 'o')
                pitch += 12;
            parScore.note(parInstrument, bar * beatsPerBar + i * step, held * step * 0.9, pitch, parVelocity);
        }
}

// Broken chords: one digit per step, the chord tone of that index (see chordTone), '.' a rest.
void arpeggio(Score& parScore, const Chart& parChart, Instrument parInstrument, const std::string& parSteps,
              int parOctave, double parVelocity, int parFrom, int parTo)
{
    const int beatsPerBar = parScore.getBeatsPerBar();
    const double step = static_cast<double>(beatsPerBar) / parSteps.size();
    for (int bar = parFrom; bar < parTo; ++bar)
        for (std::size_t i = 0; i < parSteps.size(); ++i)
        {
            if (parSteps[i] < '0' || parSteps[i] > '9')
                continue;
            const std::vector<int> chord =
                Score::chordPitches(chordAt(parChart, bar, i * step, beatsPerBar), parOctave);
            // A light accent on the bar's first step carries the metre.
            const double velocity = i == 0 ? parVelocity * 1.25 : parVelocity;
            parScore.note(parInstrument, bar * beatsPerBar + i * step, step, chordTone(chord, parSteps[i] - '0'),
                          velocity);
        }
}

void drums(Score& parScore, Drum parDrum, const std::string& parSteps, double parVelocity, int parFrom, int parTo)
{
    for (int bar = parFrom; bar < parTo; ++bar)
        parScore.drumBar(parDrum, bar, parSteps, parVelocity);
}

double barBeat(const Score& parScore, int parBar)
{
    return static_cast<double>(parBar) * parScore.getBeatsPerBar();
}
} // namespace

const std::vector<MusicTrack>& MusicTracks::all()
{
    static const std::vector<MusicTrack> tracks = {
        {"music_menu.wav", composeMenu},
        {"music_act1.wav", composeSeaside},
        {"music_act2.wav", composeDrive},
        {"music_act3.wav", composeTension},
        {"music_boss.wav", composeBoss},
        {"music_ending.wav", composeEnding},
    };
    return tracks;
}

// Kelva's theme, D major, 90 beats a minute: a flute over a harp, a calm welcome. A A' B, 24 bars (64 s).
Samples MusicTracks::composeMenu()
{
    Score score(90.0, 4, 24, "music_menu");
    const Chart a = {"D", "A", "Bm", "G", "D", "G", "Em7", "A"};
    const Chart b = {"G", "A", "F#m", "Bm", "G", "A", "Bm7", "A"};
    const Chart chart = join({a, a, b});

    const std::string theme = "F#5:1.5 E5:0.5 D5:1 A4:1  C#5:1.5 D5:0.5 E5:2  D5:1.5 C#5:0.5 B4:1 F#4:1 "
                              "G4:1 A4:1 B4:1 D5:1  F#5:1.5 E5:0.5 D5:1 F#5:1  G5:1.5 F#5:0.5 E5:1 D5:1 "
                              "E5:1.5 D5:0.5 B4:1 D5:1 ";
    score.line(Instrument::flute, barBeat(score, 0), theme + "A4:1 C#5:1 E5:2", 0.55);
    score.line(Instrument::flute, barBeat(score, 8), theme + "E5:1 F#5:1 E5:2", 0.6);
    score.line(Instrument::flute, barBeat(score, 16),
               "D5:1 G5:1 B5:1.5 A5:0.5  A5:2 E5:1 C#5:1  F#5:1.5 E5:0.5 C#5:1 A4:1  B4:2 D5:1 F#5:1 "
               "G5:1.5 F#5:0.5 E5:1 D5:1  E5:1.5 F#5:0.5 E5:1 C#5:1  D5:1.5 C#5:0.5 B4:1 A4:1  A4:2 C#5:1 E5:1",
               0.6);
    // The second time through, bells answer the flute at the end of each two bars.
    score.line(Instrument::bell, barBeat(score, 9) + 2.0,
               "A5:1 E5:1 -:6 D6:1 A5:1 -:6 D6:1 B5:1 -:6 C#6:1 A5:1", 0.18);

    arpeggio(score, chart, Instrument::pluck, "01234321", 3, 0.3, 0, 24);
    holdChords(score, chart, Instrument::pad, 3, 0.07, 0, 24);
    bassLine(score, chart, Instrument::bass, "r___f___", 2, 0.45, 0, 16);
    bassLine(score, chart, Instrument::bass, "r__r_f_o", 2, 0.45, 16, 24);
    drums(score, Drum::shaker, ".o.x.o.x", 0.12, 8, 24);
    score.echo(0.75, 0.3, 0.25);
    return score.finish();
}

// Act I by the sea, F major, a lilting 3/4 at 120: flute, harp, the surf every four bars. 48 bars (72 s).
Samples MusicTracks::composeSeaside()
{
    Score score(120.0, 3, 48, "music_act1");
    const Chart a = {"F", "C", "Dm", "Bb", "F", "Gm", "C", "C7"};
    const Chart a2 = {"F", "C", "Dm", "Bb", "F", "Gm", "C", "F"};
    const Chart b = {"Bb", "C", "Am", "Dm", "Gm", "C", "F", "C7"};
    const Chart chart = join({a, a2, b, a2, a, b});

    const std::string opening = "A4:2 C5:1  G4:1.5 A4:0.5 G4:1  F4:1 A4:1 D5:1  D5:2 C5:1 "
                                "A4:1.5 Bb4:0.5 A4:1  G4:1 Bb4:1 D5:1 ";
    const std::string tune = opening + "C5:1.5 Bb4:0.5 G4:1  G4:2 -:1";
    const std::string tuneHome = opening + "E5:1.5 D5:0.5 C5:1  F4:3";
    const std::string bridge = "D5:1 F5:1 D5:1  E5:2 C5:1  C5:1 A4:1 C5:1  D5:2 A4:1 "
                               "Bb4:1 D5:1 G5:1  G5:1.5 F5:0.5 E5:1  F5:2 C5:1  Bb4:1 A4:1 G4:1";
    score.line(Instrument::flute, barBeat(score, 0), tune, 0.55);
    score.line(Instrument::flute, barBeat(score, 8), tuneHome, 0.55);
    score.line(Instrument::flute, barBeat(score, 16), bridge, 0.6);
    score.line(Instrument::flute, barBeat(score, 24), tuneHome, 0.55);
    // Interlude: the tune on bells an octave up, the harp alone below.
    score.line(Instrument::bell, barBeat(score, 32), tune, 0.22, 12);
    score.line(Instrument::flute, barBeat(score, 40), bridge, 0.6);

    arpeggio(score, chart, Instrument::pluck, "023432", 3, 0.3, 0, 48);
    holdChords(score, chart, Instrument::pad, 3, 0.05, 0, 32);
    holdChords(score, chart, Instrument::pad, 3, 0.05, 40, 48);
    bassLine(score, chart, Instrument::bass, "r___f_", 2, 0.42, 0, 48);
    drums(score, Drum::shaker, ".o.x.o", 0.1, 0, 48);
    for (int bar = 0; bar < 48; bar += 4)
        score.drum(Drum::surf, barBeat(score, bar), bar >= 32 && bar < 40 ? 0.3 : 0.18);
    score.echo(1.5, 0.3, 0.22);
    return score.finish();
}

// Act II, the foes come: A minor at 128 with drums and a pumping bass; reed then brass lead. 40 bars (75 s).
Samples MusicTracks::composeDrive()
{
    Score score(128.0, 4, 40, "music_act2");
    const Chart intro = {"Am", "Am", "F", "G"};
    const Chart a = {"Am", "F", "C", "G", "Am", "F", "G", "E"};
    const Chart b = {"Dm", "Am", "F", "C", "Dm", "Am", "E", "E7"};
    const Chart breakdown = {"F", "G", "Am", "Am"};
    const Chart chart = join({intro, a, a, b, breakdown, b});

    const std::string tune = "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 B4:0.5 C5:0.5  A4:1.5 F4:0.5 A4:1 C5:1 "
                             "G4:0.5 C5:0.5 E5:1 G5:1 E5:1  D5:2 B4:1 G4:1 "
                             "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 B4:0.5 C5:0.5  A4:1 C5:1 F5:1.5 E5:0.5 "
                             "D5:1 B4:1 G4:1 D5:1  E5:1.5 D5:0.5 B4:1 G#4:1";
    const std::string answer = "F5:1.5 E5:0.5 D5:1 A4:1  C5:1.5 B4:0.5 A4:1 E4:1  F4:0.5 A4:0.5 C5:1 F5:1 E5:1 "
                               "E5:2 G4:2  D5:1.5 E5:0.5 F5:1 D5:1  E5:1.5 D5:0.5 C5:1 A4:1  B4:1 C5:1 D5:1 B4:1 "
                               "G#4:2 B4:1 D5:1";
    score.line(Instrument::reed, barBeat(score, 4), tune, 0.45);
    score.line(Instrument::reed, barBeat(score, 12), tune, 0.45);
    score.line(Instrument::brass, barBeat(score, 12), tune, 0.22, -12);
    score.line(Instrument::brass, barBeat(score, 20), answer, 0.45);
    score.line(Instrument::brass, barBeat(score, 32), answer, 0.4);
    score.line(Instrument::reed, barBeat(score, 32), answer, 0.3, 12);

    bassLine(score, chart, Instrument::synthBass, "rrorrror", 2, 0.5, 0, 40);
    holdChords(score, chart, Instrument::pad, 3, 0.06, 4, 40);
    arpeggio(score, chart, Instrument::pluck, "0123012301230123", 4, 0.12, 20, 40);
    drums(score, Drum::kick, "x...x...x...x...", 0.9, 0, 28);
    drums(score, Drum::kick, "x...x...x...x...", 0.9, 32, 40);
    drums(score, Drum::kick, "x.......x.x.....", 0.9, 28, 32);
    drums(score, Drum::snare, "....x.......x...", 0.55, 4, 28);
    drums(score, Drum::snare, "....x.......x...", 0.55, 32, 40);
    drums(score, Drum::hat, "oxoxoxox", 0.22, 0, 28);
    drums(score, Drum::hat, "oxoxoxox", 0.22, 32, 40);
    drums(score, Drum::tom, "........x.x.xxx.", 0.5, 31, 32);
    // A fill at the end of each eight bars leads into the next part (and the last into the start of the loop).
    for (int bar : {11, 19, 27, 39})
        drums(score, Drum::snare, "............xoxx", 0.45, bar, bar + 1);
    score.echo(0.75, 0.25, 0.15);
    return score.finish();
}

// Act III and the sorcerer: D minor at 144, a restless bass ostinato, low organ, brass with a flat second.
// 40 bars (67 s).
Samples MusicTracks::composeTension()
{
    Score score(144.0, 4, 40, "music_act3");
    const Chart intro = {"Dm", "Dm", "Bb", "A"};
    const Chart a = {"Dm", "Bb", "Gm", "A", "Dm", "Eb", "C", "A7"};
    const Chart b = {"Gm", "Dm", "Eb", "Bb", "Gm", "A", "Bb", "A"};
    const Chart bridge = {"Dm", "Eb", "Dm", "Eb"};
    const Chart chart = join({intro, a, a, b, bridge, b});

    const std::string threat = "D5:1.5 E5:0.5 F5:1 E5:1  D5:1.5 C#5:0.5 D5:2  G4:1 Bb4:1 D5:1 G5:1 "
                               "F5:1.5 E5:0.5 C#5:2  D5:1.5 E5:0.5 F5:1 A5:1  G5:1.5 F5:0.5 Eb5:1 Bb4:1 "
                               "C5:1 E5:1 G5:1 E5:1  E5:1 C#5:1 A4:2";
    const std::string climb = "Bb4:2 D5:1 G5:1  F5:2 D5:1 A4:1  G5:1.5 F5:0.5 Eb5:1 D5:1  D5:2 F5:2 "
                              "G5:1 F5:1 D5:1 Bb4:1  C#5:2 E5:2  D5:1 F5:1 Bb5:1 A5:1  A5:2 E5:1 C#5:1";
    score.line(Instrument::brass, barBeat(score, 4), threat, 0.45);
    score.line(Instrument::reed, barBeat(score, 12), threat, 0.35);
    score.line(Instrument::brass, barBeat(score, 12), threat, 0.25, -12);
    score.line(Instrument::brass, barBeat(score, 20), climb, 0.48);
    score.line(Instrument::brass, barBeat(score, 32), climb, 0.45);
    score.line(Instrument::reed, barBeat(score, 32), climb, 0.25, -12);

    bassLine(score, chart, Instrument::synthBass, "rrr.rrr.rrr.rfro", 2, 0.5, 0, 40);
    holdChords(score, chart, Instrument::organ, 3, 0.07, 0, 40);
    drums(score, Drum::kick, "x..x..x...x..x..", 0.9, 4, 28);
    drums(score, Drum::kick, "x..x..x...x..x..", 0.9, 32, 40);
    drums(score, Drum::kick, "x.......x.......", 0.9, 0, 4);
    drums(score, Drum::snare, "....x.......x...", 0.5, 4, 28);
    drums(score, Drum::snare, "....x.......x..o", 0.5, 32, 40);
    drums(score, Drum::hat, "xoooxoooxoooxooo", 0.16, 4, 40);
    // The bridge: toms pound while the harmony grinds a semitone up and back.
    drums(score, Drum::tom, "x..x..x.x..x..x.", 0.55, 28, 32);
    drums(score, Drum::kick, "x...x...x...x...", 0.8, 28, 32);
    drums(score, Drum::openHat, "x...............", 0.25, 28, 32);
    for (int bar : {3, 11, 19, 39})
        drums(score, Drum::tom, "........x.x.xxxx", 0.45, bar, bar + 1);
    score.echo(0.5, 0.2, 0.12);
    return score.finish();
}

// Droskan himself: D minor again, faster (160) and lower, the act III threat turned to a fight. The bass runs in
// eighths under stabbing organ chords, brass and reed trade the motif a tritone apart in the middle. 44 bars
// (66 s).
Samples MusicTracks::composeBoss()
{
    Score score(160.0, 4, 44, "music_boss");
    const Chart intro = {"Dm", "Dm", "Eb", "Eb"};
    const Chart a = {"Dm", "Eb", "Dm", "C", "Bb", "A", "Dm", "A7"};
    const Chart b = {"Gm", "Ab", "Gm", "Dm", "Bb", "C", "A", "A7"};
    const Chart fight = {"Dm", "Eb", "Dm", "Eb", "Gm", "Ab", "A", "A"};
    const Chart chart = join({intro, a, a, b, fight, a});

    const std::string motif = "D5:0.5 D5:0.5 F5:1 E5:0.5 Eb5:0.5 D5:1  Eb5:1.5 D5:0.5 C5:1 Bb4:1 "
                              "D5:0.5 D5:0.5 F5:1 A5:1 G5:1  F5:1.5 E5:0.5 C#5:2 "
                              "Bb4:0.5 D5:0.5 F5:1 Bb5:1 A5:1  Ab5:1.5 G5:0.5 F5:1 D5:1 "
                              "E5:1 C#5:1 A4:1 C#5:1  D5:2 A4:2";
    const std::string answer = "G5:1.5 F5:0.5 D5:1 Bb4:1  Ab4:2 C5:1 Eb5:1  G5:1 F5:1 D5:1 Bb4:1  A4:2 D5:2 "
                               "F5:1.5 D5:0.5 Bb4:1 D5:1  E5:1.5 G5:0.5 E5:1 C5:1  C#5:2 E5:2  A5:2 G5:1 E5:1";
    score.line(Instrument::brass, barBeat(score, 4), motif, 0.45);
    score.line(Instrument::brass, barBeat(score, 12), motif, 0.42);
    score.line(Instrument::reed, barBeat(score, 12), motif, 0.22, -12);
    score.line(Instrument::reed, barBeat(score, 20), answer, 0.42);
    score.line(Instrument::brass, barBeat(score, 20), answer, 0.25, -12);
    score.line(Instrument::brass, barBeat(score, 36), motif, 0.48);
    score.line(Instrument::reed, barBeat(score, 36), motif, 0.25, 12);
    // The fight: bells ring the motif's head over pounding toms.
    for (int bar = 28; bar < 36; bar += 2)
        score.line(Instrument::bell, barBeat(score, bar), "D6:0.5 D6:0.5 F6:1 E6:0.5 Eb6:0.5 D6:1", 0.2);

    bassLine(score, chart, Instrument::synthBass, "rrrrrrro", 1, 0.55, 0, 44);
    holdChords(score, chart, Instrument::organ, 3, 0.07, 0, 44);
    arpeggio(score, chart, Instrument::pluck, "0.2.1.2.0.2.1.2.", 4, 0.1, 12, 28);
    drums(score, Drum::kick, "x.......x.......", 0.9, 0, 4);
    drums(score, Drum::kick, "x..x..x.x..x..x.", 0.7, 4, 28);
    drums(score, Drum::kick, "x..x..x.x..x..x.", 0.7, 36, 44);
    drums(score, Drum::snare, "....x.......x...", 0.55, 4, 28);
    drums(score, Drum::snare, "....x.......x.xo", 0.55, 36, 44);
    drums(score, Drum::hat, "xxoxxxoxxxoxxxox", 0.16, 4, 28);
    drums(score, Drum::hat, "xxoxxxoxxxoxxxox", 0.16, 36, 44);
    drums(score, Drum::tom, "x.x.x..xx.x.x..x", 0.45, 28, 36);
    drums(score, Drum::kick, "x...x...x...x...", 0.7, 28, 36);
    drums(score, Drum::openHat, "x.......x.......", 0.22, 28, 36);
    for (int bar : {3, 11, 19, 27, 43})
        drums(score, Drum::tom, "........x.x.xxxx", 0.45, bar, bar + 1);
    score.echo(0.5, 0.2, 0.12);
    return score.finish();
}

// "The End": Kelva's theme come home, in F major at 84, the flute over harp and strings; the theme, a bridge with
// bells, and the theme again an octave down. 24 bars (69 s).
Samples MusicTracks::composeEnding()
{
    Score score(84.0, 4, 24, "music_ending");
    const Chart a = {"F", "C", "Dm", "Bb", "F", "Bb", "Gm7", "C"};
    const Chart b = {"Bb", "C", "Am", "Dm", "Bb", "C", "Dm7", "C"};
    const Chart chart = join({a, b, a});

    const std::string theme = "A5:1.5 G5:0.5 F5:1 C5:1  E5:1.5 F5:0.5 G5:2  F5:1.5 E5:0.5 D5:1 A4:1 "
                              "Bb4:1 C5:1 D5:1 F5:1  A5:1.5 G5:0.5 F5:1 A5:1  Bb5:1.5 A5:0.5 G5:1 F5:1 "
                              "G5:1.5 F5:0.5 D5:1 F5:1  C5:1 E5:1 G5:2";
    const std::string bridge = "F5:1 Bb5:1 D6:1.5 C6:0.5  C6:2 G5:1 E5:1  A5:1.5 G5:0.5 E5:1 C5:1  D5:2 F5:1 A5:1 "
                               "Bb5:1.5 A5:0.5 G5:1 F5:1  G5:1.5 A5:0.5 G5:1 E5:1  F5:1.5 E5:0.5 D5:1 C5:1  C5:4";
    score.line(Instrument::flute, barBeat(score, 0), theme, 0.55);
    score.line(Instrument::flute, barBeat(score, 8), bridge, 0.6);
    score.line(Instrument::bell, barBeat(score, 8), bridge, 0.12, 12);
    score.line(Instrument::flute, barBeat(score, 16), theme, 0.55, -12);
    score.line(Instrument::bell, barBeat(score, 17) + 2.0, "C6:1 A5:1 -:6 D6:1 F5:1 -:6 G5:1 C6:1", 0.16);

    arpeggio(score, chart, Instrument::pluck, "0123432101234321", 3, 0.36, 0, 24);
    holdChords(score, chart, Instrument::pad, 3, 0.05, 0, 24);
    bassLine(score, chart, Instrument::bass, "r_f_o_f_", 2, 0.42, 0, 24);
    drums(score, Drum::shaker, "xo.xxo.x", 0.16, 0, 24);
    score.echo(0.75, 0.2, 0.15);
    return score.finish();
}

// Played once when a level is won, over the music: a rising arpeggio of the home key and a held major chord with
// a bell on top, 2.4 s with its ring. Written on a loop of four bars of which it fills the first, so nothing of its
// ring wraps round to its start.
Samples MusicTracks::composeVictoryJingle()
{
    Score score(150.0, 4, 4, "jingle_win");
    score.line(Instrument::pluck, 0.0, "C5:0.25 E5:0.25 G5:0.25 C6:0.25 E6:0.25 G6:0.25", 0.5);
    score.line(Instrument::brass, 0.0, "G4:0.5 C5:0.5 E5:0.5 G5:2.5", 0.45);
    for (int pitch : Score::chordPitches("C", 4))
        score.note(Instrument::pad, 1.5, 2.5, pitch, 0.18);
    score.note(Instrument::bass, 1.5, 2.5, 36, 0.5);
    score.note(Instrument::bell, 1.5, 2.0, 96, 0.3);
    score.note(Instrument::bell, 2.0, 2.0, 91, 0.2);
    score.drum(Drum::openHat, 1.5, 0.25);
    Samples jingle = score.finish();
    jingle.resize(static_cast<std::size_t>(Synth::count(victoryJingleSeconds)));
    Synth::softenEdges(jingle);
    return jingle;
}
