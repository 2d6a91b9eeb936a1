// Shared set-up of the level fuzz targets: every element picture served from memory (no folder, no change of
// working directory, so the corpus and crash paths stay the fuzzer's own), the null graphics backend, a device
// manager, and refusals thrown back to the target instead of ending the fuzzer.
#ifndef TESTS_FUZZ_FUZZWORLD_HPP
#define TESTS_FUZZ_FUZZWORLD_HPP

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "GLManager.hpp"
#include "ImageLoader.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzzWorld
{
    struct LevelRefused
    {
    };

    inline void throwOnReport(const std::string&)
    {
        throw LevelRefused();
    }

    // Every picture name the world, its elements and its overlay ask for.
    const char* const pictureNames[] = {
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
        "book1.png", "book2.png", "book3.png", "book4.png", "puzzle1_x.png", "puzzle1_red.png", "puzzle1_green.png",
        "puzzle1_yellow.png", "puzzle1_blue.png", "puzzle1_notice.png", "red_egypt1_puzzle2.png", "boss_left.png",
        "boss_right.png", "boss_unhappy_left.png", "boss_unhappy_right.png", "parchment.png",
        "player_legs_transition.png", "player_legs_right1.png", "player_legs_right2.png", "player_legs_right3.png",
        "player_legs_right4.png", "player_legs_right5.png", "player_legs_right6.png", "player_legs_right7.png",
        "player_legs_right8.png", "player_legs_hit.png", "player_legs_front_jump.png",
        "player_legs_transition_jump.png", "player_head_transition.png", "player_head_right.png",
        "player_head_hit.png", "player_head_collision.png", "mouse.png", "mouse2.png", "selected_object.png",
        "selected_object2.png", "water_balloon.png", "heart.png", "cloud.png", "water_surface1.png",
        "water_surface2.png", "star_small.png", "remaining_time_french.png", "remaining_time_english.png",
        "youlost_french.png", "youlost_english.png", "timelimitdeath_french.png", "timelimitdeath_english.png",
        "fullgrass.png", "fullsnow.png", "fullgrassred.png", "whiteTexture.png", "mainmenu.png", "halo.png",
        "fish.png", "logo.png", "character_a.png", "character_i.png", "weapon_enemy1.png", "circle.png",
        "arrow.png", "stone.png",
    };

    // Once per process.
    inline bool setUp()
    {
        for (const char* name : pictureNames)
            ImageLoader::registerMemoryPicture(name, 16, 16, std::vector<unsigned char>(16 * 16 * 4, 200));
        Errors::setQuitHook(throwOnReport);
        GLManager::useNullBackend(true);
        static char programName[] = "fuzz_level";
        static char* argv[] = {programName, NULL};
        deviceManager = new DeviceManager(1, argv, NULL, "Kelva's world", 1024, 768, false);
        return true;
    }

    // A scratch file of this process in the system's temporary folder, for code that reads levels by name.
    inline const std::string& scratchLevelPath()
    {
        static const std::string path = "/tmp/kelva_fuzz_level_" + std::to_string(::getpid()) + ".lvl";
        return path;
    }

    inline void writeScratchLevel(const void* parData, std::size_t parSize)
    {
        FILE* file = std::fopen(scratchLevelPath().c_str(), "wb");
        if (file == NULL || std::fwrite(parData, 1, parSize, file) != parSize || std::fclose(file) != 0)
            std::abort(); // the fuzzer itself cannot work without its scratch file
    }
}

#endif
