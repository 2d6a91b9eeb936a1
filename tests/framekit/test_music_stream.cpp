// The music stream: a short queue of buffers read from the pack, going round at the track's end, a fade when the
// track changes, a volume of 0 that stops the stream, silence without a device or a playable track. Then what
// reaches the output, through OpenAL Soft's wave-file backend in a child process: the menu's music heard without
// a break and with effects on top of it, the change to a level's music, the volume options changing its level,
// and the loop going round its end without a step.
#include "DataPack.hpp"
#include "MusicStream.hpp"
#include "Sound.hpp"

#include "app/everywhere.hpp"
#include "app/Soundtrack.hpp"
#include "XML.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
    typedef std::vector<unsigned char> Bytes;

    const int trackRate = 22050; // Hz
    const std::uint64_t bufferFrames = static_cast<std::uint64_t>(MusicStream::framesPerBufferAt(trackRate));
    const std::uint64_t queueFrames = static_cast<std::uint64_t>(MusicStream::bufferCount) * bufferFrames;

    void append(Bytes& parBytes, std::uint32_t parValue, int parCount)
    {
        for (int i = 0; i < parCount; i++)
            parBytes.push_back(static_cast<unsigned char>(parValue >> (8 * i)));
    }

    void appendText(Bytes& parBytes, const char* parText)
    {
        parBytes.insert(parBytes.end(), parText, parText + std::char_traits<char>::length(parText));
    }

    // A mono 16-bit WAV of a sine of parHz for parSeconds: with a whole number of cycles it loops without a seam.
    Bytes toneWav(double parHz, double parSeconds, double parAmplitude)
    {
        const std::size_t count = static_cast<std::size_t>(std::lround(parSeconds * trackRate));
        Bytes wav;
        appendText(wav, "RIFF");
        append(wav, static_cast<std::uint32_t>(36 + 2 * count), 4);
        appendText(wav, "WAVEfmt ");
        append(wav, 16, 4);
        append(wav, 1, 2);
        append(wav, 1, 2);
        append(wav, trackRate, 4);
        append(wav, trackRate * 2, 4);
        append(wav, 2, 2);
        append(wav, 16, 2);
        appendText(wav, "data");
        append(wav, static_cast<std::uint32_t>(2 * count), 4);
        for (std::size_t i = 0; i < count; i++)
            append(wav,
                   static_cast<std::uint16_t>(static_cast<std::int16_t>(
                       std::lround(parAmplitude * 32767.0 * std::sin(2.0 * M_PI * parHz * i / trackRate)))),
                   2);
        return wav;
    }

    void writeFile(const std::string& parPath, const Bytes& parBytes)
    {
        std::ofstream file(parPath, std::ios::binary);
        file.write(reinterpret_cast<const char*>(parBytes.data()), static_cast<std::streamsize>(parBytes.size()));
    }

    void writePack(const std::string& parPath, const std::vector<std::pair<std::string, Bytes>>& parEntries)
    {
        Bytes pack;
        for (const std::pair<std::string, Bytes>& entry : parEntries)
        {
            appendText(pack, entry.first.c_str());
            pack.push_back(0);
            append(pack, static_cast<std::uint32_t>(entry.second.size()), 4);
            pack.insert(pack.end(), entry.second.begin(), entry.second.end());
        }
        writeFile(parPath, pack);
    }

    // Runs the stream as the frame loop would, every 10 ms of real time, for parSeconds.
    void runFrames(SoundManager& parManager, double parSeconds)
    {
        const std::chrono::steady_clock::time_point end =
            std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(parSeconds));
        while (std::chrono::steady_clock::now() < end)
        {
            parManager.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

class MusicStreamTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* const inherited = std::getenv(folderVariable);
        if (inherited != NULL)
            folder = inherited;
        else
        {
            std::string pattern = testing::TempDir() + "kelva_music_XXXXXX";
            ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
            folder = pattern;
            isFolderOwner = true;
            setenv(folderVariable, folder.c_str(), 1);
        }
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }

    void TearDown() override
    {
        DataPack::setAsDefaultDataPackCanBeNull(NULL);
        pack.reset();
        if (isFolderOwner)
        {
            unsetenv(folderVariable);
            std::filesystem::remove_all(folder);
        }
    }

    std::string path(const char* parName) const { return folder + "/" + parName; }

    void installPack(const std::vector<std::pair<std::string, Bytes>>& parEntries)
    {
        DataPack::setAsDefaultDataPackCanBeNull(NULL);
        pack.reset();
        writePack(path("datapack.bin"), parEntries);
        pack.reset(new DataPack(path("datapack.bin").c_str(), false));
        DataPack::setAsDefaultDataPackCanBeNull(pack.get());
    }

    static constexpr const char* folderVariable = "KELVA_MUSIC_TEST_FOLDER";
    std::string folder;
    bool isFolderOwner = false;
    std::unique_ptr<DataPack> pack;
};

