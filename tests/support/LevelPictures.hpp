// Every picture a level, its elements, the heroine and the overlay ask the image loader for, with the sizes the game's
// own pictures have: the one list that the headless world tests and the level fuzz targets both serve from memory.
// Header only, so the fuzz build needs no test library. Owner: the world tests.
#ifndef TESTS_SUPPORT_LEVEL_PICTURES_HPP
#define TESTS_SUPPORT_LEVEL_PICTURES_HPP

#include <cstring>

namespace levelpictures
{
    // A picture missing here ends a headless level with "can't find"; one too many costs nothing.
    inline const char* const names[] = {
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
        "enemy1_walk1.png", "enemy1_walk2.png", "player_collision.png", "editor_heroine.png", "player_legs_front.png",
        "player_head_front.png", "flying_enemy1.png", "flying_enemy2.png", "flying_enemy3.png", "flying_enemy4.png",
        "empty_potion.png", "secret1.png", "secret2.png", "secret3.png", "stone_exploding1.png",
        "stone_exploding2.png", "star_fading1.png", "star_fading2.png",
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
        "selected_object2.png", "water_balloon.png", "heart.png", "breath.png",
        // The sky, the sea and the intro.
        "halo.png", "fish.png", "logo.png", "character_a.png", "character_i.png",
        // What the foes carry and throw: the walker's weapon and its circle, the flyer's arrow and stones.
        "weapon_enemy1.png", "circle.png", "arrow.png", "stone.png"};

    struct Size
    {
        const char* name;
        int width;
        int height;
    };

    // The pictures that are not 64 x 64. Sizes matter beyond looks: the water surface and the sky are tiled across
    // the window, and tests measure sprites, boxes and collisions in these pixels.
    inline const Size sizes[] = {
        {"brick.png", 64, 32}, {"player_collision.png", 64, 128}, {"star_small.png", 32, 32},
        {"remaining_time_english.png", 128, 32}, {"youlost_english.png", 256, 64},
        {"timelimitdeath_english.png", 256, 64}, {"castle_big.png", 256, 256}, {"heart.png", 64, 32},
        {"mouse.png", 32, 32}, {"mouse2.png", 32, 32}, {"water_balloon.png", 32, 32},
        {"sun.png", 256, 256}, {"halo.png", 256, 256}, {"cloud.png", 256, 128}, {"fish.png", 64, 32},
        {"water_surface1.png", 128, 32}, {"water_surface2.png", 128, 32}, {"logo.png", 512, 256},
        {"character_a.png", 128, 128}, {"character_i.png", 128, 128},
        {"weapon_enemy1.png", 64, 256}, {"editor_heroine.png", 64, 256}, {"arrow.png", 64, 32}, {"stone.png", 32, 32},
        {"breath.png", 16, 16}};

    inline void sizeOf(const char* parName, int& outWidth, int& outHeight)
    {
        outWidth = 64;
        outHeight = 64;
        for (const Size& size : sizes)
            if (std::strcmp(size.name, parName) == 0)
            {
                outWidth = size.width;
                outHeight = size.height;
            }
    }
}

#endif
