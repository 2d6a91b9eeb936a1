#include "support/WorldTestSupport.hpp"

#include "actors/EndOfLevel.hpp"
#include "ambience/Cinematic.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "screens/EditorRecovery.hpp"
#include "GLManager.hpp"
#include "ImageLoader.hpp"
#include "screens/MainMenu.hpp"
#include "support/TestPictures.hpp"
#include "Utils.hpp"
#include "world/World.hpp"

#include <ftw.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>

namespace
{
    std::string pictureFolder;

    // Every picture name the world, the scenery and the elements ask for, with the sizes the tests rely on
    // (64 x 64 unless listed).
    const char* const pictureNames[] = {
        "sun.png", "cloud.png", "mainmenu.png", "water_surface1.png", "water_surface2.png", "star_small.png",
        "remaining_time_french.png", "remaining_time_english.png", "youlost_french.png", "youlost_english.png",
        "timelimitdeath_french.png", "timelimitdeath_english.png", "mana_potion1.png", "mana_potion2.png",
        "mana_potion3.png", "life_potion1.png", "life_potion2.png", "life_potion3.png", "grass.png", "brick.png",
        "small_brick.png", "grass_top_left.png", "grass_top_right.png", "egypt1.png", "wall.png", "egypt2.png",
        "egypt_small.png", "column.png", "snow.png", "snow_small.png", "snowbrick.png", "redgrass.png",
        "redbrick.png", "red_column.png", "red_egypt1.png", "home_window.png", "home_window_right.png",
        "home_brick.png", "home_brick2.png", "home_roof_left.png", "home_roof_right.png", "home_roof_middle.png",
        "castle_big.png", "castle_small.png", "final.png", "small_wall.png", "grass_top.png", "grass_top2.png",
        "red_grass_top.png", "red_grass_top2.png", "snow_bottom.png", "fullgrass.png", "fullsnow.png",
        "fullgrassred.png", "enemy1.png", "enemy1_dead1.png", "enemy1_dead2.png", "enemy1_dead3.png",
        "enemy1_walk1.png", "enemy1_walk2.png", "player_collision.png", "player_legs_front.png",
        "player_head_front.png", "flying_enemy1.png", "flying_enemy2.png", "flying_enemy3.png", "flying_enemy4.png",
        "empty_potion.png", "stone_exploding1.png", "stone_exploding2.png", "star_fading1.png", "star_fading2.png",
        "star_fading3.png", "splash.png", "spark1.png", "spark2.png", "burning_parchment.png", "boss_death1.png",
        "boss_death2.png", "boss_death3.png", "boss_death4.png", "boss_death5.png", "boss_death6.png",
        "boss_death7.png", "flying_enemy1_death1.png", "flying_enemy1_death2.png", "whiteTexture.png", "star.png",
        "book1.png", "book2.png", "book3.png", "book4.png", "puzzle1_x.png", "puzzle1_red.png", "puzzle1_green.png",
        "puzzle1_yellow.png", "puzzle1_blue.png", "puzzle1_notice.png", "red_egypt1_puzzle2.png", "boss_left.png",
        "boss_right.png", "boss_unhappy_left.png", "boss_unhappy_right.png", "parchment.png",
        // The heroine's body, cursor, selection mark, bubbles and hearts: every level with her loads them.
        "player_legs_transition.png", "player_legs_right1.png", "player_legs_right2.png", "player_legs_right3.png",
        "player_legs_right4.png", "player_legs_right5.png", "player_legs_right6.png", "player_legs_right7.png",
        "player_legs_right8.png", "player_legs_hit.png", "player_legs_front_jump.png",
        "player_legs_transition_jump.png", "player_head_transition.png", "player_head_right.png",
        "player_head_hit.png", "player_head_collision.png", "mouse.png", "mouse2.png", "selected_object.png",
        "selected_object2.png", "water_balloon.png", "heart.png",
        // The sky, the sea and the intro.
        "halo.png", "fish.png", "logo.png", "character_a.png", "character_i.png",
        // What the foes carry and throw: the walker's weapon and its circle, the flyer's arrow and stones.
        "weapon_enemy1.png", "circle.png", "arrow.png", "stone.png"};

