/*
 * Builds a piece of music as one fixed-length loop of samples. Notes and drum hits are synthesised
 * one at a time into their own buffers, scaled by velocity and added to the loop at their beat;
 * whatever runs past the end continues at the start, so the loop repeats without a gap. Written
 * lines pass through a small text parser that turns them into beats, lengths and MIDI numbers.
 * Noise comes from one generator seeded by name, so the order of calls affects the sound. Echo
 * works on what the loop holds at that moment, so anything added later stays dry. Finishing scales
 * a copy and leaves the loop as it was.
 */
#include "Composer.hpp"

#include "Loudness.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace
{
typedef Synth::Wave Wave;

const int tableSize = 4096; // samples per cycle of a wavetable

// One cycle of a sum of harmonics (amplitudes by harmonic number from 1), scaled to a peak of 1. A fixed small
// set of harmonics keeps the tables cheap and, for the pitches the tracks use, below the Nyquist frequency.
std::vector<double> makeTable(const std::vector<double>& parHarmonics)
{
    // One entry more than a cycle: interpolation reads index + 1, which reaches tableSize at the
    // end of the cycle, and that entry closes the wave where it began.
    std::vector<double> table(tableSize + 1);
    double peak = 0.0;
    for (int i = 0; i <= tableSize; ++i)
    {
        double value = 0.0;
        for (std::size_t h = 0; h < parHarmonics.size(); ++h)
            value += parHarmonics[h] * std::sin(2.0 * M_PI * (h + 1) * i / tableSize);
        table[i] = value;
        peak = std::max(peak, std::fabs(value));
    }
    // The peak is the divisor, so at least one harmonic must be non-zero.
    for (double& value : table)
        value /= peak;
    return table;
}

const std::vector<double>& sineTable()
{
    // Built on the first call and kept, so later notes share the table by reference instead of
    // summing sines again.
    static const std::vector<double> table = makeTable({1.0});
    return table;
}

const std::vector<double>& fluteTable()
{
    static const std::vector<double> table = makeTable({1.0, 0.22, 0.08, 0.03});
    return table;
}

const std::vector<double>& squareTable()
{
    // Odd harmonics at 1/n, the start of a square wave's series; the zeros hold the places of the
    // even ones, because position in the list sets the harmonic number.
    static const std::vector<double> table = makeTable({1.0, 0.0, 1.0 / 3, 0.0, 1.0 / 5, 0.0, 1.0 / 7, 0.0, 1.0 / 9});
    return table;
}

const std::vector<double>& sawTable()
{
    static const std::vector<double> table =
        makeTable({1.0, 1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 5, 1.0 / 6, 1.0 / 7, 1.0 / 8, 1.0 / 9, 1.0 / 10});
    return table;
}

const std::vector<double>& organTable()
{
    static const std::vector<double> table = makeTable({1.0, 0.5, 0.35, 0.2, 0.0, 0.1});
    return table;
}

const std::vector<double>& triangleTable()
{
    // Odd harmonics at 1/n² with alternating signs, which add up to a triangle rather than another
    // shape with the same spectrum.
    static const std::vector<double> table = makeTable({1.0, 0.0, -1.0 / 9, 0.0, 1.0 / 25, 0.0, -1.0 / 49});
    return table;
}

// A wavetable oscillator; the vibrato starts after parVibratoDelay seconds and grows in over a quarter second.
Samples oscillate(const std::vector<double>& parTable, double parHz, int parCount, double parVibratoHz = 0.0,
                  double parVibratoDepth = 0.0, double parVibratoDelay = 0.0, double parStartPhase = 0.0)
{
    Samples out(static_cast<std::size_t>(parCount));
    double phase = parStartPhase; // cycles
    for (int i = 0; i < parCount; ++i)
    {
        const double t = static_cast<double>(i) / Synth::rate;
        double hz = parHz;
        if (parVibratoDepth > 0.0 && t > parVibratoDelay)
        {
            // With a delay of 0.35 s the vibrato reaches full depth at 0.6 s. Depth is a fraction
            // of the pitch: 0.006 at 440 Hz swings about 2.6 Hz either way.
            const double grow = std::min(1.0, (t - parVibratoDelay) / 0.25);
            hz *= 1.0 + grow * parVibratoDepth * std::sin(2.0 * M_PI * parVibratoHz * t);
        }
        const double position = phase * tableSize;
        const int index = static_cast<int>(position);
        const double fraction = position - index;
        out[i] = parTable[index] + (parTable[index + 1] - parTable[index]) * fraction;
        // Phase is accumulated rather than computed from t, so a changing pitch bends the wave
        // without a jump.
        phase += hz / Synth::rate;
        // Wrapping into 0..1 keeps the index inside the table. The first sample is read before any
        // wrap, so the start phase must already be in that range.
        phase -= std::floor(phase);
    }
    return out;
}

// Attack, decay towards a sustain level while the note is held, then a release that ends exactly in silence.
void shape(Samples& parSamples, double parAttack, double parDecayPerSecond, double parSustain, double parHold,
           double parRelease)
{
    const double decayStep = std::exp(-parDecayPerSecond / Synth::rate); // per sample, kept as a running product
    double decayed = 1.0;
    double gain = 0.0;
    for (std::size_t i = 0; i < parSamples.size(); ++i)
    {
        const double t = static_cast<double>(i) / Synth::rate;
        if (t <= parHold)
        {
            if (t < parAttack)
                gain = t / parAttack;
            else
            {
                // The decay product is still 1 when the attack ends, so the gain starts from full
                // level without a step and then sinks towards the sustain level.
                gain = parSustain + (1.0 - parSustain) * decayed;
                decayed *= decayStep;
            }
            parSamples[i] *= gain;
            continue;
        }
        // The gain stays at its last held value, so a note released during its attack fades from
        // the level it had reached. Squaring makes the fade a quarter of that level halfway
        // through; the clamp stops the square from rising again after the release.
        const double left = std::max(0.0, 1.0 - (t - parHold) / parRelease);
        parSamples[i] *= gain * left * left;
    }
}

// One-pole low-pass whose cutoff glides exponentially; the synthesiser's own filter does the same with a power
// and an exponential per sample, too slow for minutes of music.
void smooth(Samples& parSamples, double parStartHz, double parEndHz)
{
    if (parSamples.empty())
        return;
    // The glide is spread over the whole buffer, release included, so a longer note sweeps more
    // slowly. Equal frequencies give a ratio of 1 and a fixed cutoff; both must be positive.
    const double glide = std::pow(parEndHz / parStartHz, 1.0 / parSamples.size());
    double cutoff = parStartHz;
    double state = 0.0;
    for (double& sample : parSamples)
    {
        const double w = 2.0 * M_PI * cutoff / Synth::rate;
        // This form keeps k below 1 for any positive cutoff, so the filter cannot overshoot its
        // input.
        const double k = w / (1.0 + w);
        state += k * (sample - state);
        sample = state;
        cutoff *= glide;
    }
}

// Subtracts a low-passed copy, leaving what lies above the cutoff; the copy is needed because
// smooth works in place.
void highPass(Samples& parSamples, double parHz)
{
    Samples low = parSamples;
    smooth(low, parHz, parHz);
    for (std::size_t i = 0; i < parSamples.size(); ++i)
        parSamples[i] -= low[i];
}

// A plucked string: partials that die away faster the higher they are, and a short breath of noise for the pick.
Samples pluckString(double parHz, double parSeconds, Prng& parRandom)
{
    const int count = Synth::count(parSeconds);
    Samples out(static_cast<std::size_t>(count), 0.0);
    const std::vector<double>& sine = sineTable();
    // Partials stop at 0.45 of the sample rate, just under the Nyquist limit, so high notes get
    // fewer of them instead of folding back as false tones.
    for (int h = 1; h <= 6 && parHz * h < Synth::rate * 0.45; ++h)
    {
        const double amplitude = 1.0 / (h * h * 0.6 + 0.4);
        // The fundamental decays at 3 per second and the sixth partial at 10, so the string starts
        // bright and ends mellow.
        const double decayStep = std::exp(-(1.6 + 1.4 * h) / Synth::rate); // per sample
        double level = amplitude;
        double phase = 0.0;
        for (int i = 0; i < count; ++i)
        {
            const double position = phase * tableSize;
            const int index = static_cast<int>(position);
            out[i] += level * (sine[index] + (sine[index + 1] - sine[index]) * (position - index));
            level *= decayStep;
            if (level < 1e-4) // -80 dB: nothing left to hear of this partial
                break;
            phase += parHz * h / Synth::rate;
            phase -= std::floor(phase);
        }
    }
    Samples pick = Synth::noise(0.012, parRandom);
    smooth(pick, 4000.0, 1500.0);
    Synth::envelope(pick, 0.001, 300.0);
    Synth::mixInto(out, pick, 0.0, 0.25);
    return out;
}

// A small bell by frequency modulation: an inharmonic partial that fades faster than the tone.
Samples ringBell(double parHz, double parSeconds)
{
    Samples out(static_cast<std::size_t>(Synth::count(parSeconds)));
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / Synth::rate;
        // Modulating at 3.5 times the pitch puts the nearest side tones at 2.5 and 4.5 times it.
        // The index falls from 2.2 to about 0.11 in half a second, leaving almost a pure sine.
        const double index = 2.2 * std::exp(-t * 6.0);
        out[i] = std::sin(2.0 * M_PI * parHz * t + index * std::sin(2.0 * M_PI * parHz * 3.5 * t)) *
                 std::exp(-t * 3.2);
    }
    return out;
}

