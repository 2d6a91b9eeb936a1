/*
 * Holds a picture or a series of same-sized pictures with its placement, and hands it to the
 * device manager or the 3D scene for drawing. Setters store position, scale, angle, hot spot and
 * deformation and raise mustUpdate, which makes getAdvancedBox work out the drawn corners again.
 * The position is split into whole pixels in pos and a fraction in posInPixel, so slow moves add
 * up. Most drawing methods end with manageAnimation, so the animation advances as a side effect of
 * drawing.
 */
#include "Sprite.hpp"

#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Image.hpp"
#include "Scene3D.hpp"
#include "Utils.hpp"

#include <cmath>

// The hot spot is taken from the first picture at scale 1, in its own pixels. Animation starts
// switched on only when there are at least two pictures.
Sprite::Sprite(DeviceManager* parDeviceManager, std::vector<Image*>& parImages, int parHotSpotAlignment)
    : images(parImages), isAnimationRunning(parImages.size() >= 2), pos(0, 0), posInPixel(0.0f, 0.0f),
      hotSpot(0, 0), mirrorX(false), mirrorY(false), scale(1.0f, 1.0f), deviceManager(parDeviceManager),
      angle(0.0f), timerForAnimation(0), currentImage(0), periodOneFrame(100), animationIdFirst(0),
      animationIdLast(parImages.empty() ? 0 : static_cast<unsigned int>(parImages.size() - 1)),
      advancedBox(Int2(0, 0), Int2(0, 0), Int2(0, 0), Int2(0, 0)), mustUpdate(true), xTopDeformation(0),
      xBottomDeformation(0)
{
    ASSERT(images.size() >= 1, NULL);
    const int w = images[0]->getWidth();
    const int h = images[0]->getHeight();
    switch (parHotSpotAlignment)
    {
    case 1: hotSpot = Int2(0, 0); break;
    case 2: hotSpot = Int2(w / 2, h / 2); break;
    case 3: hotSpot = Int2(w, h); break;
    case 4: hotSpot = Int2(0, h / 2); break;
    case 5: hotSpot = Int2(w, h / 2); break;
    default: ERROR_AND_QUIT("Sprite::Sprite : unknown value of hotSpotAlignment");
    }
}

void Sprite::setPosition(int x, int y)
{
    pos = Int2(x, y);
    mustUpdate = true;
}

void Sprite::setPosition(const Int2& parPosition)
{
    pos = parPosition;
    mustUpdate = true;
}

// The cast cuts toward zero, so a negative coordinate leaves a negative remainder: -2.5 becomes -2
// and -0.5. The next moveX or moveY on that axis brings it back into range, here as -3 and 0.5.
void Sprite::setPosition(float x, float y)
{
    pos = Int2(static_cast<int>(x), static_cast<int>(y));
    posInPixel = Float2(x - pos.x(), y - pos.y());
    mustUpdate = true;
}

void Sprite::setPosition(const Int2& parWhole, const Float2& parRemainder)
{
    pos = parWhole;
    posInPixel = parRemainder;
    mustUpdate = true;
}

// The fraction in posInPixel is kept, so later moves carry on from it.
void Sprite::setPositionX(int x)
{
    pos.setX(x);
    mustUpdate = true;
}

void Sprite::setPositionY(int y)
{
    pos.setY(y);
    mustUpdate = true;
}

// Moves the whole part of the remainder into the position and leaves the rest within [0, 1). From
// position 3, a remainder of 1.25 gives 4 and 0.25, and one of -0.25 gives 2 and 0.75.
void Sprite::normaliseRemainder(int& parPos, float& parRemainder)
{
    if (parRemainder < 0.0f || parRemainder >= 1.0f)
    {
        const float whole = std::floor(parRemainder);
        parPos += static_cast<int>(whole);
        parRemainder -= whole;
        // Rounding can leave the remainder a hair outside [0, 1).
        if (parRemainder < 0.0f)
        {
            parRemainder += 1.0f;
            parPos -= 1;
        }
        else if (parRemainder >= 1.0f)
        {
            parRemainder -= 1.0f;
            parPos += 1;
        }
    }
}

