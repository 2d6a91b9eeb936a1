// The editor's file chooser lists every entry of "user_levels": picking one the game cannot read keeps the editor
// open on the level being edited instead of ending the program.
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "editor/EditingSession.hpp"
#include "DeviceManager.hpp"
#include "SaveAndLoadMenu.hpp"
#include "support/WorldTestSupport.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryTable.hpp"
#include "world/World.hpp"

#include <sys/stat.h>

#include <cstdlib>

using namespace worldtest;

namespace
{
    class EditorChooserTest : public WorldTest
    {
    protected:
        void TearDown() override
        {
            GLManager::onMouseButton(0, 1, 0, 0);
            std::system("rm -rf user_levels");
            WorldTest::TearDown();
        }
    };
}

TEST_F(EditorChooserTest, PickingAnUnreadableFileKeepsTheEditorAndItsLevel)
{
    std::system("rm -rf user_levels");
    mkdir("user_levels", 0755);
    writeBytes("user_levels/notes.txt~", {'j', 'u', 'n', 'k'});
    world = new World(NULL, false, true, false, false);
    world->injectKeyEvent(' '); // a brick, to see that the level stays as it was
    ASSERT_EQ(world->getScenery().getSceneryTable().getNbElements(), 1u);
    world->injectKeyEvent('l');
    SaveAndLoadMenu& chooser = EditingSession::of(*world).getFileChooser();
    ASSERT_TRUE(chooser.isActivatedDisplay());
    ASSERT_EQ(chooser.getFileList().size(), 1u);
    chooser.setScope(Int2(0, 0), Int2(1000, 700));
    GLManager::onMousePassiveMotion(50, 2);
    world->manage(); // a frame with the button up
    GLManager::onMouseButton(0, 0, 50, 2);
    world->manage();
    EXPECT_FALSE(chooser.isActivatedDisplay()) << "the file was not picked";
    EXPECT_EQ(world->getScenery().getSceneryTable().getNbElements(), 1u);
    EXPECT_FALSE(world->isAutodestroyed());
}
