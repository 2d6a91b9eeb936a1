#include "Boxes.hpp"

#include "ErrorsManager.hpp"
#include "MathManager.hpp"

#include <cmath>
#include <ostream>

std::ostream& operator<<(std::ostream& parStream, const PositionBox& parBox)
{
    return parStream << "PositionBox (x0=" << parBox.x0() << ";y0=" << parBox.y0() << ";x1=" << parBox.x1()
                     << ";y1=" << parBox.y1() << ")";
}

Int2 AdvancedBox::getMin() const
{
    Int2 result = data[0];
    for (int i = 1; i < 4; i++)
    {
        if (data[i].x() < result.x())
            result.x() = data[i].x();
        if (data[i].y() < result.y())
            result.y() = data[i].y();
    }
    return result;
}

Int2 AdvancedBox::getMax() const
{
    Int2 result = data[0];
    for (int i = 1; i < 4; i++)
    {
        if (data[i].x() > result.x())
            result.x() = data[i].x();
        if (data[i].y() > result.y())
            result.y() = data[i].y();
    }
    return result;
}

PositionBox AdvancedBox::getBoxLimits() const
{
    const Int2 min = getMin();
    const Int2 max = getMax();
    return PositionBox(min.x(), min.y(), max.x(), max.y());
}

void AdvancedBox::calculate(const Int2& parPos, const Int2& parSize, const Int2& parHotSpot, float angleDegrees,
                            int xTopDeformation, int xBottomDeformation)
{
    const float angleRadians = static_cast<float>(M_PI * angleDegrees / 180.0);
    const int left = parPos.x() - parHotSpot.x();
    const int right = left + parSize.width();
    const int top = parPos.y() - parHotSpot.y();
    const int bottom = top + parSize.height();
    data[0] = getRotatedPoint(right, bottom, angleRadians, parPos.x(), parPos.y(), xBottomDeformation);
    data[1] = getRotatedPoint(left, bottom, angleRadians, parPos.x(), parPos.y(), xBottomDeformation);
    data[2] = getRotatedPoint(left, top, angleRadians, parPos.x(), parPos.y(), xTopDeformation);
    data[3] = getRotatedPoint(right, top, angleRadians, parPos.x(), parPos.y(), xTopDeformation);
}

namespace
{
    // Halves go away from zero. The sum runs in double: in float, 0.49999997 + 0.5 would round up to 1.
    int roundHalfAwayFromZero(float parValue)
    {
        const double value = parValue;
        return static_cast<int>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
    }
}

Int2 getRotatedPoint(int posX, int posY, float angleRadians, int posRotationCenterX, int posRotationCenterY,
                     int xDeformation)
{
    const float dx = static_cast<float>(posX - posRotationCenterX);
    const float dy = static_cast<float>(posY - posRotationCenterY);
    const float angleNewPos = std::atan2(dy, dx);
    // At the centre itself the inverse root is huge but finite, so the point stays at the centre.
    const float moduleNewPos = 1 / MathManager::fastInverseSqrt(dx * dx + dy * dy);
    const float finalAngle = angleNewPos + angleRadians;
    const float rx = static_cast<float>(std::cos(static_cast<double>(finalAngle)) * moduleNewPos);
    const float ry = static_cast<float>(std::sin(static_cast<double>(finalAngle)) * moduleNewPos);
    return Int2(roundHalfAwayFromZero(rx) + posRotationCenterX + xDeformation,
                roundHalfAwayFromZero(ry) + posRotationCenterY);
}

bool AdvancedBox::isThereIntersection(const AdvancedBox& parOther) const
{
    return isThereIntersectionFast(parOther);
}

bool AdvancedBox::isThereIntersection(const Int2& pointToTest) const
{
    return isThereIntersectionSlow(pointToTest);
}

namespace
{
    bool isUpright(const AdvancedBox& parBox)
    {
        return parBox[0].y() == parBox[1].y() && parBox[1].x() == parBox[2].x() && parBox[3].x() == parBox[0].x()
               && parBox[3].x() > parBox[1].x() && parBox[0].y() > parBox[2].y();
    }

    // Direction from the point to the corner, with y turned upwards. Doubles, so no subtraction can overflow
    // whatever the coordinates. The y is negated as 0 - y, never -y: the difference is a whole number, whose
    // negation is +0 when it is 0, and atan2(-0, -1) = -pi where atan2(+0, -1) = +pi. With -0, points on some
    // edges of a turned box would count as inside.
    float angleSeenFrom(const Int2& parPoint, const Int2& parCorner)
    {
        const double x = static_cast<double>(parCorner.x()) - parPoint.x();
        const double y = static_cast<double>(parCorner.y()) - parPoint.y();
        return static_cast<float>(std::atan2(0.0 - y, x));
    }
}

