// Trying a level in the editor plays a copy: however the try ends (i, the heroine lost, the level won, Escape),
// the editor gets its level back exactly, byte for byte, with its cursor, view, history and safety copy; and
// nothing removes an element while the level is edited.
#include "support/WorldTestSupport.hpp"

#include "app/everywhere.hpp"
#include "editor/EditingSession.hpp"
#include "FileManager.hpp"
#include "editor/EditHistory.hpp"
#include "editor/EditorRecovery.hpp"
#include "editor/WorldEditor.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/ElementNames.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"

#include <cstdio>
#include <functional>
#include <string>

using namespace worldtest;

namespace
{
    class EditorTryTest : public WorldTest
    {
    protected:
        void TearDown() override
        {
            delete edited;
            edited = NULL;
            EditorRecovery::remove();
            WorldTest::TearDown();
        }

    public: // the rows of a table drive the fixture
        void frame()
        {
            Utils::advanceManualTimeByOneFrame();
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

        // Steps the palette with n until the entry of this type and subtype is under the cursor.
        void select(ElementType parType, unsigned int parSubType)
        {
            WorldEditor* editor = EditingSession::of(*edited).getWorldEditor();
            for (size_t i = 0; i <= editor->getPalette().size(); i++)
            {
                const WorldEditor::ElementSubType& entry = editor->getPalette()[editor->getCurrentEntryIndex()];
                if (entry.idType == typeNumber(parType) && entry.idSubType == parSubType)
                    return;
                keys("n");
            }
            FAIL() << "no palette entry for type " << typeNumber(parType);
        }

        void placeAt(ElementType parType, unsigned int parSubType, const Int2& parShift)
        {
            select(parType, parSubType);
            WorldEditor* editor = EditingSession::of(*edited).getWorldEditor();
            editor->setCursorPosition(editor->getCursorPosition() + parShift);
            frame(); // the view follows the cursor
            keys(" ");
        }

        // A level built from nothing with the editor's keys: ground, a walking machine standing on it, a potion,
        // the heroine high above the void beside it and a star; theme, time limit and mana set with their keys.
        void buildLevel(bool parIsStarUnderHeroine)
        {
            edited = new World(NULL, false, true, false, false);
            EditingSession::of(*edited).getWorldEditor()->setCursorPosition(Int2(400, 300));
            frame();
            placeAt(ElementType::decor, 1, Int2(0, 0));
            placeAt(ElementType::decor, 1, Int2(64, 0));
            placeAt(ElementType::walker, 0, Int2(0, -80));
            placeAt(ElementType::potion, 0, Int2(-64, 50));
            placeAt(ElementType::heroine, 0, Int2(600, -200));
            placeAt(ElementType::star, 0, parIsStarUnderHeroine ? Int2(0, 150) : Int2(-900, 0));
            EditingSession::of(*edited).getWorldEditor()->setCursorAngle(30.f);
            keys("tkm");
            EditingSession::of(*edited).getWorldEditor()->setCursorPosition(Int2(350, 280));
            frame();
        }

        World* edited = NULL;
    };

    struct Snapshot
    {
        std::string bytes;
        Int2 cursor, origin;
        float angle;
        size_t nbUndoable, nbRedoable;
    };

    Snapshot snapshotOf(World& parWorld)
    {
        Snapshot s;
        s.bytes = parWorld.captureLevelState();
        s.cursor = EditingSession::of(parWorld).getWorldEditor()->getCursorPosition();
        s.origin = parWorld.getScenery().getOriginPosition();
        s.angle = EditingSession::of(parWorld).getWorldEditor()->getCursor().getRotationAngle();
        s.nbUndoable = EditingSession::of(parWorld).getEditHistory()->getNbUndoable();
        s.nbRedoable = EditingSession::of(parWorld).getEditHistory()->getNbRedoable();
        return s;
    }

