// The level's sea: the animated surface tiles on the water line, the tinted water below it, the dark deep zone
// from 1000 pixels down, and a fish swimming across. Owned by the world, one per level.
#ifndef GAME_AMBIENCE_UNDERWATER_HPP
#define GAME_AMBIENCE_UNDERWATER_HPP

#include "Core.hpp"

class Sprite;

class Underwater
{
public:
    static constexpr int deepZoneDepth = 1000; // pixels below the surface where the water starts to darken
    static constexpr int surfaceTileStep = 128; // pixels: the tiling follows the origin modulo this step

    Underwater();
    virtual ~Underwater();
    Underwater(const Underwater&) = delete;
    Underwater& operator=(const Underwater&) = delete;

    // originPosition: screen position of the scenery origin; the surface lies on its y.
    // isRendered3D: the surface tiles are laid as faces of the 3D look.
    void draw(const Int2& originPosition, bool isRendered3D);

    // x of the first surface tile's phase for an origin at parOriginX: 0 .. 127 for x >= 0, 1 .. 128 for x < 0.
    static int surfaceTilePhase(int parOriginX);

    float getFishPositionX() const { return fishPositionX; }
    const Sprite* getFish() const { return fish; }
    const Sprite* getWaterSurface() const { return waterSurface; }
    int getNbSurfaceTilesDrawnLastTime() const { return nbSurfaceTilesDrawn; }
    bool wasBodyDrawnLastTime() const { return wasBodyDrawn; }
    bool wasDeepZoneDrawnLastTime() const { return wasDeepZoneDrawn; }

private:
    void swimFish(const Int2& parOriginPosition);
    void drawSurface(const Int2& parOriginPosition, bool parIsRendered3D);

    Sprite* waterSurface;
    Sprite* fish;
    float fishPositionX; // pixels, relative to the scenery origin
    int nbSurfaceTilesDrawn;
    bool wasBodyDrawn;
    bool wasDeepZoneDrawn;
};

#endif
