// The composition desk and the music tracks: notes and chords read as written, sounds that pass the end of the
// loop come back at its start, and every track loops without a step at its seam, sounds throughout, stays within
// its length and peak and is as loud as the others; the loudness meter itself; the jingle of a won level.
#include "sound/Composer.hpp"
#include "sound/Loudness.hpp"
#include "sound/MusicTracks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{
    // The step from the last sample to the first, against the largest step among the parNeighbours samples on
    // either side of the seam: a loop without a seam crosses it like any other pair of neighbours.
    struct Seam
    {
        double step = 0.0;
        double largestNearby = 0.0;
    };

    Seam measureSeam(const Samples& parLoop, std::size_t parNeighbours)
    {
        Seam seam;
        const std::size_t size = parLoop.size();
        seam.step = std::fabs(parLoop.front() - parLoop.back());
        for (std::size_t i = 0; i + 1 < parNeighbours; ++i)
        {
            seam.largestNearby = std::max(seam.largestNearby, std::fabs(parLoop[i + 1] - parLoop[i]));
            seam.largestNearby =
                std::max(seam.largestNearby, std::fabs(parLoop[size - 1 - i] - parLoop[size - 2 - i]));
        }
        return seam;
    }

    bool hasNoSeam(const Samples& parLoop)
    {
        const Seam seam = measureSeam(parLoop, 64);
        return seam.step <= 1.5 * seam.largestNearby + 1e-9;
    }

    double rms(const Samples& parSamples, std::size_t parFrom, std::size_t parCount)
    {
        double sum = 0.0;
        for (std::size_t i = parFrom; i < parFrom + parCount; ++i)
            sum += parSamples[i] * parSamples[i];
        return std::sqrt(sum / parCount);
    }

    // Each track is composed once for all the tests below.
    const Samples& composed(const MusicTrack& parTrack)
    {
        static std::map<std::string, Samples> cache;
        std::map<std::string, Samples>::iterator found = cache.find(parTrack.fileName);
        if (found == cache.end())
            found = cache.emplace(parTrack.fileName, parTrack.compose()).first;
        return found->second;
    }
}

struct PitchCase
{
    const char* text;
    int midi;
};

TEST(Composer, PitchNamesGiveTheirKeyNumbers)
{
    const PitchCase cases[] = {{"C4", 60}, {"A4", 69}, {"C#5", 73}, {"Bb3", 58}, {"F#2", 42}, {"E5", 76},
                               {"H4", -1}, {"C", -1},  {"C44", -1}, {"-", -1},   {"c4", -1}};
    for (const PitchCase& row : cases)
        EXPECT_EQ(Score::parsePitch(row.text), row.midi) << row.text;
    EXPECT_NEAR(Score::frequency(69), 440.0, 1e-9);
    EXPECT_NEAR(Score::frequency(57), 220.0, 1e-9);
}

TEST(Composer, ChordSymbolsGiveTheirTones)
{
    const std::map<std::string, std::vector<int>> cases = {
        {"C", {48, 52, 55}},          {"Am", {57, 60, 64}},     {"G7", {55, 59, 62, 65}},
        {"F#m", {54, 57, 61}},        {"Bb", {58, 62, 65}},     {"Dm7", {50, 53, 57, 60}},
        {"Ebmaj7", {51, 55, 58, 62}}, {"Esus4", {52, 57, 59}},  {"Bdim", {59, 62, 65}},
        {"", {}},                     {"X", {}}};
    for (const auto& row : cases)
        EXPECT_EQ(Score::chordPitches(row.first, 3), row.second) << row.first;
}

TEST(Composer, LineTextGivesNotesWithRestsAsGaps)
{
    const std::vector<WrittenNote> notes = Score::parseLine("E5:1 -:0.5 G5:0.5  F#4:2 nonsense C4:1");
    ASSERT_EQ(notes.size(), 4u);
    const double beats[] = {0.0, 1.5, 2.0, 4.0};
    const int pitches[] = {76, 79, 66, 60};
    for (std::size_t i = 0; i < notes.size(); ++i)
    {
        EXPECT_DOUBLE_EQ(notes[i].beat, beats[i]) << i;
        EXPECT_EQ(notes[i].midi, pitches[i]) << i;
    }
    EXPECT_DOUBLE_EQ(notes[2].length, 2.0);
}