// Adds voices of possibly different lengths, treating the missing end of a shorter one as silence.
// Levels are not rescaled, so three voices with a peak of 1 can reach 3.
Samples mixed(const std::vector<Samples>& parVoices)
{
    Samples out;
    for (const Samples& voice : parVoices)
    {
        if (voice.size() > out.size())
            out.resize(voice.size(), 0.0);
        for (std::size_t i = 0; i < voice.size(); ++i)
            out[i] += voice[i];
    }
    return out;
}
} // namespace

// The loop length is settled here and does not change: 120 beats per minute, 4 beats per bar and 8
// bars make 32 beats of 0.5 s, or 16 s.
Score::Score(double parBeatsPerMinute, int parBeatsPerBar, int parBars, const std::string& parSeedName)
    : secondsPerBeat(60.0 / parBeatsPerMinute), beatsPerBar(parBeatsPerBar), bars(parBars),
      loop(static_cast<std::size_t>(Synth::count(60.0 / parBeatsPerMinute * parBeatsPerBar * parBars)), 0.0),
      generator(Prng::fromName(parSeedName))
{
}

// This is the same generator the instruments draw from, so numbers taken here change the noise of
// later notes.
Prng& Score::random()
{
    return generator;
}

void Score::mixAround(const Samples& parSound, double parBeat, double parGain)
{
    const std::size_t length = loop.size();
    if (length == 0)
        return;
    const long start = std::lround(parBeat * secondsPerBeat * Synth::rate);
    // The remainder is negative for a beat before 0, so the length is added back: with 1000
    // samples, start -1 lands on 999. The cast to long keeps the first remainder signed.
    std::size_t at = static_cast<std::size_t>(((start % static_cast<long>(length)) + length) % length);
    for (double sample : parSound)
    {
        loop[at] += sample * parGain;
        // A sound longer than the loop goes round again and adds onto itself.
        if (++at == length)
            at = 0;
    }
}

