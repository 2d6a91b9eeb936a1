// Writes the game's music tracks (menu, acts I to III, the boss, the ending) and the jingle of a won level as mono
// 16-bit WAV files into one folder, and prints each one's loudness and peak.
// Usage: kelva_gen_music OUTPUT_FOLDER
#include "sound/Loudness.hpp"
#include "sound/MusicTracks.hpp"
#include "sound/WavFile.hpp"

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    // The pieces are independent (each draws on its own seeded generator): composed side by side, they take the
    // time of the longest on a machine with a core for each.
    std::vector<MusicTrack> pieces = MusicTracks::all();
    pieces.push_back({MusicTracks::victoryJingleName, MusicTracks::composeVictoryJingle});
    std::vector<Samples> composed(pieces.size());
    std::vector<std::thread> composers;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        composers.emplace_back([&pieces, &composed, i] { composed[i] = pieces[i].compose(); });
    for (std::thread& composer : composers)
        composer.join();
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        const std::string path = std::string(argv[1]) + "/" + pieces[i].fileName;
        if (!WavFile::write(path, Synth::toPcm(composed[i]), Synth::rate))
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%-18s %6.1f LUFS, peak %5.1f dBFS, %5.1f s\n", pieces[i].fileName.c_str(),
                    Loudness::integratedLufs(composed[i], Synth::rate), Loudness::peakDbfs(composed[i]),
                    static_cast<double>(composed[i].size()) / Synth::rate);
    }
    std::printf("%zu music tracks and the jingle written to %s\n", MusicTracks::all().size(), argv[1]);
    return 0;
}
