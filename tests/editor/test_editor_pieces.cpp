// A level without heroine or without star is work in progress: the editor saves it all the same, and saving or
// trying it says what it lacks in the player's language.
#include "support/WorldTestSupport.hpp"

#include "support/LevelBytesBuilder.hpp"

#include "app/everywhere.hpp"
#include "editor/EditingSession.hpp"
#include "GLManager.hpp"
#include "SaveAndLoadMenu.hpp"
#include "editor/EditorRecovery.hpp"
#include "editor/WorldEditor.hpp"
#include "Utils.hpp"
#include "world/ElementNames.hpp"
#include "world/LevelPieces.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

using namespace worldtest;

namespace
{
    // Each test starts from a folder user_levels that holds draft.lvl and nothing else, because
    // the save is driven through the real file chooser and the click needs a list of known length.
    // The fixture owns the world under edit and removes the folder and the safety copy afterwards.
    class EditorPiecesTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            WorldTest::SetUp();
            // Files left behind by an interrupted run would lengthen the list that
            // saveOverTheDraft() expects to hold one entry.
            std::system("rm -rf user_levels");
            mkdir("user_levels", 0755);
            // The content hardly matters, since the save replaces it; the file has to exist to be
            // clickable.
            LevelBytesBuilder().writeTo("user_levels/draft.lvl");
        }

        void TearDown() override
        {
            // The world goes before the base fixture is torn down; deleting NULL is harmless if
            // the test never made one.
            delete edited;
            edited = NULL;
            // State 1 is a release, as in GLUT: the mouse state is set through static calls, so a
            // press must not carry over to the next test.
            GLManager::onMouseButton(0, 1, 0, 0);
            EditorRecovery::remove();
            std::system("rm -rf user_levels");
            WorldTest::TearDown();
        }

        void frame()
        {
            Utils::advanceManualTimeByOneFrame();
            edited->manage();
            edited->draw();
        }

        // s, then a click on the only file of the list: the level is saved over it.
        void saveOverTheDraft()
        {
            edited->injectKeyEvent('s');
            SaveAndLoadMenu& chooser = EditingSession::of(*edited).getFileChooser();
            ASSERT_EQ(chooser.getFileList().size(), 1u);
            // A fixed scope puts the list at a known place, so that the point (50, 2) falls on its
            // first row.
            chooser.setScope(Int2(0, 0), Int2(1000, 700));
            GLManager::onMousePassiveMotion(50, 2);
            // One manage() with the pointer in place before the press, and another before the
            // release, let the chooser see each state in turn.
            edited->manage();
            GLManager::onMouseButton(0, 0, 50, 2);
            edited->manage();
            GLManager::onMouseButton(0, 1, 50, 2);
            ASSERT_FALSE(chooser.isActivatedDisplay()) << "the file was not picked";
        }

        // Owned by the fixture; a test that replaces it deletes the old one first.
        World* edited = NULL;
    };

    // Compares bytes, so case and accents must match exactly.
    bool contains(const std::string& parText, const std::string& parPart)
    {
        return parText.find(parPart) != std::string::npos;
    }
}

