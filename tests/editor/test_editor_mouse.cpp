// The mouse in the editor and in play: the palette names the entry under the pointer, a click that comes and goes
// between two frames still counts, and the drawn arrow's tip is where the mouse is.
#include "support/WidgetTestSupport.hpp"
#include "support/WorldTestSupport.hpp"

#include "support/LevelBytesBuilder.hpp"

#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "editor/EditingSession.hpp"
#include "DeviceManager.hpp"
#include "DrawBackend.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "SaveAndLoadMenu.hpp"
#include "editor/WorldEditor.hpp"
#include "Utils.hpp"
#include "world/ElementNames.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace
{
    const unsigned char tab = 9;

    class EditorMouseTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            WorldTest::SetUp();
            widgettest::writeEvenFont("mouse_font.tga", 16);
            font = new Font(deviceManager, "mouse_font.tga", 8, false);
        }

        void TearDown() override
        {
            GLManager::onKeyUp(tab, 0, 0);
            GLManager::onMouseButton(0, 1, 0, 0);
            GLManager::endFrameInput();
            delete font;
            WorldTest::TearDown();
        }

        // The middle of the top edge of the last picture drawn under this name; (-1, -1) when none was.
        static Int2 drawnTip(const std::string& parPicture)
        {
            Int2 tip(-1, -1);
            for (const DrawRecord& record : GLManager::getRecordedFrame())
                if (record.kind == DrawKind::picture && record.picture == parPicture)
                    tip = Int2((record.corners[2].x() + record.corners[3].x()) / 2,
                               std::min(record.corners[2].y(), record.corners[0].y()));
            return tip;
        }

        static const DrawRecord* findText(const std::string& parText)
        {
            for (const DrawRecord& record : GLManager::getRecordedFrame())
                if (record.kind == DrawKind::text && record.text == parText)
                    return &record;
            return nullptr;
        }

        // The centre of palette entry parIndex (0-based) in a 1024-pixel window, unscrolled.
        static Int2 entryCentre(size_t parIndex)
        {
            const int columns = WorldEditor::getPaletteColumns(1024);
            const int i = static_cast<int>(parIndex);
            return Int2(64 + 128 * (i % columns), 64 + 128 * (i / columns));
        }

        Font* font = nullptr;
    };
}

TEST_F(EditorMouseTest, EntryUnderThePointerShowsItsNameInThePlayersLanguageInsideTheWindow)
{
    for (bool isFrench : {false, true})
    {
        WorldEditor editor(font, isFrench);
        const std::vector<WorldEditor::ElementSubType>& palette = editor.getPalette();
        GLManager::onKeyDown(tab, 0, 0);
        for (size_t index : {size_t(0), size_t(7), size_t(30), size_t(31), size_t(7 * 8 - 1), palette.size() - 1})
        {
            if (index >= palette.size())
                continue;
            const Int2 at = entryCentre(index);
            if (at.y() > 700)
                continue; // below the window unscrolled
            GLManager::onMousePassiveMotion(at.x(), at.y());
            GLManager::clearRecordedFrame();
            editor.draw();
            const std::string name =
                ElementNames::getDisplayName(palette[index].idType, palette[index].idSubType, isFrench);
            EXPECT_EQ(name, WorldEditor::getEntryName(palette[index], isFrench));
            const DrawRecord* drawn = findText(name);
            ASSERT_NE(drawn, nullptr) << "entry " << index << (isFrench ? " in French" : "");
            EXPECT_GE(drawn->position.x(), 0) << name;
            EXPECT_LE(drawn->position.x() + font->getWidth(name.c_str()), 1024) << name;
            EXPECT_GE(drawn->position.y(), at.y()) << name << ": over the pointer";
            // Only the entry under the pointer is named.
            for (size_t other = 0; other < palette.size(); other++)
            {
                const char* otherName = WorldEditor::getEntryName(palette[other], isFrench);
                if (other == index || name == otherName)
                    continue;
                EXPECT_EQ(findText(otherName), nullptr) << other;
            }
        }
        // A message waits while the palette is open: it would hide the entries.
        editor.showMessage("Saved in somewhere");
        GLManager::clearRecordedFrame();
        editor.draw();
        EXPECT_EQ(findText("Saved in somewhere"), nullptr);
        // Without Tab the palette is closed: no name, and the message shows.
        GLManager::onKeyUp(tab, 0, 0);
        GLManager::clearRecordedFrame();
        editor.draw();
        for (const WorldEditor::ElementSubType& entry : palette)
            EXPECT_EQ(findText(WorldEditor::getEntryName(entry, isFrench)), nullptr);
        EXPECT_NE(findText("Saved in somewhere"), nullptr);
    }
}