void Sprite::moveX(float parDistance)
{
    posInPixel.x() += parDistance;
    normaliseRemainder(pos.x(), posInPixel.x());
    ASSERT(posInPixel.x() >= 0.f && posInPixel.x() < 1.f, NULL);
    mustUpdate = true;
}

void Sprite::moveY(float parDistance)
{
    posInPixel.y() += parDistance;
    normaliseRemainder(pos.y(), posInPixel.y());
    ASSERT(posInPixel.y() >= 0.f && posInPixel.y() < 1.f, NULL);
    mustUpdate = true;
}

// The first picture stands for all frames, so the size stays the same while the animation runs.
// The scaled value is cut to a whole pixel, not rounded.
int Sprite::getWidth() const
{
    return static_cast<int>(images[0]->getWidth() * scale.x());
}

int Sprite::getHeight() const
{
    return static_cast<int>(images[0]->getHeight() * scale.y());
}

Int2 Sprite::getSize() const
{
    return Int2(getWidth(), getHeight());
}

void Sprite::setScale(float parScale)
{
    scale = Float2(parScale, parScale);
    mustUpdate = true;
}

void Sprite::setScale(const Float2& parScale)
{
    scale = parScale;
    mustUpdate = true;
}

// Fits the sprite inside rectSize without distorting it, by using the smaller of the two factors.
// A 100x50 picture in a 50x50 rectangle has factors 0.5 and 1, so it is shown at 50x25. The factor
// comes from the unscaled picture and replaces any former scale.
void Sprite::setSizeDelimiters(const Int2& rectSize)
{
    const float factorX = static_cast<float>(rectSize.x()) / images[0]->getWidth();
    const float factorY = static_cast<float>(rectSize.y()) / images[0]->getHeight();
    const float factor = factorX < factorY ? factorX : factorY;
    scale = Float2(factor, factor);
    mustUpdate = true;
}

void Sprite::setRotationAngle(float parAngle)
{
    angle = parAngle;
    mustUpdate = true;
}

void Sprite::setXDeformation(int parTop, int parBottom)
{
    xTopDeformation = parTop;
    xBottomDeformation = parBottom;
    mustUpdate = true;
}

void Sprite::setHotSpotRelativePosition(const Int2& parHotSpot)
{
    hotSpot = parHotSpot;
    mustUpdate = true;
}

// Uses the scaled size, so it must be called again after a change of scale to stay on the centre.
void Sprite::setHotSpotOnCenter()
{
    hotSpot = Int2(getWidth() / 2, getHeight() / 2);
    mustUpdate = true;
}

// No box update is needed: the mirror flags are passed along at each draw and do not move the
// corners.
void Sprite::setMirror(bool parMirrorX, bool parMirrorY)
{
    mirrorX = parMirrorX;
    mirrorY = parMirrorY;
}

void Sprite::freeUselessMemory()
{
    for (std::size_t i = 0; i < images.size(); i++)
        images[i]->freeUselessMemory();
}

void Sprite::setAnimationSpeed(unsigned int parPeriodOneFrame)
{
    ASSERT(parPeriodOneFrame != 0, NULL);
    periodOneFrame = parPeriodOneFrame;
}

void Sprite::setAnimationRun(bool parIsRunning)
{
    isAnimationRunning = parIsRunning;
}

// Checked against all pictures, not against the animation range. A frame beyond the range's end is
// shown until the next step, which goes back to animationIdFirst.
void Sprite::setAnimationFrame(unsigned int parFrame)
{
    ASSERT(parFrame < images.size(), "Sprite::setAnimationFrame: bad frame");
    currentImage = parFrame;
}

// Both ends are included. A current frame outside the new range jumps to its start, while one
// inside is kept so that the animation does not jerk.
void Sprite::setAnimationRange(unsigned int idFirstImage, unsigned int idLastImage)
{
    ASSERT(idLastImage < images.size(), "Sprite::setAnimationFirstImageAndLastImage: bad idLastImage value");
    ASSERT(idFirstImage <= idLastImage, "Sprite::setAnimationFirstImageAndLastImage: bad values");
    animationIdFirst = idFirstImage;
    animationIdLast = idLastImage;
    if (currentImage < animationIdFirst || currentImage > animationIdLast)
        currentImage = animationIdFirst;
}