// --- On the null device of this test binary --------------------------------------------------------------------

TEST_F(MusicStreamTest, FirstTrackStartsAtOnceWithAFullQueueGoingRoundTheTrack)
{
    installPack({{"short.wav", toneWav(441.0, 0.5, 0.5)}}); // 11025 frames, less than the queue
    SoundManager manager(0, NULL);
    MusicStream& music = *manager.getMusic();
    ASSERT_TRUE(music.hasDevice());
    EXPECT_FALSE(music.isStreaming());
    music.play("short.wav");
    music.update(0.01);
    EXPECT_TRUE(music.isStreaming());
    EXPECT_EQ(music.getPlayingName(), "short.wav");
    EXPECT_EQ(music.getFramesRead(), queueFrames)
        << "the queue is filled, going round the track three times";
    EXPECT_LT(music.getMemoryBytes(), 4u * 1024 * 1024);
    EXPECT_LE(music.getMemoryBytes(), 3u * queueFrames * 2);
    // The device plays the buffers: they are filled again as they are played.
    for (int i = 0; i < 100 && music.getFramesRead() <= queueFrames + bufferFrames; i++)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        music.update(0.02);
    }
    EXPECT_GT(music.getFramesRead(), queueFrames + bufferFrames);
}

TEST_F(MusicStreamTest, SameTrackGoesOnAndAnotherFadesOutOverHalfASecondFirst)
{
    installPack({{"one.wav", toneWav(441.0, 1.0, 0.5)}, {"two.wav", toneWav(882.0, 1.0, 0.5)}});
    SoundManager manager(0, NULL);
    MusicStream& music = *manager.getMusic();
    music.play("one.wav");
    music.update(0.01);
    music.update(0.1); // the short fade-in is over
    EXPECT_FLOAT_EQ(music.getFadeGain(), 1.0f);
    const std::uint64_t read = music.getFramesRead();
    music.play("one.wav");
    music.update(0.0);
    EXPECT_EQ(music.getFramesRead(), read) << "asking again for the same track must not start it again";

    music.play("two.wav");
    music.update(0.25);
    EXPECT_EQ(music.getPlayingName(), "one.wav");
    EXPECT_NEAR(music.getFadeGain(), 0.5f, 1e-4);
    music.update(0.2);
    EXPECT_EQ(music.getPlayingName(), "one.wav");
    music.update(0.06);
    EXPECT_EQ(music.getPlayingName(), "two.wav");
    EXPECT_TRUE(music.isStreaming());
    EXPECT_EQ(music.getFramesRead(), queueFrames);

    // Asked back in the middle of a fade, the track comes back up from where the fade was, without starting again.
    music.update(0.1);
    music.play("one.wav");
    music.update(0.1);
    EXPECT_NEAR(music.getFadeGain(), 0.8f, 1e-4);
    music.play("two.wav");
    music.update(0.0);
    EXPECT_EQ(music.getPlayingName(), "two.wav");
    EXPECT_NEAR(music.getFadeGain(), 0.8f, 1e-4) << "a track started again would begin from silence";
    music.update(0.1);
    EXPECT_FLOAT_EQ(music.getFadeGain(), 1.0f);
}

