// The pause of a played level: Escape opens it, the level and the game's clock stand still behind it, its three
// lines do what they say by key or by pointer (the row drawn under the pointer is the one chosen), and the editor
// keeps Escape for itself.
#include "screens/PausePanel.hpp"

#include "actors/Player.hpp"
#include "app/everywhere.hpp"
#include "app/ScreenStatus.hpp"
#include "DeviceManager.hpp"
#include "DrawBackend.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "support/LevelBytesBuilder.hpp"
#include "support/WidgetTestSupport.hpp"
#include "support/WorldTestSupport.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"

#include <GL/freeglut.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
    const unsigned char keyEscape = 27;

    class PausePanelTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            WorldTest::SetUp();
            widgettest::writeEvenFont("pause_font.tga", lineHeight);
            font = new Font(deviceManager, "pause_font.tga", 8, false);
            Font::setDefaultFont(font);
        }

        void TearDown() override
        {
            delete played;
            played = NULL;
            GLManager::onMouseButton(0, 1, 0, 0);
            Font::setDefaultFont(NULL);
            delete font;
            std::remove("pause.lvl");
            std::remove("pause_font.tga");
            WorldTest::TearDown();
        }

        // A heroine standing on nothing would fall out: she stands high in the sky, for a second or two of falling.
        World& playLevel(long long parTimeLimit = -1)
        {
            LevelBytesBuilder().withHeroine().withTimeLimit(parTimeLimit).writeTo("pause.lvl");
            played = new World("pause.lvl", false, false, false, false);
            frame();
            return *played;
        }

        void frame()
        {
            Utils::advanceManualTimeByOneFrame();
            played->manage();
            played->draw();
        }

        void keys(const std::string& parKeys)
        {
            for (char key : parKeys)
            {
                played->injectKeyEvent(static_cast<unsigned char>(key));
                frame();
            }
        }

        // The top of the pause line drawn with this text in the last frame, -1 if none was.
        static int drawnTopOf(const std::string& parText)
        {
            for (const DrawRecord& record : GLManager::getRecordedFrame())
                if (record.kind == DrawKind::text && record.text == parText)
                    return record.position.y();
            return -1;
        }

        // Where she is in the level: the view keeps her in the middle of the window.
        Int2 heroineInLevel() const
        {
            return played->getScenery().getPlayer()->getPosition() - played->getScenery().getOriginPosition();
        }

        static constexpr int lineHeight = 16;
        Font* font = nullptr;
        World* played = NULL;
    };
}

TEST_F(PausePanelTest, EscapeInAPlayedLevelOpensThePauseAndEachLineDoesWhatItSays)
{
    struct Case
    {
        const char* keys; // after the Escape that opened the pause
        int status;
        bool isStillPaused;
    };
    const Case cases[] = {
        {"\x1b", ScreenStatus::notFinished, false},           // Escape again continues
        {"\r", ScreenStatus::notFinished, false},             // Enter on "Continue"
        {"\x1e\r", ScreenStatus::notFinished, false},         // up from the first line stays on it
        {"\x1f\r", ScreenStatus::worldReloadSame, false},     // "Play this level again"
        {"\x1f\x1f\r", ScreenStatus::worldLeftToMenu, false}, // "Back to the menu"
        {"\x1f\x1f\x1f\r", ScreenStatus::worldLeftToMenu, false},
        {"pyi", ScreenStatus::notFinished, true},             // the level's own keys wait
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        delete played;
        played = NULL;
        World& world = playLevel();
        keys(std::string(1, static_cast<char>(keyEscape)));
        ASSERT_TRUE(world.isPaused());
        EXPECT_FALSE(world.isAutodestroyed()) << "Escape no longer leaves a played level at once";
        keys(c.keys);
        EXPECT_EQ(world.isPaused(), c.isStillPaused);
        EXPECT_EQ(Utils::isClockHeldStill(), c.isStillPaused);
        EXPECT_EQ(Autodestroyable::checkAndGetStatus(&played), c.status);
    }
}

TEST_F(PausePanelTest, ThePanelSaysItsLinesInThePlayersLanguage)
{
    const struct
    {
        bool isFrench;
        std::vector<std::string> items;
    } cases[] = {{false, {"Continue", "Play this level again", "Back to the menu"}},
                 {true, {"Continuer", "Rejouer ce niveau", "Retour au menu"}}};
    for (const auto& c : cases)
    {
        PausePanel panel(font, c.isFrench);
        EXPECT_EQ(panel.getItems(), c.items);
        GLManager::clearRecordedFrame();
        panel.draw();
        for (const std::string& item : c.items)
            EXPECT_GE(drawnTopOf(item), 0) << item;
    }
}

