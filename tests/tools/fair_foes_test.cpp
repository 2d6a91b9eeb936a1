// Fair foes: in every shipped level the heroine may stand still for 15 s at her start, and for 15 s beside each book
// (just left of it, or right when the left is walled, on the ground there), without losing a heart. Each case that
// hurts her says when, where, and which foes were nearest. In process, on the built game folder, with the game's
// own frames and no input at all.
//
// Levels that still hurt her are listed in levelCasesExpectedToHurt: those cases must go on hurting her (so that the
// list stays true), and a case that stops hurting her fails until it leaves the list. Designers empty the list.
#include "actors/Player.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/FrameStep.hpp"
#include "app/InputJournal.hpp"
#include "app/Replay.hpp"
#include "app/ScreenStatus.hpp"
#include "Boxes.hpp"
#include "HeadlessGame.hpp"
#include "Sha256.hpp"
#include "world/ElementNames.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelLimits.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryBasic.hpp"
#include "world/World.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    // "LEVEL CASE": the cases that hurt her in today's levels. Empty it as the levels are mended.
    const std::set<std::string> levelCasesExpectedToHurt = {
    };

    const long long framePeriod = 16667; // microseconds, as the journals
    const int framesToStand = 900;       // 15 s

    JournalFrame idleFrame()
    {
        JournalFrame frame;
        frame.period = framePeriod;
        frame.windowWidth = 1024;
        frame.windowHeight = 768;
        frame.input.mouseX = 512;
        frame.input.mouseY = 384;
        return frame;
    }

    Player* heroine()
    {
        return world == NULL ? NULL : world->getScenery().getPlayer();
    }

    std::string levelPath(int parLevel)
    {
        return "levels/" + std::to_string(parLevel) + ".lvl";
    }

    // The level played last left as a player leaves it, Escape then the pause's third line ("Back to the menu"):
    // the game then holds no level.
    void leaveLevel()
    {
        JournalFrame escape = idleFrame();
        escape.keyEvents = "\x1B\x1F\x1F\r";
        for (int i = 0; i < 100 && world != NULL; i++)
            FrameStep::play(escape, AfterLevel::nothing);
    }

    // The level opened as a replay opens it: clock, seed, settings, window.
    bool openLevel(int parLevel, InputJournal& outJournal, std::string& outError)
    {
        leaveLevel();
        if (world != NULL)
        {
            outError = "the level played before could not be left";
            return false;
        }
        outJournal = InputJournal();
        outJournal.levelPath = levelPath(parLevel);
        if (!Sha256::hexDigestOfFile(outJournal.levelPath.c_str(), LevelLimits::maxFileBytes, outJournal.levelSha256,
                                     outError))
            return false;
        outJournal.levelNumber = parLevel;
        outJournal.seed = static_cast<unsigned long long>(parLevel);
        outJournal.clock = 1000000000;
        for (int i = 0; i < InputJournal::optionCount; i++)
            outJournal.options[i] = std::string(InputJournal::optionNames[i]) == "is_hair_rendering";
        outJournal.start = idleFrame();
        Replay opening(outJournal);
        if (!opening.start())
        {
            outError = "the game cannot open " + outJournal.levelPath;
            return false;
        }
        return heroine() != NULL;
    }

    // The foes nearest her, and her breath, to say what hurt her.
    std::string describeHurt(int parFrame, const Player& parHeroine)
    {
        const Scenery& scenery = world->getScenery();
        const Int2 here = parHeroine.getPosition();
        std::ostringstream text;
        text << "at " << parFrame * framePeriod / 1000 << " ms, at x " << (here - scenery.getOriginPosition()).x()
             << " y " << (here - scenery.getOriginPosition()).y() << ", life " << parHeroine.getLife();
        if (parHeroine.getBreath() <= 0)
            text << ", out of breath";
        std::vector<std::pair<double, std::string>> foes;
        for (const Element* element : scenery.getSceneryBasic().getElements())
        {
            if (element == NULL)
                continue;
            const unsigned int type = element->getIdType();
            if (type != typeNumber(ElementType::walker) && type != typeNumber(ElementType::flyer) &&
                type != typeNumber(ElementType::boss))
                continue;
            const Int2 gap = element->getPosition() - here;
            const double distance = std::hypot(static_cast<double>(gap.x()), static_cast<double>(gap.y()));
            const ElementName* name = ElementNames::find(type, element->getIdSubType());
            foes.emplace_back(distance, name != NULL ? name->sourceName : "?");
        }
        std::sort(foes.begin(), foes.end());
        text << "; nearest foes:";
        if (foes.empty())
            text << " none";
        for (std::size_t i = 0; i < foes.size() && i < 3; i++)
            text << " " << foes[i].second << " " << static_cast<int>(foes[i].first) << " px";
        return text.str();
    }

    // Stands still for 15 s; "" when no heart was lost, else what happened at the first heart lost.
    std::string standStill()
    {
        Player* her = heroine();
        int life = her->getLife();
        const JournalFrame frame = idleFrame();
        for (int i = 0; i < framesToStand; i++)
        {
            const int status = FrameStep::play(frame, AfterLevel::nothing).worldStatus;
            her = heroine();
            if (status == ScreenStatus::worldWon)
                return "";
            if (her == NULL || status != ScreenStatus::notFinished)
                return "the level ended (status " + std::to_string(status) + ") at " +
                       std::to_string(i * framePeriod / 1000) + " ms";
            if (her->getLife() < life)
                return describeHurt(i, *her);
            life = her->getLife();
        }
        return "";
    }

    // Her box at a centre, free of anything solid.
    bool isFreeAt(const Player& parHeroine, const Int2& parCentre)
    {
        const Int2 shift = parCentre - parHeroine.getPosition();
        const AdvancedBox box = parHeroine.getBoundingBox();
        const AdvancedBox moved(box.getRightBottomPoint() + shift, box.getLeftBottomPoint() + shift,
                                box.getLeftTopPoint() + shift, box.getRightTopPoint() + shift);
        return world->getScenery().getSceneryBasic().getCollidingElementOrNull(moved, true) == NULL;
    }

    class FairFoes : public testing::TestWithParam<int>
    {
    protected:
        static void SetUpTestSuite()
        {
            ASSERT_EQ(chdir(KELVA_GAME_DIR), 0);
            headlessgame::start("kelva_fair_foes_tests");
        }

        void judge(const std::string& parCase, const std::string& parHurt)
        {
            const std::string key = std::to_string(GetParam()) + " " + parCase;
            if (levelCasesExpectedToHurt.count(key) != 0)
                EXPECT_FALSE(parHurt.empty()) << "level " << key << " no longer hurts her: take \"" << key
                                              << "\" out of levelCasesExpectedToHurt";
            else
                EXPECT_TRUE(parHurt.empty()) << "level " << GetParam() << ", standing still 15 s " << parCase
                                             << ", she lost a heart: " << parHurt;
            if (!parHurt.empty())
                std::cout << "level " << key << ": " << parHurt << std::endl;
        }
    };
}