// The result is longer than parSeconds, because the release follows the held time. In each case
// the buffer length must agree with the hold and release given to shape, or the note would be cut
// before it reaches silence.
Samples Score::play(Instrument parInstrument, double parHz, double parSeconds, double parVelocity)
{
    Samples out;
    switch (parInstrument)
    {
    case Instrument::flute:
    {
        const double release = 0.12;
        out = oscillate(fluteTable(), parHz, Synth::count(parSeconds + release), 5.2, 0.006, 0.35);
        // Breath is mixed in before shaping, so it swells and fades with the tone.
        Samples breath = Synth::noise(parSeconds + release, generator);
        breath = Synth::bandPass(breath, parHz * 2.0, 3.0);
        Synth::mixInto(out, breath, 0.0, 0.05);
        shape(out, 0.05, 1.5, 0.8, parSeconds, release);
        break;
    }
    case Instrument::reed:
    {
        const double release = 0.06;
        out = oscillate(squareTable(), parHz, Synth::count(parSeconds + release), 5.5, 0.004, 0.3);
        smooth(out, 3200.0, 2200.0);
        shape(out, 0.012, 3.0, 0.65, parSeconds, release);
        break;
    }
    case Instrument::brass:
    {
        const double release = 0.1;
        out = oscillate(sawTable(), parHz, Synth::count(parSeconds + release), 5.0, 0.005, 0.3);
        // The cutoff rises through the note, so the brass opens up as it sounds; the second, fixed
        // pass steepens the slope.
        smooth(out, 900.0, 2600.0);
        smooth(out, 2400.0, 2400.0);
        shape(out, 0.06, 1.0, 0.85, parSeconds, release);
        break;
    }
    case Instrument::pluck:
        // The string rings past its written length: 0.6 s more at full gain, then a 0.3 s fade.
        // With no decay in shape, the partials' own decay sets the level.
        out = pluckString(parHz, parSeconds + 0.9, generator);
        shape(out, 0.002, 0.0, 1.0, parSeconds + 0.6, 0.3);
        break;
    case Instrument::bell:
        // Short notes still get 1.2 s to ring; the last 0.1 s is the fade.
        out = ringBell(parHz, std::max(parSeconds, 1.2));
        shape(out, 0.002, 0.0, 1.0, std::max(parSeconds, 1.2) - 0.1, 0.1);
        break;
    case Instrument::pad:
    {
        const double release = 0.6;
        const int count = Synth::count(parSeconds + release);
        // Three saws 0.4% apart (about 7 cents) beat slowly against each other, and different
        // start phases keep them from beginning in step.
        out = mixed({oscillate(sawTable(), parHz * 0.996, count, 0.0, 0.0, 0.0, 0.1),
                     oscillate(sawTable(), parHz, count, 0.0, 0.0, 0.0, 0.45),
                     oscillate(sawTable(), parHz * 1.004, count, 0.0, 0.0, 0.0, 0.8)});
        smooth(out, 1400.0, 1400.0);
        smooth(out, 1800.0, 1800.0);
        shape(out, 0.35, 0.0, 1.0, parSeconds, release);
        break;
    }
    case Instrument::organ:
    {
        const double release = 0.25;
        out = oscillate(organTable(), parHz, Synth::count(parSeconds + release), 6.0, 0.002, 0.0);
        smooth(out, 2000.0, 2000.0);
        shape(out, 0.08, 0.0, 1.0, parSeconds, release);
        break;
    }
    case Instrument::bass:
    {
        const double release = 0.08;
        const int count = Synth::count(parSeconds + release);
        // The sine one octave below adds weight under the triangle.
        out = mixed({oscillate(triangleTable(), parHz, count), oscillate(sineTable(), parHz * 0.5, count)});
        shape(out, 0.006, 2.5, 0.6, parSeconds, release);
        break;
    }
    case Instrument::synthBass:
    {
        const double release = 0.05;
        out = oscillate(sawTable(), parHz, Synth::count(parSeconds + release));
        smooth(out, 2200.0, 260.0);
        shape(out, 0.004, 4.0, 0.5, parSeconds, release);
        break;
    }
    }
    for (double& sample : out)
        sample *= parVelocity;
    return out;
}

