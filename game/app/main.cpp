// The entry point: builds the data pack from the command line, or creates the global services in their fixed
// order, opens the window and hands control to the frame loop, which starts with the intro. "--record" plays while
// writing journals of the levels; "--replay" plays a journal again, headless unless asked for the window.
#include "actors/BookDescriptions.hpp"
#include "actors/Player.hpp"
#include "ambience/Cinematic.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/GameFolders.hpp"
#include "app/GhostRace.hpp"
#include "app/InputJournal.hpp"
#include "app/JournalRecorder.hpp"
#include "app/LevelFigures.hpp"
#include "screens/FoundSecrets.hpp"
#include "app/Replay.hpp"
#include "app/SafeLoad.hpp"
#include "app/Soundtrack.hpp"
#include "DataPack.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "FileManager.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "screens/BestRun.hpp"
#include "screens/GameSave.hpp"
#include "screens/MainMenu.hpp"
#include "screens/OptionsPage.hpp"
#include "Sound.hpp"
#include "world/LevelCodec.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"
#include "XML.hpp"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
    const char* const programVersion = "1.6";
    const char* const windowTitle = "Kelva's world";
    const int fontSpaceWidth = 16; // pixels
    const int statusBadCommandLine = 2; // also a journal that cannot be replayed
    const int statusNoFolder = 1;       // no shipped data, or no player's folder
    // Carries "--userdir" across the restart that leaving full screen makes, which starts without arguments.
    const char* const userFolderVariable = "KELVA_USERDIR";

    // What the command line asks for beyond plain play.
    struct CommandLine
    {
        std::string recordFile; // --record FILE
        std::string levelFile;  // --record FILE LEVEL.lvl
        std::string replayFile; // --replay FILE
        bool isReplayWindowed;  // --replay FILE --window
        std::string ghostFile;  // --replay FILE --ghost RUN
        bool isReplayStats;     // --replay FILE --stats
        std::string userFolder; // --userdir DIR
    };

    void printHelp()
    {
        std::cout << "Usage: kelva [--userdir DIR] [--record FILE [LEVEL.lvl] |\n"
                     "                              --replay FILE [--window] [--ghost RUN] [--stats]]\n"
                     "       kelva --createdatapack FILE...\n"
                     "A 2D platform game with a level editor.\n\n"
                     "  --userdir DIR          keep settings, best times and levels in DIR instead of\n"
                     "                         $XDG_DATA_HOME/kelva (~/.local/share/kelva)\n"
                     "  --record FILE [LEVEL]  play while writing a journal of the input to FILE\n"
                     "  --replay FILE          replay a journal headless (--window to watch it)\n"
                     "  --stats                with --replay: print the level's figures (\"stat NAME VALUE\")\n"
                     "  --ghost RUN            with --replay: show a kept best run (runs/*.run in the\n"
                     "                         player's folder) as a ghost beside the journal's run\n"
                     "  --createdatapack FILE...  pack the files into datapack.bin in the current folder\n"
                     "  --help                 show this help and exit\n"
                     "  --version              show the version and exit\n\n"
                     "Controls: Left/Right or S/F walk, Up, Space or E jump; the left mouse button takes\n"
                     "hold of things, the right button or R and the middle button, Z or W turn them;\n"
                     "Escape goes back to the menu.\n";
    }

    // Takes "--userdir DIR" out of the arguments wherever it stands, so the rest reads as before.
    bool takeUserFolderOption(int& argc, char** argv, std::string& parFolder)
    {
        for (int i = 1; i < argc; i++)
        {
            if (std::strcmp(argv[i], "--userdir") != 0)
                continue;
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
            {
                std::cerr << "kelva: --userdir needs a folder: kelva --userdir DIR" << std::endl;
                return false;
            }
            parFolder = argv[i + 1];
            for (int j = i; j + 2 <= argc; j++)
                argv[j] = argv[j + 2];
            argc -= 2;
            return true;
        }
        return true;
    }

    // Moves into the shipped data's folder, where every shipped name ("levels/3.lvl", "books.xml") is relative.
    bool settleDataFolder()
    {
        const std::vector<std::string> candidates = GameFolders::dataFolderCandidates();
        const std::string dataFolder = GameFolders::findDataFolder(candidates);
        if (dataFolder.empty() || chdir(dataFolder.c_str()) != 0)
        {
            std::cerr << "kelva: cannot find the game's data (datapack.bin, books.xml and levels/). Looked in:";
            for (const std::string& candidate : candidates)
                std::cerr << " " << candidate;
            std::cerr << std::endl << "Build the game (it puts them beside the program) or install it." << std::endl;
            return false;
        }
        return true;
    }

    bool settleUserFolder(const std::string& parUserFolderOption)
    {
        std::string userFolder = parUserFolderOption;
        const char* inherited = std::getenv(userFolderVariable);
        if (userFolder.empty() && inherited != NULL)
            userFolder = inherited;
        if (userFolder.empty())
            userFolder = GameFolders::defaultUserFolder();
        else
            setenv(userFolderVariable, userFolder.c_str(), 1);
        std::string error;
        // Files a player made by running the build before live beside the program: they are theirs.
        if (!GameFolders::prepareUserFolder(userFolder, GameFolders::programFolder(), error))
        {
            std::cerr << "kelva: no folder for the player's files: " << error << std::endl;
            return false;
        }
        GameFolders::setUserFolder(userFolder);
        return true;
    }

    int createDataPack(int argc, char** argv)
    {
        std::vector<std::string> fileNames;
        for (int i = 2; i < argc; i++)
            fileNames.push_back(argv[i]);
        DataPack::saveFilesInDataPack(fileNames, "datapack.bin", true);
        return 0;
    }

    // False (after the message) when an option lacks what it needs.
    bool readCommandLine(int argc, char** argv, CommandLine& parCommandLine)
    {
        parCommandLine.isReplayWindowed = false;
        parCommandLine.isReplayStats = false;
        if (argc < 2)
            return true;
        const std::string option = argv[1];
        if (option != "--record" && option != "--replay")
            return true; // anything else is left to the window system, as it always was
        if (argc < 3 || argv[2][0] == '\0')
        {
            std::cerr << "kelva: " << option << " needs a journal file name: kelva " << option << " FILE"
                      << (option == "--record" ? " [LEVEL.lvl]" : " [--window]") << std::endl;
            return false;
        }
        if (option == "--record")
        {
            parCommandLine.recordFile = argv[2];
            if (argc > 3)
                parCommandLine.levelFile = argv[3];
            return true;
        }
        parCommandLine.replayFile = argv[2];
        for (int i = 3; i < argc; i++)
        {
            if (std::strcmp(argv[i], "--window") == 0)
                parCommandLine.isReplayWindowed = true;
            else if (std::strcmp(argv[i], "--stats") == 0)
                parCommandLine.isReplayStats = true;
            else if (std::strcmp(argv[i], "--ghost") == 0 && i + 1 < argc && argv[i + 1][0] != '\0')
                parCommandLine.ghostFile = argv[++i];
            else if (std::strcmp(argv[i], "--ghost") == 0)
            {
                std::cerr << "kelva: --ghost needs a kept run: kelva --replay FILE --ghost RUN" << std::endl;
                return false;
            }
            else
            {
                std::cerr << "kelva: unknown option after --replay FILE: " << argv[i] << std::endl;
                return false;
            }
        }
        return true;
    }

    // Said at once rather than after a level played for nothing: the journal could not be written there.
    bool isJournalWritable(const std::string& parFileName)
    {
        const std::size_t slash = parFileName.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : parFileName.substr(0, slash + 1);
        struct stat fileStatus;
        const bool isFolderInTheWay = stat(parFileName.c_str(), &fileStatus) == 0 && S_ISDIR(fileStatus.st_mode);
        return !isFolderInTheWay && access(folder.c_str(), W_OK) == 0;
    }

    void createFontsAndBooks()
    {
        fontSmall = new Font(deviceManager, "font1.png", fontSpaceWidth, false);
        fontBig = new Font(deviceManager, "font2.png", fontSpaceWidth, false);
        Font::setDefaultFont(fontSmall);
        BookDescriptions::loadFromFile("books.xml");
    }

    // The replay shown in the window: one recorded frame per frame of the loop, paced at the recorded periods.
    Replay* windowedReplay = NULL;

    long long replayFrameBegins(long long)
    {
        return windowedReplay->getNextFramePeriod();
    }

    void replayDisplayFunc()
    {
        if (windowedReplay->playFrame())
            return;
        // The result is the last line, after what the services print as they close.
        const std::string secrets = windowedReplay->getSecretsLine();
        const std::string result = windowedReplay->getResultLine();
        const int status = windowedReplay->getExitStatus();
        if (GLManager::readFrameRateSetting(std::getenv("KELVA_FPS")).isShown)
            std::cout << GLManager::formatWholeRunWork() << std::endl;
        freeAll();
        if (!secrets.empty())
            std::cout << secrets << std::endl;
        std::cout << result << std::endl;
        std::exit(status);
    }

    int replay(char** argv, CommandLine& parCommandLine)
    {
        // A replay reads the shipped data only: the player's folder is neither made nor read.
        const std::string startFolder = GameFolders::absolutePath(".");
        if (!settleDataFolder())
            return statusNoFolder;
        parCommandLine.replayFile = GameFolders::rebase(parCommandLine.replayFile, startFolder);
        InputJournal journal;
        std::string error;
        if (!InputJournal::readFromFile(parCommandLine.replayFile, journal, error) ||
            !Replay::checkLevel(journal, parCommandLine.replayFile, error))
        {
            std::cerr << "kelva: " << error << std::endl;
            return statusBadCommandLine;
        }
        // The ghost must have run on the very level file the journal plays.
        GhostTrack ghostTrack;
        if (!parCommandLine.ghostFile.empty())
        {
            const std::string ghostFile = GameFolders::rebase(parCommandLine.ghostFile, startFolder);
            int ghostTime = 0;
            if (!BestRun::load(ghostFile, journal.levelSha256, ghostTrack, ghostTime, error))
            {
                std::cerr << "kelva: " << FileManager::nameForMessage(parCommandLine.ghostFile)
                          << ": no ghost from this run: " << error << std::endl;
                return statusBadCommandLine;
            }
        }
        if (!parCommandLine.isReplayWindowed)
        {
            GLManager::useNullBackend(true);
            // Sounds are still loaded and started, as in play, but go nowhere (an OpenAL Soft setting).
            setenv("ALSOFT_DRIVERS", "null", 1);
        }
        // The settings that change play come from the journal; nothing else of "config.xml" is wanted.
        settings = new XML();
        DataPack::defaultDataPack = new DataPack("datapack.bin", false);
        int windowArgc = 1; // the replay's own options are not the window system's
        deviceManager = new DeviceManager(windowArgc, argv, replayDisplayFunc, windowTitle, 1024, 768, false);
        deviceManager->setMouseCursorVisible(false);
        soundManager = new SoundManager(windowArgc, argv);
        // The effects play as recorded; music is no part of a journal and a replay has none.
        Soundtrack::setEnabled(false);
        createFontsAndBooks();

        Replay run(journal);
        if (!run.start())
        {
            std::cerr << "kelva: " << parCommandLine.replayFile << ":2: the game cannot open the level file \""
                      << journal.levelPath << "\"" << std::endl;
            freeAll();
            return statusBadCommandLine;
        }
        if (!ghostTrack.isEmpty() && world != NULL)
            GhostRace::showTrack(*world, ghostTrack, settings->getBoolValue("is_hair_rendering"));
        if (parCommandLine.isReplayWindowed)
        {
            windowedReplay = &run;
            GLManager::setFrameBeginFunction(replayFrameBegins);
            return deviceManager->loop(myIdleFunc);
        }
        LevelFigures figures;
        if (parCommandLine.isReplayStats)
        {
            // Through the level's one capped reader, like every other reading of a level file.
            std::string levelBytes;
            if (LevelCodec::readFile(journal.levelPath.c_str(), levelBytes, error) != FileManager::READ_OK ||
                !figures.setLevel(levelBytes, error))
                std::cerr << "kelva: " << journal.levelPath << ": no open air figures: " << error << std::endl;
        }
        for (bool isGoingOn = true; isGoingOn;)
        {
            isGoingOn = run.playFrame();
            if (parCommandLine.isReplayStats && world != NULL)
                figures.sample(world->getScenery(), world->getScenery().getPlayer());
        }
        if (parCommandLine.isReplayStats)
            for (const std::string& line :
                 figures.getLines(run.getOutcome() == Replay::outcomeWon ? run.getWonMilliseconds() : -1))
                std::cout << line << std::endl;
        const std::string secrets = run.getSecretsLine();
        const std::string result = run.getResultLine();
        const int status = run.getExitStatus();
        freeAll();
        if (!secrets.empty())
            std::cout << secrets << std::endl;
        std::cout << result << std::endl;
        return status;
    }
}

