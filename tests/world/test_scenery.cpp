// The scenery's dynamic list: order of background and foreground elements, deletion during the walk, the heroine.
#include "support/WorldTestSupport.hpp"

#include "actors/Player.hpp"
#include "Boxes.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryBasic.hpp"

#include <sstream>
#include <vector>

using namespace worldtest;

namespace
{
    // A dynamic element that records its manage calls in a shared journal and can spawn or leave.
    class ScriptedElement : public Element
    {
    public:
        // The journal is held by reference and has to outlive the element; the fixture's member
        // does, since each scenery is local to a test.
        ScriptedElement(std::vector<ScriptedElement*>& parJournal)
            : Element("small_brick.png"), journal(parJournal), isLeaving(false), isSpawning(false), spawned(NULL)
        {
        }
        // The call is recorded before anything else, so an element that leaves in this frame still
        // appears in the journal. The spawned element shares the journal, which lets a test see in
        // which frame it is first managed.
        virtual void manage(Scenery& parScenery)
        {
            journal.push_back(this);
            if (isLeaving)
                autoDestroy();
            if (isSpawning)
            {
                // Cleared first so that the element spawns once, however many frames follow.
                isSpawning = false;
                spawned = new ScriptedElement(journal);
                parScenery.addExistingElement(spawned, true);
            }
        }
        virtual bool isCollidable() const { return false; }

        std::vector<ScriptedElement*>& journal;
        bool isLeaving;
        bool isSpawning;
        // Not owned: the element is handed to the scenery, and this pointer only lets the test
        // recognise it.
        ScriptedElement* spawned;
    };

    // A foe of the list that counts how often a query asks whether it is solid.
    class CountedFoe : public Element
    {
    public:
        explicit CountedFoe(bool parIsSolid) : Element("small_brick.png"), isSolid(parIsSolid) {}
        bool isCollidable() const override
        {
            // A const method can count here because the counter is static, not part of the object.
            nbAsked++;
            return isSolid;
        }
        // Shared by all the foes, so one number covers a whole list; a test has to reset it before
        // the queries it measures.
        static long nbAsked;
        bool isSolid;
    };
    long CountedFoe::nbAsked = 0;

    class SceneryTest : public WorldTest
    {
    protected:
        // Skips null slots, so that tests compare only the elements present, in list order.
        std::vector<Element*> listOf(Scenery& parScenery)
        {
            std::vector<Element*> elements;
            for (Element* element : parScenery.getSceneryBasic().getElements())
                if (element != NULL)
                    elements.push_back(element);
            return elements;
        }
        std::vector<ScriptedElement*> journal;
    };
}

// Each background element goes to the very front, so adding a then b gives b, a; the foreground c
// goes to the end, giving b, a, c.
TEST_F(SceneryTest, BackgroundElementsGoInFrontInReverseAndForegroundOnesBehind)
{
    Scenery scenery;
    ScriptedElement* a = new ScriptedElement(journal);
    ScriptedElement* b = new ScriptedElement(journal);
    ScriptedElement* c = new ScriptedElement(journal);
    scenery.addExistingElement(a, false);
    scenery.addExistingElement(b, false);
    scenery.mergeNewElements();
    EXPECT_EQ(listOf(scenery), (std::vector<Element*>{b, a}));
    scenery.addExistingElement(c, true);
    scenery.manage(); // a manage merges them too, at its end
    EXPECT_EQ(listOf(scenery), (std::vector<Element*>{b, a, c}));
}

