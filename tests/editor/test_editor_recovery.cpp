// The editor never loses work: a killed editor leaves a safety copy that the next editor offers and restores;
// saving removes it and names the file; a failed save keeps it; a level the reader would refuse is never written;
// a level built with the editor's own keys and mouse comes back element by element once saved and reopened;
// closing the window keeps the level as edited.
#include "support/FileTestSupport.hpp"
#include "support/WorldTestSupport.hpp"

#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "editor/EditingSession.hpp"
#include "DeviceManager.hpp"
#include "FileManager.hpp"
#include "GLManager.hpp"
#include "editor/EditorRecovery.hpp"
#include "editor/WorldEditor.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
    const unsigned char tab = 9;

    class EditorRecoveryTest : public WorldTest
    {
    protected:
        void TearDown() override
        {
            delete edited;
            edited = NULL;
            GLManager::onKeyUp(tab, 0, 0);
            GLManager::onMouseButton(0, 1, 0, 0);
            EditorRecovery::remove();
            WorldTest::TearDown();
        }

        void frame()
        {
            edited->manage();
            edited->draw();
        }

        void keys(const std::string& parKeys)
        {
            for (char key : parKeys)
            {
                edited->injectKeyEvent(static_cast<unsigned char>(key));
                frame();
            }
        }

        void moveCursorBy(const Int2& parShift)
        {
            WorldEditor* editor = EditingSession::of(*edited).getWorldEditor();
            editor->setCursorPosition(editor->getCursorPosition() + parShift);
        }

        unsigned int countElements()
        {
            std::ostringstream bytes;
            return edited->getScenery().saveWorldInFile(bytes, false);
        }

        World* edited = NULL;
    };
}

TEST_F(EditorRecoveryTest, KilledEditorLosesAtMostTheLastThirtySeconds)
{
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        // The editing session that gets killed: two elements and a theme before the autosave, one after.
        edited = new World(NULL, false, true, false, false);
        keys(" ");
        moveCursorBy(Int2(200, 0));
        keys(" t");
        Utils::setManualFramePeriod(EditorRecovery::autosavePeriodMs * 1000 + 10000);
        Utils::advanceManualTimeByOneFrame();
        frame();
        Utils::setManualFramePeriod(10000);
        moveCursorBy(Int2(200, 0));
        keys(" ");
        raise(SIGKILL);
        _exit(3); // never reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the editor was not killed";
    ASSERT_TRUE(FileManager::fileExists(EditorRecovery::getRecoveryFilePath().c_str()));

    edited = new World(NULL, false, true, false, false);
    ASSERT_TRUE(EditingSession::of(*edited).isRecoveryOffered());
    keys(" "); // ignored while the offer is shown
    EXPECT_EQ(countElements(), 0u);
    keys("\r");
    EXPECT_FALSE(EditingSession::of(*edited).isRecoveryOffered());
    EXPECT_EQ(countElements(), 2u);
    EXPECT_EQ(edited->getTheme(), 1);
    // Restoring is a step like any other.
    keys(std::string(1, static_cast<char>(EditingSession::keyUndo)));
    EXPECT_EQ(countElements(), 0u);
}

TEST_F(EditorRecoveryTest, DecliningRemovesTheCopyAndSavingTooAndNamesTheFile)
{
    edited = new World(NULL, true, true, false, false);
    keys(" ");
    keys("i"); // test play starts: the copy is written
    ASSERT_TRUE(FileManager::fileExists(EditorRecovery::getRecoveryFilePath().c_str()));
    keys("i");
    delete edited;

    edited = new World(NULL, true, true, false, false);
    ASSERT_TRUE(EditingSession::of(*edited).isRecoveryOffered());
    keys("\b");
    EXPECT_FALSE(EditingSession::of(*edited).isRecoveryOffered());
    EXPECT_FALSE(FileManager::fileExists(EditorRecovery::getRecoveryFilePath().c_str()));
    EXPECT_EQ(countElements(), 0u);

    // A copy older than its saved level is not offered.
    keys(" ");
    edited->autosave();
    ASSERT_TRUE(FileManager::fileExists(EditorRecovery::getRecoveryFilePath().c_str()));
    ASSERT_TRUE(EditingSession::of(*edited).saveLevel("mine.lvl"));
    delete edited;
    edited = new World("mine.lvl", true, true, false, false);
    EXPECT_FALSE(EditingSession::of(*edited).isRecoveryOffered());
    std::remove("mine.lvl");
}

