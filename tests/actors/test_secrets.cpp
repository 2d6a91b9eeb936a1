// Secrets in a headless scenery: found once by her body and never by her hair, counted by their place in the level,
// never needed to win; and how the card and the levels list tell the player about them.
#include "support/PlayerFixture.hpp"

#include "actors/EndOfLevel.hpp"
#include "actors/Player.hpp"
#include "actors/Secret.hpp"
#include "screens/LevelCard.hpp"
#include "screens/LevelLists.hpp"
#include "world/Element.hpp"
#include "world/LevelState.hpp"
#include "world/SceneryBasic.hpp"
#include "world/SceneryTable.hpp"

#include <map>
#include <string>
#include <vector>

using namespace playertest;

namespace
{
    // Steps a small level with a heroine standing on a floor, and reads from the level state, the
    // spatial table and the drawn sparks what became of the secrets placed in it. SetUp lets her
    // settle first; the scenery tests then add elements at fixed points, run frames and check the
    // counters. A secret placed on her body is found by stepping alone, while one placed far away
    // must survive whatever the test does with a star or the mouse. The last test needs no
    // scenery: it calls the text functions of the level card and the levels list directly.
    const unsigned int typeSecret = typeNumber(ElementType::secret);
    const unsigned int typeStar = typeNumber(ElementType::star);
    const unsigned int typeImpact = typeNumber(ElementType::impact);
    const unsigned int sparks = 6;
    const int floorTop = 400;
    const Int2 heroineStanding(480, floorTop - 61);
    // At (512, 340) this is 32 px right of and 1 px below the point where she is placed, so an
    // element put here touches her without her moving.
    const Int2 onHerBody(512, floorTop - 60);
    const Int2 farFromHer(800, floorTop - 100);

    class SecretsTest : public PlayerTest
    {
    protected:
        void SetUp() override
        {
            PlayerTest::SetUp();
            addFloor(*scenery, 0, 1024, floorTop);
            heroine = addHeroine(*scenery, heroineStanding);
            frames(*scenery, 30); // she settles on the floor
            // A fatal failure in SetUp keeps the test body from running, so no test judges
            // contacts while she is still falling.
            ASSERT_TRUE(heroine->getIsOnGround());
        }

        Element* add(unsigned int parType, const Int2& parPosition)
        {
            return scenery->createAndAddElement(parType, 0, true, parPosition, 0.f);
        }

        // The secret still lying in the spatial table at parPosition, or null.
        Element* secretAt(const Int2& parPosition) const
        {
            Element* element =
                scenery->getSceneryTable().getElementCollidingPoint(parPosition, scenery->getOriginPosition(), false);
            // A single element answers for the point, so a hit of another type counts as no
            // secret.
            return element != NULL && element->getIdType() == typeSecret ? element : NULL;
        }

        std::size_t sparksShown() const
        {
            // Impacts are looked for in the basic scenery, whose list may hold null slots; the
            // subtype tells this glint from other impacts.
            std::size_t count = 0;
            for (Element* element : scenery->getSceneryBasic().getElements())
                if (element != NULL && element->getIdType() == typeImpact && element->getIdSubType() == sparks)
                    count++;
            return count;
        }

        const LevelState& level() const { return scenery->getLevelState(); }

        Player* heroine = NULL;
    };
}

TEST_F(SecretsTest, ASecretTouchedIsFoundOnceAtItsPlaceInTheLevelAndStaysOneOfTheLevels)
{
    add(typeSecret, onHerBody);
    add(typeSecret, farFromHer);
    EXPECT_EQ(level().getSecretsInLevel(), 2);
    EXPECT_TRUE(level().secretsFound.empty());

    frames(*scenery, 3);
    EXPECT_EQ(secretAt(onHerBody), nullptr) << "taken from the level";
    EXPECT_NE(secretAt(farFromHer), nullptr) << "the far one is still there";
    EXPECT_EQ(level().getSecretsInLevel(), 2) << "a found secret is still one of the level's";
    ASSERT_EQ(level().secretsFound.size(), 1u);
    // The level state keeps places relative to the scenery's origin, while the test places
    // elements in current coordinates. With an origin of (-20, 0), for example, (512, 340) would
    // be stored as (532, 340).
    const Int2 stored = onHerBody - scenery->getOriginPosition();
    EXPECT_EQ(*level().secretsFound.begin(), std::make_pair(stored.x(), stored.y()))
        << "known by the place the level file keeps";
    EXPECT_EQ(sparksShown(), 1u) << "a glint where it was";

    // She still stands on the same spot, so a secret that had stayed active would be touched again
    // during these frames.
    frames(*scenery, 10);
    EXPECT_EQ(level().secretsFound.size(), 1u) << "found once";
}

