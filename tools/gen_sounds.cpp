// Writes the nine sound effects of the game as mono 16-bit WAV files into one folder.
// Usage: kelva_gen_sounds OUTPUT_FOLDER
#include "art/Prng.hpp"
#include "sound/Synth.hpp"
#include "sound/WavFile.hpp"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
typedef Synth::Wave Wave;

// The heroine is hurt: a short sung "ah" falling in pitch (a buzzy voice through the two
// formants of the vowel a).
Samples makeAah(Prng&)
{
    Samples voice = Synth::tone(Wave::saw, 0.42, 420.0, 300.0, 6.0, 0.02);
    Synth::envelope(voice, 0.03, 5.0);
    Samples out = Synth::bandPass(voice, 800.0, 5.0);
    Synth::mixInto(out, Synth::bandPass(voice, 1200.0, 6.0), 0.0, 0.7);
    Synth::mixInto(out, Synth::bandPass(voice, 2600.0, 8.0), 0.0, 0.25);
    Synth::lowPass(out, 3200.0, 2400.0); // takes the edge off the buzz
    return out;
}

// A flying machine breaks apart: a deep thump under a long rumble.
Samples makeBoom(Prng& parRandom)
{
    Samples out(Synth::count(0.9));
    Samples thump = Synth::tone(Wave::sine, 0.6, 90.0, 35.0);
    Synth::envelope(thump, 0.004, 6.0);
    Samples rumble = Synth::noise(0.9, parRandom);
    Synth::lowPass(rumble, 1800.0, 120.0);
    Synth::lowPass(rumble, 1800.0, 150.0);
    Synth::envelope(rumble, 0.003, 4.5);
    Synth::mixInto(out, thump, 0.0, 1.0);
    Synth::mixInto(out, rumble, 0.0, 2.2);
    return out;
}

// A thrown stone bursts: a bright crack and a short crumble.
Samples makeExplosion(Prng& parRandom)
{
    Samples out(Synth::count(0.45));
    Samples crack = Synth::noise(0.45, parRandom);
    Synth::lowPass(crack, 6000.0, 400.0);
    Synth::envelope(crack, 0.002, 11.0);
    Synth::mixInto(out, crack, 0.0, 1.0);
    for (int i = 0; i < 6; ++i)
    {
        Samples grain = Synth::noise(0.05, parRandom);
        Synth::lowPass(grain, 2500.0, 900.0);
        Synth::envelope(grain, 0.001, 60.0);
        Synth::mixInto(out, grain, 0.06 + 0.045 * i + parRandom.uniform(0.0, 0.02), 0.5 - 0.06 * i);
    }
    Samples body = Synth::tone(Wave::sine, 0.25, 160.0, 60.0);
    Synth::envelope(body, 0.002, 14.0);
    Synth::mixInto(out, body, 0.0, 0.6);
    return out;
}

// Take-off: a quick upward chirp.
Samples makeJump1(Prng&)
{
    Samples out = Synth::tone(Wave::triangle, 0.16, 330.0, 880.0);
    Synth::envelope(out, 0.005, 14.0);
    Samples octave = Synth::tone(Wave::sine, 0.16, 660.0, 1760.0);
    Synth::envelope(octave, 0.005, 18.0);
    Synth::mixInto(out, octave, 0.0, 0.4);
    return out;
}

// Landing: a soft low thud with a little grit.
Samples makeJump2(Prng& parRandom)
{
    Samples out = Synth::tone(Wave::sine, 0.16, 150.0, 70.0);
    Synth::envelope(out, 0.002, 24.0);
    Samples grit = Synth::noise(0.08, parRandom);
    Synth::lowPass(grit, 1200.0, 300.0);
    Synth::envelope(grit, 0.001, 50.0);
    Synth::mixInto(out, grit, 0.0, 0.9);
    return out;
}

// Menu item: a small glassy tick of two bells a fifth apart.
Samples makeMainMenuItem(Prng&)
{
    Samples out = Synth::tone(Wave::sine, 0.14, 1318.5, 1318.5);
    Synth::envelope(out, 0.002, 30.0);
    Samples fifth = Synth::tone(Wave::sine, 0.14, 1975.5, 1975.5);
    Synth::envelope(fifth, 0.002, 40.0);
    Synth::mixInto(out, fifth, 0.0, 0.5);
    Samples body = Synth::tone(Wave::triangle, 0.14, 659.3, 659.3);
    Synth::envelope(body, 0.002, 35.0);
    Synth::mixInto(out, body, 0.0, 0.3);
    return out;
}

