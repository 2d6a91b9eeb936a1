// The small synthesiser of the sound effects: oscillators, noise, envelopes and filters
// over buffers of floating-point samples (-1..1). Static functions only; buffers belong
// to the caller.
#ifndef TOOLS_SOUND_SYNTH_HPP
#define TOOLS_SOUND_SYNTH_HPP

#include <cstdint>
#include <vector>

class Prng;

typedef std::vector<double> Samples;

class Synth
{
public:
    enum class Wave
    {
        sine,
        triangle,
        square, // band-limited: odd harmonics below the Nyquist frequency only
        saw     // band-limited: every harmonic below the Nyquist frequency
    };

    static const int rate = 22050; // samples per second

    static int count(double parSeconds);
    // Frequency glides exponentially from parStartHz to parEndHz; optional vibrato.
    static Samples tone(Wave parWave, double parSeconds, double parStartHz, double parEndHz,
                        double parVibratoHz = 0.0, double parVibratoDepth = 0.0);
    static Samples noise(double parSeconds, Prng& parRandom);
    // Rises linearly over parAttack seconds, then decays by e every 1/parDecay seconds;
    // ends in silence.
    static void envelope(Samples& parSamples, double parAttack, double parDecay);
    // One-pole low-pass whose cutoff glides from parStartHz to parEndHz.
    static void lowPass(Samples& parSamples, double parStartHz, double parEndHz);
    // Resonant band-pass (biquad, constant peak gain), used for vowel formants and water.
    static Samples bandPass(const Samples& parSamples, double parCentreHz, double parQ);
    static void mixInto(Samples& parTarget, const Samples& parSource, double parAtSeconds, double parGain);
    // Scales so that the loudest sample is parPeak of full scale, which keeps clear of
    // clipping whatever the mix added up to.
    static void normalise(Samples& parSamples, double parPeak);
    // Short fades at both ends so that no sound starts or stops with a click.
    static void softenEdges(Samples& parSamples);
    static std::vector<std::int16_t> toPcm(const Samples& parSamples);
};

#endif
