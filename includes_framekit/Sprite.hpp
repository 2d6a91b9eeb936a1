// The one drawable object of the game: a picture or an animation of same-sized pictures, placed at a whole-pixel
// position with a sub-pixel remainder, turned about its hot spot, scaled, mirrored and sheared.
// Sprites are made and destroyed only by the SpriteManager, which owns their images.
#ifndef INCLUDES_FRAMEKIT_SPRITE_HPP
#define INCLUDES_FRAMEKIT_SPRITE_HPP

#include "Boxes.hpp"
#include "Core.hpp"

#include <ostream>
#include <vector>

class DeviceManager;
class Image;

class Sprite
{
public:
    // Hot-spot codes: 1 top-left, 2 centre, 3 bottom-right, 4 middle of the left side, 5 middle of the right side.
    Sprite(DeviceManager* parDeviceManager, std::vector<Image*>& parImages, int parHotSpotAlignment);

    void setPosition(int x, int y);
    void setPosition(const Int2& parPosition);
    void setPosition(float x, float y); // whole part to pos, fraction (toward zero) to the remainder
    void setPositionX(int x);
    void setPositionY(int y);
    // Sub-pixel motion: the remainder stays in [0, 1) and the whole pixels go to the position.
    void moveX(float parDistance);
    void moveY(float parDistance);
    int getPositionX() const { return pos.x(); }
    int getPositionY() const { return pos.y(); }
    const Int2& getPosition() const { return pos; }
    // The sub-pixel part on its own, exact, and both parts set at once: for whoever keeps a position as a sprite
    // does and must hand it back unchanged.
    const Float2& getRemainder() const { return posInPixel; }
    void setPosition(const Int2& parWhole, const Float2& parRemainder);
    // The arithmetic of moveX and moveY: the remainder back into [0, 1), the whole pixels into parPos.
    static void normaliseRemainder(int& parPos, float& parRemainder);
    float getAccuratePositionX() const { return pos.x() + posInPixel.x(); }
    float getAccuratePositionY() const { return pos.y() + posInPixel.y(); }
    Float2 getAccuratePosition() const { return Float2(getAccuratePositionX(), getAccuratePositionY()); }

    // Scaled size of the first image, each axis truncated toward zero.
    int getWidth() const;
    int getHeight() const;
    Int2 getSize() const;
    void setScale(float parScale);
    void setScale(const Float2& parScale);
    const Float2& getScale() const { return scale; }
    float getScaleSimple() const { return scale.x(); }
    // Fits the sprite into the rectangle, keeping its aspect ratio.
    void setSizeDelimiters(const Int2& rectSize);

    void setRotationAngle(float parAngle); // degrees, clockwise on screen
    float getRotationAngle() const { return angle; }
    void setXDeformation(int parTop, int parBottom); // pixels added to the x of the top / bottom corners
    void setHotSpotRelativePosition(const Int2& parHotSpot);
    void setHotSpotOnCenter();
    const Int2& getHotSpot() const { return hotSpot; }
    void setMirror(bool parMirrorX, bool parMirrorY);
    bool getMirrorX() const { return mirrorX; }
    bool getMirrorY() const { return mirrorY; }

    Image* getImage() { return images[0]; }
    Image* getCurrentImage() { return images[currentImage]; }
    const Image* getImageConst() const { return images[0]; }
    std::vector<Image*>& getImages() { return images; }
    void freeUselessMemory();

    void setAnimationSpeed(unsigned int parPeriodOneFrame); // milliseconds per frame, not 0
    void setAnimationRun(bool parIsRunning);
    bool getAnimationRun() const { return isAnimationRunning; }
    void setAnimationFrame(unsigned int parFrame);
    unsigned int getAnimationCurrentImage() const { return currentImage; }
    void setAnimationRange(unsigned int idFirstImage, unsigned int idLastImage);
    void restartAnimation();
    // Advances at most one frame per call once the frame's period has passed; a late call does not catch up.
    void manageAnimation();

    void draw();
    // The 3D look (Scene3D), between Scene3D::set3DMode and GLManager::set2DMode. The face and the box advance the
    // animation as draw does; the cylinder does not.
    void drawAsFaceIn3DWorld();
    void drawAsCubeIn3DWorld(Sprite* parTop, Sprite* parBottom, int depthCube);
    void drawAsCylinderIn3DWorld(int subDiv);

    // The four screen corners of the drawn quadrilateral, recomputed while a change is pending.
    const AdvancedBox& getAdvancedBox();
    void setAdvancedBox(const AdvancedBox& parBox);

private:
    std::vector<Image*> images; // belong to the sprite manager's image bank
    bool isAnimationRunning;
    Int2 pos;
    Float2 posInPixel; // sub-pixel remainder, in [0, 1) on each axis
    Int2 hotSpot;      // pixels from the picture's top-left corner
    bool mirrorX;
    bool mirrorY;
    Float2 scale;
    DeviceManager* deviceManager;
    float angle; // degrees
    int timerForAnimation;        // milliseconds, time of the last frame change
    unsigned int currentImage;
    unsigned int periodOneFrame; // milliseconds
    unsigned int animationIdFirst;
    unsigned int animationIdLast;
    AdvancedBox advancedBox;
    bool mustUpdate;
    int xTopDeformation;    // pixels
    int xBottomDeformation; // pixels
};

std::ostream& operator<<(std::ostream& parStream, const Sprite& parSprite);

#endif