TEST_F(MusicStreamTest, VolumeZeroStopsTheStreamAndItGoesOnWhereItStopped)
{
    installPack({{"one.wav", toneWav(441.0, 3.0, 0.5)}});
    SoundManager manager(0, NULL);
    MusicStream& music = *manager.getMusic();
    music.play("one.wav");
    music.update(0.01);
    const std::uint64_t read = music.getFramesRead();
    music.setVolume(0.0f);
    EXPECT_FALSE(music.isStreaming());
    for (int i = 0; i < 5; i++)
        music.update(0.1);
    EXPECT_FALSE(music.isStreaming());
    EXPECT_EQ(music.getFramesRead(), read) << "nothing is read while the volume is 0";
    music.setVolume(0.25f);
    music.update(0.01);
    EXPECT_TRUE(music.isStreaming());
    EXPECT_EQ(music.getPlayingName(), "one.wav");
    EXPECT_EQ(music.getFramesRead(), read + queueFrames);
    EXPECT_FLOAT_EQ(music.getVolume(), 0.25f);
}

TEST_F(MusicStreamTest, TracksThatCannotBePlayedStaySilent)
{
    Bytes stereo8 = toneWav(441.0, 0.1, 0.5);
    stereo8[34] = 8; // eight bits a sample
    Bytes cut = toneWav(441.0, 0.1, 0.5);
    cut.resize(30);
    Bytes dataPastTheEnd = toneWav(441.0, 0.5, 0.5);
    dataPastTheEnd.resize(1000); // the data chunk says 0.5 s, the file holds a little of it
    installPack({{"eight.wav", stereo8}, {"cut.wav", cut}, {"short.wav", dataPastTheEnd}, {"empty.wav", Bytes()}});
    SoundManager manager(0, NULL);
    MusicStream& music = *manager.getMusic();
    for (const char* name : {"eight.wav", "cut.wav", "empty.wav", "absent.wav"})
    {
        music.play(name);
        music.update(0.01);
        EXPECT_FALSE(music.isStreaming()) << name;
        EXPECT_EQ(music.getPlayingName(), "") << name;
    }
    // What a cut data chunk holds still plays, round and round.
    music.play("short.wav");
    music.update(0.01);
    EXPECT_TRUE(music.isStreaming());
    EXPECT_EQ(music.getFramesRead(), queueFrames);
}

TEST_F(MusicStreamTest, LooseFileIsStreamedWhenNoPackIsInstalled)
{
    writeFile(path("loose.wav"), toneWav(441.0, 1.0, 0.5));
    SoundManager manager(0, NULL);
    manager.getMusic()->play(path("loose.wav"));
    manager.getMusic()->update(0.01);
    EXPECT_TRUE(manager.getMusic()->isStreaming());
}

namespace
{
    [[noreturn]] void streamWithoutDevice()
    {
        alarm(20);
        setenv("ALSOFT_DRIVERS", "kelva-no-such-backend", 1);
        std::string failure;
        {
            SoundManager manager(0, NULL);
            MusicStream& music = *manager.getMusic();
            music.play("one.wav");
            music.setVolume(0.5f);
            for (int i = 0; i < 10; i++)
                manager.update();
            manager.setEffectsVolume(0.3f);
            if (music.hasDevice() || music.isStreaming())
                failure = "a stream without a device";
            if (music.getMemoryBytes() != 0)
                failure = "a silent stream holds memory";
        }
        std::fflush(NULL);
        if (!failure.empty())
            std::fprintf(stderr, "%s\n", failure.c_str());
        std::_Exit(failure.empty() ? 0 : 2);
    }
}

TEST_F(MusicStreamTest, WithoutAnyDeviceTheMusicIsSilentAndNothingFails)
{
    installPack({{"one.wav", toneWav(441.0, 1.0, 0.5)}});
    EXPECT_EXIT(streamWithoutDevice(), testing::ExitedWithCode(0), "");
}