TEST_F(EditorPiecesTest, SavingOrTryingSaysWhatTheLevelLacksAndSavesAllTheSame)
{
    struct Case
    {
        bool hasHeroine, hasStar, isFrench;
        const char* saidOnSave; // a part of the save message; NULL when nothing must be said beyond it
    };
    // All eight combinations of heroine, star and language; only the two complete rows expect no
    // warning.
    const Case cases[] = {
        {false, false, false, "no Kelva and no star"}, {false, false, true, "ni Kelva ni étoile"},
        {true, false, false, "no star"},               {true, false, true, "pas d'étoile"},
        {false, true, false, "no Kelva"},              {false, true, true, "pas de Kelva"},
        {true, true, false, NULL},                     {true, true, true, NULL},
    };
    for (const Case& c : cases)
    {
        const std::string row = std::string(c.hasHeroine ? "heroine" : "no heroine") + (c.hasStar ? ", star" : ", no star") +
                                (c.isFrench ? ", French" : ", English");
        // Each row gets a fresh world, so neither elements nor messages pass from one row to the
        // next.
        delete edited;
        edited = new World(NULL, c.isFrench, true, false, false);
        Scenery& scenery = edited->getScenery();
        if (c.hasHeroine)
            scenery.createAndAddElement(typeNumber(ElementType::heroine), 0, true, Int2(300, 300), 0.f);
        if (c.hasStar)
            scenery.createAndAddElement(typeNumber(ElementType::star), 0, true, Int2(500, 300), 0.f);
        // Decor is not one of the required pieces: with it, even the row lacking both has
        // something to save.
        scenery.createAndAddElement(typeNumber(ElementType::decor), 1, true, Int2(300, 400), 0.f);
        frame();
        const LevelPieces pieces = LevelPieces::of(scenery);
        EXPECT_EQ(pieces.hasHeroine, c.hasHeroine) << row;
        EXPECT_EQ(pieces.nbStars, c.hasStar ? 1u : 0u) << row;

        saveOverTheDraft();
        const std::string said = EditingSession::of(*edited).getWorldEditor()->getMessage();
        // Expected in incomplete rows too: a lack adds to the confirmation and never replaces it.
        EXPECT_TRUE(contains(said, c.isFrench ? "Niveau « draft » enregistré." : "Level \"draft\" saved."))
            << row << ": " << said;
        const std::vector<unsigned char> saved = readBytes("user_levels/draft.lvl");
        // Byte for byte, so the file must hold this row's level and not the draft written by
        // SetUp().
        EXPECT_EQ(std::string(saved.begin(), saved.end()), edited->captureLevelState()) << row << ": not saved";
        if (c.saidOnSave != NULL)
            EXPECT_TRUE(contains(said, c.saidOnSave)) << row << ": " << said;
        else
            EXPECT_EQ(said.find('\n'), std::string::npos) << row << ": a complete level warned: " << said;

        // Trying says the same; a complete level says nothing new.
        EditingSession::of(*edited).getWorldEditor()->showMessage("");
        // With the message emptied first, whatever is read next was said by the try and not left
        // over from the save.
        edited->injectKeyEvent('i');
        const std::string saidOnTry = EditingSession::of(*edited).getWorldEditor()->getMessage();
        if (c.saidOnSave != NULL)
            EXPECT_TRUE(contains(saidOnTry, c.saidOnSave)) << row << ": " << saidOnTry;
        else
            EXPECT_EQ(saidOnTry, "") << row;
        // The second i ends the try, so the row finishes back in the editor.
        edited->injectKeyEvent('i');
    }
}

TEST(LevelPiecesText, EveryLackHasItsSentenceAndMarkInBothLanguages)
{
    for (bool isFrench : {false, true})
    {
        LevelPieces complete;
        complete.hasHeroine = true;
        // Two stars, to show that a level with more than one is complete as well.
        complete.nbStars = 2;
        EXPECT_EQ(LevelPieces::getMissingText(complete, isFrench), "");
        EXPECT_EQ(LevelPieces::getListMark(complete, isFrench), "");
        LevelPieces noStar = complete;
        noStar.nbStars = 0;
        LevelPieces noHeroine = complete;
        noHeroine.hasHeroine = false;
        // Copied from noStar, so it lacks both pieces once the heroine is taken away.
        LevelPieces neither = noStar;
        neither.hasHeroine = false;
        const std::string texts[] = {LevelPieces::getMissingText(noStar, isFrench),
                                     LevelPieces::getMissingText(noHeroine, isFrench),
                                     LevelPieces::getMissingText(neither, isFrench)};
        // Same order as texts: 0 lacks the star, 1 the heroine, 2 both.
        const std::string marks[] = {LevelPieces::getListMark(noStar, isFrench),
                                     LevelPieces::getListMark(noHeroine, isFrench),
                                     LevelPieces::getListMark(neither, isFrench)};
        // Every pair must differ, so that a player can tell the three lacks apart by sentence or
        // by mark alone.
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++)
                if (i != j)
                {
                    EXPECT_NE(texts[i], texts[j]);
                    EXPECT_NE(marks[i], marks[j]);
                }
        // Catches a sentence left untranslated; the marks are not compared across languages.
        EXPECT_NE(texts[0], LevelPieces::getMissingText(noStar, !isFrench));
    }
}