TEST_P(FairFoes, StandingStillAtTheStartAndBesideEachBookLosesNoHeart)
{
    const int level = GetParam();
    if (access(levelPath(level).c_str(), R_OK) != 0)
        GTEST_SKIP() << "no " << levelPath(level);
    InputJournal journal;
    std::string error;
    ASSERT_TRUE(openLevel(level, journal, error)) << error;
    judge("start", standStill());

    // The books' places, read from a fresh opening: she is put beside each in a level opened anew.
    std::vector<Int2> books;
    ASSERT_TRUE(openLevel(level, journal, error)) << error;
    FrameStep::play(idleFrame(), AfterLevel::nothing); // the level's elements join the scenery's list
    ASSERT_NE(world, nullptr);
    for (const Element* element : world->getScenery().getSceneryBasic().getElements())
        if (element != NULL && element->getIdType() == typeNumber(ElementType::book))
            books.push_back(element->getPosition() - world->getScenery().getOriginPosition());
    std::cout << "level " << level << ": the start and " << books.size() << " book(s)" << std::endl;
    for (std::size_t b = 0; b < books.size(); b++)
    {
        ASSERT_TRUE(openLevel(level, journal, error)) << error;
        FrameStep::play(idleFrame(), AfterLevel::nothing);
        Player* her = heroine();
        ASSERT_NE(her, nullptr);
        const Int2 origin = world->getScenery().getOriginPosition();
        // A book 64 px wide rests on the ground: her 121 px body beside it, a little above the ground, falls onto it.
        const Int2 beside[] = {Int2(-80, -40), Int2(80, -40), Int2(-80, -104), Int2(80, -104)};
        bool isPlaced = false;
        for (const Int2& offset : beside)
            if (!isPlaced && isFreeAt(*her, origin + books[b] + offset))
            {
                her->setPosition(origin + books[b] + offset);
                isPlaced = true;
            }
        ASSERT_TRUE(isPlaced) << "level " << level << ": no room beside book " << b + 1;
        judge("book " + std::to_string(b + 1), standStill());
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, FairFoes, testing::Range(1, 13),
                         [](const testing::TestParamInfo<int>& parInfo) {
                             return "level" + std::to_string(parInfo.param);
                         });
