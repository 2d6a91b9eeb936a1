/*
 * Ties each placed element to one sprite: the constructors get it from the sprite manager, the
 * destructor gives it back, and position, angle, size and box are read from or written to that
 * sprite, so there is no second copy to keep in step. Element adds type numbers and parameters,
 * and converts to and from LevelEntry with positions relative to an origin. All elements share the
 * flag that chooses 2D or 3D drawing and the counter that numbers them. deviceManager must be
 * usable from the first element's making to the last one's destruction.
 */
#include "world/Element.hpp"

#include "app/everywhere.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Scene3D.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "Utils.hpp"
#include "world/LevelCodec.hpp"

#include <ostream>

bool ElementUnidentified::isRendered3D = false;
// Only ever goes up: a deleted element's number is not given again, so the order by creation
// number has no ties.
unsigned long long ElementUnidentified::nbElementsMade = 0;

ElementUnidentified::ElementUnidentified(const char* parImageFileName)
    : sprite(NULL), mustBeDeleted(false), creationNumber(++nbElementsMade)
{
    sprite = deviceManager->getSpriteManager()->createSprite(parImageFileName, 1, false);
    sprite->freeUselessMemory();
}

ElementUnidentified::ElementUnidentified(const std::vector<const char*>& parImageFileNames)
    : sprite(NULL), mustBeDeleted(false), creationNumber(++nbElementsMade)
{
    std::vector<const char*> names(parImageFileNames);
    sprite = deviceManager->getSpriteManager()->createAnimatedSprite(names, 1, false);
    sprite->freeUselessMemory();
}

ElementUnidentified::~ElementUnidentified()
{
    deviceManager->getSpriteManager()->removeSprite(sprite);
}

void ElementUnidentified::draw()
{
    if (isRendered3D)
        drawIn3DWorld();
    else
        sprite->draw();
}

AdvancedBox ElementUnidentified::getBoundingBox() const
{
    return sprite->getAdvancedBox();
}

bool ElementUnidentified::isCollidingOther(const ElementUnidentified& parOther) const
{
    // Both boxes are fetched from the sprites at each call, so a move made just before is taken
    // into account.
    return getBoundingBox().isThereIntersection(parOther.getBoundingBox());
}

bool ElementUnidentified::isRoughlyCollidingOther(const ElementUnidentified& parOther) const
{
    return getBoundingBox().isThereRoughlyIntersection(parOther.getBoundingBox());
}

Int2 ElementUnidentified::getPosition() const
{
    return sprite->getPosition();
}

void ElementUnidentified::setPosition(const Int2& parPosition)
{
    sprite->setPosition(parPosition);
}

float ElementUnidentified::getRotationAngle() const
{
    return sprite->getRotationAngle();
}

void ElementUnidentified::setRotationAngle(float parAngleDegrees)
{
    sprite->setRotationAngle(parAngleDegrees);
}

Int2 ElementUnidentified::getSpriteSize() const
{
    return sprite->getSize();
}

void ElementUnidentified::move(const Float2& parDistance)
{
    sprite->moveX(parDistance.x());
    sprite->moveY(parDistance.y());
}

Float2 ElementUnidentified::getAccuratePosition() const
{
    return sprite->getAccuratePosition();
}

Int2 ElementUnidentified::getMinPosition() const
{
    return getBoundingBox().getMin();
}

Int2 ElementUnidentified::getMaxPosition() const
{
    return getBoundingBox().getMax();
}

void ElementUnidentified::drawIn3DWorld()
{
    // The 3D mode lasts for this one face; 2D mode is set again so that whatever is drawn next in
    // 2D finds it.
    deviceManager->getScene3D()->set3DMode();
    sprite->drawAsFaceIn3DWorld();
    deviceManager->set2DMode();
}

// Both numbers stay 0 until ElementsMaker::createElementInstance, a friend, sets the real ones.
Element::Element(const char* parImageFileName) : ElementUnidentified(parImageFileName), idType(0), idSubType(0) {}

Element::Element(const std::vector<const char*>& parImageFileNames)
    : ElementUnidentified(parImageFileNames), idType(0), idSubType(0)
{
}

Element::~Element() {}

// With parOrigin (100,20), an element at (350,120) is stored at (250,100); takeEntry adds the same
// origin back.
LevelEntry Element::toEntry(const Int2& parOrigin) const
{
    const Int2 relative = getPosition() - parOrigin;
    LevelEntry entry;
    entry.type = getIdType();
    entry.subType = getIdSubType();
    entry.x = relative.x();
    entry.y = relative.y();
    entry.angle = getRotationAngle();
    entry.parameters = parameters;
    // 0 stands for no source line, as in the entries the codec decodes.
    entry.sourceLine = 0;
    return entry;
}

void Element::takeEntry(const LevelEntry& parEntry, const Int2& parOrigin)
{
    // Level files store no parameter count: the codec reads as many as the type's defaults. A list
    // of another length would shift every entry after it once saved.
    ASSERT(parEntry.parameters.size() == parameters.size(), NULL);
    setPosition(Int2(parEntry.x, parEntry.y) + parOrigin);
    setRotationAngle(parEntry.angle);
    parameters = parEntry.parameters;
}

void Element::manage(Scenery&) {}

int Element::getParameter(unsigned int indexParameter) const
{
    // The index is unsigned, so a negative argument turns into a huge one and fails this check
    // too.
    ASSERT(indexParameter < parameters.size(), NULL);
    return parameters[indexParameter];
}

void Element::setParameter(unsigned int indexParameter, int parValue)
{
    ASSERT(indexParameter < parameters.size(), NULL);
    parameters[indexParameter] = parValue;
}

std::ostream& operator<<(std::ostream& parStream, const Element& parElement)
{
    const Int2 position = parElement.getPosition();
    parStream << "Element (" << "idType=" << parElement.getIdType() << "; " << "idSubType=" << parElement.getIdSubType()
              << "; " << "position=(" << position.x() << "," << position.y() << "); "
              << "rotationAngle=" << parElement.getRotationAngle() << "; "
              << "isCollidable=" << (parElement.isCollidable() ? 1 : 0) << ")";
    return parStream;
}