    const std::map<std::string, std::pair<int, int>> pictureSizes = {
        {"brick.png", {64, 32}}, {"player_collision.png", {64, 128}}, {"star_small.png", {32, 32}},
        {"remaining_time_english.png", {128, 32}}, {"youlost_english.png", {256, 64}},
        {"timelimitdeath_english.png", {256, 64}}, {"castle_big.png", {256, 256}}, {"heart.png", {64, 32}},
        {"mouse.png", {32, 32}}, {"mouse2.png", {32, 32}}, {"water_balloon.png", {32, 32}},
        {"sun.png", {256, 256}}, {"halo.png", {256, 256}}, {"cloud.png", {256, 128}}, {"fish.png", {64, 32}},
        {"water_surface1.png", {128, 32}}, {"water_surface2.png", {128, 32}}, {"logo.png", {512, 256}},
        {"character_a.png", {128, 128}}, {"character_i.png", {128, 128}},
        {"weapon_enemy1.png", {64, 256}}, {"arrow.png", {64, 32}}, {"stone.png", {32, 32}}};

    // Removes the working folder once every test has run (never from a death test's child, which does not
    // tear the environment down).
    int removeEntry(const char* parPath, const struct stat*, int, struct FTW*)
    {
        return std::remove(parPath);
    }

    class PictureFolderCleaner : public ::testing::Environment
    {
    public:
        void TearDown() override
        {
            if (pictureFolder.empty())
                return;
            nftw(pictureFolder.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
        }
    };
    ::testing::Environment* const pictureFolderCleaner = ::testing::AddGlobalTestEnvironment(new PictureFolderCleaner);

    // Hands every picture to the image loader from memory, in the light grey of testpictures::writePlainPng.
    void registerPictures()
    {
        for (const char* name : pictureNames)
        {
            std::map<std::string, std::pair<int, int>>::const_iterator size = pictureSizes.find(name);
            const int width = size == pictureSizes.end() ? 64 : size->second.first;
            const int height = size == pictureSizes.end() ? 64 : size->second.second;
            ImageLoader::registerMemoryPicture(name, width, height,
                                               std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 4,
                                                                          testpictures::plainGrey));
        }
    }
}

void WorldTest::SetUpTestSuite()
{
    if (!pictureFolder.empty())
        return;
    char folderTemplate[] = "/tmp/kelva_world_testsXXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    pictureFolder = folderTemplate;
}

const std::string& WorldTest::getPictureFolder()
{
    return pictureFolder;
}

void WorldTest::SetUp()
{
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof(buffer)), nullptr);
    previousDirectory = buffer;
    ASSERT_EQ(chdir(pictureFolder.c_str()), 0);
    // An editor left by an earlier test writes its safety copy here; each test starts without one.
    EditorRecovery::remove();
    registerPictures();
    Utils::useManualTime(startMicroseconds, 10000);
    GLManager::useNullBackend(true);
    GLManager::clearRecordedFrame();
    static char name[] = "kelva_tests";
    static char* argv[] = {name, NULL};
    deviceManager = new DeviceManager(1, argv, NULL, "Kelva's world", 1024, 768, false);
}

void WorldTest::TearDown()
{
    // Screens left by a test go before the device manager that their sprites belong to.
    delete world;
    world = NULL;
    delete mainMenu;
    mainMenu = NULL;
    delete cinematic;
    cinematic = NULL;
    deviceManager->setKeyPressedEventFunction(NULL);
    deviceManager->initKeysAsNotPressed();
    delete deviceManager;
    deviceManager = NULL;
    Utils::useRealTime();
    ImageLoader::forgetMemoryPictures();
    GLManager::clearRecordedFrame();
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 0) << "stars outlived their level";
    ASSERT_EQ(chdir(previousDirectory.c_str()), 0);
}

void worldtest::writeBytes(const std::string& parFileName, const std::vector<unsigned char>& parBytes)
{
    std::ofstream stream(parFileName.c_str(), std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(parBytes.data()), static_cast<std::streamsize>(parBytes.size()));
}

std::vector<unsigned char> worldtest::readBytes(const std::string& parFileName)
{
    std::ifstream stream(parFileName.c_str(), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void worldtest::appendUInt32(std::vector<unsigned char>& parBytes, unsigned int parValue)
{
    for (int i = 0; i < 4; i++)
        parBytes.push_back(static_cast<unsigned char>((parValue >> (8 * i)) & 0xFF));
}

void worldtest::appendInt32(std::vector<unsigned char>& parBytes, int parValue)
{
    appendUInt32(parBytes, static_cast<unsigned int>(parValue));
}

void worldtest::appendInt64(std::vector<unsigned char>& parBytes, long long parValue)
{
    const unsigned long long value = static_cast<unsigned long long>(parValue);
    for (int i = 0; i < 8; i++)
        parBytes.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

void worldtest::appendFloat(std::vector<unsigned char>& parBytes, float parValue)
{
    unsigned int bits;
    std::memcpy(&bits, &parValue, sizeof(bits));
    appendUInt32(parBytes, bits);
}