void Score::note(Instrument parInstrument, double parBeat, double parLength, int parMidi, double parVelocity)
{
    mixAround(play(parInstrument, frequency(parMidi), parLength * secondsPerBeat, parVelocity), parBeat, 1.0);
}

// Written lengths under 0.18 beat hit the 0.1 floor instead of being shortened by 0.08.
// Transposition is in semitones and applies after parsing, so the text itself stays within the
// parser's octaves.
void Score::line(Instrument parInstrument, double parBeat, const std::string& parText, double parVelocity,
                 int parTranspose)
{
    for (const WrittenNote& written : parseLine(parText))
    {
        // Phrased, not glued: each note lets go a little before the next one starts.
        const double held = std::max(0.1, written.length - 0.08);
        note(parInstrument, parBeat + written.beat, held, written.midi + parTranspose, parVelocity);
    }
}

void Score::drum(Drum parDrum, double parBeat, double parVelocity)
{
    Samples out;
    switch (parDrum)
    {
    case Drum::kick:
    {
        out = Synth::tone(Wave::sine, 0.32, 130.0, 42.0);
        Synth::envelope(out, 0.002, 11.0);
        Samples click = Synth::noise(0.01, generator);
        smooth(click, 3000.0, 800.0);
        Synth::envelope(click, 0.0005, 400.0);
        Synth::mixInto(out, click, 0.0, 0.3);
        break;
    }
    case Drum::snare:
    {
        Samples rattle = Synth::noise(0.22, generator);
        out = Synth::bandPass(rattle, 2200.0, 0.7);
        Synth::envelope(out, 0.001, 16.0);
        Samples body = Synth::tone(Wave::triangle, 0.12, 210.0, 160.0);
        Synth::envelope(body, 0.001, 28.0);
        Synth::mixInto(out, body, 0.0, 0.5);
        break;
    }
    case Drum::hat:
    case Drum::openHat:
    {
        // Both hats share one recipe. Hits are simply added to the loop, so a closed hat does not
        // cut off an open one still ringing.
        const bool isOpen = parDrum == Drum::openHat;
        out = Synth::noise(isOpen ? 0.3 : 0.06, generator);
        highPass(out, 6000.0);
        Synth::envelope(out, 0.001, isOpen ? 10.0 : 70.0);
        break;
    }
    case Drum::shaker:
        out = Synth::noise(0.09, generator);
        highPass(out, 4500.0);
        Synth::envelope(out, 0.02, 40.0);
        break;
    case Drum::tom:
        out = Synth::tone(Wave::sine, 0.4, 170.0, 95.0);
        Synth::envelope(out, 0.002, 8.0);
        break;
    case Drum::surf:
    {
        out = Synth::noise(4.0, generator);
        // The two filters act in series: the first opens while the second closes, so the noise
        // brightens and then dulls like a passing wave.
        smooth(out, 300.0, 1600.0);
        smooth(out, 900.0, 500.0);
        Synth::envelope(out, 1.3, 1.1);
        break;
    }
    }
    for (double& sample : out)
        sample *= parVelocity;
    mixAround(out, parBeat, 1.0);
}