// --- What reaches the output -----------------------------------------------------------------------------------

namespace
{
    // The tracks of the proof, named as the game's: each a sine of its own pitch, a whole number of cycles long.
    const double menuHz = 440.0;
    const double levelHz = 660.0;
    const double effectHz = 1320.0;
    const double trackAmplitude = 0.5;
    const double trackSeconds = 1.0; // the menu's track goes round about three times

    struct Recording
    {
        unsigned int rate = 0;
        std::vector<std::int16_t> samples;
    };

    Recording readRecording(const std::string& parPath)
    {
        std::ifstream file(parPath, std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Recording recording;
        for (std::size_t chunk = 12; chunk + 8 <= bytes.size();)
        {
            const std::string id(bytes.begin() + chunk, bytes.begin() + chunk + 4);
            std::uint32_t size = 0;
            for (int i = 0; i < 4; i++)
                size |= static_cast<std::uint32_t>(bytes[chunk + 4 + i]) << (8 * i);
            const std::size_t body = chunk + 8;
            if (id == "fmt " && body + 8 <= bytes.size())
                recording.rate = bytes[body + 4] | (bytes[body + 5] << 8) | (bytes[body + 6] << 16);
            if (id == "data")
            {
                // The backend writes the size only when it closes; until then it reads 0 or too much.
                const std::size_t end = bytes.size();
                for (std::size_t at = body; at + 1 < end; at += 2)
                    recording.samples.push_back(static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8)));
                break;
            }
            chunk = body + size + (size & 1);
        }
        return recording;
    }

    // Amplitude (fraction of full scale) of the sine of parHz in a window, by correlation (Goertzel would do).
    double amplitudeAt(const Recording& parRecording, std::size_t parFrom, std::size_t parCount, double parHz)
    {
        double re = 0.0, im = 0.0;
        for (std::size_t i = 0; i < parCount; i++)
        {
            const double angle = 2.0 * M_PI * parHz * i / parRecording.rate;
            re += parRecording.samples[parFrom + i] * std::cos(angle);
            im += parRecording.samples[parFrom + i] * std::sin(angle);
        }
        return 2.0 * std::sqrt(re * re + im * im) / parCount / 32768.0;
    }

    // The game's part in it: the menu plays its track, an effect sounds twice, a level of act I starts, then the
    // two volume options are turned down as on the options page.
    [[noreturn]] void playTheGameIntoAWaveFile(const std::string& parFolder)
    {
        alarm(40);
        const std::string configuration = parFolder + "/alsoft.conf";
        std::ofstream(configuration) << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n"
                                     << "[wave]\nfile=" << parFolder << "/output.wav\n";
        unsetenv("ALSOFT_DRIVERS");
        setenv("ALSOFT_CONF", configuration.c_str(), 1);
        writePack(parFolder + "/datapack.bin",
                  {{Soundtrack::menuTrack, toneWav(menuHz, trackSeconds, trackAmplitude)},
                   {Soundtrack::trackForLevel(1), toneWav(levelHz, trackSeconds, trackAmplitude)},
                   {"star.wav", toneWav(effectHz, 0.3, trackAmplitude)}});
        DataPack* const pack = new DataPack((parFolder + "/datapack.bin").c_str(), false);
        DataPack::setAsDefaultDataPackCanBeNull(pack);
        settings = new XML();
        settings->setIntValue(Soundtrack::musicVolumeKey, 100);
        settings->setIntValue(Soundtrack::effectsVolumeKey, 100);
        soundManager = new SoundManager(0, NULL);
        Soundtrack::applyVolumes();
        Sound_Abstract* const star = soundManager->getSound("star.wav");

        Soundtrack::playMenu();
        runFrames(*soundManager, 1.4);
        star->play(false); // at 1.4 s, full effects volume
        runFrames(*soundManager, 1.0);
        settings->setIntValue(Soundtrack::effectsVolumeKey, 50);
        Soundtrack::applyVolumes();
        star->play(false); // at 2.4 s, a quarter of the loudness
        runFrames(*soundManager, 0.6);
        Soundtrack::playLevel(1); // at 3.0 s: fades out, then act I
        runFrames(*soundManager, 1.5);
        Soundtrack::playLevel(2); // the same act: nothing changes
        runFrames(*soundManager, 1.0);
        settings->setIntValue(Soundtrack::musicVolumeKey, 50); // at 5.5 s
        Soundtrack::applyVolumes();
        runFrames(*soundManager, 1.0);
        settings->setIntValue(Soundtrack::musicVolumeKey, 0); // at 6.5 s: the stream stops
        Soundtrack::applyVolumes();
        runFrames(*soundManager, 0.7);
        const bool isStopped = !soundManager->getMusic()->isStreaming();
        delete soundManager; // closing the device completes the file
        soundManager = NULL;
        delete settings;
        settings = NULL;
        DataPack::setAsDefaultDataPackCanBeNull(NULL);
        delete pack;
        std::fflush(NULL);
        std::_Exit(isStopped ? 0 : 2);
    }

    struct Window
    {
        double seconds; // start, in the recording
        double music;   // amplitude of the menu's or the level's pitch, whichever is louder
        bool isMenu;
        double effect;
    };
}