TEST_F(SceneryTest, ElementAddedDuringManageWaitsForTheNextFrameWhateverIsDrawn)
{
    // Drawing changes nothing: no draw, one or two between two manages give the same frames.
    for (int nbDraws = 0; nbDraws <= 2; nbDraws++)
    {
        // The journal belongs to the fixture and would otherwise keep the calls of the previous
        // round.
        journal.clear();
        Scenery scenery;
        ScriptedElement* parent = new ScriptedElement(journal);
        parent->isSpawning = true;
        scenery.addExistingElement(parent, true);
        scenery.mergeNewElements();
        scenery.manage();
        // The parent alone: had the walk reached the element added during it, the journal would
        // hold two entries here.
        EXPECT_EQ(journal, (std::vector<ScriptedElement*>{parent})) << nbDraws << " draws";
        ASSERT_NE(parent->spawned, nullptr);
        EXPECT_EQ(listOf(scenery), (std::vector<Element*>{parent, parent->spawned})) << "merged at the manage's end";
        // Merging stands in for drawing; with nothing new waiting, repeating it must not change
        // the list or the next frame.
        for (int i = 0; i < nbDraws; i++)
            scenery.mergeNewElements();
        scenery.manage();
        EXPECT_EQ(journal, (std::vector<ScriptedElement*>{parent, parent, parent->spawned})) << nbDraws << " draws";
    }
}

// The leaving element comes first in the list, so its deletion must not stop the walk or disturb
// the element after it. Its address stays in the journal and must not be followed after the
// manage.
TEST_F(SceneryTest, LeavingElementIsDeletedInTheSameFrame)
{
    Scenery scenery;
    ScriptedElement* leaving = new ScriptedElement(journal);
    leaving->isLeaving = true;
    ScriptedElement* staying = new ScriptedElement(journal);
    scenery.addExistingElement(leaving, true);
    scenery.addExistingElement(staying, true);
    scenery.mergeNewElements();
    scenery.manage();
    EXPECT_EQ(listOf(scenery), (std::vector<Element*>{staying}));
}

// Both ways of removing are tried, without an explicit merge beforehand.
TEST_F(SceneryTest, RemovingTheHeroineClearsThePointerWhetherOrNotSheIsDeleted)
{
    for (bool isDeleted : {false, true})
    {
        Scenery scenery;
        Element* heroine = scenery.createAndAddElement(typeNumber(ElementType::heroine), 0, true, Int2(300, 300), 0.f);
        EXPECT_EQ(scenery.getPlayer(), heroine);
        EXPECT_TRUE(scenery.removeElementAndReturnFalseIfNotInScenery(heroine, isDeleted));
        EXPECT_EQ(scenery.getPlayer(), nullptr);
        // Removed but not deleted, the element belongs to the caller again, who has to free it.
        if (!isDeleted)
            delete heroine;
    }
}

TEST_F(SceneryTest, PointQueryFindsTheElementDrawnOnTop)
{
    Scenery scenery;
    Element* below = scenery.createAndAddElement(typeNumber(ElementType::star), 0, true, Int2(300, 300), 0.f);
    Element* above = scenery.createAndAddElement(typeNumber(ElementType::star), 0, true, Int2(310, 300), 0.f);
    scenery.mergeNewElements();
    // x 305 lies in both stars, so the one added last, drawn over the other, wins; x 275 is
    // reached only by the star at 300.
    EXPECT_EQ(scenery.getElementCollidingPoint(Int2(305, 300), false), above);
    EXPECT_EQ(scenery.getElementCollidingPoint(Int2(275, 300), false), below);
}

// The decor block goes to the table and the star to the list, at the same place, so both could
// answer the query and only the preference decides.
TEST_F(SceneryTest, CollisionQueryPrefersTheListOverTheTable)
{
    Scenery scenery;
    scenery.createAndAddElement(typeNumber(ElementType::decor), 2, true, Int2(300, 300), 0.f);
    Element* star = scenery.createAndAddElement(typeNumber(ElementType::star), 0, true, Int2(300, 300), 0.f);
    scenery.mergeNewElements();
    EXPECT_EQ(scenery.getCollidingSceneryElementOrNull(star->getBoundingBox(), false), star);
}

