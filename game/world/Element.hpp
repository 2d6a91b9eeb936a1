// Everything placed in a level: ElementUnidentified holds the one sprite that draws an element (its position, angle
// and box are the sprite's); Element adds the type numbers and the stored parameters. The scenery owns elements.
#ifndef GAME_WORLD_ELEMENT_HPP
#define GAME_WORLD_ELEMENT_HPP

#include "Core.hpp"
#include "world/ElementType.hpp"

#include <iosfwd>
#include <vector>

class AdvancedBox;
struct LevelEntry;
class Scenery;
class Sprite;

class ElementUnidentified
{
public:
    virtual ~ElementUnidentified();
    virtual void draw();
    static void setIsRendered3D(bool parIsRendered3D) { isRendered3D = parIsRendered3D; }
    static bool getIsRendered3D() { return isRendered3D; }

    bool getMustBeDeleted() const { return mustBeDeleted; }

    AdvancedBox getBoundingBox() const;
    bool isCollidingOther(const ElementUnidentified& parOther) const;        // edge-crossing test, ends count
    bool isRoughlyCollidingOther(const ElementUnidentified& parOther) const; // strict overlap of the limits

    Int2 getPosition() const;
    void setPosition(const Int2& parPosition);
    float getRotationAngle() const;
    void setRotationAngle(float parAngleDegrees);
    Int2 getSpriteSize() const;
    void move(const Float2& parDistance); // sub-pixel, pixels
    Float2 getAccuratePosition() const;
    Int2 getMinPosition() const;
    Int2 getMaxPosition() const;

    Sprite* getSprite() const { return sprite; }

    // Rank of the element among all elements made in this process, from 1: what orders the spatial table's walks
    // (managing, drawing, saving), so they are the same in every run. Never stored in a level file.
    unsigned long long getCreationNumber() const { return creationNumber; }
    // Strict weak order by creation number, for containers of elements.
    struct IsMadeEarlier
    {
        bool operator()(const ElementUnidentified* parA, const ElementUnidentified* parB) const
        {
            return parA->creationNumber < parB->creationNumber;
        }
    };

protected:
    explicit ElementUnidentified(const char* parImageFileName);
    explicit ElementUnidentified(const std::vector<const char*>& parImageFileNames);

    void autoDestroy() { mustBeDeleted = true; }
    void drawIn3DWorld();

    Sprite* sprite; // created and removed through the sprite manager

    static bool isRendered3D;

private:
    ElementUnidentified(const ElementUnidentified&);            // not copyable: it owns a sprite
    ElementUnidentified& operator=(const ElementUnidentified&); // idem

    bool mustBeDeleted;
    unsigned long long creationNumber;

    static unsigned long long nbElementsMade;
};

class Element : public ElementUnidentified
{
    friend class ElementsMaker;

public:
    ~Element() override;
    // What a level file stores of the element: type numbers, position relative to parOrigin, angle, parameters.
    LevelEntry toEntry(const Int2& parOrigin) const;
    // Takes the place, angle and parameters of an entry the codec read (so within the level limits), its position
    // relative to parOrigin; the entry is of the element's type.
    void takeEntry(const LevelEntry& parEntry, const Int2& parOrigin);
    // The parameters of a new element of the class (most have none); a class with parameters hides this one.
    static std::vector<int> getDefaultParametersOfType() { return std::vector<int>(); }

    virtual void manage(Scenery& parScenery);
    virtual unsigned int getIdType() const { return idType; }
    virtual unsigned int getIdSubType() const { return idSubType; }
    bool isOfType(ElementType parType) const { return getIdType() == typeNumber(parType); }
    virtual bool isCollidable() const = 0;
    virtual bool isCatchable() const { return false; }
    // Decided once per class (or subtype); must never change during the element's life.
    virtual bool isOptimizedForNearlyStaticObjects() const { return false; }

    int getParameter(unsigned int indexParameter) const;
    void setParameter(unsigned int indexParameter, int parValue);
    const std::vector<int>& getParameters() const { return parameters; }

protected:
    explicit Element(const char* parImageFileName);
    explicit Element(const std::vector<const char*>& parImageFileNames);

    std::vector<int> parameters;

private:
    unsigned int idType;
    unsigned int idSubType;
};

// "Element (idType=..; idSubType=..; position=(x,y); rotationAngle=..; isCollidable=0|1)", position absolute.
std::ostream& operator<<(std::ostream& parStream, const Element& parElement);

#endif
