// Writes the game's four music tracks (menu, acts I to III) as mono 16-bit WAV files into one folder.
// Usage: kelva_gen_music OUTPUT_FOLDER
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
    // The tracks are independent (each draws on its own seeded generator): composed side by side, they take the
    // time of the longest on a machine with a core for each.
    const std::vector<MusicTrack>& tracks = MusicTracks::all();
    std::vector<Samples> composed(tracks.size());
    std::vector<std::thread> composers;
    for (std::size_t i = 0; i < tracks.size(); ++i)
        composers.emplace_back([&tracks, &composed, i] { composed[i] = tracks[i].compose(); });
    for (std::thread& composer : composers)
        composer.join();
    for (std::size_t i = 0; i < tracks.size(); ++i)
    {
        const std::string path = std::string(argv[1]) + "/" + tracks[i].fileName;
        if (!WavFile::write(path, Synth::toPcm(composed[i]), Synth::rate))
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("%zu music tracks written to %s\n", MusicTracks::all().size(), argv[1]);
    return 0;
}
