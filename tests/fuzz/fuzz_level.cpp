// Level files come from players: any bytes must be either read or refused with the report, never crash, hang, or
// make memory grow with a number read from the file. Accepted levels must also survive a save and a second read.
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "GLManager.hpp"
#include "support/TestPictures.hpp"
#include "world/LevelFile.hpp"
#include "world/Scenery.hpp"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    struct LevelRefused
    {
    };

    void throwOnReport(const std::string&)
    {
        throw LevelRefused();
    }

    // Every element picture as a tiny PNG in a folder of its own, which becomes the working directory.
    void writePictures()
    {
        char folder[] = "/tmp/kelva_fuzz_levelXXXXXX";
        if (mkdtemp(folder) == NULL || chdir(folder) != 0)
            std::abort();
        const char* const names[] = {
            "sun.png", "mana_potion1.png", "mana_potion2.png", "mana_potion3.png", "life_potion1.png",
            "life_potion2.png", "life_potion3.png", "grass.png", "brick.png", "small_brick.png", "grass_top_left.png",
            "grass_top_right.png", "egypt1.png", "wall.png", "egypt2.png", "egypt_small.png", "column.png", "snow.png",
            "snow_small.png", "snowbrick.png", "redgrass.png", "redbrick.png", "red_column.png", "red_egypt1.png",
            "home_window.png", "home_window_right.png", "home_brick.png", "home_brick2.png", "home_roof_left.png",
            "home_roof_right.png", "home_roof_middle.png", "castle_big.png", "castle_small.png", "final.png",
            "small_wall.png", "grass_top.png", "grass_top2.png", "red_grass_top.png", "red_grass_top2.png",
            "snow_bottom.png", "enemy1.png", "enemy1_dead1.png", "enemy1_dead2.png", "enemy1_dead3.png",
            "enemy1_walk1.png", "enemy1_walk2.png", "player_collision.png", "flying_enemy1.png", "flying_enemy2.png",
            "flying_enemy3.png", "flying_enemy4.png", "empty_potion.png", "stone_exploding1.png",
            "stone_exploding2.png", "player_legs_front.png", "player_head_front.png", "star_fading1.png",
            "star_fading2.png", "star_fading3.png", "splash.png", "spark1.png", "spark2.png", "burning_parchment.png",
            "boss_death1.png", "boss_death2.png", "boss_death3.png", "boss_death4.png", "boss_death5.png",
            "boss_death6.png", "boss_death7.png", "flying_enemy1_death1.png", "flying_enemy1_death2.png", "star.png",
            "book1.png", "book2.png", "book3.png", "book4.png", "puzzle1_x.png", "puzzle1_red.png",
            "puzzle1_green.png", "puzzle1_yellow.png", "puzzle1_blue.png", "puzzle1_notice.png",
            "red_egypt1_puzzle2.png", "boss_left.png", "boss_right.png", "boss_unhappy_left.png",
            "boss_unhappy_right.png", "parchment.png", "player_legs_transition.png", "player_legs_right1.png",
            "player_legs_right2.png", "player_legs_right3.png", "player_legs_right4.png", "player_legs_right5.png",
            "player_legs_right6.png", "player_legs_right7.png", "player_legs_right8.png", "player_legs_hit.png",
            "player_legs_front_jump.png", "player_legs_transition_jump.png", "player_head_transition.png",
            "player_head_right.png", "player_head_hit.png", "player_head_collision.png", "mouse.png", "mouse2.png",
            "selected_object.png", "selected_object2.png", "water_balloon.png", "heart.png", "weapon_enemy1.png",
            "circle.png", "arrow.png", "stone.png"};
        for (const char* name : names)
            if (!testpictures::writePlainPng(name, 16, 16))
                std::abort();
    }

    bool setUp()
    {
        writePictures();
        Errors::setQuitHook(throwOnReport);
        GLManager::useNullBackend(true);
        static char name[] = "fuzz_level";
        static char* argv[] = {name, NULL};
        deviceManager = new DeviceManager(1, argv, NULL, "Kelva's world", 1024, 768, false);
        return true;
    }

    std::string saveAgain(Scenery& parScenery, const LevelTrailer& parTrailer)
    {
        std::ostringstream out;
        LevelFile::writeLevel(out, parScenery, parTrailer, false);
        return out.str();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool isReady = setUp();
    (void)isReady;
    std::unique_ptr<Scenery> scenery(new Scenery());
    LevelTrailer trailer;
    try
    {
        std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
        trailer = LevelFile::readLevel(in, static_cast<long long>(size), *scenery, false);
    }
    catch (const LevelRefused&)
    {
        return 0;
    }

    // What was accepted is written back and read again: the second reading must accept it and, as elements keep
    // the order they were made in, write back the very same bytes.
    const std::string saved = saveAgain(*scenery, trailer);
    std::unique_ptr<Scenery> reloaded(new Scenery());
    try
    {
        std::istringstream in(saved);
        trailer = LevelFile::readLevel(in, static_cast<long long>(saved.size()), *reloaded, false);
    }
    catch (const LevelRefused&)
    {
        std::abort(); // a level we wrote ourselves was refused
    }
    if (saveAgain(*reloaded, trailer) != saved)
        std::abort();
    return 0;
}