namespace
{
    // Windows [parFrom, ...) for as long as parIsIn holds: the index of the first that does not.
    template <typename Predicate>
    std::size_t runEnd(const std::vector<Window>& parWindows, std::size_t parFrom, Predicate parIsIn)
    {
        while (parFrom < parWindows.size() && parIsIn(parWindows[parFrom]))
            parFrom++;
        return parFrom;
    }

    // The recording cut in 50 ms windows (a whole number of cycles of each pitch).
    std::vector<Window> windowsOf(const Recording& parRecording)
    {
        const std::size_t window = parRecording.rate / 20;
        std::vector<Window> windows;
        for (std::size_t at = 0; at + window <= parRecording.samples.size(); at += window)
        {
            const double menu = amplitudeAt(parRecording, at, window, menuHz);
            const double level = amplitudeAt(parRecording, at, window, levelHz);
            windows.push_back({static_cast<double>(at) / parRecording.rate, std::max(menu, level), menu > level,
                               amplitudeAt(parRecording, at, window, effectHz)});
        }
        return windows;
    }
}

// What is heard is checked as a sequence of stretches, each from where the recording shows it begins, so a loaded
// machine that runs the frame loop late moves the changes without failing the test; only a real break, a wrong
// level or a missing fade does. How long each stretch lasts has a floor (the frame loop waits at least so long
// before the next change), never a ceiling.
TEST_F(MusicStreamTest, TheGamesMusicReachesTheOutputWithoutABreakAndObeysTheVolumes)
{
    EXPECT_EXIT(playTheGameIntoAWaveFile(folder), testing::ExitedWithCode(0), "");
    const Recording recording = readRecording(path("output.wav"));
    ASSERT_GT(recording.rate, 0u);
    ASSERT_GT(recording.samples.size(), recording.rate * 7u) << "the recording is shorter than the run";
    const std::vector<Window> windows = windowsOf(recording);
    const double windowSeconds = 0.05;
    auto seconds = [&](std::size_t parFrom, std::size_t parTo) { return (parTo - parFrom) * windowSeconds; };

    // The recording starts when the device opens; the music a few milliseconds later, after its short fade-in.
    const std::size_t first = runEnd(windows, 0, [](const Window& parWindow) { return parWindow.music < 0.1; });
    ASSERT_LT(first, windows.size()) << "no music heard at all";
    const std::size_t menuFrom = first + 2;

    // The menu at full volume without a break until the level is asked for, three seconds at least.
    const std::size_t menuTo = runEnd(windows, menuFrom, [](const Window& parWindow) {
        return parWindow.isMenu && std::fabs(parWindow.music - trackAmplitude) < 0.05;
    });
    EXPECT_GE(seconds(first, menuTo), 2.9) << "the menu's music broke off at "
                                             << windows[std::min(menuTo, windows.size() - 1)].seconds << " s";

    // The two effects over it, the first at full volume, the second at 50 % (a quarter of the loudness).
    std::vector<std::pair<std::size_t, std::size_t>> effects;
    for (std::size_t at = menuFrom; at < menuTo; at++)
        if (windows[at].effect > 0.05)
        {
            const std::size_t to = runEnd(windows, at, [](const Window& parWindow) { return parWindow.effect > 0.05; });
            effects.emplace_back(at, to);
            at = to;
        }
    ASSERT_EQ(effects.size(), 2u) << "the two effects, heard over the menu's music";
    auto loudest = [&](const std::pair<std::size_t, std::size_t>& parRun) {
        double peak = 0.0;
        for (std::size_t at = parRun.first; at < parRun.second; at++)
            peak = std::max(peak, windows[at].effect);
        return peak;
    };
    EXPECT_NEAR(loudest(effects[0]), trackAmplitude, 0.08) << "the effect at full volume, over the music";
    EXPECT_NEAR(loudest(effects[1]), trackAmplitude * 0.25, 0.03) << "the effect at 50 %";

    // Then a fade of about half a second, down to silence, before act I starts.
    const std::size_t levelFrom = runEnd(windows, menuTo, [](const Window& parWindow) {
        return parWindow.isMenu || parWindow.music < trackAmplitude - 0.05;
    });
    ASSERT_LT(levelFrom, windows.size()) << "the level's music never came";
    EXPECT_LE(seconds(menuTo, levelFrom), 1.0) << "the change to the level's music took too long";
    double quietest = 1.0, loudest_ = 0.0;
    bool isHalfway = false;
    for (std::size_t at = menuTo; at < levelFrom; at++)
    {
        quietest = std::min(quietest, windows[at].music);
        loudest_ = std::max(loudest_, windows[at].music);
        isHalfway = isHalfway || (windows[at].isMenu && windows[at].music > 0.1 && windows[at].music < 0.4);
    }
    EXPECT_TRUE(isHalfway) << "the menu's music fades out, it is not cut";
    EXPECT_LT(quietest, 0.1) << "the menu fades out before the level's music starts";
    EXPECT_LT(loudest_, trackAmplitude + 0.05);

    // Act I at full volume (level 2 asked for on the way changes nothing), two seconds at least.
    const std::size_t levelTo = runEnd(windows, levelFrom, [](const Window& parWindow) {
        return !parWindow.isMenu && std::fabs(parWindow.music - trackAmplitude) < 0.05;
    });
    EXPECT_GE(seconds(levelFrom, levelTo), 1.85) << "act I broke off at "
                                                  << windows[std::min(levelTo, windows.size() - 1)].seconds << " s";

    // Music volume 50 %: a quarter of the loudness for a second (one window may straddle the change).
    const std::size_t quarterFrom = std::min(levelTo + 1, windows.size());
    const std::size_t quarterTo = runEnd(windows, quarterFrom, [](const Window& parWindow) {
        return !parWindow.isMenu && std::fabs(parWindow.music - trackAmplitude * 0.25) < 0.02;
    });
    EXPECT_GE(seconds(quarterFrom, quarterTo), 0.9) << "the music at 50 %";

    // Then 0 %: silence to the end of the recording.
    const std::size_t silentFrom = std::min(quarterTo + 1, windows.size());
    const std::size_t silentTo =
        runEnd(windows, silentFrom, [](const Window& parWindow) { return parWindow.music < 0.005; });
    EXPECT_EQ(silentTo, windows.size()) << "music heard at " << windows[std::min(silentTo, windows.size() - 1)].seconds
                                        << " s after the volume went to 0";
    EXPECT_GE(seconds(silentFrom, silentTo), 0.5);

    // No step anywhere in the menu's music, round its loop (every second) included: no two neighbouring samples
    // differ by more than a sine of that pitch and loudness can (with room for the resampling and the dither).
    // The effects' windows, and one each side, are left out.
    const double largestStep = 2.0 * M_PI * menuHz / recording.rate * trackAmplitude * 32768.0;
    const std::size_t window = recording.rate / 20;
    double step = 0.0;
    for (std::size_t at = menuFrom; at < menuTo; at++)
    {
        bool isNearEffect = false;
        for (const std::pair<std::size_t, std::size_t>& effect : effects)
            isNearEffect = isNearEffect || (at + 1 >= effect.first && at <= effect.second);
        if (isNearEffect)
            continue;
        for (std::size_t i = at * window; i + 1 < (at + 1) * window; i++)
            step = std::max(step, std::fabs(static_cast<double>(recording.samples[i + 1]) - recording.samples[i]));
    }
    EXPECT_LT(step, largestStep * 1.1 + 4.0);
}