    std::string readFile(const char* parName)
    {
        const std::vector<unsigned char> bytes = readBytes(parName);
        return std::string(bytes.begin(), bytes.end());
    }
}

TEST_F(EditorTryTest, EveryEndOfATryGivesBackTheLevelAsItWas)
{
    struct Case
    {
        const char* how;
        bool isStarUnderHeroine;
        // Plays until the try is over; returns false if it never ended.
        std::function<bool(EditorTryTest&, World&)> play;
    };
    const auto playUntilGone = [](EditorTryTest& t, World& w) {
        for (int i = 0; i < 3000 && w.getScenery().getPlayer() != NULL; i++)
            t.frame();
        return w.getScenery().getPlayer() == NULL;
    };
    const auto waitForEditor = [](EditorTryTest& t, World& w) {
        for (int i = 0; i < 1000 && !w.getIsEditorMode(); i++)
            t.frame();
        return w.getIsEditorMode();
    };
    const Case cases[] = {
        {"i after she fell", false,
         [&](EditorTryTest& t, World& w) {
             if (!playUntilGone(t, w) || w.getIsEditorMode())
                 return false;
             t.keys("i");
             return true;
         }},
        {"lost: back alone", false,
         [&](EditorTryTest& t, World& w) { return playUntilGone(t, w) && waitForEditor(t, w); }},
        {"Escape while she falls", false,
         [&](EditorTryTest& t, World&) {
             for (int i = 0; i < 60; i++)
                 t.frame();
             t.keys(std::string(1, '\x1b'));
             return true;
         }},
        {"won: she falls onto the star", true,
         [&](EditorTryTest& t, World& w) {
             for (int i = 0; i < 3000 && w.getTimeEndWon() == -1; i++)
                 t.frame();
             return w.getTimeEndWon() != -1 && waitForEditor(t, w);
         }},
        {"p starts again, then i", false,
         [&](EditorTryTest& t, World& w) {
             for (int i = 0; i < 60; i++)
                 t.frame();
             t.keys("p");
             if (w.getIsEditorMode() || w.isAutodestroyed())
                 return false;
             t.keys("i");
             return true;
         }},
    };
    for (const Case& c : cases)
    {
        delete edited;
        edited = NULL;
        EditorRecovery::remove();
        buildLevel(c.isStarUnderHeroine);
        const Snapshot before = snapshotOf(*edited);
        ASSERT_NE(edited->getScenery().getPlayer(), nullptr) << c.how;

        keys("i");
        ASSERT_TRUE(EditingSession::of(*edited).isTrying()) << c.how;
        EXPECT_EQ(EditingSession::of(*edited).getEditedLevelState(), before.bytes) << c.how;
        ASSERT_TRUE(c.play(*this, *edited)) << c.how << ": the try did not end as it should";
        ASSERT_TRUE(edited->getIsEditorMode()) << c.how;
        EXPECT_FALSE(edited->isAutodestroyed()) << c.how << ": the try ended the editing session";
        frame();

        const Snapshot after = snapshotOf(*edited);
        EXPECT_EQ(after.bytes, before.bytes) << c.how;
        EXPECT_EQ(after.cursor, before.cursor) << c.how;
        EXPECT_EQ(after.origin, before.origin) << c.how;
        EXPECT_EQ(after.angle, before.angle) << c.how;
        EXPECT_EQ(after.nbUndoable, before.nbUndoable) << c.how;
        EXPECT_EQ(after.nbRedoable, before.nbRedoable) << c.how;
        EXPECT_NE(edited->getScenery().getPlayer(), nullptr) << c.how;

        // The safety copy, written as the try began, holds the level as edited.
        std::string copy, name, problem;
        ASSERT_TRUE(EditorRecovery::read(copy, name, problem)) << c.how << ": " << problem;
        EXPECT_EQ(copy, before.bytes) << c.how;

        // Saved after the try: the same bytes as before it; opened again: the same level.
        ASSERT_TRUE(EditingSession::of(*edited).saveLevel("tried.lvl")) << c.how;
        EXPECT_EQ(readFile("tried.lvl"), before.bytes) << c.how;
        delete edited;
        edited = new World("tried.lvl", false, true, false, false);
        frame();
        EXPECT_EQ(edited->captureLevelState(), before.bytes) << c.how;
        std::remove("tried.lvl");
    }
}

TEST_F(EditorTryTest, UndoAfterATryStepsThroughTheEditsOnly)
{
    buildLevel(false);
    const std::string built = edited->captureLevelState();
    keys(std::string(1, static_cast<char>(EditingSession::keyUndo)));
    const std::string beforeMana = edited->captureLevelState();
    ASSERT_NE(beforeMana, built);
    keys(std::string(1, static_cast<char>(EditingSession::keyRedo)));
    keys("i");
    for (int i = 0; i < 200; i++)
        frame();
    keys("i");
    keys(std::string(1, static_cast<char>(EditingSession::keyUndo)));
    EXPECT_EQ(edited->captureLevelState(), beforeMana);
    keys(std::string(1, static_cast<char>(EditingSession::keyRedo)));
    EXPECT_EQ(edited->captureLevelState(), built);
}

TEST_F(EditorTryTest, LimitBelowZeroRemovesTheHeroineOnlyInPlay)
{
    buildLevel(false);
    edited->setTimeLimitsAndStartCounter(-5); // a level file may hold one
    for (int i = 0; i < 200; i++)
        frame();
    const std::string edited5 = edited->captureLevelState();
    ASSERT_NE(edited->getScenery().getPlayer(), nullptr) << "the heroine was deleted while editing";
    keys("i");
    frame();
    EXPECT_EQ(edited->getScenery().getPlayer(), nullptr) << "the limit did not run out in the try";
    keys("i");
    EXPECT_NE(edited->getScenery().getPlayer(), nullptr);
    EXPECT_EQ(edited->captureLevelState(), edited5);
}

// Back in the editor after a try, a line says how it ended when it was lost (the picture of the lost level is
// gone by then); a try left with Escape says nothing of the kind.
TEST_F(EditorTryTest, ATryLostSaysSoWhenTheEditorComesBack)
{
    struct Case
    {
        const char* how;
        long long timeLimit; // seconds, -1 none
        bool isLeftWithEscape;
        const char* said;
    };
    const Case cases[] = {
        {"she falls into the void", -1, false, "Try lost: Kelva did not make it."},
        {"the time limit runs out", 1, false, "Try lost: the time ran out."},
        {"Escape while she falls", -1, true, ""},
    };
    for (const Case& c : cases)
    {
        delete edited;
        edited = NULL;
        EditorRecovery::remove(); // no safety copy offered: the keys go to the editor
        buildLevel(false);
        edited->setTimeLimitsAndStartCounter(c.timeLimit);
        keys("i");
        ASSERT_TRUE(EditingSession::of(*edited).isTrying()) << c.how;
        if (c.isLeftWithEscape)
        {
            for (int i = 0; i < 20; i++)
                frame();
            keys(std::string(1, '\x1b'));
        }
        for (int i = 0; i < 5000 && !edited->getIsEditorMode(); i++)
            frame();
        ASSERT_TRUE(edited->getIsEditorMode()) << c.how;
        const std::string said = EditingSession::of(*edited).getWorldEditor()->getMessage();
        if (c.said[0] != '\0')
            EXPECT_EQ(said, c.said) << c.how;
        else
            EXPECT_EQ(said.find("Try lost"), std::string::npos) << c.how << ": " << said;
    }
    EXPECT_STREQ(EditingSession::getLostTryMessage(true, true), "Essai perdu : le temps est écoulé.");
    EXPECT_STREQ(EditingSession::getLostTryMessage(false, true), "Essai perdu : Kelva n’a pas survécu.");
}
