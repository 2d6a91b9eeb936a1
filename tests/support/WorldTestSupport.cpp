/*
 * Lets world tests run on a null graphics backend, with a manual clock and pictures served from
 * memory. One scratch folder serves all suites of the process and is the working directory during
 * each test, so files with relative names land there. Set-up fills the global device manager, and
 * tear-down deletes it after any screens the test left. The byte helpers at the end serve tests
 * that write or read level files themselves.
 */
#include "support/WorldTestSupport.hpp"

#include "actors/EndOfLevel.hpp"
#include "ambience/Cinematic.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "editor/EditorRecovery.hpp"
#include "GLManager.hpp"
#include "ImageLoader.hpp"
#include "LittleEndian.hpp"
#include "screens/MainMenu.hpp"
#include "support/LevelPictures.hpp"
#include "support/TestPictures.hpp"
#include "Utils.hpp"
#include "world/World.hpp"

#include <ftw.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace
{
    // Empty until the first suite makes the folder; both the set-up and the final clean-up rely on
    // that.
    std::string pictureFolder;

    // Removes the working folder once every test has run (never from a death test's child, which does not
    // tear the environment down).
    int removeEntry(const char* parPath, const struct stat*, int, struct FTW*)
    {
        // A result other than 0 stops the walk, so the first entry that cannot be removed ends the
        // clean-up.
        return std::remove(parPath);
    }

    // GoogleTest takes ownership of the object registered below, so nothing here deletes it.
    class PictureFolderCleaner : public ::testing::Environment
    {
    public:
        void TearDown() override
        {
            if (pictureFolder.empty())
                return;
            // FTW_DEPTH visits the contents before their folder, which is needed because remove()
            // deletes only empty folders. FTW_PHYS does not follow symbolic links, so a link is
            // removed and its target stays.
            nftw(pictureFolder.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
        }
    };
    ::testing::Environment* const pictureFolderCleaner = ::testing::AddGlobalTestEnvironment(new PictureFolderCleaner);

    // Hands every picture to the image loader from memory, in the light grey of testpictures::writePlainPng.
    void registerPictures()
    {
        for (const char* name : levelpictures::names)
        {
            int width = 0;
            int height = 0;
            // Names without an entry in the size table get 64 x 64. For "brick.png" the result is
            // 64 x 32, so 8192 bytes are handed over.
            levelpictures::sizeOf(name, width, height);
            ImageLoader::registerMemoryPicture(name, width, height,
                                               std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 4,
                                                                          testpictures::plainGrey));
        }
    }
}

void WorldTest::SetUpTestSuite()
{
    // Runs for each suite, but only the first one makes the folder; the later ones share it with
    // whatever files it holds.
    if (!pictureFolder.empty())
        return;
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char folderTemplate[] = "/tmp/kelva_world_testsXXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    pictureFolder = folderTemplate;
}

const std::string& WorldTest::getPictureFolder()
{
    return pictureFolder;
}

void WorldTest::SetUp()
{
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof(buffer)), nullptr);
    previousDirectory = buffer;
    // Has to come before the safety copy is removed, since that copy lies in this folder.
    ASSERT_EQ(chdir(pictureFolder.c_str()), 0);
    // An editor left by an earlier test writes its safety copy here; each test starts without one.
    EditorRecovery::remove();
    registerPictures();
    Utils::useManualTime(startMicroseconds, 10000);
    GLManager::useNullBackend(true);
    GLManager::clearRecordedFrame();
    static char name[] = "kelva_tests";
    static char* argv[] = {name, NULL};
    deviceManager = new DeviceManager(1, argv, NULL, "Kelva's world", 1024, 768, false);
}

void WorldTest::TearDown()
{
    // Screens left by a test go before the device manager that their sprites belong to.
    delete world;
    // Deleting NULL does nothing, so a test without screens passes through here too. Resetting the
    // pointers keeps the next tear-down from deleting the same object twice.
    world = NULL;
    delete mainMenu;
    mainMenu = NULL;
    delete cinematic;
    cinematic = NULL;
    deviceManager->setKeyPressedEventFunction(NULL);
    deviceManager->initKeysAsNotPressed();
    delete deviceManager;
    deviceManager = NULL;
    Utils::useRealTime();
    ImageLoader::forgetMemoryPictures();
    GLManager::clearRecordedFrame();
    // Checked once the world is gone, when no star should be left. EXPECT lets the function go on,
    // so the working directory is still restored.
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 0) << "stars outlived their level";
    ASSERT_EQ(chdir(previousDirectory.c_str()), 0);
}

FrameReport worldtest::playFrame()
{
    Utils::advanceManualTimeByOneFrame();
    const FrameReport report = FrameStep::run();
    // Ends the input frame only after the step has run; the report was taken before that.
    GLManager::endFrameInput();
    return report;
}

void worldtest::writeBytes(const std::string& parFileName, const std::vector<unsigned char>& parBytes)
{
    // Replaces any earlier content of the file. A failure to open or write it is not reported.
    std::ofstream stream(parFileName.c_str(), std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(parBytes.data()), static_cast<std::streamsize>(parBytes.size()));
}

std::vector<unsigned char> worldtest::readBytes(const std::string& parFileName)
{
    std::ifstream stream(parFileName.c_str(), std::ios::binary);
    // Stream buffer iterators keep whitespace bytes, which formatted reading would skip. A file
    // that cannot be opened gives an empty vector.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

namespace
{
    void appendBytes(std::vector<unsigned char>& parBytes, uint64_t parValue, unsigned int parNbBytes)
    {
        // Room for the widest value, so parNbBytes must not exceed 8.
        unsigned char bytes[8];
        LittleEndian::encode(parValue, parNbBytes, bytes);
        parBytes.insert(parBytes.end(), bytes, bytes + parNbBytes);
    }
}

void worldtest::appendUInt32(std::vector<unsigned char>& parBytes, unsigned int parValue)
{
    appendBytes(parBytes, parValue, 4);
}

void worldtest::appendInt32(std::vector<unsigned char>& parBytes, int parValue)
{
    // The cast keeps a negative value within 32 bits: -100 becomes 4294967196.
    appendBytes(parBytes, static_cast<uint32_t>(parValue), 4);
}

void worldtest::appendInt64(std::vector<unsigned char>& parBytes, long long parValue)
{
    // A time limit of -1 becomes eight bytes of 255.
    appendBytes(parBytes, static_cast<uint64_t>(parValue), 8);
}

void worldtest::appendFloat(std::vector<unsigned char>& parBytes, float parValue)
{
    std::string bytes;
    // The encoder appends to a string, so the bytes pass through one before joining the vector.
    LittleEndian::appendFloat(bytes, parValue);
    parBytes.insert(parBytes.end(), bytes.begin(), bytes.end());
}
