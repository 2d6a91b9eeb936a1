// A journal comes with the level it names: any journal read from its file, naming a level that is a plain file, a
// named pipe or a device, must be refused at once or replayed, never block, hash without end or crash. The input is
// the journal's text, a zero byte, then the level's bytes; the level line names a file of the fuzzer's own folder
// ("level.lvl" holds the level, "pipe.lvl" is a named pipe, "zero.lvl" a link to /dev/zero).
#include "app/InputJournal.hpp"
#include "app/Replay.hpp"
#include "app/SafeLoad.hpp"
#include "Autodestroyable.hpp"
#include "fuzz/FuzzWorld.hpp"
#include "GLManager.hpp"
#include "Sha256.hpp"
#include "Utils.hpp"
#include "world/World.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
    const long long maxFramesPlayed = 300;
    char folderToRemove[64]; // plain characters: still there when the exit handlers run

    void removeFolder()
    {
        std::system((std::string("rm -rf ") + folderToRemove).c_str());
    }

    const std::string& folder()
    {
        static const std::string path = [] {
            char name[] = "/tmp/kelva_fuzz_journalXXXXXX";
            if (::mkdtemp(name) == NULL)
                std::abort();
            const std::string made = name;
            std::snprintf(folderToRemove, sizeof(folderToRemove), "%s", name);
            std::atexit(removeFolder);
            if (::mkfifo((made + "/pipe.lvl").c_str(), 0600) != 0 ||
                ::symlink("/dev/zero", (made + "/zero.lvl").c_str()) != 0)
                std::abort();
            return made;
        }();
        return path;
    }

    void writeFile(const std::string& parPath, const std::string& parBytes)
    {
        FILE* file = std::fopen(parPath.c_str(), "wb");
        if (file == NULL || std::fwrite(parBytes.data(), 1, parBytes.size(), file) != parBytes.size() ||
            std::fclose(file) != 0)
            std::abort();
    }

    void play(const InputJournal& parJournal)
    {
        Utils::useManualTime(parJournal.clock, parJournal.start.period);
        Utils::setRandomSeed(parJournal.seed);
        GLManager::setInputState(parJournal.start.input);
        World* playing = NULL;
        try
        {
            playing = new World(parJournal.levelPath.c_str(), false, false, false, false);
            long long played = 0;
            for (std::size_t i = 0; i < parJournal.getRunCount() && playing != NULL; i++)
            {
                const JournalRun run = parJournal.getRun(i);
                for (long long n = 0; n < run.count && played < maxFramesPlayed && playing != NULL; n++, played++)
                {
                    for (unsigned char key : run.frame.keyEvents)
                        playing->injectKeyEvent(key);
                    GLManager::setInputState(run.frame.input);
                    Utils::setManualFramePeriod(run.frame.period);
                    Utils::advanceManualTime(run.frame.period);
                    playing->manage();
                    playing->draw();
                    Autodestroyable::checkAndGetStatus(&playing);
                }
            }
        }
        catch (const fuzzWorld::LevelRefused&)
        {
            // A check during play stopped the world, as the report would have stopped the game.
        }
        delete playing;
        GLManager::setInputState(InputState());
        deviceManager->initKeysAsNotPressed();
        fuzzWorld::checkNothingLeftBehind();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool isReady = fuzzWorld::setUp();
    (void)isReady;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = input.find('\0');
    const std::string text = input.substr(0, zero);
    const std::string level = zero == std::string::npos ? std::string() : input.substr(zero + 1);
    const std::string journalFile = folder() + "/run.journal";
    writeFile(journalFile, text);
    writeFile(folder() + "/level.lvl", level);

    InputJournal journal;
    std::string error;
    if (!InputJournal::readFromFile(journalFile, journal, error))
    {
        if (error.compare(0, journalFile.size() + 1, journalFile + ":") != 0 || journal.getFrameCount() != 0)
            std::abort();
        return 0;
    }
    // Named from the fuzzer's folder, as a replay names it from the data folder.
    journal.levelPath = folder() + "/" + journal.levelPath;
    Replay::checkLevel(journal, journalFile, error);
    // With the level's own digest, the journal's level is accepted when it is the plain file, never when it is
    // the pipe or the device.
    struct stat named, ours, pipe;
    const bool isFound = ::stat(journal.levelPath.c_str(), &named) == 0;
    if (::stat((folder() + "/level.lvl").c_str(), &ours) != 0 || ::stat((folder() + "/pipe.lvl").c_str(), &pipe) != 0)
        std::abort();
    const bool isOurLevel = isFound && named.st_ino == ours.st_ino && named.st_dev == ours.st_dev;
    const bool isNoPlainFile = isFound && !S_ISREG(named.st_mode);
    journal.levelSha256 = Sha256::hexDigestOf(level);
    const bool isAccepted = Replay::checkLevel(journal, journalFile, error);
    if ((isOurLevel && !isAccepted) || (isNoPlainFile && isAccepted))
        std::abort();
    std::string reason;
    if (!isOurLevel || !SafeLoad::checkLevelFile(journal.levelPath.c_str(), reason))
        return 0;
    Errors::setQuitHook(fuzzWorld::throwOnReport); // the level check leaves no hook behind
    play(journal);
    return 0;
}