TEST_F(EditorRecoveryTest, FailedSaveKeepsTheLevelAndItsCopy)
{
    edited = new World(NULL, false, true, false, false);
    keys(" ");
    const std::string level = edited->captureLevelState();
    EXPECT_FALSE(EditingSession::of(*edited).saveLevel("no_such_folder/level.lvl"));
    edited->autosave();
    EXPECT_EQ(edited->captureLevelState(), level);
    EXPECT_TRUE(FileManager::fileExists(EditorRecovery::getRecoveryFilePath().c_str()));
}

TEST_F(EditorRecoveryTest, LevelTheReaderWouldRefuseIsNotSaved)
{
    edited = new World(NULL, false, true, false, false);
    // What test play can do: carry an element past the limits the editor keeps to.
    Scenery& scenery = edited->getScenery();
    scenery.createAndAddElement(typeNumber(ElementType::walker), 0, true, scenery.getOriginPosition() + Int2(0, 60000),
                                0.f);
    frame();
    EXPECT_FALSE(EditingSession::of(*edited).saveLevel("far.lvl"));
    EXPECT_FALSE(FileManager::fileExists("far.lvl"));
}

TEST_F(EditorRecoveryTest, LevelBuiltWithKeysAndMouseComesBackElementByElement)
{
    edited = new World(NULL, false, true, false, false);
    frame();
    // From the palette: the mouse picks entry 10 (second row, second column) while Tab is held.
    GLManager::onKeyDown(tab, 0, 0);
    frame();
    GLManager::onMousePassiveMotion(128 + 10, 128 + 10);
    GLManager::onMouseButton(0, 0, 128 + 10, 128 + 10);
    frame();
    GLManager::onMouseButton(0, 1, 128 + 10, 128 + 10);
    GLManager::onKeyUp(tab, 0, 0);
    frame();
    ASSERT_EQ(EditingSession::of(*edited).getWorldEditor()->getCurrentEntryIndex(), 9u);
    keys(" ");
    moveCursorBy(Int2(300, 17));
    keys("c b");
    for (int i = 0; i < 21; i++)
        keys("n"); // the walking enemy: entry 31
    ASSERT_EQ(EditingSession::of(*edited).getWorldEditor()->getCurrentEntryIndex(), 30u);
    moveCursorBy(Int2(-500, -40));
    EditingSession::of(*edited).getWorldEditor()->setCursorAngle(100.f);
    keys("v ");
    keys("n"); // the heroine
    moveCursorBy(Int2(0, -300));
    keys("  tkkmu");
    const std::string built = edited->captureLevelState();
    ASSERT_EQ(countElements(), 5u);
    ASSERT_TRUE(EditingSession::of(*edited).saveLevel("built.lvl"));
    delete edited;

    edited = new World("built.lvl", false, true, false, false);
    frame();
    EXPECT_EQ(edited->captureLevelState(), built);
    EXPECT_EQ(edited->getTheme(), 1);
    EXPECT_EQ(edited->getTimeLimitsInSeconds(), 20);
    EXPECT_TRUE(edited->hasTutorial());
    std::remove("built.lvl");
}

namespace
{
    // In the child of a death test: an editor as the game holds it, edited, then its window closed the way the
    // window system does it (the close callback main() installs ends in quitApplication).
    void editThenCloseTheWindow(bool parIsChanged, bool parIsTestPlaying)
    {
        world = new World(NULL, false, true, false, false);
        if (parIsChanged)
            world->injectKeyEvent(' ');
        if (parIsTestPlaying)
        {
            world->injectKeyEvent('i');
            // What test play may do to a level: the element is gone (taken, killed, fallen).
            Scenery& scenery = world->getScenery();
            Element* placed = scenery.getElementCollidingPoint(EditingSession::of(*world).getWorldEditor()->getCursorPosition(), false);
            if (placed == NULL || !scenery.removeElementAndReturnFalseIfNotInScenery(placed, true))
                std::_Exit(4);
        }
        deviceManager->setCloseFunction(quitApplication);
        GLManager::onClose();
        std::_Exit(3); // the close path did not end the program
    }
}

