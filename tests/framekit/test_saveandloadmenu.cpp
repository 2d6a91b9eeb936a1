// The file chooser: listing a folder, picking a line with the mouse (one pick per press), the new-file line and its
// name input, the extension added once, names that would leave the folder refused, Escape.
#include "SaveAndLoadMenu.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "DrawBackend.hpp"
#include "GLManager.hpp"
#include "Font.hpp"
#include "support/TestPictures.hpp"
#include "support/WidgetTestSupport.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

namespace
{
    class SaveAndLoadMenuTest : public WidgetTest
    {
    protected:
        void SetUp() override
        {
            WidgetTest::SetUp();
            levels = folder + "/user_levels";
            mkdir(levels.c_str(), 0755);
            for (const char* name : {"a.lvl", "b.lvl"})
                std::ofstream((levels + "/" + name).c_str()) << "x";
            chooser = new SaveAndLoadMenu(deviceManager, font);
            chooser->setScope(Int2(30, 100), Int2(900, 700));
            chooser->setFileExtensionAutoAdded(".lvl");
            chooser->setOrUpdateFileListFromFolder(levels.c_str());
            chooser->setLineForNewFileSelectionCanBeNull("[new file]");
            chooser->activateDisplay(true);
        }
        void TearDown() override
        {
            delete chooser;
            GLManager::onMouseButton(0, 1, 0, 0);
            WidgetTest::TearDown();
        }

        // A frame with the button up, then one with it pressed on line parLine, then one released; returns what
        // the press chose.
        std::string clickLine(int parLine)
        {
            moveMouse(100, 100 + parLine * lineHeight + 3);
            chooser->manageAndGetFileOrNull();
            GLManager::onMouseButton(0, 0, 100, 100 + parLine * lineHeight + 3);
            const char* chosen = chooser->manageAndGetFileOrNull();
            const std::string result = chosen != NULL ? chosen : "";
            GLManager::onMouseButton(0, 1, 100, 100 + parLine * lineHeight + 3);
            chooser->manageAndGetFileOrNull();
            return result;
        }

        std::string typeNewName(const char* parName)
        {
            clickLine(static_cast<int>(chooser->getFileList().size()));
            EXPECT_TRUE(chooser->isCurrentlyEditingNewFileName());
            for (const char* c = parName; *c != '\0'; c++)
                chooser->injectKeyEvent(static_cast<unsigned char>(*c));
            chooser->injectKeyEvent(13);
            const char* chosen = chooser->manageAndGetFileOrNull();
            return chosen != NULL ? chosen : "";
        }

        std::string levels;
        SaveAndLoadMenu* chooser = nullptr;
    };

    struct NameCase
    {
        const char* typed;
        const char* returnedAfterFolder; // empty: refused
    };
}

TEST_F(SaveAndLoadMenuTest, ListsTheFolderAndReturnsTheClickedFileOnce)
{
    std::vector<std::string> names = chooser->getFileList();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.lvl", "b.lvl"}));
    const std::string second = chooser->getFileList()[1];
    EXPECT_EQ(clickLine(1), levels + "/" + second);
    EXPECT_FALSE(chooser->isActivatedDisplay());
    EXPECT_EQ(chooser->manageAndGetFileOrNull(), nullptr);
}

TEST_F(SaveAndLoadMenuTest, TemporariesOfSavesAreNeverListed)
{
    // Left by a save cut short (the name the game gives them), beside names a player may well choose.
    for (const char* name : {".a.lvl.kelva-save-Xy12Zq", ".k.lvl.kelva-save-000000", "k.lvl.tmp.mine.lvl",
                             ".hidden.lvl", "c.lvl.kelva-save-abcdef"})
        std::ofstream((levels + "/" + name).c_str()) << "x";
    chooser->setOrUpdateFileListFromFolder(levels.c_str());
    std::vector<std::string> names = chooser->getFileList();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".hidden.lvl", "a.lvl", "b.lvl", "c.lvl.kelva-save-abcdef",
                                               "k.lvl.tmp.mine.lvl"}));
}

TEST_F(SaveAndLoadMenuTest, HeldButtonChoosesOnlyOnceAndPixelsAboveTheListChooseNothing)
{
    moveMouse(100, 100 - lineHeight + 1); // above the first line: no line drawn there
    EXPECT_EQ(chooser->getSelectedFileWithMouse(), -1);
    GLManager::onMouseButton(0, 0, 0, 0);
    moveMouse(100, 100 + 2 * lineHeight); // the extra line: starts typing, chooses nothing
    EXPECT_EQ(chooser->manageAndGetFileOrNull(), nullptr);
    EXPECT_TRUE(chooser->isCurrentlyEditingNewFileName());
    chooser->activateDisplay(true);
    moveMouse(100, 100); // still held: the earlier press is not counted again
    EXPECT_EQ(chooser->manageAndGetFileOrNull(), nullptr);
    EXPECT_TRUE(chooser->isActivatedDisplay());
}

TEST_F(SaveAndLoadMenuTest, ClickBelowTheLinesOrWithoutTheNewFileLineDoesNothing)
{
    EXPECT_EQ(clickLine(5), "");
    chooser->setLineForNewFileSelectionCanBeNull(NULL);
    EXPECT_EQ(clickLine(2), "");
    EXPECT_FALSE(chooser->isCurrentlyEditingNewFileName());
    EXPECT_TRUE(chooser->isActivatedDisplay());
}

