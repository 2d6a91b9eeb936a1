/*
 * Makes and shapes mono buffers of doubles at one fixed rate. Tones and noise come back as new
 * buffers; envelopes, the low pass, levels and edge fades change a buffer in place, and mixing
 * adds one into another. Nothing is remembered between calls, though noise advances the caller's
 * generator. Values may pass full scale along the way, so the level must be set before the
 * conversion to 16 bits, which clips.
 */
#include "Synth.hpp"

#include "../art/Prng.hpp"

#include <algorithm>
#include <cmath>

int Synth::count(double parSeconds)
{
    return static_cast<int>(std::lround(parSeconds * rate));
}

Samples Synth::tone(Wave parWave, double parSeconds, double parStartHz, double parEndHz, double parVibratoHz,
                    double parVibratoDepth)
{
    Samples out(count(parSeconds));
    // Phase is summed step by step because the frequency moves; computing it as frequency times t
    // would bend the pitch during a glide or vibrato.
    double phase = 0.0; // cycles
    const double nyquist = rate / 2.0;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / rate;
        const double progress = t / parSeconds;
        // The glide is even in pitch, not in hertz: from 220 to 880 it passes 440 halfway. Both
        // ends must be above zero.
        double frequency = parStartHz * std::pow(parEndHz / parStartHz, progress);
        frequency *= 1.0 + parVibratoDepth * std::sin(2.0 * M_PI * parVibratoHz * t);
        phase += frequency / rate;
        const double angle = 2.0 * M_PI * phase;
        double value = 0.0;
        switch (parWave)
        {
        case Wave::sine:
            value = std::sin(angle);
            break;
        case Wave::triangle:
        {
            const double cycle = phase - std::floor(phase);
            // Runs from 1 at the start of the cycle through -1 at its middle and back.
            value = 4.0 * std::fabs(cycle - 0.5) - 1.0;
            break;
        }
        case Wave::square:
            // Harmonics stop below half the rate, as higher ones would fold back as false tones.
            // The limit follows the momentary frequency, so a rising glide sheds harmonics.
            for (int h = 1; h * frequency < nyquist; h += 2)
                value += std::sin(angle * h) / h;
            value *= 4.0 / M_PI;
            break;
        case Wave::saw:
            for (int h = 1; h * frequency < nyquist; ++h)
                value += std::sin(angle * h) / h;
            // The sum alone peaks near pi/2, so this brings the saw to about -1..1; the square's
            // sum levels at pi/4, hence its 4/pi.
            value *= 2.0 / M_PI;
            break;
        }
        out[i] = value;
    }
    return out;
}

Samples Synth::noise(double parSeconds, Prng& parRandom)
{
    Samples out(count(parSeconds));
    // One draw per sample: changing a length shifts what later users of the same generator get.
    for (double& sample : out)
        sample = parRandom.uniform(-1.0, 1.0);
    return out;
}

void Synth::envelope(Samples& parSamples, double parAttack, double parDecay)
{
    // The last few milliseconds fall to silence, so a voice cut before it has died away
    // does not click when it is mixed into a longer sound.
    const std::size_t tail = std::min<std::size_t>(count(0.008), parSamples.size());
    for (std::size_t i = 0; i < parSamples.size(); ++i)
    {
        const double t = static_cast<double>(i) / rate;
        // The decay is a rate per second: at 5 the gain is down to 0.37 after 0.2 s. A zero attack
        // skips the division and starts at full gain.
        double gain = t < parAttack ? t / parAttack : std::exp(-(t - parAttack) * parDecay);
        const std::size_t left = parSamples.size() - i;
        if (left < tail)
            gain *= static_cast<double>(left) / tail;
        parSamples[i] *= gain;
    }
}

void Synth::lowPass(Samples& parSamples, double parStartHz, double parEndHz)
{
    double state = 0.0;
    for (std::size_t i = 0; i < parSamples.size(); ++i)
    {
        const double progress = static_cast<double>(i) / parSamples.size();
        const double cutoff = parStartHz * std::pow(parEndHz / parStartHz, progress);
        // Keeps k between 0 and 1 for any positive cutoff, so the filter cannot run away however
        // the cutoff sweeps.
        const double k = 1.0 - std::exp(-2.0 * M_PI * cutoff / rate);
        state += k * (parSamples[i] - state);
        parSamples[i] = state;
    }
}

Samples Synth::bandPass(const Samples& parSamples, double parCentreHz, double parQ)
{
    const double w = 2.0 * M_PI * parCentreHz / rate;
    const double alpha = std::sin(w) / (2.0 * parQ);
    const double a0 = 1.0 + alpha;
    // Gain is 1 at the centre; b1 is zero and therefore left out of the sum below. A higher parQ
    // narrows the band.
    const double b0 = alpha / a0;
    const double b2 = -alpha / a0;
    const double a1 = -2.0 * std::cos(w) / a0;
    const double a2 = (1.0 - alpha) / a0;
    Samples out(parSamples.size());
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (std::size_t i = 0; i < parSamples.size(); ++i)
    {
        const double x = parSamples[i];
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        out[i] = y;
    }
    return out;
}

void Synth::mixInto(Samples& parTarget, const Samples& parSource, double parAtSeconds, double parGain)
{
    const std::size_t start = static_cast<std::size_t>(count(parAtSeconds));
    // Whatever passes the end of the target is dropped; the target never grows.
    for (std::size_t i = 0; i < parSource.size() && start + i < parTarget.size(); ++i)
        parTarget[start + i] += parSource[i] * parGain;
}

void Synth::normalise(Samples& parSamples, double parPeak)
{
    double loudest = 0.0;
    for (double sample : parSamples)
        loudest = std::max(loudest, std::fabs(sample));
    // Silence has no peak to divide by and stays as it is.
    if (loudest <= 0.0)
        return;
    for (double& sample : parSamples)
        sample *= parPeak / loudest;
}

void Synth::softenEdges(Samples& parSamples)
{
    // Both fades are cut to the buffer's length, so on a very short sound they overlap. The first
    // and last samples become exactly zero.
    const std::size_t fadeIn = std::min<std::size_t>(count(0.002), parSamples.size());
    const std::size_t fadeOut = std::min<std::size_t>(count(0.012), parSamples.size());
    for (std::size_t i = 0; i < fadeIn; ++i)
        parSamples[i] *= static_cast<double>(i) / fadeIn;
    for (std::size_t i = 0; i < fadeOut; ++i)
        parSamples[parSamples.size() - 1 - i] *= static_cast<double>(i) / fadeOut;
}

std::vector<std::int16_t> Synth::toPcm(const Samples& parSamples)
{
    std::vector<std::int16_t> out(parSamples.size());
    for (std::size_t i = 0; i < parSamples.size(); ++i)
    {
        // Without the clamp a sample of 1.2 would give 39320, beyond what 16 bits hold.
        const double clamped = std::max(-1.0, std::min(1.0, parSamples[i]));
        out[i] = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
    }
    return out;
}