// Drinking a potion: three gulps rising in pitch, then a sparkle of magic.
Samples makePotion(Prng&)
{
    Samples out(Synth::count(0.62));
    const double gulps[3] = {220.0, 262.0, 330.0};
    for (int i = 0; i < 3; ++i)
    {
        Samples gulp = Synth::tone(Wave::sine, 0.12, gulps[i], gulps[i] * 1.9);
        Synth::envelope(gulp, 0.01, 22.0);
        Synth::mixInto(out, gulp, 0.11 * i, 1.0);
    }
    const double sparkle[4] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int i = 0; i < 4; ++i)
    {
        Samples bell = Synth::tone(Wave::sine, 0.25, sparkle[i], sparkle[i]);
        Synth::envelope(bell, 0.003, 14.0);
        Synth::mixInto(out, bell, 0.34 + 0.05 * i, 0.35);
    }
    return out;
}

// Diving into water: a hiss of spray over bubbling chirps.
Samples makeSplash(Prng& parRandom)
{
    Samples out(Synth::count(0.75));
    Samples spray = Synth::noise(0.75, parRandom);
    Samples sprayBand = Synth::bandPass(spray, 1800.0, 0.8);
    Synth::lowPass(sprayBand, 5000.0, 700.0);
    Synth::envelope(sprayBand, 0.01, 6.0);
    Synth::mixInto(out, sprayBand, 0.0, 1.0);
    for (int i = 0; i < 7; ++i)
    {
        const double pitch = parRandom.uniform(500.0, 1100.0);
        Samples bubble = Synth::tone(Wave::sine, 0.06, pitch, pitch * 1.8);
        Synth::envelope(bubble, 0.004, 45.0);
        Synth::mixInto(out, bubble, 0.08 + 0.07 * i + parRandom.uniform(0.0, 0.03), 0.25);
    }
    return out;
}

// A star is taken: a bright rising arpeggio (C major) ringing out.
Samples makeStar(Prng&)
{
    Samples out(Synth::count(0.9));
    const double notes[4] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int i = 0; i < 4; ++i)
    {
        Samples bell = Synth::tone(Wave::sine, 0.9 - 0.07 * i, notes[i], notes[i], 5.0, 0.003);
        Synth::envelope(bell, 0.004, 5.0);
        Samples overtone = Synth::tone(Wave::sine, 0.5, notes[i] * 2.0, notes[i] * 2.0);
        Synth::envelope(overtone, 0.002, 12.0);
        Synth::mixInto(out, bell, 0.07 * i, 0.6);
        Synth::mixInto(out, overtone, 0.07 * i, 0.15);
    }
    return out;
}

// Kelva is lost: three soft notes falling (A minor), the last one sinking in pitch as it fades.
Samples makeLost(Prng&)
{
    Samples out(Synth::count(1.4));
    const double notes[3] = {659.3, 523.3, 440.0};
    for (int i = 0; i < 3; ++i)
    {
        const bool isLast = i == 2;
        Samples note = Synth::tone(Wave::triangle, isLast ? 0.9 : 0.3, notes[i], isLast ? notes[i] * 0.8 : notes[i]);
        Synth::envelope(note, 0.01, isLast ? 3.5 : 9.0);
        Synth::mixInto(out, note, 0.22 * i, 0.8);
    }
    Synth::lowPass(out, 3000.0, 2000.0);
    return out;
}

// A secret found: a rising run of soft bells, lower and warmer than the star's, ending on an open fifth.
Samples makeSecret(Prng&)
{
    Samples out(Synth::count(1.2));
    const double notes[5] = {523.3, 659.3, 784.0, 1046.5, 1568.0};
    for (int i = 0; i < 5; ++i)
    {
        Samples bell = Synth::tone(Wave::sine, 1.1 - 0.09 * i, notes[i], notes[i], 4.0, 0.004);
        Synth::envelope(bell, 0.006, 4.0);
        Samples overtone = Synth::tone(Wave::sine, 0.6, notes[i] * 3.0, notes[i] * 3.0);
        Synth::envelope(overtone, 0.003, 10.0);
        Synth::mixInto(out, bell, 0.09 * i, 0.5);
        Synth::mixInto(out, overtone, 0.09 * i, 0.08);
    }
    return out;
}

struct SoundRecipe
{
    const char* name;
    std::function<Samples(Prng&)> make;
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::vector<SoundRecipe> recipes = {
        {"aah.wav", makeAah},       {"boom.wav", makeBoom},   {"explosion.wav", makeExplosion},
        {"jump1.wav", makeJump1},   {"jump2.wav", makeJump2}, {"mainmenuitem.wav", makeMainMenuItem},
        {"potion.wav", makePotion}, {"splash.wav", makeSplash}, {"star.wav", makeStar},
        {"lost.wav", makeLost}, {"secret.wav", makeSecret},
    };
    for (const SoundRecipe& recipe : recipes)
    {
        Prng rng = Prng::fromName(recipe.name);
        Samples samples = recipe.make(rng);
        Synth::normalise(samples, 0.8); // -1.9 dB: loud, never clipped
        Synth::softenEdges(samples);
        const std::string path = std::string(argv[1]) + "/" + recipe.name;
        if (!WavFile::write(path, Synth::toPcm(samples), Synth::rate))
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("%zu sounds written to %s\n", recipes.size(), argv[1]);
    return 0;
}
