// Writes the game's four music tracks (menu, acts I to III) as mono 16-bit WAV files into one folder.
// Usage: kelva_gen_music OUTPUT_FOLDER
#include "sound/MusicTracks.hpp"
#include "sound/WavFile.hpp"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    for (const MusicTrack& track : MusicTracks::all())
    {
        const std::string path = std::string(argv[1]) + "/" + track.fileName;
        if (!WavFile::write(path, Synth::toPcm(track.compose()), Synth::rate))
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("%zu music tracks written to %s\n", MusicTracks::all().size(), argv[1]);
    return 0;
}