namespace
{
    // The frame loop plays a second, stops for parStallSeconds (nothing calls update), then goes on for a second.
    [[noreturn]] void stallTheLoopIntoAWaveFile(const std::string& parFolder, double parStallSeconds)
    {
        alarm(40);
        const std::string configuration = parFolder + "/alsoft.conf";
        std::ofstream(configuration) << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n"
                                     << "[wave]\nfile=" << parFolder << "/stalled.wav\n";
        unsetenv("ALSOFT_DRIVERS");
        setenv("ALSOFT_CONF", configuration.c_str(), 1);
        writePack(parFolder + "/datapack.bin", {{"menu.wav", toneWav(menuHz, trackSeconds, trackAmplitude)}});
        DataPack* const pack = new DataPack((parFolder + "/datapack.bin").c_str(), false);
        DataPack::setAsDefaultDataPackCanBeNull(pack);
        SoundManager* const manager = new SoundManager(0, NULL);
        manager->getMusic()->play("menu.wav");
        runFrames(*manager, 1.0);
        std::this_thread::sleep_for(std::chrono::duration<double>(parStallSeconds));
        runFrames(*manager, 1.0);
        delete manager;
        DataPack::setAsDefaultDataPackCanBeNull(NULL);
        delete pack;
        std::fflush(NULL);
        std::_Exit(0);
    }
}