bool AdvancedBox::isThereIntersectionSlow(const Int2& pointToTest) const
{
    // Most decor is upright: four comparisons instead of eight atan2.
    if (isUpright(*this))
        return data[1].x() < pointToTest.x() && pointToTest.x() < data[3].x() && data[2].y() < pointToTest.y()
               && pointToTest.y() < data[0].y();

    // Inside means the corners, seen from the point, turn clockwise at every edge: the angle to the next
    // corner is smaller, once the two angles are brought within half a turn of each other.
    for (int i = 0; i < 4; i++)
    {
        float anglePointBox1 = angleSeenFrom(pointToTest, data[i]);
        float anglePointBox2 = angleSeenFrom(pointToTest, data[(i + 1) % 4]);
        if (anglePointBox1 > anglePointBox2 + M_PI)
        {
            anglePointBox1 = static_cast<float>(anglePointBox1 - 2 * M_PI);
            ASSERT(anglePointBox1 <= anglePointBox2 + M_PI, NULL);
        }
        else if (anglePointBox2 > anglePointBox1 + M_PI)
        {
            anglePointBox2 = static_cast<float>(anglePointBox2 - 2 * M_PI);
            ASSERT(anglePointBox2 <= anglePointBox1 + M_PI, NULL);
        }
        if (anglePointBox2 >= anglePointBox1)
            return false;
    }
    return true;
}

bool isThereIntersection2(const AdvancedBox& parFirst, const AdvancedBox& parSecond)
{
    for (int i = 0; i < 4; i++)
        if (parSecond.isThereIntersectionSlow(parFirst[i]))
            return true;
    return false;
}

bool AdvancedBox::isThereIntersectionSlow(const AdvancedBox& parOther) const
{
    return isThereIntersection2(*this, parOther) || isThereIntersection2(parOther, *this);
}

namespace
{
    // Any float outside the int range, or NaN, cannot be a crossing point of integer segments; checking
    // first keeps the conversion to int defined.
    bool isInIntRange(float parValue)
    {
        return std::fabs(parValue) < 2147483648.0f;
    }

    bool isOutsideRange(int parValue, int parEnd1, int parEnd2)
    {
        return (parValue < parEnd1 && parValue < parEnd2) || (parValue > parEnd1 && parValue > parEnd2);
    }

    float slope(const Int2& parP, const Int2& parQ)
    {
        return (static_cast<float>(parP.y()) - static_cast<float>(parQ.y()))
               / (static_cast<float>(parP.x()) - static_cast<float>(parQ.x()));
    }
}

bool intersectionSegments(const Int2& ptA, const Int2& ptB, const Int2& ptC, const Int2& ptD)
{
    float crossingX;
    float crossingY;
    if (ptA.x() == ptB.x())
    {
        if (ptC.x() == ptD.x())
            return false;
        const float pCD = slope(ptC, ptD);
        crossingX = static_cast<float>(ptA.x());
        crossingY = pCD * (static_cast<float>(ptA.x()) - static_cast<float>(ptC.x())) + static_cast<float>(ptC.y());
    }
    else if (ptC.x() == ptD.x())
    {
        const float pAB = slope(ptA, ptB);
        crossingX = static_cast<float>(ptC.x());
        crossingY = pAB * (static_cast<float>(ptC.x()) - static_cast<float>(ptA.x())) + static_cast<float>(ptA.y());
    }
    else
    {
        const float pCD = slope(ptC, ptD);
        const float pAB = slope(ptA, ptB);
        // Parallel lines meet nowhere (or everywhere, when collinear): the division below would give an
        // infinity or a NaN.
        if (pCD == pAB)
            return false;
        const float oCD = static_cast<float>(ptC.y()) - static_cast<float>(ptC.x()) * pCD;
        const float oAB = static_cast<float>(ptA.y()) - static_cast<float>(ptA.x()) * pAB;
        crossingX = (oAB - oCD) / (pCD - pAB);
        crossingY = oCD + crossingX * pCD;
    }
    // Nearly parallel lines can meet far beyond any pixel; such a point lies outside both segments.
    if (!isInIntRange(crossingX) || !isInIntRange(crossingY))
        return false;
    const int sx = static_cast<int>(crossingX);
    const int sy = static_cast<int>(crossingY);
    return !isOutsideRange(sx, ptA.x(), ptB.x()) && !isOutsideRange(sy, ptA.y(), ptB.y())
           && !isOutsideRange(sx, ptC.x(), ptD.x()) && !isOutsideRange(sy, ptC.y(), ptD.y());
}

bool AdvancedBox::isThereIntersectionFast(const AdvancedBox& parOther) const
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (intersectionSegments(data[i], data[(i + 1) % 4], parOther[j], parOther[(j + 1) % 4]))
                return true;
    return false;
}

bool AdvancedBox::isThereRoughlyIntersection(const AdvancedBox& parOther) const
{
    return parOther.getMax() > getMin() && parOther.getMin() < getMax();
}