// The characters divide the bar evenly: '.' rests, 'x' plays at full velocity and any other
// character at 0.55 of it. Bars count from 0, so with 4 beats and 16 characters, index 6 of bar 2
// falls on beat 8 + 1.5 = 9.5. An empty string plays nothing.
void Score::drumBar(Drum parDrum, int parBar, const std::string& parSteps, double parVelocity)
{
    const double step = static_cast<double>(beatsPerBar) / parSteps.size();
    for (std::size_t i = 0; i < parSteps.size(); ++i)
        if (parSteps[i] != '.')
            drum(parDrum, parBar * beatsPerBar + i * step, parSteps[i] == 'x' ? parVelocity : parVelocity * 0.55);
}

void Score::echo(double parDelayBeats, double parFeedback, double parWet)
{
    const std::size_t length = loop.size();
    const std::size_t delay = static_cast<std::size_t>(std::lround(parDelayBeats * secondsPerBeat * Synth::rate));
    // A delay of a whole loop or more would make the index below reach outside the buffer, so such
    // calls leave the loop unchanged.
    if (length == 0 || delay == 0 || delay >= length)
        return;
    // Around the loop the repeats of its end fall on its start: a few laps settle every repeat in its place.
    Samples echoed = loop;
    // Within a lap, samples past the first delay read values already updated, so repeats build on
    // repeats; the first stretch reads the end of the previous lap. The feedback must stay below 1
    // for this to settle.
    for (int lap = 0; lap < 3; ++lap)
        for (std::size_t i = 0; i < length; ++i)
            echoed[i] = loop[i] + parFeedback * echoed[(i + length - delay) % length];
    // The difference is the repeats alone, so the dry sound keeps its level and parWet scales just
    // the echo.
    for (std::size_t i = 0; i < length; ++i)
        loop[i] += parWet * (echoed[i] - loop[i]);
}

