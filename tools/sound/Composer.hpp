// The composition desk of the music tracks: a loop of a whole number of bars into which notes, chords and drum
// hits are written by beat, played by a handful of instruments built on the synthesiser. Everything written is
// mixed around the loop (a tail that passes its end sounds again at its start), so the last sample leads into
// the first as any two neighbours do and the track loops without a seam. A Score owns its buffer.
#ifndef TOOLS_SOUND_COMPOSER_HPP
#define TOOLS_SOUND_COMPOSER_HPP

#include "Synth.hpp"

#include "../art/Prng.hpp"

#include <string>
#include <vector>

// The voices of the band. Pitched ones take a frequency, the drums none.
enum class Instrument
{
    flute,  // soft breathy sine lead with a late vibrato
    reed,   // hollow square lead, a little nasal
    brass,  // bright saw lead swelling in, for the tense pieces
    pluck,  // plucked string (harp, guitar), rings out
    bell,   // small glassy bell, for sparkles
    pad,    // slow string pad of detuned saws
    organ,  // steady drawbar pad, darker
    bass,   // round triangle bass
    synthBass // saw bass with a closing filter, for drive
};

enum class Drum
{
    kick,
    snare,
    hat,
    openHat,
    shaker,
    tom,
    surf // a wave breaking on the shore: a slow swell of filtered noise
};

// One note of a written line: when (beats from the start of the line), how long (beats) and which pitch.
struct WrittenNote
{
    double beat;
    double length;
    int midi; // 60 is middle C; a rest is not written
};

class Score
{
public:
    // The loop lasts parBars bars of parBeatsPerBar beats at parBeatsPerMinute.
    Score(double parBeatsPerMinute, int parBeatsPerBar, int parBars, const std::string& parSeedName);

    double getSecondsPerBeat() const { return secondsPerBeat; }
    int getBeatsPerBar() const { return beatsPerBar; }
    int getBars() const { return bars; }
    double getTotalBeats() const { return static_cast<double>(beatsPerBar) * bars; }
    Prng& random();

    // One note of an instrument at a beat for a length in beats; parVelocity 0..1.
    void note(Instrument parInstrument, double parBeat, double parLength, int parMidi, double parVelocity);
    // A melody written as text (see parseLine), starting at parBeat.
    void line(Instrument parInstrument, double parBeat, const std::string& parText, double parVelocity,
              int parTranspose = 0);
    void drum(Drum parDrum, double parBeat, double parVelocity);
    // A drum pattern over one bar: one character per step ('x' full, 'o' soft, '.' nothing) spread evenly.
    void drumBar(Drum parDrum, int parBar, const std::string& parSteps, double parVelocity);

    // Feedback echo around the loop: parDelayBeats later, each repeat parFeedback as loud; mixed back at parWet.
    void echo(double parDelayBeats, double parFeedback, double parWet);
    // Every track is finished at this loudness, so that none sounds quieter than another when the music changes;
    // a mix whose peaks would then pass peakCeiling is held at the ceiling instead (the track tests catch it).
    static constexpr double targetLufs = -17.0;
    static constexpr double peakCeiling = 0.93;
    // The finished loop, scaled to targetLufs.
    Samples finish();
    // The finished loop, scaled to parPeak of full scale (pieces that are no track of the game).
    Samples finish(double parPeak);

    // "E5:1 G5:0.5 -:0.5 F#4:2": pitch (letter, optional # or b, octave) or "-" for a rest, then its length in
    // beats. A note's length may end in "~" to be held slightly shorter (detached). Returns the notes in order.
    static std::vector<WrittenNote> parseLine(const std::string& parText);
    // "C4" is 60, "A4" 69; -1 when the text is no pitch.
    static int parsePitch(const std::string& parText);
    static double frequency(int parMidi);
    // Chord symbol ("Am", "F", "G7", "Dm7", "Bbmaj7", "Esus4", "Bdim") to pitches from its root in octave parOctave.
    static std::vector<int> chordPitches(const std::string& parSymbol, int parOctave);

private:
    void mixAround(const Samples& parSound, double parBeat, double parGain);
    Samples play(Instrument parInstrument, double parHz, double parSeconds, double parVelocity);

    double secondsPerBeat;
    int beatsPerBar;
    int bars;
    Samples loop;
    Prng generator; // seeded from the track's name: the same notes give the same bytes
};

#endif
