// The order of a level's nearly static elements (how they are managed, drawn and saved) comes from the order in
// which they were made, never from where they happen to sit in memory: saving a loaded level gives the same bytes
// in every run and every process.
#include "support/WorldTestSupport.hpp"

#include "support/LevelBytesBuilder.hpp"
#include "world/Element.hpp"
#include "world/ElementsMaker.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryTable.hpp"
#include "world/World.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <vector>

using namespace worldtest;

namespace
{
    class OrderTest : public WorldTest
    {
    protected:
        // The heroine (saved first: she is in the dynamic list), then decor blocks (nearly static) spread over
        // several squares of the table, in an order unlike any grid walk.
        static LevelBytesBuilder manyBlocks(int parNbBlocks)
        {
            LevelBytesBuilder level;
            level.withHeroine();
            for (int i = 0; i < parNbBlocks; i++)
            {
                const int x = ((i * 37) % 23) * 70 - 600;
                const int y = ((i * 11) % 7) * 90 - 300;
                level.withEntry(typeNumber(ElementType::decor), static_cast<unsigned int>(i % 3), x, y,
                                static_cast<float>(i % 4) * 45.f);
            }
            return level.withTheme(1).withTimeLimit(120).withTutorial(true).withInitialMana(0);
        }

        // Makes and frees a batch of blocks, so that the next blocks made reuse that memory (most recent first).
        static void churnTheHeap(int parNbBlocks)
        {
            std::vector<std::unique_ptr<Element>> blocks;
            for (int i = 0; i < parNbBlocks; i++)
                blocks.emplace_back(ElementsMaker::createElementInstance(typeNumber(ElementType::decor), 1));
            while (!blocks.empty())
                blocks.pop_back();
        }

        // Opens parLevel in a world and saves it to parSaved, in a child process: the child's own history of
        // allocations (parNbChurnedBlocks made and freed first) must not change what it writes.
        static void saveInAnotherProcess(const char* parLevel, const char* parSaved, int parNbChurnedBlocks)
        {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0)
            {
                churnTheHeap(parNbChurnedBlocks);
                World level(parLevel, false, true, false, false);
                _exit(level.saveWorldInFile(parSaved, false) ? 0 : 2);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), 0);
        }
    };
}

TEST_F(OrderTest, LoadSaveLoadSaveGivesTheSameBytesAsTheFileWithManyBlocks)
{
    const std::vector<unsigned char> original = manyBlocks(200).bytes();
    writeBytes("many.lvl", original);
    struct Round
    {
        const char* from;
        const char* to;
    };
    const Round rounds[] = {{"many.lvl", "first.lvl"}, {"first.lvl", "second.lvl"}, {"second.lvl", "third.lvl"}};
    for (const Round& r : rounds)
    {
        // Each world is freed before the next is made, so the next one's blocks reuse the same memory.
        std::unique_ptr<World> level(new World(r.from, false, true, false, false));
        ASSERT_EQ(level->getScenery().getSceneryTable().getNbElements(), 200u);
        ASSERT_TRUE(level->saveWorldInFile(r.to, false));
        EXPECT_EQ(readBytes(r.to), original) << r.from << " saved to " << r.to;
    }
}

TEST_F(OrderTest, TwoProcessesSaveALoadedLevelToTheSameBytes)
{
    writeBytes("shared.lvl", manyBlocks(64).bytes());
    // Cases repeat with different histories of allocation before the level is opened.
    const int churns[] = {0, 1, 64, 200, 0, 64};
    saveInAnotherProcess("shared.lvl", "reference.lvl", 0);
    const std::vector<unsigned char> reference = readBytes("reference.lvl");
    ASSERT_EQ(reference, readBytes("shared.lvl"));
    for (int churn : churns)
    {
        saveInAnotherProcess("shared.lvl", "other.lvl", churn);
        EXPECT_EQ(readBytes("other.lvl"), reference) << "after " << churn << " blocks made and freed";
    }
}

TEST_F(OrderTest, TableWalksInTheOrderTheBlocksWereAdded)
{
    Scenery scenery;
    churnTheHeap(50);
    std::vector<Element*> added;
    for (int i = 0; i < 30; i++)
        added.push_back(scenery.createAndAddElement(typeNumber(ElementType::decor), 1, true,
                                                    Int2((i * 53) % 700, (i * 29) % 500), 0.f));
    SceneryTable& table = scenery.getSceneryTable();
    const std::vector<Element*> walked(table.getAllElementsIteratorBegin(), table.getAllElementsIteratorEnd());
    EXPECT_EQ(walked, added);
}