void Sprite::restartAnimation()
{
    currentImage = animationIdFirst;
}

void Sprite::manageAnimation()
{
    if (!isAnimationRunning)
        return;
    const long now = Utils::getTime();
    // At most one frame passes per call, and the timer restarts from now, so a long pause between
    // draws does not cause a burst of frames. With a period of 100 and a timer at 1000, time 1100
    // changes nothing and 1101 steps.
    if (timerForAnimation + static_cast<long>(periodOneFrame) < now)
    {
        timerForAnimation = static_cast<int>(now);
        currentImage++;
        if (currentImage > animationIdLast)
            currentImage = animationIdFirst;
    }
}

void Sprite::draw()
{
    const Image* image = images[currentImage];
    ASSERT(image != NULL, NULL);
    DrawCommand command = GLManager::describeTexturedBox(static_cast<unsigned int>(image->getIdTexture()),
                                                         getAdvancedBox(), mirrorX, mirrorY);
    command.picture = image->getFileName().c_str();
    command.frame = currentImage;
    command.position = pos;
    command.size = getSize();
    command.angle = angle;
    deviceManager->draw(command);
    // Stepping comes after the draw, so the command above describes the frame that was current on
    // entry.
    manageAnimation();
}

void Sprite::drawAsFaceIn3DWorld()
{
    const Image* image = images[currentImage];
    ASSERT(image != NULL, "images[currentImage]!= NULL");
    deviceManager->getScene3D()->draw2DFaceIn3DEnvironment(static_cast<unsigned int>(image->getIdTexture()),
                                                           getAdvancedBox(), mirrorX, mirrorY);
    manageAnimation();
}

void Sprite::drawAsCubeIn3DWorld(Sprite* parTop, Sprite* parBottom, int depthCube)
{
    // A block made before the 3D look was switched on has no top and bottom pictures: its own stand in.
    const Sprite* top = parTop != NULL ? parTop : this;
    const Sprite* bottom = parBottom != NULL ? parBottom : this;
    const unsigned int sides = static_cast<unsigned int>(getImageConst()->getIdTexture());
    deviceManager->getScene3D()->draw3DCubeIn3DEnvironment(
        sides, static_cast<unsigned int>(top->getImageConst()->getIdTexture()),
        static_cast<unsigned int>(bottom->getImageConst()->getIdTexture()), getAdvancedBox(), depthCube);
    manageAnimation();
}

void Sprite::drawAsCylinderIn3DWorld(int subDiv)
{
    const Image* image = getImageConst();
    // A quarter of the scaled width, cut to a whole number: a picture 50 wide at scale 2 gives 25.
    const int width = static_cast<int>(static_cast<float>(image->getWidth()) * scale.x()) / 4;
    const int height = static_cast<int>(static_cast<float>(image->getHeight()) * scale.y());
    deviceManager->getScene3D()->draw3DCylinderIn3DEnvironment(static_cast<unsigned int>(image->getIdTexture()), pos,
                                                               angle, static_cast<float>(width),
                                                               static_cast<float>(height), subDiv, 1);
}

const AdvancedBox& Sprite::getAdvancedBox()
{
    if (mustUpdate)
        advancedBox.calculate(pos, getSize(), hotSpot, angle, xTopDeformation, xBottomDeformation);
    return advancedBox;
}

// Clearing mustUpdate keeps the given box in use until a setter raises the flag again; the next
// drawing would otherwise replace it with one calculated from the sprite's own values.
void Sprite::setAdvancedBox(const AdvancedBox& parBox)
{
    advancedBox = parBox;
    mustUpdate = false;
}

std::ostream& operator<<(std::ostream& parStream, const Sprite& parSprite)
{
    return parStream << "Sprite (x=" << parSprite.getAccuratePositionX() << ";y=" << parSprite.getAccuratePositionY()
                     << ";image=" << static_cast<const void*>(parSprite.getImageConst()) << ")";
}