TEST_F(SaveAndLoadMenuTest, NewNamesGetTheExtensionOnceAndMayNotLeaveTheFolder)
{
    const NameCase cases[] = {
        {"level1", "/level1.lvl"},   {"level1.lvl", "/level1.lvl"}, {".lvl", "/.lvl.lvl"},
        {"lvl", "/lvl.lvl"},         {"a.lvl.lvl", "/a.lvl.lvl"},   {"", ""},
        {"../outside", ""},          {"..", ""},                    {"sub/level", ""},
        {"/etc/passwd", ""},         {"back\\slash", ""},
    };
    for (const NameCase& c : cases)
    {
        chooser->activateDisplay(true);
        const std::string returned = typeNewName(c.typed);
        const std::string expected = c.returnedAfterFolder[0] == '\0' ? "" : levels + c.returnedAfterFolder;
        EXPECT_EQ(returned, expected) << '"' << c.typed << '"';
        if (expected.empty())
        {
            // Refused: still typing, the name kept for correction.
            EXPECT_TRUE(chooser->isCurrentlyEditingNewFileName()) << c.typed;
            chooser->injectKeyEvent(27);
        }
    }
    EXPECT_FALSE(chooser->isActivatedDisplay());
}

TEST_F(SaveAndLoadMenuTest, PathsForNewNamesFollowTheExtensionRule)
{
    EXPECT_EQ(SaveAndLoadMenu::makeNewFilePath("user_levels", "level1", ".lvl"), "user_levels/level1.lvl");
    EXPECT_EQ(SaveAndLoadMenu::makeNewFilePath("user_levels", "level1.lvl", ".lvl"), "user_levels/level1.lvl");
    EXPECT_EQ(SaveAndLoadMenu::makeNewFilePath("user_levels", ".lvl", ".lvl"), "user_levels/.lvl.lvl");
    EXPECT_TRUE(SaveAndLoadMenu::isPlainFileName("castle"));
    EXPECT_FALSE(SaveAndLoadMenu::isPlainFileName("a..b"));
}

TEST_F(SaveAndLoadMenuTest, EscapeClosesTheChooserAndLeavesTheNameInput)
{
    clickLine(2);
    ASSERT_TRUE(chooser->isCurrentlyEditingNewFileName());
    chooser->injectKeyEvent('x');
    chooser->injectKeyEvent(27);
    EXPECT_FALSE(chooser->isActivatedDisplay());
    EXPECT_FALSE(chooser->isCurrentlyEditingNewFileName());
    chooser->injectKeyEvent(13); // closed: keys do nothing
    EXPECT_EQ(chooser->manageAndGetFileOrNull(), nullptr);
    chooser->activateDisplay(true);
    EXPECT_FALSE(chooser->isCurrentlyEditingNewFileName());
}

TEST_F(SaveAndLoadMenuTest, FolderThatDoesNotExistShowsOnlyTheExtraLine)
{
    chooser->setOrUpdateFileListFromFolder((folder + "/nowhere").c_str());
    EXPECT_TRUE(chooser->getFileList().empty());
    EXPECT_EQ(clickLine(0), "");
    EXPECT_TRUE(chooser->isCurrentlyEditingNewFileName());
    chooser->setOrUpdateFileListFromFolder(NULL);
    EXPECT_EQ(chooser->manageAndGetFileOrNull(), nullptr);
}

// Line i is drawn from 100 + 16 i: its top, middle and bottom pixels pick it, and the band marking the line under
// the pointer covers exactly that line (a bigger font used to spill onto the next one).
TEST_F(SaveAndLoadMenuTest, ThePointerPicksTheLineDrawnUnderItAndOnlyThatLineIsMarked)
{
    const struct
    {
        int y;
        int line;
    } cases[] = {{99, -1}, {100, 0}, {108, 0}, {115, 0}, {116, 1}, {124, 1}, {131, 1}, {132, 2}, {147, 2}};
    for (const auto& c : cases)
    {
        moveMouse(100, c.y);
        EXPECT_EQ(chooser->getSelectedFileWithMouse(), c.line) << "at y " << c.y;
        GLManager::clearRecordedFrame();
        chooser->draw();
        int nbBands = 0;
        for (const DrawRecord& record : GLManager::getRecordedFrame())
        {
            if (record.kind == DrawKind::text)
            {
                EXPECT_EQ(record.size.y(), lineHeight) << record.text << ": every line at one size";
            }
            if (record.kind == DrawKind::filledRectangle)
            {
                nbBands++;
                // Corners 2 and 0 are the first and the second corner given.
                EXPECT_EQ(record.corners[2].y(), 100 + c.line * lineHeight) << "at y " << c.y;
                EXPECT_EQ(record.corners[0].y() - record.corners[2].y(), lineHeight) << "at y " << c.y;
            }
        }
        EXPECT_EQ(nbBands, c.line >= 0 ? 1 : 0) << "at y " << c.y;
    }
    // A press on the middle of the second line chooses the second name.
    EXPECT_EQ(clickLine(1), levels + "/" + chooser->getFileList()[1]);
}