TEST_F(EditorMouseTest, NamesFollowTheRegistryTable)
{
    WorldEditor editor(NULL, false);
    for (const WorldEditor::ElementSubType& entry : editor.getPalette())
    {
        const ElementName* row = ElementNames::find(entry.idType, entry.idSubType);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(WorldEditor::getEntryName(entry, false), row->english);
        EXPECT_STREQ(WorldEditor::getEntryName(entry, true), row->french);
    }
}

TEST_F(EditorMouseTest, ClickInsideOneFrameCountsOnceAndAHeldButtonStaysAsItWas)
{
    // The button as the frames see it: a press and release between two frames reads as pressed for one frame.
    GLManager::onMouseButton(0, 0, 10, 10);
    GLManager::onMouseButton(0, 1, 10, 10);
    EXPECT_TRUE(deviceManager->getMouseButtonIsPressed(0));
    EXPECT_TRUE(deviceManager->getMouseButtonIsPressed(0)); // every poll of that frame
    EXPECT_FALSE(deviceManager->getMouseButtonIsPressed(2));
    GLManager::endFrameInput();
    EXPECT_FALSE(deviceManager->getMouseButtonIsPressed(0));
    // Held through a frame, then released: released at once.
    GLManager::onMouseButton(0, 0, 10, 10);
    EXPECT_TRUE(deviceManager->getMouseButtonIsPressed(0));
    GLManager::endFrameInput();
    GLManager::onMouseButton(0, 1, 10, 10);
    EXPECT_FALSE(deviceManager->getMouseButtonIsPressed(0));
    // Held through a frame that did not poll it (another button took precedence), then released: no click.
    GLManager::onMouseButton(1, 0, 10, 10);
    GLManager::endFrameInput();
    GLManager::onMouseButton(1, 1, 10, 10);
    EXPECT_FALSE(deviceManager->getMouseButtonIsPressed(1));

    // The palette: two quick clicks, each inside one frame, select two entries.
    WorldEditor editor(NULL, false);
    Scenery scenery;
    GLManager::onKeyDown(tab, 0, 0);
    editor.manage(scenery);
    GLManager::endFrameInput();
    for (size_t index : {size_t(4), size_t(9)})
    {
        const Int2 at = entryCentre(index);
        GLManager::onMousePassiveMotion(at.x(), at.y());
        GLManager::onMouseButton(0, 0, at.x(), at.y());
        GLManager::onMouseButton(0, 1, at.x(), at.y());
        editor.manage(scenery);
        GLManager::endFrameInput();
        EXPECT_EQ(editor.getCurrentEntryIndex(), index);
        editor.manage(scenery); // a frame without click changes nothing
        GLManager::endFrameInput();
        EXPECT_EQ(editor.getCurrentEntryIndex(), index);
    }
}

TEST_F(EditorMouseTest, QuickClickPicksAFileInTheChooser)
{
    std::system("rm -rf user_levels");
    mkdir("user_levels", 0755);
    LevelBytesBuilder().withHeroine().writeTo("user_levels/one.lvl");
    world = new World(NULL, false, true, false, false);
    world->injectKeyEvent('l');
    SaveAndLoadMenu& chooser = EditingSession::of(*world).getFileChooser();
    chooser.setScope(Int2(0, 0), Int2(1000, 700));
    GLManager::onMousePassiveMotion(50, 2);
    world->manage();
    GLManager::endFrameInput();
    GLManager::onMouseButton(0, 0, 50, 2);
    GLManager::onMouseButton(0, 1, 50, 2);
    world->manage();
    GLManager::endFrameInput();
    EXPECT_FALSE(chooser.isActivatedDisplay()) << "the quick click was lost";
    EXPECT_NE(world->getScenery().getPlayer(), nullptr) << "the file was not loaded";
    delete world;
    world = NULL;
    std::system("rm -rf user_levels");
}

TEST_F(EditorMouseTest, ArrowTipIsWhereTheMouseIsInTheEditorAndInPlay)
{
    const Int2 mouseAt(333, 222);
    GLManager::onMousePassiveMotion(mouseAt.x(), mouseAt.y());
    {
        WorldEditor editor(font, false);
        GLManager::clearRecordedFrame();
        editor.draw();
        EXPECT_EQ(drawnTip("mouse2.png"), mouseAt) << "editor";
    }
    LevelBytesBuilder().withHeroine().writeTo("pointer.lvl");
    World played("pointer.lvl", false, false, false, false);
    Utils::advanceManualTimeByOneFrame();
    played.manage();
    GLManager::clearRecordedFrame();
    played.draw();
    const Int2 inZone = drawnTip("mouse.png");
    EXPECT_EQ(inZone.x() == -1 ? drawnTip("mouse2.png") : inZone, mouseAt) << "play";
    std::remove("pointer.lvl");
}