TEST_F(PausePanelTest, WhilePausedTheLevelAndItsClockStandStill)
{
    World& world = playLevel(2); // two seconds to live
    // The right arrow stays held from before the pause to after it: she walks, stands still, walks again.
    GLManager::onSpecialKeyDown(GLUT_KEY_RIGHT, 0, 0);
    const Int2 before = heroineInLevel();
    for (int i = 0; i < 20; i++)
        frame();
    keys(std::string(1, static_cast<char>(keyEscape)));
    const long pausedAt = Utils::getTime();
    const Int2 walking = heroineInLevel();
    EXPECT_NE(walking, before) << "she had started to move: the test would see no standing still otherwise";
    for (int i = 0; i < 500; i++) // five seconds
        frame();
    EXPECT_EQ(Utils::getTime(), pausedAt);
    ASSERT_NE(world.getScenery().getPlayer(), nullptr) << "the time limit ran out during the pause";
    EXPECT_EQ(heroineInLevel(), walking);

    keys(std::string(1, static_cast<char>(keyEscape)));
    EXPECT_FALSE(world.isPaused());
    frame();
    EXPECT_NE(heroineInLevel(), walking) << "she goes on once the pause is over";
    GLManager::onSpecialKeyUp(GLUT_KEY_RIGHT, 0, 0);
    EXPECT_LE(Utils::getTime() - pausedAt, 20) << "the pause's five seconds are left out of the game's time";
    for (int i = 0; i < 300 && world.getScenery().getPlayer() != NULL; i++)
        frame();
    EXPECT_EQ(world.getScenery().getPlayer(), nullptr) << "the limit runs out once the game goes on";
}

// The pointer on the top, middle or bottom pixel of a line's drawn row selects that line; a press chooses it.
TEST_F(PausePanelTest, ThePointerSelectsTheLineDrawnUnderItAndAPressChoosesIt)
{
    World& world = playLevel();
    keys(std::string(1, static_cast<char>(keyEscape)));
    PausePanel* panel = world.getPausePanel();
    ASSERT_NE(panel, nullptr);
    GLManager::clearRecordedFrame();
    frame();
    for (int item = 0; item < 3; item++)
    {
        const int top = drawnTopOf(panel->getItems()[static_cast<std::size_t>(item)]);
        ASSERT_GE(top, 0) << item;
        for (int y : {top, top + lineHeight / 2, top + lineHeight - 1})
        {
            GLManager::onMousePassiveMotion(300, y);
            frame();
            EXPECT_EQ(panel->getCurrentItem(), item) << "at y " << y << ", line drawn from " << top;
        }
    }
    // The title bar above the first line selects nothing: the selection stays where it was.
    const int firstTop = drawnTopOf(panel->getItems()[0]);
    GLManager::onMousePassiveMotion(300, firstTop - 1);
    frame();
    EXPECT_EQ(panel->getCurrentItem(), 2);

    const int menuTop = drawnTopOf(panel->getItems()[2]);
    GLManager::onMousePassiveMotion(300, menuTop + 1);
    GLManager::onMouseButton(0, 0, 300, menuTop + 1);
    frame();
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&played), ScreenStatus::worldLeftToMenu);
}

TEST_F(PausePanelTest, AButtonHeldWhenThePauseOpensChoosesNothingUntilPressedAgain)
{
    World& world = playLevel();
    GLManager::clearRecordedFrame();
    GLManager::onMousePassiveMotion(300, 384);
    GLManager::onMouseButton(0, 0, 300, 384); // the hair was at work
    frame();
    keys(std::string(1, static_cast<char>(keyEscape)));
    for (int i = 0; i < 3; i++)
        frame();
    EXPECT_TRUE(world.isPaused());
    EXPECT_FALSE(world.isAutodestroyed());
}

TEST_F(PausePanelTest, TheEditorKeepsEscapeAndAClosedLevelReleasesTheClock)
{
    World* editorWorld = new World(NULL, false, true, false, false);
    editorWorld->manage();
    editorWorld->injectKeyEvent(keyEscape);
    EXPECT_FALSE(editorWorld->isPaused());
    EXPECT_TRUE(editorWorld->isAutodestroyed()) << "Escape leaves the editor, as before";
    delete editorWorld;

    World& world = playLevel();
    keys(std::string(1, static_cast<char>(keyEscape)));
    ASSERT_TRUE(Utils::isClockHeldStill());
    (void)world;
    delete played; // the program closing during a pause
    played = NULL;
    EXPECT_FALSE(Utils::isClockHeldStill());
}
