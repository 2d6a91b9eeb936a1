#include "world/Element.hpp"

#include "app/everywhere.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Font.hpp"
#include "Scene3D.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "Utils.hpp"
#include "LittleEndian.hpp"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

bool ElementUnidentified::isRendered3D = false;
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

void ElementUnidentified::saveToFile(std::ostream& parStream, const Int2& parOrigin)
{
    const Int2 relative = sprite->getPosition() - parOrigin;
    LittleEndian::writeInt32(parStream, relative.x());
    LittleEndian::writeInt32(parStream, relative.y());
    LittleEndian::writeFloat(parStream, sprite->getRotationAngle());
}

void ElementUnidentified::loadFromFile(std::istream& parStream, const Int2& parOrigin)
{
    int32_t x, y;
    float angle;
    if (!LittleEndian::readInt32(parStream, x) || !LittleEndian::readInt32(parStream, y) ||
        !LittleEndian::readFloat(parStream, angle))
        return;
    if (x < -maxStoredAbsoluteX || x > maxStoredAbsoluteX || y < -maxStoredAbsoluteY || y > maxStoredAbsoluteY)
    {
        std::ostringstream message;
        message << "Level file: element position (" << x << "," << y << ") lies outside the level limits (+-"
                << maxStoredAbsoluteX << ", +-" << maxStoredAbsoluteY << ")";
        ERROR_AND_QUIT(message.str().c_str());
    }
    if (!std::isfinite(angle))
        ERROR_AND_QUIT("Level file: element rotation angle is not a number");
    sprite->setPosition(Int2(x, y) + parOrigin);
    sprite->setRotationAngle(angle);
}

AdvancedBox ElementUnidentified::getBoundingBox() const
{
    return sprite->getAdvancedBox();
}

bool ElementUnidentified::isCollidingOther(const ElementUnidentified& parOther) const
{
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
    deviceManager->getScene3D()->set3DMode();
    sprite->drawAsFaceIn3DWorld();
    deviceManager->set2DMode();
}

void ElementUnidentified::drawBoundingBoxInfos() const
{
    Font* font = Font::getDefaultFont();
    ASSERT(font != NULL, NULL);
    const AdvancedBox box = getBoundingBox();
    for (int i = 0; i < 4; i++)
    {
        std::ostringstream text;
        text << box[i].x() << "x" << box[i].y();
        font->drawText(box[i].x(), box[i].y(), text.str().c_str(), 1.0f, -1, false);
    }
}

Element::Element(const char* parImageFileName) : ElementUnidentified(parImageFileName), idType(0), idSubType(0) {}

Element::Element(const std::vector<const char*>& parImageFileNames)
    : ElementUnidentified(parImageFileNames), idType(0), idSubType(0)
{
}

Element::~Element() {}

void Element::saveToFile(std::ostream& parStream, const Int2& parOrigin)
{
    ElementUnidentified::saveToFile(parStream, parOrigin);
    for (size_t i = 0; i < parameters.size(); i++)
        LittleEndian::writeInt32(parStream, parameters[i]);
}

void Element::loadFromFile(std::istream& parStream, const Int2& parOrigin)
{
    ElementUnidentified::loadFromFile(parStream, parOrigin);
    for (size_t i = 0; i < parameters.size(); i++)
    {
        int32_t value;
        if (!LittleEndian::readInt32(parStream, value))
            return;
        // The editor writes every parameter on screen, which only works inside this range.
        if (value <= minParameterValueExcluded || value >= maxParameterValueExcluded)
        {
            std::ostringstream message;
            message << "Level file: element parameter " << value << " lies outside " << minParameterValueExcluded
                    << " .. " << maxParameterValueExcluded << " (exclusive)";
            ERROR_AND_QUIT(message.str().c_str());
        }
        parameters[i] = value;
    }
}

std::vector<int> Element::getDefaultParameters() const
{
    return std::vector<int>();
}

void Element::manage(Scenery&) {}

int Element::getParameter(unsigned int indexParameter) const
{
    ASSERT(indexParameter < parameters.size(), NULL);
    return parameters[indexParameter];
}

void Element::setParameter(unsigned int indexParameter, int parValue)
{
    ASSERT(indexParameter < parameters.size(), NULL);
    parameters[indexParameter] = parValue;
}

void Element::resizeParameters()
{
    const std::vector<int> tmp = getDefaultParameters();
    ASSERT(parameters.size() <= tmp.size(), NULL);
    for (size_t i = parameters.size(); i < tmp.size(); i++)
        parameters.push_back(tmp[i]);
    ASSERT(parameters.size() == tmp.size(), NULL);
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
