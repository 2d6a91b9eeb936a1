// Sounds through OpenAL Soft without touching the machine's speakers: the "null" backend for the behaviour of
// the sound objects, the "wave" backend (in a child process) to hear what really reaches the output, and a
// backend that does not exist to run with no device at all.
#include "DataPack.hpp"
#include "ErrorsManager.hpp"
#include "Sound.hpp"
#include "Sound_OpenAL.hpp"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{
    typedef std::vector<unsigned char> Bytes;

    const unsigned int toneSampleRate = 22050;  // Hz
    const double toneSeconds = 0.5;
    const double toneFrequency = 440.0; // Hz
    const double toneAmplitude = 0.5;   // fraction of full scale

    // OpenAL Soft reads its drivers once, at the first call in the process: every test of this binary plays on
    // the silent null device unless a child process chooses another before its first call.
    class NullSoundDeviceEnvironment : public testing::Environment
    {
    public:
        void SetUp() override { setenv("ALSOFT_DRIVERS", "null", 1); }
    };
    testing::Environment* const nullSoundDevice = testing::AddGlobalTestEnvironment(new NullSoundDeviceEnvironment);

    void appendLittleEndian(Bytes& parBytes, uint32_t parValue, int parByteCount)
    {
        for (int i = 0; i < parByteCount; i++)
            parBytes.push_back(static_cast<unsigned char>(parValue >> (8 * i)));
    }

    void appendText(Bytes& parBytes, const char* parText)
    {
        for (; *parText != 0; parText++)
            parBytes.push_back(static_cast<unsigned char>(*parText));
    }

    // A RIFF chunk: tag, 32-bit length, body, and the pad byte that keeps the next chunk at an even offset.
    Bytes makeChunk(const char* parTag, const Bytes& parBody)
    {
        Bytes chunk;
        appendText(chunk, parTag);
        appendLittleEndian(chunk, static_cast<uint32_t>(parBody.size()), 4);
        chunk.insert(chunk.end(), parBody.begin(), parBody.end());
        if (parBody.size() % 2 == 1)
            chunk.push_back(0);
        return chunk;
    }

    // Mono 16-bit PCM; parExtraBytes > 0 adds the extension-size field and zeros some writers put there.
    Bytes makeFormatBody(uint32_t parSampleRate, int parExtraBytes)
    {
        Bytes body;
        appendLittleEndian(body, 1, 2); // PCM
        appendLittleEndian(body, 1, 2); // channels
        appendLittleEndian(body, parSampleRate, 4);
        appendLittleEndian(body, parSampleRate * 2, 4); // bytes per second
        appendLittleEndian(body, 2, 2);                 // bytes per frame
        appendLittleEndian(body, 16, 2);                // bits per sample
        body.resize(body.size() + parExtraBytes, 0);
        return body;
    }

    Bytes makeFormatChunk(int parExtraBytes)
    {
        return makeChunk("fmt ", makeFormatBody(toneSampleRate, parExtraBytes));
    }

    Bytes makeRiffWave(const std::vector<Bytes>& parChunks)
    {
        Bytes chunks;
        for (const Bytes& chunk : parChunks)
            chunks.insert(chunks.end(), chunk.begin(), chunk.end());
        Bytes wav;
        appendText(wav, "RIFF");
        appendLittleEndian(wav, static_cast<uint32_t>(4 + chunks.size()), 4);
        appendText(wav, "WAVE");
        wav.insert(wav.end(), chunks.begin(), chunks.end());
        return wav;
    }

    Bytes makePcmBody(const std::vector<int16_t>& parSamples)
    {
        Bytes body;
        for (const int16_t sample : parSamples)
            appendLittleEndian(body, static_cast<uint16_t>(sample), 2);
        return body;
    }

    // A mono 16-bit PCM WAV file image.
    Bytes makeWav(const std::vector<int16_t>& parSamples, uint32_t parSampleRate)
    {
        return makeRiffWave({makeChunk("fmt ", makeFormatBody(parSampleRate, 0)),
                             makeChunk("data", makePcmBody(parSamples))});
    }

    std::vector<int16_t> makeTone(double parSeconds, double parAmplitude)
    {
        const double pi = std::acos(-1.0);
        std::vector<int16_t> samples(static_cast<size_t>(parSeconds * toneSampleRate));
        for (size_t i = 0; i < samples.size(); i++)
            samples[i] = static_cast<int16_t>(
                std::lround(parAmplitude * 32767.0 * std::sin(2.0 * pi * toneFrequency * i / toneSampleRate)));
        return samples;
    }

    Bytes makeToneWav(double parSeconds, double parAmplitude)
    {
        return makeWav(makeTone(parSeconds, parAmplitude), toneSampleRate);
    }

    Bytes textBytes(const std::string& parText)
    {
        return Bytes(parText.begin(), parText.end());
    }

    Bytes firstBytes(Bytes parBytes, size_t parCount)
    {
        parBytes.resize(parCount);
        return parBytes;
    }

    void writeFile(const std::string& parPath, const Bytes& parBytes)
    {
        std::ofstream file(parPath, std::ios::binary);
        file.write(reinterpret_cast<const char*>(parBytes.data()), static_cast<std::streamsize>(parBytes.size()));
        ASSERT_TRUE(file.good()) << parPath;
    }

    // The archive layout written by hand, so the test does not lean on the builder it would share a fault with.
    void writePack(const std::string& parPath, const std::vector<std::pair<std::string, Bytes>>& parEntries)
    {
        Bytes pack;
        for (const std::pair<std::string, Bytes>& entry : parEntries)
        {
            appendText(pack, entry.first.c_str());
            pack.push_back(0);
            appendLittleEndian(pack, static_cast<uint32_t>(entry.second.size()), 4);
            pack.insert(pack.end(), entry.second.begin(), entry.second.end());
        }
        writeFile(parPath, pack);
    }

    Sound_OpenAL& asOpenAL(Sound_Abstract* parSound)
    {
        Sound_OpenAL* const sound = dynamic_cast<Sound_OpenAL*>(parSound);
        if (sound == NULL)
            throw std::logic_error("not an OpenAL sound");
        return *sound;
    }

    [[noreturn]] void throwReport(const std::string& parReport)
    {
        throw std::runtime_error(parReport);
    }

    // Ends a death-test child: status 0 when every check held, else 2 with the reason on the error stream.
    [[noreturn]] void finishChild(const std::string& parFailureOrEmpty)
    {
        if (!parFailureOrEmpty.empty())
        {
            std::fprintf(stderr, "%s\n", parFailureOrEmpty.c_str());
            std::fflush(NULL);
            std::_Exit(2);
        }
        std::fflush(NULL);
        std::_Exit(0);
    }
}