TEST(Composer, ANoteThatPassesTheEndOfTheLoopSoundsAgainAtItsStart)
{
    Score score(120.0, 4, 1, "wrap"); // 2 s
    score.note(Instrument::organ, 3.5, 1.0, 69, 0.5); // the last quarter second, then half a beat more
    const Samples loop = score.finish(0.5);
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(Synth::count(2.0)));
    EXPECT_GT(rms(loop, 0, Synth::count(0.2)), 0.05) << "the note's second half is lost";
    EXPECT_LT(rms(loop, Synth::count(0.6), Synth::count(0.6)), 1e-6) << "the middle of the bar is silent";
    EXPECT_TRUE(hasNoSeam(loop));
}

TEST(Composer, TheSeamCheckFindsACutWave)
{
    // A tone of a fractional number of cycles cut into a loop jumps at its end; a whole number does not.
    Samples cut(Synth::count(1.0)), whole(Synth::count(1.0));
    for (std::size_t i = 0; i < cut.size(); ++i)
    {
        cut[i] = 0.5 * std::sin(2.0 * M_PI * 440.25 * i / Synth::rate);
        whole[i] = 0.5 * std::sin(2.0 * M_PI * 441.0 * i / Synth::rate);
    }
    EXPECT_FALSE(hasNoSeam(cut));
    EXPECT_TRUE(hasNoSeam(whole));
}

TEST(Composer, EchoesOfTheLoopsEndFallOnItsStart)
{
    Score score(120.0, 4, 1, "echo");
    score.drum(Drum::hat, 3.75, 1.0); // ends well before the loop does
    score.echo(0.5, 0.5, 1.0);        // its first repeat comes a quarter beat after the end
    const Samples loop = score.finish(0.5);
    const std::size_t repeat = static_cast<std::size_t>(Synth::count(0.125));
    EXPECT_GT(rms(loop, repeat, Synth::count(0.03)), 0.01);
    EXPECT_TRUE(hasNoSeam(loop));
}

TEST(Loudness, ASineOfFullScaleAtOneKilohertzReadsMinusThreeLufsAndScalesWithItsLevel)
{
    // The reference of the recommendation: a 997 Hz sine at full scale in one channel is -3.01 LUFS.
    struct Case
    {
        double amplitude;
        double seconds;
        double lufs;
    };
    const Case cases[] = {{1.0, 3.0, -3.01}, {0.1, 3.0, -23.01}, {0.5, 10.0, -9.03}, {0.0, 3.0, -70.0}};
    for (const Case& row : cases)
    {
        Samples sine(static_cast<std::size_t>(Synth::count(row.seconds)));
        for (std::size_t i = 0; i < sine.size(); ++i)
            sine[i] = row.amplitude * std::sin(2.0 * M_PI * 997.0 * i / Synth::rate);
        EXPECT_NEAR(Loudness::integratedLufs(sine, Synth::rate), row.lufs, 0.15) << row.amplitude;
    }
    // Low rumble weighs less than the middle, and silence between notes is gated out, not averaged in.
    Samples low(static_cast<std::size_t>(Synth::count(3.0))), gapped(static_cast<std::size_t>(Synth::count(6.0)));
    for (std::size_t i = 0; i < low.size(); ++i)
        low[i] = std::sin(2.0 * M_PI * 30.0 * i / Synth::rate);
    EXPECT_LT(Loudness::integratedLufs(low, Synth::rate), -5.0);
    for (std::size_t i = 0; i < gapped.size() / 2; ++i)
        gapped[i] = std::sin(2.0 * M_PI * 997.0 * i / Synth::rate);
    EXPECT_NEAR(Loudness::integratedLufs(gapped, Synth::rate), -3.01, 0.3);
}