TEST_F(MusicStreamTest, AFrameLoopStalledForTwoSecondsLosesNoMusic)
{
    EXPECT_EXIT(stallTheLoopIntoAWaveFile(folder, 2.0), testing::ExitedWithCode(0), "");
    const Recording recording = readRecording(path("stalled.wav"));
    ASSERT_GT(recording.rate, 0u);
    const std::vector<Window> windows = windowsOf(recording);
    const std::size_t first = runEnd(windows, 0, [](const Window& parWindow) { return parWindow.music < 0.1; });
    ASSERT_LT(first, windows.size()) << "no music heard at all";
    // A second, the stall, then a second more: four seconds heard at full volume, the track round four times.
    const std::size_t to = runEnd(windows, first + 2, [](const Window& parWindow) {
        return std::fabs(parWindow.music - trackAmplitude) < 0.05;
    });
    EXPECT_GE((to - first) * 0.05, 3.9) << "the music broke off at "
                                        << windows[std::min(to, windows.size() - 1)].seconds - windows[first].seconds
                                        << " s of the run";
}

// --- What is queued, without a clock ---------------------------------------------------------------------------

namespace
{
    // A WAV whose every sample differs from its neighbours' (a ramp folded into 16 bits), with chunks before and
    // after the data that must never be heard.
    Bytes numberedWav(std::size_t parFrames, int parChannels, bool parHasOtherChunks)
    {
        Bytes samples;
        for (std::size_t i = 0; i < parFrames * parChannels; i++)
            append(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>((i * 37) % 60000 - 30000 + 1)), 2);
        Bytes wav;
        appendText(wav, "RIFF");
        append(wav, 0, 4); // the size is patched below
        appendText(wav, "WAVEfmt ");
        append(wav, 16, 4);
        append(wav, 1, 2);
        append(wav, static_cast<std::uint32_t>(parChannels), 2);
        append(wav, trackRate, 4);
        append(wav, static_cast<std::uint32_t>(trackRate * 2 * parChannels), 4);
        append(wav, static_cast<std::uint32_t>(2 * parChannels), 2);
        append(wav, 16, 2);
        if (parHasOtherChunks)
        {
            appendText(wav, "LIST");
            append(wav, 5, 4); // odd: one byte of padding follows
            appendText(wav, "INFOx");
            wav.push_back(0x7f);
        }
        appendText(wav, "data");
        append(wav, static_cast<std::uint32_t>(samples.size()), 4);
        wav.insert(wav.end(), samples.begin(), samples.end());
        if (parHasOtherChunks)
        {
            appendText(wav, "id3 ");
            append(wav, 8, 4);
            appendText(wav, "\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f");
        }
        const std::uint32_t riffSize = static_cast<std::uint32_t>(wav.size() - 8);
        for (int i = 0; i < 4; i++)
            wav[4 + i] = static_cast<unsigned char>(riffSize >> (8 * i));
        return wav;
    }

    struct SeamCase
    {
        const char* name;
        std::size_t frames; // of the track: none divides a buffer, so the seam falls inside buffers
        int channels;
        bool hasOtherChunks;
    };
}