Samples Score::finish(double parPeak)
{
    Samples out = loop;
    Synth::normalise(out, parPeak);
    return out;
}

Samples Score::finish()
{
    Samples out = loop;
    Loudness::scaleTo(out, Synth::rate, targetLufs, peakCeiling);
    return out;
}

// Accepts a capital letter A to G, an optional # or b, and one octave digit 0 to 8; anything else
// gives -1. The lowest valid result is 11 (Cb0), so -1 cannot be mistaken for a note.
int Score::parsePitch(const std::string& parText)
{
    static const int letterSteps[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (parText.size() < 2 || parText[0] < 'A' || parText[0] > 'G')
        return -1;
    int semitone = letterSteps[parText[0] - 'A'];
    std::size_t at = 1;
    if (parText[at] == '#')
        semitone++, at++;
    else if (parText[at] == 'b')
        semitone--, at++;
    // Exactly one character must remain; checking the size first also rejects a text such as "C#"
    // that ends at its accidental.
    if (at + 1 != parText.size() || parText[at] < '0' || parText[at] > '8')
        return -1;
    // Octaves start at C: "A4" gives 12 * 5 + 9 = 69, and "Cb4" gives 60 - 1 = 59, the same key as
    // "B3".
    return 12 * (parText[at] - '0' + 1) + semitone;
}

// Equal temperament around A4: 69 gives 440 Hz, and 12 semitones more, 81, gives 880 Hz.
double Score::frequency(int parMidi)
{
    return 440.0 * std::pow(2.0, (parMidi - 69) / 12.0);
}

// Reads words of the form pitch:length, with lengths in beats. "C4:1 -:0.5 E4:1.5" gives note 60
// at beat 0 and note 64 at beat 1.5.
std::vector<WrittenNote> Score::parseLine(const std::string& parText)
{
    std::vector<WrittenNote> notes;
    std::istringstream words(parText);
    std::string word;
    double beat = 0.0;
    while (words >> word)
    {
        const std::size_t colon = word.find(':');
        // A word without a colon takes no time, so bar marks can stand between notes.
        if (colon == std::string::npos)
            continue;
        const double length = std::atof(word.c_str() + colon + 1);
        const std::string pitch = word.substr(0, colon);
        const int midi = parsePitch(pitch);
        if (pitch != "-" && midi >= 0 && length > 0.0)
            notes.push_back({beat, length, midi});
        // Rests and unreadable pitches still advance the time, keeping later notes in place; a
        // negative length must not move it back.
        beat += std::max(0.0, length);
    }
    return notes;
}

std::vector<int> Score::chordPitches(const std::string& parSymbol, int parOctave)
{
    if (parSymbol.empty())
        return {};
    std::size_t qualityAt = 1;
    if (parSymbol.size() > 1 && (parSymbol[1] == '#' || parSymbol[1] == 'b'))
        qualityAt = 2;
    // The octave is appended so that parsePitch does the checking; an octave outside 0 to 8
    // therefore yields an empty chord, as a bad root letter does.
    const int root = parsePitch(parSymbol.substr(0, qualityAt) + std::to_string(parOctave));
    if (root < 0)
        return {};
    // An empty or unknown quality falls through to the major triad. "F#m7" in octave 3 has root 54
    // and gives 54, 57, 61 and 64.
    const std::string quality = parSymbol.substr(qualityAt);
    std::vector<int> steps;
    if (quality == "m")
        steps = {0, 3, 7};
    else if (quality == "7")
        steps = {0, 4, 7, 10};
    else if (quality == "m7")
        steps = {0, 3, 7, 10};
    else if (quality == "maj7")
        steps = {0, 4, 7, 11};
    else if (quality == "sus4")
        steps = {0, 5, 7};
    else if (quality == "dim")
        steps = {0, 3, 6};
    else
        steps = {0, 4, 7};
    std::vector<int> pitches;
    for (int step : steps)
        pitches.push_back(root + step);
    return pitches;
}