TEST(Loudness, ScalingReachesTheTargetUnlessAPeakWouldPassTheCeiling)
{
    Samples sine(static_cast<std::size_t>(Synth::count(2.0)));
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = 0.2 * std::sin(2.0 * M_PI * 997.0 * i / Synth::rate);
    Samples quiet = sine;
    EXPECT_NEAR(Loudness::scaleTo(quiet, Synth::rate, -20.0, 0.9), -20.0, 1e-6);
    EXPECT_NEAR(Loudness::integratedLufs(quiet, Synth::rate), -20.0, 0.01);
    // -1 LUFS would need a peak of 1.26: held at 0.9 instead.
    Samples loud = sine;
    Loudness::scaleTo(loud, Synth::rate, -1.0, 0.9);
    EXPECT_NEAR(Loudness::peakDbfs(loud), 20.0 * std::log10(0.9), 0.01);
}

class MusicTrackTest : public testing::TestWithParam<MusicTrack>
{
};

TEST_P(MusicTrackTest, LastsOneToTwoMinutesBelowFullScale)
{
    const Samples& loop = composed(GetParam());
    const double seconds = static_cast<double>(loop.size()) / Synth::rate;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
    double peak = 0.0;
    for (double sample : loop)
        peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 0.5);
    EXPECT_LT(peak, 0.95);
}

TEST_P(MusicTrackTest, IsAsLoudAsEveryOtherTrack)
{
    // Changing from the calm menu to a level's drums must not drop the level: within half a unit of the target.
    EXPECT_NEAR(Loudness::integratedLufs(composed(GetParam()), Synth::rate), Score::targetLufs, 0.5);
}

TEST_P(MusicTrackTest, LoopsWithoutAStepAtItsSeam)
{
    const Samples& loop = composed(GetParam());
    const Seam seam = measureSeam(loop, 64);
    EXPECT_LE(seam.step, 1.5 * seam.largestNearby) << "the last sample does not lead into the first";
    // The seam crosses music, not a silence that would hide a jump and leave a hole in the loop.
    EXPECT_GT(rms(loop, 0, Synth::count(0.5)), 0.03);
    EXPECT_GT(rms(loop, loop.size() - Synth::count(0.5), Synth::count(0.5)), 0.03);
}

TEST_P(MusicTrackTest, SoundsInEveryHalfSecondAndMovesInLoudness)
{
    // Music, not a drone: the loudness of 50 ms windows rises and falls with the notes and beats, and no half
    // second is silent.
    const Samples& loop = composed(GetParam());
    const std::size_t half = static_cast<std::size_t>(Synth::count(0.5));
    for (std::size_t at = 0; at + half <= loop.size(); at += half)
        ASSERT_GT(rms(loop, at, half), 0.02) << "silent at " << static_cast<double>(at) / Synth::rate << " s";
    const std::size_t window = static_cast<std::size_t>(Synth::count(0.05));
    std::vector<double> levels;
    for (std::size_t at = 0; at + window <= loop.size(); at += window)
        levels.push_back(rms(loop, at, window));
    double mean = 0.0;
    for (double level : levels)
        mean += level / levels.size();
    int changes = 0; // windows that differ from the one before by more than a fifth of the mean
    for (std::size_t i = 1; i < levels.size(); ++i)
        if (std::fabs(levels[i] - levels[i - 1]) > 0.2 * mean)
            changes++;
    EXPECT_GT(changes, static_cast<int>(levels.size() / 10));
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicTrackTest, testing::ValuesIn(MusicTracks::all()),
                         [](const testing::TestParamInfo<MusicTrack>& parInfo) {
                             std::string name = parInfo.param.fileName;
                             name.erase(name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

TEST(VictoryJingle, StartsAtOnceEndsInSilenceAndIsAsLoudAsTheMusic)
{
    const Samples jingle = MusicTracks::composeVictoryJingle();
    EXPECT_EQ(jingle.size(), static_cast<std::size_t>(Synth::count(MusicTracks::victoryJingleSeconds)));
    EXPECT_GT(rms(jingle, 0, static_cast<std::size_t>(Synth::count(0.1))), 0.02) << "heard within 0.1 s of the win";
    const std::size_t tail = static_cast<std::size_t>(Synth::count(0.01));
    EXPECT_LT(rms(jingle, jingle.size() - tail, tail), 0.01) << "its ring is cut off";
    EXPECT_LT(std::fabs(jingle.back()), 1e-3);
    EXPECT_LT(Loudness::peakDbfs(jingle), 20.0 * std::log10(0.95));
    EXPECT_NEAR(Loudness::integratedLufs(jingle, Synth::rate), Score::targetLufs, 1.5);
}
