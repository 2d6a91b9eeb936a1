// Cost of the music stream on OpenAL Soft's null device (which plays in real time, as a sound card would): one
// frame of the game's loop with the stream fed at its real pace, refilling the whole queue at once (a track
// starting), and what the stream holds in memory. A frame of the game is at least 10 ms, usually 16.7 ms.
#include "DataPack.hpp"
#include "MusicStream.hpp"
#include "Sound.hpp"

#include "support/FileTestSupport.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace
{
    const int rate = 22050;       // Hz, as the game's tracks
    const int trackSeconds = 70;  // about as long as they are

    std::string toneTrack()
    {
        std::string wav = "RIFF";
        auto put = [&wav](std::uint32_t parValue, int parCount) {
            for (int i = 0; i < parCount; i++)
                wav.push_back(static_cast<char>(parValue >> (8 * i)));
        };
        const std::uint32_t count = static_cast<std::uint32_t>(rate) * trackSeconds;
        put(36 + 2 * count, 4);
        wav += "WAVEfmt ";
        put(16, 4);
        put(1, 2);
        put(1, 2);
        put(rate, 4);
        put(rate * 2, 4);
        put(2, 2);
        put(16, 2);
        wav += "data";
        put(2 * count, 4);
        for (std::uint32_t i = 0; i < count; i++)
            put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000.0 * std::sin(i * 0.125))), 2);
        return wav;
    }

    // The pack and the device are made once for the whole run.
    class MusicBench
    {
    public:
        MusicBench()
        {
            setenv("ALSOFT_DRIVERS", "null", 1);
            writeBytes(directory.file("track.wav"), toneTrack());
            {
                const ScopedWorkingDirectory inside(directory.getPath());
                DataPack::saveFilesInDataPack({"track.wav"}, "datapack.bin", false);
            }
            pack.reset(new DataPack(directory.file("datapack.bin").c_str(), false));
            DataPack::setAsDefaultDataPackCanBeNull(pack.get());
            manager.reset(new SoundManager(0, NULL));
            manager->getMusic()->play("track.wav");
            manager->update();
        }

        TemporaryDirectory directory;
        std::unique_ptr<DataPack> pack;
        std::unique_ptr<SoundManager> manager;
    };

    MusicBench& bench()
    {
        static MusicBench instance;
        return instance;
    }
}

// One frame of the loop at 60 frames a second: the time between frames passes untimed, the update is timed,
// so the refills come at the pace the device plays the buffers.
static void BM_MusicUpdatePerFrameInRealTime(benchmark::State& parState)
{
    SoundManager& manager = *bench().manager;
    for (auto _ : parState)
    {
        parState.PauseTiming();
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
        parState.ResumeTiming();
        manager.update();
    }
    parState.counters["memory_bytes"] = static_cast<double>(manager.getMusic()->getMemoryBytes());
}
BENCHMARK(BM_MusicUpdatePerFrameInRealTime)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The whole queue read and handed to OpenAL at once, as when a track starts or the volume comes back from 0:
// the most a single frame pays.
static void BM_MusicFillWholeQueue(benchmark::State& parState)
{
    MusicStream& music = *bench().manager->getMusic();
    for (auto _ : parState)
    {
        music.setVolume(0.0f);
        music.setVolume(1.0f);
        music.update(0.0);
    }
    parState.SetItemsProcessed(parState.iterations() * MusicStream::bufferCount * MusicStream::framesPerBufferAt(22050));
    parState.counters["memory_bytes"] = static_cast<double>(music.getMemoryBytes());
}
BENCHMARK(BM_MusicFillWholeQueue)->Unit(benchmark::kMicrosecond);