// The whole queue of a short track is filled at once when it starts: several rounds of the loop, read from what
// was handed to OpenAL. Each seam must lead from the track's last sample straight to its first: a header read as
// sound, a trailing chunk, a lost or doubled frame or a run of silence all break the sequence.
TEST_F(MusicStreamTest, TheQueuedSamplesGoRoundTheLoopWithoutHeaderOrGap)
{
    const SeamCase cases[] = {
        {"mono.wav", 6617, 1, false},
        {"chunks.wav", 5003, 1, true},
        {"stereo.wav", 4099, 2, true},
        {"one_frame.wav", 1, 1, true},
    };
    std::vector<std::pair<std::string, Bytes>> entries;
    for (const SeamCase& seamCase : cases)
        entries.emplace_back(seamCase.name, numberedWav(seamCase.frames, seamCase.channels, seamCase.hasOtherChunks));
    installPack(entries);
    SoundManager manager(0, NULL);
    MusicStream& music = *manager.getMusic();
    ASSERT_TRUE(music.hasDevice());
    for (const SeamCase& seamCase : cases)
    {
        std::vector<std::int16_t> queued;
        int channels = 0;
        music.setQueueObserver([&](const std::int16_t* parSamples, std::size_t parFrames, int parChannels) {
            queued.insert(queued.end(), parSamples, parSamples + parFrames * parChannels);
            channels = parChannels;
        });
        music.play(seamCase.name);
        music.update(1.0); // the fade of the last case is over: this one starts with a full queue
        ASSERT_TRUE(music.isStreaming()) << seamCase.name;
        EXPECT_EQ(channels, seamCase.channels) << seamCase.name;
        const std::size_t trackSamples = seamCase.frames * seamCase.channels;
        ASSERT_EQ(queued.size(), queueFrames * seamCase.channels) << seamCase.name;
        ASSERT_GT(queued.size(), 2 * trackSamples) << seamCase.name << ": the queue goes round the loop";
        std::size_t wrong = 0, firstWrong = 0;
        for (std::size_t i = 0; i < queued.size(); i++)
        {
            const std::size_t inTrack = i % trackSamples;
            const std::int16_t expected = static_cast<std::int16_t>((inTrack * 37) % 60000 - 30000 + 1);
            if (queued[i] != expected && wrong++ == 0)
                firstWrong = i;
        }
        EXPECT_EQ(wrong, 0u) << seamCase.name << ": first wrong sample " << firstWrong << " (round "
                             << firstWrong / trackSamples << ", sample " << firstWrong % trackSamples << " of the track)";
        music.setQueueObserver(MusicStream::QueueObserver());
        music.play("");
        music.update(1.0);
    }
}