// The user closed the window: the same orderly way out as "Quit".
static void quitOnWindowClosed()
{
    quitApplication();
}

int main(int argc, char** argv)
{
    Errors::setProgramVersion(programVersion);
    if (argc > 1 && std::strcmp(argv[1], "--createdatapack") == 0)
        return createDataPack(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0)
    {
        printHelp();
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0)
    {
        std::cout << "kelva " << programVersion << std::endl;
        return 0;
    }
    CommandLine commandLine;
    if (!takeUserFolderOption(argc, argv, commandLine.userFolder) || !readCommandLine(argc, argv, commandLine))
        return statusBadCommandLine;
    commandLine.userFolder = GameFolders::absolutePath(commandLine.userFolder);
    if (!commandLine.replayFile.empty())
        return replay(argv, commandLine);
    if (!commandLine.levelFile.empty() && !FileManager::fileExists(commandLine.levelFile.c_str()))
    {
        std::cerr << "kelva: cannot open the level file " << commandLine.levelFile << std::endl;
        return statusBadCommandLine;
    }
    if (!commandLine.recordFile.empty() && !isJournalWritable(commandLine.recordFile))
    {
        std::cerr << "kelva: cannot write the journal " << commandLine.recordFile
                  << " (its folder is missing or read-only, or it is a folder)" << std::endl;
        return statusBadCommandLine;
    }
    JournalRecorder* recorder = NULL;
    if (!commandLine.recordFile.empty())
        JournalRecorder::useRecordedClock();

    std::cout << windowTitle << " booting" << std::endl;
    // The restart must find the program again after the move into the data folder.
    const std::string ownPath = GameFolders::programPath();
    argv0 = ownPath.empty() ? GameFolders::absolutePath(argv[0]) : ownPath;
    const std::string startFolder = GameFolders::absolutePath(".");
    if (!settleDataFolder() || !settleUserFolder(commandLine.userFolder))
        return statusNoFolder;
    // Names typed on the command line mean the folder they were typed in, not the data folder moved to.
    commandLine.recordFile = GameFolders::rebase(commandLine.recordFile, startFolder);
    commandLine.levelFile = GameFolders::rebase(commandLine.levelFile, startFolder);

    settings = new XML();
    std::string damagedSettingsKeptAs;
    SafeLoad::loadSettings(*settings, GameFolders::userFile("config.xml").c_str(), damagedSettingsKeptAs);
    OptionsPage::addMissingDefaults(*settings);

    DataPack::defaultDataPack = new DataPack("datapack.bin", false);

    const bool isFullscreen = settings->getBoolValue("is_fullscreen");
    deviceManager = new DeviceManager(argc, argv, myDisplayFunc, windowTitle, 1024, 768, isFullscreen);
    deviceManager->setMouseCursorVisible(false);

    soundManager = new SoundManager(argc, argv);
    Soundtrack::applyVolumes();

    MainMenu::setResolution(settings->getIntValue("stretch_resolution"));

    createFontsAndBooks();
    gameSave = new GameSave(GameFolders::userFile("saves.bin").c_str());
    foundSecrets = new FoundSecrets(GameFolders::userFile("secrets.txt").c_str());

    deviceManager->setKeyPressedEventFunction(myKeyEventFunc);
    deviceManager->setMousePressedEventFunction(myMouseEventFunc);
    deviceManager->setMouseMotionEventFunction(myMouseMotionFunc);
    deviceManager->setCloseFunction(quitOnWindowClosed);

    if (!commandLine.recordFile.empty())
    {
        recorder = new JournalRecorder(commandLine.recordFile); // lives as long as the process
        recorder->install();
    }
    if (commandLine.levelFile.empty())
    {
        // The menu's theme already plays under the intro that leads to the menu.
        Soundtrack::playMenu();
        cinematic = new Cinematic();
    }
    else
    {
        std::string reason;
        if (!SafeLoad::checkLevelFile(commandLine.levelFile.c_str(), reason))
        {
            std::cerr << "kelva: cannot open the level file " << commandLine.levelFile << ": " << reason << std::endl;
            freeAll();
            return statusBadCommandLine;
        }
        isEndingWithTheLevel = true;
        loadNewWorld(commandLine.levelFile.c_str(), false, 0);
    }

    const int status = deviceManager->loop(myIdleFunc);
    // The loop only returns when the window went away without the close function: still close the audio device.
    freeAll();
    return status;
}