// A folder of its own per test. A death-test child runs the test again from the start in a new process: it
// inherits the folder's name through the environment, so parent and child read and write the same files.
class SoundTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* const inherited = std::getenv(folderVariable);
        if (inherited != NULL)
            folder = inherited;
        else
        {
            std::string pattern = testing::TempDir() + "kelva_sound_XXXXXX";
            ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
            folder = pattern;
            isFolderOwner = true;
            setenv(folderVariable, folder.c_str(), 1);
        }
        // Death tests re-run the test in a fresh process, so each child picks its own sound driver.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }

    void TearDown() override
    {
        DataPack::setAsDefaultDataPackCanBeNull(NULL);
        pack.reset();
        Errors::setQuitHook(NULL);
        if (isFolderOwner)
        {
            unsetenv(folderVariable);
            std::filesystem::remove_all(folder);
        }
    }

    std::string path(const char* parName) const { return folder + "/" + parName; }

    // Installs as the default pack a "datapack.bin" holding those entries.
    void installPack(const std::vector<std::pair<std::string, Bytes>>& parEntries)
    {
        DataPack::setAsDefaultDataPackCanBeNull(NULL);
        pack.reset();
        writePack(path("datapack.bin"), parEntries);
        pack.reset(new DataPack(path("datapack.bin").c_str(), false));
        DataPack::setAsDefaultDataPackCanBeNull(pack.get());
    }

    static constexpr const char* folderVariable = "KELVA_SOUND_TEST_FOLDER";
    std::string folder;
    bool isFolderOwner = false;
    std::unique_ptr<DataPack> pack;
};

