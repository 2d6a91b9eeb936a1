// Collision shapes: PositionBox, an axis-aligned rectangle, and AdvancedBox, a rotated and sheared one
// held as its four corners, with the tests between them. Plain values; each sprite owns its own box.
#ifndef INCLUDES_FRAMEKIT_BOXES_HPP
#define INCLUDES_FRAMEKIT_BOXES_HPP

#include "Core.hpp"

#include <iosfwd>

// Left, top, right and bottom limits, in pixels, in that component order.
class PositionBox : public Int4
{
public:
    PositionBox() {} // limits left unset, as for every vector
    PositionBox(int parX0, int parY0, int parX1, int parY1) : Int4(parX0, parY0, parX1, parY1) {}

    int& x0() { return data[0]; }
    int& y0() { return data[1]; }
    int& x1() { return data[2]; }
    int& y1() { return data[3]; }
    const int& x0() const { return data[0]; }
    const int& y0() const { return data[1]; }
    const int& x1() const { return data[2]; }
    const int& y1() const { return data[3]; }
};

// Writes "PositionBox (x0=1;y0=2;x1=3;y1=4)".
std::ostream& operator<<(std::ostream& parStream, const PositionBox& parBox);

// Corners in pixels, in this order: 0 right-bottom, 1 left-bottom, 2 left-top, 3 right-top (before
// rotation); walking 0, 1, 2, 3 goes once round the quadrilateral. Every test below relies on that order.
class AdvancedBox : public BasicVector<4, Int2>
{
public:
    AdvancedBox() {} // corners left unset
    AdvancedBox(const Int2& parRightBottom, const Int2& parLeftBottom, const Int2& parLeftTop,
                const Int2& parRightTop)
        : BasicVector<4, Int2>(parRightBottom, parLeftBottom, parLeftTop, parRightTop)
    {
    }

    const Int2& getRightBottomPoint() const { return data[0]; }
    const Int2& getLeftBottomPoint() const { return data[1]; }
    const Int2& getLeftTopPoint() const { return data[2]; }
    const Int2& getRightTopPoint() const { return data[3]; }

    Int2 getMin() const;             // smallest x and smallest y of the corners, each on its own
    Int2 getMax() const;             // largest x and largest y of the corners, each on its own
    PositionBox getBoxLimits() const; // getMin() and getMax() as one axis-aligned box

    // The rectangle parSize, whose point parHotSpot (from its left-top corner) sits at parPos, turned about
    // parPos by angleDegrees (clockwise on screen), then the top corners moved right by xTopDeformation and
    // the bottom ones by xBottomDeformation. Finite angle and pixel-range coordinates expected.
    void calculate(const Int2& parPos, const Int2& parSize, const Int2& parHotSpot, float angleDegrees,
                   int xTopDeformation, int xBottomDeformation);

    bool isThereIntersection(const AdvancedBox& parOther) const; // same as isThereIntersectionFast
    bool isThereIntersection(const Int2& pointToTest) const;     // same as isThereIntersectionSlow

    // Upright box: a point on the border is outside. Turned or sheared box: the point is inside when the
    // corners turn clockwise around it; on its border the answer depends on rounding of the angles.
    bool isThereIntersectionSlow(const Int2& pointToTest) const;
    // A corner of either box strictly inside the other; boxes crossing like a plus sign are missed.
    bool isThereIntersectionSlow(const AdvancedBox& parOther) const;
    // Some edge of this box crosses some edge of the other, end points count (touching edges cross);
    // a box wholly inside the other is missed.
    bool isThereIntersectionFast(const AdvancedBox& parOther) const;
    // The axis-aligned limits overlap; strict: touching edges do not overlap.
    bool isThereRoughlyIntersection(const AdvancedBox& parOther) const;
};

// (posX, posY) turned by angleRadians about the centre, rounded half away from zero, then moved right by
// xDeformation (the shear is not turned). The distance to the centre comes out up to about 0.17 % long.
Int2 getRotatedPoint(int posX, int posY, float angleRadians, int posRotationCenterX, int posRotationCenterY,
                     int xDeformation);

// Do the segments AB and CD cross: end points count; parallel segments (collinear ones too) never cross.
bool intersectionSegments(const Int2& ptA, const Int2& ptB, const Int2& ptC, const Int2& ptD);

// A corner of parFirst lies inside parSecond; a corner on the border of parSecond is outside.
bool isThereIntersection2(const AdvancedBox& parFirst, const AdvancedBox& parSecond);

#endif