TEST_F(SceneryTest, QueriesForSolidElementsSkipAListWithoutAny)
{
    // A heap of foes, none solid: each of them asking the scenery walked the whole heap, thousands of times a frame.
    Scenery scenery;
    // No foe is given a position, so they all lie on one spot and a single box touches the whole
    // heap.
    for (int i = 0; i < 1000; i++)
        scenery.addExistingElement(new CountedFoe(false), true);
    scenery.mergeNewElements();
    const AdvancedBox box = scenery.getSceneryBasic().getElements()[0]->getBoundingBox();
    // The middle of the box, so that a null answer comes from solidity and not from a point that
    // misses the foes.
    const Int2 inside((box.getMin().x() + box.getMax().x()) / 2, (box.getMin().y() + box.getMax().y()) / 2);
    // Adding and merging may already have asked the foes; only the queries below are to be
    // counted.
    CountedFoe::nbAsked = 0;
    for (int query = 0; query < 100; query++)
    {
        EXPECT_EQ(scenery.getSceneryBasic().getCollidingElementOrNull(box, true), nullptr);
        EXPECT_EQ(scenery.getSceneryBasic().getRoughlyCollidingElementOrNull(box, true), nullptr);
        EXPECT_EQ(scenery.getSceneryBasic().getElementCollidingPoint(inside, true), nullptr);
    }
    // Zero, not merely few: asking every foe in each of the 300 queries would have made 300,000
    // calls.
    EXPECT_EQ(CountedFoe::nbAsked, 0);
    // Not solid is still found when solidity does not matter, and one solid foe is found again.
    EXPECT_NE(scenery.getSceneryBasic().getCollidingElementOrNull(box, false), nullptr);
    CountedFoe* solid = new CountedFoe(true);
    // Placed on the heap, so the query has to pick the solid foe among a thousand others that
    // touch the same box.
    solid->setPosition(scenery.getSceneryBasic().getElements()[0]->getPosition());
    scenery.addExistingElement(solid, true);
    scenery.mergeNewElements();
    EXPECT_EQ(scenery.getSceneryBasic().getCollidingElementOrNull(box, true), solid);
    EXPECT_TRUE(scenery.removeElementAndReturnFalseIfNotInScenery(solid, true));
    // Removing the last solid foe has to be noticed too, or the query would go on as if the list
    // still held one.
    EXPECT_EQ(scenery.getSceneryBasic().getCollidingElementOrNull(box, true), nullptr);
}

TEST_F(SceneryTest, SavingRightAfterLoadingKeepsTheDynamicElementsInOrder)
{
    Scenery scenery;
    Element* first = scenery.createAndAddElement(typeNumber(ElementType::star), 0, true, Int2(100, 100), 0.f);
    Element* second = scenery.createAndAddElement(typeNumber(ElementType::walker), 0, true, Int2(400, 100), 0.f);
    second->setParameter(0, 7);
    scenery.createAndAddElement(typeNumber(ElementType::decor), 2, true, Int2(300, 300), 0.f);
    (void)first;
    // Saved without an explicit merge, so elements only just added have to be written as well:
    // star, walker and decor make 3.
    std::ostringstream saved;
    ASSERT_EQ(scenery.saveWorldInFile(saved, false), 3u);

    Scenery loaded;
    std::istringstream in(saved.str());
    // The number of entries is passed separately, as saveWorldInFile returned it.
    loaded.loadWorldFromFile(in, 3, false);
    std::ostringstream savedAgain;
    EXPECT_EQ(loaded.saveWorldInFile(savedAgain, false), 3u); // no draw in between
    EXPECT_EQ(savedAgain.str(), saved.str());
    std::vector<Element*> list = listOf(loaded);
    // Two, not three: the decor block is in the table, not in the dynamic list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->getIdType(), typeNumber(ElementType::star));
    EXPECT_EQ(list[1]->getIdType(), typeNumber(ElementType::walker));
    // The walker's parameter has to survive both the save and the load, not only its type and
    // place in the order.
    EXPECT_EQ(list[1]->getParameter(0), 7);
}