// --- On the null device -------------------------------------------------------------------------------------

TEST_F(SoundTest, AskingTwiceForANameGivesTheSameSoundLoadedOnce)
{
    installPack({{"boom.wav", makeToneWav(0.1, toneAmplitude)}, {"star.wav", makeToneWav(0.1, toneAmplitude)}});
    SoundManager manager(0, NULL);
    Sound_Abstract* const first = manager.getSound("boom.wav");
    ASSERT_NE(first, nullptr);

    // A second load would look the name up again and stop on this pack, which no longer holds it.
    installPack({{"star.wav", makeToneWav(0.1, toneAmplitude)}});
    Errors::setQuitHook(throwReport);
    Sound_Abstract* second = NULL;
    EXPECT_NO_THROW(second = manager.getSound("boom.wav"));
    EXPECT_EQ(first, second);

    Sound_Abstract* const other = manager.getSound("star.wav");
    EXPECT_NE(other, first);
    EXPECT_EQ(other, manager.getSound("star.wav"));
}

struct LoadCase
{
    const char* label;
    bool isFromPack;
};

void PrintTo(const LoadCase& parCase, std::ostream* parStream)
{
    *parStream << parCase.label;
}

class SoundLoadTest : public SoundTest, public testing::WithParamInterface<LoadCase>
{
};

TEST_P(SoundLoadTest, LoadedSoundHasADecodedBufferAndPlaysToItsEnd)
{
    const Bytes wav = makeToneWav(0.2, toneAmplitude);
    std::string name = "jump1.wav";
    if (GetParam().isFromPack)
        installPack({{name, wav}});
    else
    {
        name = path("jump1.wav");
        writeFile(name, wav);
    }
    SoundManager manager(0, NULL);
    Sound_OpenAL& sound = asOpenAL(manager.getSound(name.c_str()));
    EXPECT_NE(sound.getSourceID(), 0u);
    EXPECT_NE(sound.getBufferID(), 0u) << "the WAV was not decoded";
    EXPECT_TRUE(sound.isPlaying()) << "a sound never played counts as playing";
    sound.play(true);
    EXPECT_FALSE(sound.isPlaying());
}

TEST_P(SoundLoadTest, EveryCutOfAWavLoadsAsASilentSound)
{
    // Under the address sanitizer this also shows that no cut makes the decoder read past what it was given.
    const Bytes wav = makeToneWav(0.001, toneAmplitude);
    SoundManager manager(0, NULL);
    for (size_t length = 0; length <= wav.size(); length++)
    {
        std::string name = "cut.wav";
        if (GetParam().isFromPack)
            installPack({{name, firstBytes(wav, length)}});
        else
        {
            name = path("cut.wav");
            writeFile(name, firstBytes(wav, length));
        }
        std::unique_ptr<Sound_Abstract> sound(loadSoundFromFile_OpenAL(name.c_str()));
        if (length < wav.size())
            EXPECT_EQ(asOpenAL(sound.get()).getBufferID(), 0u) << "cut after " << length << " bytes";
        else
            EXPECT_NE(asOpenAL(sound.get()).getBufferID(), 0u) << "the whole file";
    }
}

INSTANTIATE_TEST_SUITE_P(BothSources, SoundLoadTest,
                         testing::Values(LoadCase{"FromPack", true}, LoadCase{"FromLooseFile", false}),
                         [](const testing::TestParamInfo<LoadCase>& parInfo) { return parInfo.param.label; });