TEST_F(SecretsTest, SecretsAreNeverNeededToWinNorCountedAsStars)
{
    add(typeSecret, farFromHer);
    // The star starts at (800, 100), 200 px above the secret and away from her, so the first frame
    // counts both without either being touched.
    Element* star = add(typeStar, farFromHer + Int2(0, -200));
    frame(*scenery);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1) << "the star counter ignores the secret";
    EXPECT_EQ(level().getStarsToEarn(), 1);

    // The star is brought to her rather than she to the star, so she wins without ever passing
    // near the secret.
    star->setPosition(onHerBody);
    frame(*scenery);
    EXPECT_TRUE(heroine->getHasWon()) << "won with the secret left where it lies";
    EXPECT_TRUE(level().secretsFound.empty());
}

TEST_F(SecretsTest, TheHairCannotFetchASecret)
{
    Element* secret = add(typeSecret, farFromHer);
    EXPECT_FALSE(secret->isCatchable());
    // The pointer must be on the secret when the button goes down, and is then dragged back to her
    // body: the gesture that would bring a catchable object to her.
    moveMouse(farFromHer);
    pressMouseButton(0, true);
    frame(*scenery);
    moveMouse(onHerBody);
    frames(*scenery, 5);
    EXPECT_EQ(heroine->getObjectHolded(), nullptr);
    EXPECT_NE(secretAt(farFromHer), nullptr);
    EXPECT_TRUE(level().secretsFound.empty());
}

TEST_F(SecretsTest, ARemovedSecretLeavesTheLevelsCount)
{
    Element* secret = add(typeSecret, farFromHer);
    EXPECT_EQ(level().getSecretsInLevel(), 1);
    // Unlike finding a secret, which leaves the total as it was, removing the element takes it out
    // of the total.
    ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(secret, true)); // as the editor deletes one
    EXPECT_EQ(level().getSecretsInLevel(), 0);
}

TEST(SecretsTexts, TheCardAndTheLevelsListSayHowManyWereFoundInBothLanguages)
{
    // The French participle agrees with the number found, not with the level's total: 1 of 3 stays
    // singular and 2 of 3 takes the plural, while the English wording does not change.
    const struct
    {
        int found, inLevel;
        const char* english;
        const char* french;
    } cases[] = {
        {0, 1, "Secrets: 0 of 1 found", "Secrets : 0 sur 1 trouvé"},
        {1, 3, "Secrets: 1 of 3 found", "Secrets : 1 sur 3 trouvé"},
        {2, 3, "Secrets: 2 of 3 found", "Secrets : 2 sur 3 trouvés"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(LevelLists::describeSecrets(c.found, c.inLevel, false), c.english);
        EXPECT_EQ(LevelLists::describeSecrets(c.found, c.inLevel, true), c.french);
    }

    LevelCard::Result result;
    result.levelNumber = 4;
    result.timeMs = 61000;
    result.secretsInLevel = 2;
    result.secretsFound = 1;
    const std::vector<std::string> lines = LevelCard::makeTimeLines(result, false);
    EXPECT_EQ(lines.back(), "Secrets: 1 of 2 found");
    // One secret is still marked as found in this result, so a total of zero must be enough to
    // drop the line. The search for "Secret" would catch the wording of either language.
    result.secretsInLevel = 0;
    for (const std::string& line : LevelCard::makeTimeLines(result, true))
        EXPECT_EQ(line.find("Secret"), std::string::npos) << "a level without secrets says nothing of them";

    std::vector<std::string> english = {"1", "2", "3"}, french = {"1", "2", "3"};
    // Counts are matched by the number in the file name, not by the position in the list. The
    // third line belongs to 10.lvl and gets 3; the entry for level 3 has no file here and is
    // ignored, and level 1 has no entry, so its line stays bare.
    LevelLists::addSecretsFound({"1.lvl", "2.lvl", "10.lvl"}, {{2, 1}, {10, 3}, {3, 4}}, english, french);
    EXPECT_EQ(english, (std::vector<std::string>{"1", "2, secrets found: 1", "3, secrets found: 3"}));
    EXPECT_EQ(french, (std::vector<std::string>{"1", "2, secrets trouvés : 1", "3, secrets trouvés : 3"}));
}