TEST_F(EditorRecoveryTest, ClosedWindowKeepsTheLevelAsEditedInTheSafetyCopy)
{
    const struct
    {
        const char* what;
        bool isChanged, isTestPlaying;
        bool hasCopy;
        unsigned int elementsInCopy;
    } cases[] = {
        {"closed while editing", true, false, true, 1},
        {"closed during test play", true, true, true, 1}, // the copy of the level as edited, not as played
        {"closed without a change", false, false, false, 0},
    };
    for (const auto& c : cases)
    {
        EditorRecovery::remove();
        EXPECT_EXIT(editThenCloseTheWindow(c.isChanged, c.isTestPlaying), ::testing::ExitedWithCode(0), "")
            << c.what;
        ASSERT_EQ(FileManager::fileExists(EditorRecovery::getRecoveryFilePath().c_str()), c.hasCopy) << c.what;
        if (!c.hasCopy)
            continue;
        std::string bytes, name, problem;
        ASSERT_TRUE(EditorRecovery::read(bytes, name, problem)) << c.what << ": " << problem;
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), c.elementsInCopy) << c.what;
    }
}

TEST_F(EditorRecoveryTest, CopyTheGameCannotOpenIsRefusedAtOnceAndKeptAside)
{
    // A pipe or a device in the copy's place must not freeze the editor, a huge or damaged copy must not be read
    // without end nor destroyed by the next autosave. SIGALRM ends the test if anything blocks.
    const std::string copy = EditorRecovery::getRecoveryFilePath();
    const std::string name = EditorRecovery::getRecoveryNamePath();
    const struct
    {
        const char* what;
        int kind; // 0 pipe, 1 link to /dev/zero, 2 file over the level limit, 3 bytes that are no level
        bool isOffered;
    } cases[] = {
        {"pipe", 0, false},
        {"link to /dev/zero", 1, false},
        {"over the limit", 2, true},
        {"not a level", 3, true},
    };
    for (const auto& c : cases)
    {
        EditorRecovery::remove();
        std::filesystem::remove(copy + ".damaged");
        if (c.kind == 0)
            ASSERT_EQ(0, ::mkfifo(copy.c_str(), 0600));
        else if (c.kind == 1)
            std::filesystem::create_symlink("/dev/zero", copy);
        else if (c.kind == 2)
        {
            writeBytes(copy, "x");
            std::filesystem::resize_file(copy, 17 * 1024 * 1024);
        }
        else
            writeBytes(copy, "not a level at all");
        ::alarm(10);
        edited = new World(NULL, false, true, false, false);
        EXPECT_EQ(EditingSession::of(*edited).isRecoveryOffered(), c.isOffered) << c.what;
        if (c.isOffered)
        {
            keys("\r");
            EXPECT_FALSE(EditingSession::of(*edited).isRecoveryOffered()) << c.what;
            EXPECT_EQ(countElements(), 0u) << c.what;
            EXPECT_TRUE(std::filesystem::exists(copy + ".damaged")) << c.what;
            keys(" ");
            edited->autosave();
            EXPECT_TRUE(std::filesystem::is_regular_file(copy)) << c.what;
        }
        std::string bytes, level, problem;
        if (!c.isOffered)
        {
            EXPECT_FALSE(EditorRecovery::read(bytes, level, problem)) << c.what;
            EXPECT_NE(problem.find("not a plain file"), std::string::npos) << c.what << ": " << problem;
        }
        ::alarm(0);
        EXPECT_TRUE(bytes.empty()) << c.what;
        delete edited;
        edited = NULL;
    }
    std::filesystem::remove(copy + ".damaged");
}

TEST_F(EditorRecoveryTest, NameBesideTheCopyThatIsAPipeDoesNotBlockTheRestore)
{
    edited = new World(NULL, false, true, false, false);
    keys(" ");
    edited->autosave();
    delete edited;
    edited = NULL;
    std::filesystem::remove(EditorRecovery::getRecoveryNamePath());
    ASSERT_EQ(0, ::mkfifo(EditorRecovery::getRecoveryNamePath().c_str(), 0600));
    ::alarm(10);
    edited = new World(NULL, false, true, false, false);
    ASSERT_TRUE(EditingSession::of(*edited).isRecoveryOffered());
    keys("\r");
    ::alarm(0);
    EXPECT_EQ(countElements(), 1u);
}
