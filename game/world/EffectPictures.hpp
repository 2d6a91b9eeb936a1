// The pictures of everything a level makes while it is played (impacts, stones, sparks, splashes, the stars that
// puzzles and the boss leave, the enemies' weapons): held in the sprite manager from the level's loading to its
// end. Without this each effect decoded and uploaded its picture when it appeared and freed it when it faded, a
// hitch of tens of milliseconds every time. Owned by the world.
#ifndef GAME_WORLD_EFFECT_PICTURES_HPP
#define GAME_WORLD_EFFECT_PICTURES_HPP

#include <vector>

class SpriteManager;

class EffectPictures
{
public:
    explicit EffectPictures(SpriteManager& parSprites);
    ~EffectPictures();

    // Each hold is let go once: a copy would let them go twice.
    EffectPictures(const EffectPictures&) = delete;
    EffectPictures& operator=(const EffectPictures&) = delete;

    // Every picture held, each once.
    static const std::vector<const char*>& getFileNames();

private:
    SpriteManager& sprites;
};

#endif