TEST_F(SoundTest, PlayWithoutWaitingIsPlayingAndPlayAgainRestartsUntilTheEnd)
{
    installPack({{"splash.wav", makeToneWav(toneSeconds, toneAmplitude)}});
    SoundManager manager(0, NULL);
    Sound_Abstract* const sound = manager.getSound("splash.wav");
    sound->play(false);
    EXPECT_TRUE(sound->isPlaying());
    sound->play(true);
    EXPECT_FALSE(sound->isPlaying());
}

struct VolumeCase
{
    unsigned char volume;
    float expectedX; // distance units from the listener
};

void PrintTo(const VolumeCase& parCase, std::ostream* parStream)
{
    *parStream << "volume " << static_cast<int>(parCase.volume);
}

class SoundVolumeTest : public SoundTest, public testing::WithParamInterface<VolumeCase>
{
};

TEST_P(SoundVolumeTest, VolumeMovesTheSourceAwayFromTheListener)
{
    installPack({{"potion.wav", makeToneWav(0.1, toneAmplitude)}});
    SoundManager manager(0, NULL);
    Sound_OpenAL& sound = asOpenAL(manager.getSound("potion.wav"));
    sound.setVolume(GetParam().volume);
    ALfloat x = -1.0f, y = -1.0f, z = -1.0f;
    alGetSource3f(sound.getSourceID(), AL_POSITION, &x, &y, &z);
    EXPECT_FLOAT_EQ(x, GetParam().expectedX);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_FLOAT_EQ(z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Volumes, SoundVolumeTest,
                         testing::Values(VolumeCase{255, 0.0f}, VolumeCase{0, 255.0f}, VolumeCase{1, 254.0f},
                                         VolumeCase{128, 127.0f}),
                         [](const testing::TestParamInfo<VolumeCase>& parInfo) {
                             return "Volume" + std::to_string(parInfo.param.volume);
                         });

TEST_F(SoundTest, DeletingASoundFreesItsBufferAndItsSource)
{
    installPack({{"boom.wav", makeToneWav(0.1, toneAmplitude)}});
    SoundManager manager(0, NULL);
    Sound_Abstract* const sound = loadSoundFromFile_OpenAL("boom.wav");
    const ALuint bufferID = asOpenAL(sound).getBufferID();
    const ALuint sourceID = asOpenAL(sound).getSourceID();
    ASSERT_EQ(alIsBuffer(bufferID), AL_TRUE);
    ASSERT_EQ(alIsSource(sourceID), AL_TRUE);
    delete sound;
    EXPECT_EQ(alIsSource(sourceID), AL_FALSE);
    EXPECT_EQ(alIsBuffer(bufferID), AL_FALSE) << "a buffer deleted while still attached stays allocated";
}

TEST_F(SoundTest, TheDeviceOpensAgainAfterAManagerIsFreed)
{
    installPack({{"boom.wav", makeToneWav(0.1, toneAmplitude)}});
    for (int round = 0; round < 3; round++)
    {
        SoundManager manager(0, NULL);
        Sound_OpenAL& sound = asOpenAL(manager.getSound("boom.wav"));
        EXPECT_NE(sound.getSourceID(), 0u) << "round " << round;
        EXPECT_NE(sound.getBufferID(), 0u) << "round " << round;
    }
}

TEST_F(SoundTest, WaitingForASoundThatNeverStopsGivesUp)
{
    installPack({{"aah.wav", makeToneWav(0.1, toneAmplitude)}});
    SoundManager manager(0, NULL);
    Sound_OpenAL& sound = asOpenAL(manager.getSound("aah.wav"));
    // A looping source never reaches the stopped state, as a stuck device would not.
    alSourcei(sound.getSourceID(), AL_LOOPING, AL_TRUE);
    sound.play(true);
    EXPECT_TRUE(sound.isPlaying()) << "the wait must end on its bound, not on the sound";
}

struct UndecodableCase
{
    const char* label;
    Bytes content;
};

void PrintTo(const UndecodableCase& parCase, std::ostream* parStream)
{
    *parStream << parCase.label;
}

class SoundUndecodableTest : public SoundTest, public testing::WithParamInterface<UndecodableCase>
{
};

TEST_P(SoundUndecodableTest, UndecodableDataGivesASilentSoundThatNeverWaits)
{
    installPack({{"boom.wav", GetParam().content}});
    SoundManager manager(0, NULL);
    Sound_OpenAL& sound = asOpenAL(manager.getSound("boom.wav"));
    EXPECT_EQ(sound.getBufferID(), 0u);
    sound.play(true);
    EXPECT_FALSE(sound.isPlaying());
}

// Each cut or misplaced chunk here once made ALUT read past the image it was given.
INSTANTIATE_TEST_SUITE_P(
    Entries, SoundUndecodableTest,
    testing::Values(
        UndecodableCase{"Empty", Bytes()}, UndecodableCase{"NotAWav", textBytes("not a wav file")},
        UndecodableCase{"HeaderCutShort", firstBytes(makeToneWav(0.1, 0.5), 20)},
        UndecodableCase{"EndsAfterTheFormat", firstBytes(makeToneWav(0.1, 0.5), 36)},
        UndecodableCase{"DataRunsPastTheEnd", firstBytes(makeToneWav(0.001, 0.5), 70)},
        UndecodableCase{"NoDataChunk", makeRiffWave({makeFormatChunk(0), makeChunk("LIST", textBytes("abc"))})},
        UndecodableCase{"DataBeforeTheFormat", makeRiffWave({makeChunk("data", Bytes(8, 0)), makeFormatChunk(0)})},
        UndecodableCase{"FormatTooShort",
                        makeRiffWave({makeChunk("fmt ", Bytes(14, 1)), makeChunk("data", Bytes(8, 0))})}),
    [](const testing::TestParamInfo<UndecodableCase>& parInfo) { return parInfo.param.label; });

TEST_F(SoundTest, SoundMissingFromThePackStopsTheProgram)
{
    installPack({{"boom.wav", makeToneWav(0.1, toneAmplitude)}});
    EXPECT_EXIT(
        {
            SoundManager manager(0, NULL);
            manager.getSound("star.wav");
        },
        testing::ExitedWithCode(1), "Condition: fileDesc != NULL\nMessage: Sound missing in datapack\n");
}

TEST_F(SoundTest, PackCutShortAfterIndexingStopsInsteadOfReadingPastItsEnd)
{
    installPack({{"boom.wav", makeToneWav(0.1, toneAmplitude)}});
    // The entry's size still says 0.1 s of sound, but the file now ends inside the data.
    ASSERT_EQ(truncate(path("datapack.bin").c_str(), 100), 0);
    EXPECT_EXIT(
        {
            SoundManager manager(0, NULL);
            manager.getSound("boom.wav");
        },
        testing::ExitedWithCode(1), "Message: Sound entry runs past the end of the datapack\n");
}

struct DecodableCase
{
    const char* label;
    Bytes content;
};

void PrintTo(const DecodableCase& parCase, std::ostream* parStream)
{
    *parStream << parCase.label;
}

class SoundDecodableTest : public SoundTest, public testing::WithParamInterface<DecodableCase>
{
};

TEST_P(SoundDecodableTest, WavLayoutsOtherWritersUseStillDecode)
{
    installPack({{"boom.wav", GetParam().content}});
    SoundManager manager(0, NULL);
    EXPECT_NE(asOpenAL(manager.getSound("boom.wav")).getBufferID(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SoundDecodableTest,
    testing::Values(DecodableCase{"Plain", makeToneWav(0.01, toneAmplitude)},
                    DecodableCase{"FormatWithExtension",
                                  makeRiffWave({makeFormatChunk(2), makeChunk("data", Bytes(8, 0))})},
                    DecodableCase{"OddChunkBeforeTheData",
                                  makeRiffWave({makeFormatChunk(0), makeChunk("LIST", textBytes("abc")),
                                                makeChunk("data", Bytes(8, 0))})},
                    DecodableCase{"TrailingChunkAfterTheData",
                                  makeRiffWave({makeFormatChunk(0), makeChunk("data", Bytes(8, 0)),
                                                makeChunk("LIST", textBytes("ab"))})}),
    [](const testing::TestParamInfo<DecodableCase>& parInfo) { return parInfo.param.label; });

// --- With no device at all ------------------------------------------------------------------------------------

namespace
{
    // With no device OpenAL has no context: nothing is generated, decoded or written back.
    std::string checkSilentSound(Sound_Abstract* parSound)
    {
        if (parSound == NULL)
            return "getSound returned null";
        Sound_OpenAL& sound = asOpenAL(parSound);
        if (sound.getSourceID() != 0 || sound.getBufferID() != 0)
            return "a device answered: source " + std::to_string(sound.getSourceID());
        sound.setVolume(0);
        sound.setVolume(255);
        sound.play(false);
        sound.play(true);
        if (sound.isPlaying())
            return "a sound without device reads as playing";
        return "";
    }

    [[noreturn]] void playWithoutDevice(const std::string& parLooseFile)
    {
        // A hang is the fault looked for here: end the child long before the test runner would.
        alarm(20);
        setenv("ALSOFT_DRIVERS", "kelva-no-such-backend", 1);
        std::string failure;
        {
            SoundManager manager(0, NULL);
            failure = checkSilentSound(manager.getSound("boom.wav"));
            if (failure.empty() && manager.getSound("boom.wav") != manager.getSound("boom.wav"))
                failure = "a name gave two sounds";
            DataPack* const pack = DataPack::getDefaultDataPack();
            DataPack::setAsDefaultDataPackCanBeNull(NULL);
            if (failure.empty())
                failure = checkSilentSound(manager.getSound(parLooseFile.c_str()));
            DataPack::setAsDefaultDataPackCanBeNull(pack);
        }
        finishChild(failure);
    }
}

TEST_F(SoundTest, WithoutAnyDeviceEverythingReturnsAtOnce)
{
    installPack({{"boom.wav", makeToneWav(toneSeconds, toneAmplitude)}});
    writeFile(path("loose.wav"), makeToneWav(toneSeconds, toneAmplitude));
    EXPECT_EXIT(playWithoutDevice(path("loose.wav")), testing::ExitedWithCode(0), "");
}

// --- What reaches the output -------------------------------------------------------------------------------

namespace
{
    struct RecordedWav
    {
        unsigned int sampleRate = 0; // Hz
        unsigned int channels = 0;
        unsigned int bitsPerSample = 0;
        std::vector<int16_t> samples;
    };

    uint32_t readLittleEndian(const Bytes& parBytes, size_t parOffset, int parByteCount)
    {
        uint32_t value = 0;
        for (int i = 0; i < parByteCount; i++)
            value |= static_cast<uint32_t>(parBytes[parOffset + i]) << (8 * i);
        return value;
    }

    // Reads a RIFF WAVE file chunk by chunk; the reason it could not, or "".
    std::string readRecordedWav(const std::string& parPath, RecordedWav& outWav)
    {
        std::ifstream file(parPath, std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
            std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
            return "no RIFF WAVE file at " + parPath + " (" + std::to_string(bytes.size()) + " bytes)";
        bool hasData = false;
        for (size_t chunk = 12; chunk + 8 <= bytes.size();)
        {
            const std::string id(bytes.begin() + chunk, bytes.begin() + chunk + 4);
            const uint32_t size = readLittleEndian(bytes, chunk + 4, 4);
            const size_t body = chunk + 8;
            if (size > bytes.size() - body)
                return "chunk " + id + " claims " + std::to_string(size) + " bytes past the end of the file";
            if (id == "fmt " && size >= 16)
            {
                outWav.channels = readLittleEndian(bytes, body + 2, 2);
                outWav.sampleRate = readLittleEndian(bytes, body + 4, 4);
                outWav.bitsPerSample = readLittleEndian(bytes, body + 14, 2);
            }
            else if (id == "data")
            {
                for (size_t at = body; at + 1 < body + size; at += 2)
                    outWav.samples.push_back(static_cast<int16_t>(readLittleEndian(bytes, at, 2)));
                hasData = true;
            }
            chunk = body + size + (size & 1);
        }
        return hasData ? "" : "no data chunk in " + parPath;
    }

    // The part of a recording that sounds, cut in 10 ms windows: a window sounds when its RMS passes the
    // threshold.
    struct SoundingSpan
    {
        size_t firstSample = 0;
        size_t endSample = 0; // one past the last sample of the last sounding window
        double loudestWindowRms = 0.0; // fraction of full scale
    };

    SoundingSpan findSoundingSpan(const RecordedWav& parWav, double parThreshold)
    {
        SoundingSpan span;
        const size_t window = parWav.sampleRate / 100;
        bool hasSound = false;
        for (size_t start = 0; window > 0 && start + window <= parWav.samples.size(); start += window)
        {
            double sum = 0.0;
            for (size_t i = start; i < start + window; i++)
                sum += static_cast<double>(parWav.samples[i]) * parWav.samples[i];
            const double rms = std::sqrt(sum / window) / 32768.0;
            span.loudestWindowRms = std::max(span.loudestWindowRms, rms);
            if (rms >= parThreshold)
            {
                if (!hasSound)
                    span.firstSample = start;
                span.endSample = start + window;
                hasSound = true;
            }
        }
        return span;
    }

    // Frequency from the crossings of a Schmitt trigger, so the faint dither around the sound adds none, in Hz.
    double measureFrequency(const RecordedWav& parWav, const SoundingSpan& parSpan)
    {
        const int hysteresis = 655; // 2% of full scale
        int side = 0;               // -1 below, +1 above, 0 not yet known
        int crossings = 0;
        size_t firstCrossing = 0, lastCrossing = 0;
        for (size_t i = parSpan.firstSample; i < parSpan.endSample; i++)
        {
            const int newSide = parWav.samples[i] > hysteresis ? 1 : parWav.samples[i] < -hysteresis ? -1 : side;
            if (side != 0 && newSide != side)
            {
                if (crossings == 0)
                    firstCrossing = i;
                lastCrossing = i;
                crossings++;
            }
            side = newSide;
        }
        if (crossings < 2)
            return 0.0;
        const double seconds = static_cast<double>(lastCrossing - firstCrossing) / parWav.sampleRate;
        return (crossings - 1) / 2.0 / seconds;
    }

    struct OutputCase
    {
        const char* label;
        bool isFromPack;
        double amplitude; // fraction of full scale in the WAV played
        unsigned char volume;
        double expectedRms; // of the loudest 10 ms of the output, fraction of full scale
    };

    void PrintTo(const OutputCase& parCase, std::ostream* parStream)
    {
        *parStream << parCase.label;
    }

    const double heardThreshold = 0.05; // RMS, fraction of full scale
    const double toneRms = toneAmplitude / std::sqrt(2.0);

    // Plays the tone once on OpenAL Soft's wave-file backend, which writes the mix to a file instead of a sound
    // card; closing the device completes the file.
    [[noreturn]] void playIntoWaveFile(const std::string& parFolder, const OutputCase& parCase)
    {
        alarm(30);
        const std::string output = parFolder + "/output.wav";
        const std::string configuration = parFolder + "/alsoft.conf";
        std::ofstream(configuration) << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n"
                                     << "[wave]\nfile=" << output << "\n";
        unsetenv("ALSOFT_DRIVERS"); // it would overrule the file's drivers
        setenv("ALSOFT_CONF", configuration.c_str(), 1);

        const Bytes wav = makeToneWav(toneSeconds, parCase.amplitude);
        DataPack* pack = NULL;
        std::string name = parFolder + "/tone.wav";
        if (parCase.isFromPack)
        {
            name = "tone.wav";
            writePack(parFolder + "/datapack.bin", {{name, wav}});
            pack = new DataPack((parFolder + "/datapack.bin").c_str(), false);
        }
        else
            writeFile(name, wav);
        DataPack::setAsDefaultDataPackCanBeNull(pack);

        std::string failure;
        {
            SoundManager manager(0, NULL);
            Sound_Abstract* const sound = manager.getSound(name.c_str());
            sound->setVolume(parCase.volume);
            sound->play(true);
            if (sound->isPlaying())
                failure = "play(true) returned while the sound was still playing";
        }
        DataPack::setAsDefaultDataPackCanBeNull(NULL);
        delete pack;
        finishChild(failure);
    }
}

class SoundOutputTest : public SoundTest, public testing::WithParamInterface<OutputCase>
{
};

TEST_P(SoundOutputTest, PlayedSoundReachesTheOutput)
{
    const OutputCase& outputCase = GetParam();
    EXPECT_EXIT(playIntoWaveFile(folder, outputCase), testing::ExitedWithCode(0), "");

    RecordedWav recorded;
    ASSERT_EQ(readRecordedWav(path("output.wav"), recorded), "");
    EXPECT_EQ(recorded.channels, 1u);
    EXPECT_EQ(recorded.bitsPerSample, 16u);
    ASSERT_GT(recorded.sampleRate, 0u);
    const SoundingSpan span = findSoundingSpan(recorded, heardThreshold);
    EXPECT_NEAR(span.loudestWindowRms, outputCase.expectedRms, outputCase.expectedRms * 0.1 + 0.0002)
        << "in " << recorded.samples.size() << " samples";
    if (outputCase.expectedRms < heardThreshold)
        return;
    const double seconds = static_cast<double>(span.endSample - span.firstSample) / recorded.sampleRate;
    EXPECT_NEAR(seconds, toneSeconds, 0.05);
    EXPECT_NEAR(measureFrequency(recorded, span), toneFrequency, toneFrequency * 0.02);
}

// Volume 0 moves the source 255 units away, where OpenAL's default inverse-distance model divides the loudness
// by 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundOutputTest,
    testing::Values(OutputCase{"ToneFromPack", true, toneAmplitude, 255, toneRms},
                    OutputCase{"ToneFromLooseFile", false, toneAmplitude, 255, toneRms},
                    OutputCase{"SilenceFromPack", true, 0.0, 255, 0.0},
                    OutputCase{"ToneAtVolumeZero", true, toneAmplitude, 0, toneRms / 255.0},
                    OutputCase{"ToneAtVolume128", true, toneAmplitude, 128, toneRms / 127.0}),
    [](const testing::TestParamInfo<OutputCase>& parInfo) { return parInfo.param.label; });

TEST_F(SoundTest, SoundThatIsNotAPlainFileOrTooLargeStaysSilentAtOnce)
{
    // A tone made longer than any effect: its data chunk alone passes the 16 MiB a sound may hold.
    const Bytes huge = makeRiffWave({makeFormatChunk(0), makeChunk("data", Bytes(16 * 1024 * 1024, 0))});
    ASSERT_EQ(0, ::mkfifo(path("pipe.wav").c_str(), 0600)); // opening it for reading would wait forever
    std::filesystem::create_directory(path("folder.wav"));
    writeFile(path("huge.wav"), huge);
    SoundManager manager(0, NULL);
    for (const char* name : {"pipe.wav", "folder.wav", "huge.wav", "absent.wav"})
    {
        std::unique_ptr<Sound_Abstract> sound(loadSoundFromFile_OpenAL(path(name).c_str()));
        EXPECT_EQ(asOpenAL(sound.get()).getBufferID(), 0u) << name;
    }
    installPack({{"huge.wav", huge}});
    std::unique_ptr<Sound_Abstract> packed(loadSoundFromFile_OpenAL("huge.wav"));
    EXPECT_EQ(asOpenAL(packed.get()).getBufferID(), 0u);
}
