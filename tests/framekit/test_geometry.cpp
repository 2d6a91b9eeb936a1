// Vectors, boxes, collision tests and the fast math helpers.
#include "Boxes.hpp"
#include "Core.hpp"
#include "MathManager.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// Readable failures: gtest would otherwise dump the bytes.
void PrintTo(const Int2& parValue, std::ostream* parStream)
{
    *parStream << "(" << parValue.x() << ", " << parValue.y() << ")";
}

namespace
{
    // Corners in the box's order: right-bottom, left-bottom, left-top, right-top.
    AdvancedBox upright(int parLeft, int parTop, int parRight, int parBottom)
    {
        // The arguments are the box's edges, and y grows downward, so bottom is the larger y.
        // upright(0, 0, 10, 10) stores (10, 10), (0, 10), (0, 0), (10, 0). These corners are
        // exact, while a box from calculate() may come out a pixel or two larger.
        return AdvancedBox(Int2(parRight, parBottom), Int2(parLeft, parBottom), Int2(parLeft, parTop),
                           Int2(parRight, parTop));
    }

    AdvancedBox calculated(const Int2& parPos, const Int2& parSize, const Int2& parHotSpot, float parAngle,
                           int parTopShear, int parBottomShear)
    {
        AdvancedBox box;
        // The angle is in degrees here, unlike the radians getRotatedPoint takes. The box is
        // filled in place, so this wrapper lets a test keep the result const.
        box.calculate(parPos, parSize, parHotSpot, parAngle, parTopShear, parBottomShear);
        return box;
    }

    // Kept as a double so that products such as pi * i / 1000 are rounded to float once, at the
    // cast.
    const double pi = 3.14159265358979323846;
}

// ---------------------------------------------------------------------------------------------------------------
// Vectors

TEST(Vector, ConstructorsFillTheComponents)
{
    // The unsigned argument picks the constructor that puts one value in both components.
    const Int2 same(7u);
    EXPECT_EQ(7, same.x());
    EXPECT_EQ(7, same.y());

    const Color colour(1, 2, 3, 4);
    EXPECT_EQ(1, colour.r());
    EXPECT_EQ(2, colour.g());
    EXPECT_EQ(3, colour.b());
    EXPECT_EQ(4, colour.a());

    const Float3 point(1.5f, -2.0f, 3.25f);
    EXPECT_EQ(3.25f, point.z());

    Int2 size(0u);
    size.setWidth(640);
    size.setHeight(480);
    EXPECT_EQ(Int2(640, 480), size);
    EXPECT_EQ(640, size.x());
    EXPECT_EQ(480, size.y());
}

TEST(Vector, SumsAndDifferencesAreComponentWise)
{
    Int2 a(3, -4);
    const Int2 b(10, 20);
    EXPECT_EQ(Int2(13, 16), a + b);
    EXPECT_EQ(Int2(-7, -24), a - b);
    a += b;
    EXPECT_EQ(Int2(13, 16), a);
    // Taking b away twice first undoes the sum, back to (3, -4), then gives (-7, -24), the same as
    // a - b on the starting value.
    a -= b;
    a -= b;
    EXPECT_EQ(Int2(-7, -24), a);
}

struct RemainderCase
{
    Int2 value;
    int modulo;
    Int2 expected;
};

TEST(Vector, RemainderKeepsTheSignOfTheComponent)
{
    // Division truncates toward zero, so -7 is 5 * -1 - 2 and leaves -2, not the 3 of a floored
    // modulo. The sign of the divisor changes nothing: -7 % -5 is -2 as well.
    const RemainderCase cases[] = {
        {Int2(-7, 7), 5, Int2(-2, 2)},
        {Int2(7, -7), 5, Int2(2, -2)},
        {Int2(-7, 7), -5, Int2(-2, 2)},
        {Int2(35, 0), 5, Int2(0, 0)},
        {Int2(INT_MIN, 3), -1, Int2(0, 0)}, // INT_MIN % -1 overflows in int arithmetic
    };
    for (const RemainderCase& c : cases)
        EXPECT_EQ(c.expected, c.value % c.modulo) << "modulo " << c.modulo;
}

struct ScaleCase
{
    // One factor serves both operators: the first expected value is for value * factor, the second
    // for value / factor.
    Int2 value;
    float factor;
    Int2 expectedProduct;
    Int2 expectedQuotient;
};

TEST(Vector, ScalingTruncatesTowardZero)
{
    // Negative halves tell truncation from flooring: -7 * 0.5 is -3.5 and must give -3, where
    // flooring would give -4. Dividing by 0.5 doubles the value, so (7, 9) becomes (14, 18).
    const ScaleCase cases[] = {
        {Int2(7, 9), 0.5f, Int2(3, 4), Int2(14, 18)},
        {Int2(-7, 9), 2.0f, Int2(-14, 18), Int2(-3, 4)},
        {Int2(-7, 9), 0.5f, Int2(-3, 4), Int2(-14, 18)},
        {Int2(3, -3), 1.5f, Int2(4, -4), Int2(2, -2)},
    };
    for (const ScaleCase& c : cases)
    {
        EXPECT_EQ(c.expectedProduct, c.value * c.factor) << "factor " << c.factor;
        EXPECT_EQ(c.expectedQuotient, c.value / c.factor) << "divisor " << c.factor;
    }
    // Float vectors keep their fraction. These values are exact in binary, so plain equality is
    // enough.
    EXPECT_EQ(Float2(0.75f, -1.0f), Float2(1.5f, -2.0f) * 0.5f);
}

struct ComparisonCase
{
    Int2 a;
    Int2 b;
    bool isLess, isGreater, isLessOrEqual, isGreaterOrEqual, isEqual;
};

TEST(Vector, ComparisonsHoldOnlyWhenEveryComponentAgrees)
{
    // A relation must hold on both axes. (1, 5) is not below (2, 5) because the y values tie, yet
    // it is below or equal. For (1, 6) and (2, 5) the axes disagree and the four ordering
    // operators return false, so !(a < b) must not be read as a >= b.
    const ComparisonCase cases[] = {
        // a       b           <      >      <=     >=     ==
        {Int2(1, 5), Int2(2, 5), false, false, true, false, false},
        {Int2(1, 4), Int2(2, 5), true, false, true, false, false},
        {Int2(2, 5), Int2(1, 5), false, false, false, true, false},
        {Int2(3, 3), Int2(3, 3), false, false, true, true, true},
        {Int2(1, 6), Int2(2, 5), false, false, false, false, false},
    };
    for (const ComparisonCase& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.a) + " against " + ::testing::PrintToString(c.b));
        EXPECT_EQ(c.isLess, c.a < c.b);
        EXPECT_EQ(c.isGreater, c.a > c.b);
        EXPECT_EQ(c.isLessOrEqual, c.a <= c.b);
        EXPECT_EQ(c.isGreaterOrEqual, c.a >= c.b);
        EXPECT_EQ(c.isEqual, c.a == c.b);
        // Inequality is the exact opposite of equality, even for pairs that have no order.
        EXPECT_EQ(!c.isEqual, c.a != c.b);
    }
}

struct ColourCase
{
    const Color* colour;
    const char* name;
    int r, g, b, a;
};

TEST(Vector, NamedColours)
{
    // The two transparent colours are white with a lower alpha, so the last column is what tells
    // them from colorWhite.
    const ColourCase cases[] = {
        {&colorBlack, "black", 0, 0, 0, 255},
        {&colorWhite, "white", 255, 255, 255, 255},
        {&colorSemiTransparent, "semi-transparent", 255, 255, 255, 128},
        {&colorTransparent, "transparent", 255, 255, 255, 0},
        {&colorBlue, "blue", 0, 0, 255, 255},
        {&colorYellow, "yellow", 255, 255, 0, 255},
        {&colorRed, "red", 255, 0, 0, 255},
        {&colorGrey, "grey", 128, 128, 128, 255},
    };
    for (const ColourCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.r, c.colour->r());
        EXPECT_EQ(c.g, c.colour->g());
        EXPECT_EQ(c.b, c.colour->b());
        EXPECT_EQ(c.a, c.colour->a());
    }
}

TEST(Vector, FloatDistanceAndNormalize)
{
    // The differences are 3 and 4, so the length is the square root of 25, which a float holds
    // exactly.
    EXPECT_EQ(5.0f, Float2(1.0f, 1.0f).distanceTo(Float2(4.0f, 5.0f)));
    EXPECT_EQ(0.0f, Float2(2.5f, -3.0f).distanceTo(Float2(2.5f, -3.0f)));

    // The length is 5, giving 3 / 5 and -4 / 5. Neither has an exact float form, hence the
    // tolerant comparison below.
    Float2 direction(3.0f, -4.0f);
    direction.normalize();
    EXPECT_FLOAT_EQ(0.6f, direction.x());
    EXPECT_FLOAT_EQ(-0.8f, direction.y());

    // Callers avoid this; the result is not a direction.
    Float2 zero(0.0f, 0.0f);
    // A zero vector has no length to divide by, and normalize() does not guard against it: x ends
    // up NaN or infinite. Code that may hold a zero vector has to test for it before the call.
    zero.normalize();
    EXPECT_FALSE(std::isfinite(zero.x()));
}

TEST(Vector, IntegerDistanceDoesNotOverflowOnWideLevels)
{
    EXPECT_EQ(5.0f, distanceBetweenInt2(Int2(1, 1), Int2(4, 5)));
    // 60000 squared does not fit an int.
    EXPECT_EQ(60000.0f, distanceBetweenInt2(Int2(-30000, 7), Int2(30000, 7)));
    // Each axis spans INT_MAX - INT_MIN = 4294967295, which does not fit an int either, so the
    // subtraction itself must be done in a wider type, not just the squares.
    EXPECT_FLOAT_EQ(static_cast<float>(std::sqrt(2.0) * 4294967295.0),
              distanceBetweenInt2(Int2(INT_MIN, INT_MIN), Int2(INT_MAX, INT_MAX)));
}

// ---------------------------------------------------------------------------------------------------------------
// PositionBox

TEST(PositionBox, ComponentsAndText)
{
    const PositionBox box(1, -2, 30, 40);
    EXPECT_EQ(1, box.x0());
    EXPECT_EQ(-2, box.y0());
    EXPECT_EQ(30, box.x1());
    EXPECT_EQ(40, box.y1());
    // The whole text is compared, so changing a separator or the order of the fields in the stream
    // operator breaks this test.
    std::ostringstream text;
    text << box;
    EXPECT_EQ("PositionBox (x0=1;y0=-2;x1=30;y1=40)", text.str());
}

// ---------------------------------------------------------------------------------------------------------------
// Box calculation

struct CalculateCase
{
    const char* name;
    // hotSpot is the offset inside the box that lands on pos and about which the box turns. With
    // pos (100, 50) and hot spot (10, 5), the left-top corner is at (90, 45).
    Int2 pos, size, hotSpot;
    float angle;
    int topShear, bottomShear;
    // Corners in storage order: right-bottom, left-bottom, left-top, right-top.
    Int2 expected[4];
};

TEST(AdvancedBox, CalculateCorners)
{
    // A quarter turn sends an offset (x, y) from the hot spot to (-y, x): the right-bottom offset
    // (20, 10) becomes (-10, 20), so the corner lands on (90, 70). The growth depends on each
    // corner's own distance, so a large box is not a perfect rectangle: at 640x480 the left-bottom
    // corner stays at y = 480 while the right-bottom one reaches 481.
    const CalculateCase cases[] = {
        {"upright at the position", Int2(100, 50), Int2(20, 10), Int2(0, 0), 0, 0, 0,
         {Int2(120, 60), Int2(100, 60), Int2(100, 50), Int2(120, 50)}},
        {"hot spot in the middle centres the box", Int2(100, 50), Int2(20, 10), Int2(10, 5), 0, 0, 0,
         {Int2(110, 55), Int2(90, 55), Int2(90, 45), Int2(110, 45)}},
        // The approximated distance to the centre makes large boxes a pixel or two larger.
        {"640x480 grows by a pixel", Int2(0, 0), Int2(640, 480), Int2(0, 0), 0, 0, 0,
         {Int2(641, 481), Int2(0, 480), Int2(0, 0), Int2(641, 0)}},
        {"the growth is symmetric about the hot spot", Int2(0, 0), Int2(640, 480), Int2(640, 480), 0, 0, 0,
         {Int2(0, 0), Int2(-641, 0), Int2(-641, -481), Int2(0, -480)}},
        {"1000x10 grows by two pixels", Int2(0, 0), Int2(1000, 10), Int2(0, 0), 0, 0, 0,
         {Int2(1002, 10), Int2(0, 10), Int2(0, 0), Int2(1002, 0)}},
        // Positive angles turn from the x axis toward the y axis: clockwise on screen.
        {"90 degrees", Int2(100, 50), Int2(20, 10), Int2(0, 0), 90, 0, 0,
         {Int2(90, 70), Int2(90, 50), Int2(100, 50), Int2(100, 70)}},
        {"-90 degrees", Int2(100, 50), Int2(20, 10), Int2(0, 0), -90, 0, 0,
         {Int2(110, 30), Int2(110, 50), Int2(100, 50), Int2(100, 30)}},
        {"180 degrees", Int2(100, 50), Int2(20, 10), Int2(0, 0), 180, 0, 0,
         {Int2(80, 40), Int2(100, 40), Int2(100, 50), Int2(80, 50)}},
        {"top shear moves the top corners right", Int2(100, 50), Int2(20, 10), Int2(0, 0), 0, 5, 0,
         {Int2(120, 60), Int2(100, 60), Int2(105, 50), Int2(125, 50)}},
        {"bottom shear moves the bottom corners", Int2(100, 50), Int2(20, 10), Int2(0, 0), 0, 0, -3,
         {Int2(117, 60), Int2(97, 60), Int2(100, 50), Int2(120, 50)}},
        // The shear is added after the rotation: still along x, not along the turned edge.
        {"shear is not turned", Int2(100, 50), Int2(20, 10), Int2(0, 0), 90, 5, 0,
         {Int2(90, 70), Int2(90, 50), Int2(105, 50), Int2(105, 70)}},
    };
    for (const CalculateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const AdvancedBox box = calculated(c.pos, c.size, c.hotSpot, c.angle, c.topShear, c.bottomShear);
        EXPECT_EQ(c.expected[0], box.getRightBottomPoint());
        EXPECT_EQ(c.expected[1], box.getLeftBottomPoint());
        EXPECT_EQ(c.expected[2], box.getLeftTopPoint());
        EXPECT_EQ(c.expected[3], box.getRightTopPoint());
    }
}

TEST(AdvancedBox, TheRotationCentreStaysPut)
{
    // A point that is its own centre has no offset to turn, so it must come back unchanged
    // whatever the angle. Angles are radians here; the last argument is the shear.
    for (float angle : {0.0f, 0.3f, 1.0f, 3.0f, -2.0f})
        EXPECT_EQ(Int2(-12, 7), getRotatedPoint(-12, 7, angle, -12, 7, 0)) << angle << " radians";
    // The shear is added to x after the turn: -12 + 3 = -9, and y stays 7.
    EXPECT_EQ(Int2(-9, 7), getRotatedPoint(-12, 7, 1.0f, -12, 7, 3)) << "the shear still applies";
}

TEST(AdvancedBox, LimitsOfATurnedBox)
{
    // A 20x20 square turned by 45 degrees about its centre: a diamond reaching about 14 pixels out.
    const AdvancedBox diamond = calculated(Int2(100, 100), Int2(20, 20), Int2(10, 10), 45, 0, 0);
    // Half the diagonal is sqrt(10 * 10 + 10 * 10), about 14.14, which gives 100 - 14 and 100 +
    // 14. The limits are taken on each axis separately, so (86, 86) is not a corner of the
    // diamond.
    EXPECT_EQ(Int2(86, 86), diamond.getMin());
    EXPECT_EQ(Int2(114, 114), diamond.getMax());
    const PositionBox limits = diamond.getBoxLimits();
    EXPECT_EQ(PositionBox(86, 86, 114, 114), limits);

    // Nothing is turned or moved in this box, so its limits are simply its left-top and
    // right-bottom corners.
    const AdvancedBox sheared = upright(0, 0, 20, 10);
    EXPECT_EQ(Int2(0, 0), sheared.getMin());
    EXPECT_EQ(Int2(20, 10), sheared.getMax());
}

// ---------------------------------------------------------------------------------------------------------------
// Point inside a box

struct PointCase
{
    Int2 point;
    bool isInside;
};

TEST(AdvancedBox, PointOnTheBorderOfAnUprightBoxIsOutside)
{
    // The comparisons are strict: on a box from 0 to 10, whole coordinates 1 to 9 are inside while
    // 0 and 10 are outside.
    const AdvancedBox box = upright(0, 0, 10, 10);
    const PointCase cases[] = {
        {Int2(0, 5), false},  {Int2(10, 5), false}, {Int2(5, 0), false},  {Int2(5, 10), false},
        {Int2(0, 0), false},  {Int2(10, 10), false}, {Int2(-1, 5), false}, {Int2(11, 5), false},
        {Int2(5, -1), false}, {Int2(1, 1), true},    {Int2(9, 9), true},   {Int2(5, 5), true},
        {Int2(1, 9), true},   {Int2(9, 1), true},
    };
    for (const PointCase& c : cases)
    {
        EXPECT_EQ(c.isInside, box.isThereIntersectionSlow(c.point)) << ::testing::PrintToString(c.point);
        // For a point, both entry points must give the same answer. For two boxes the plain one
        // follows the fast test instead, as the collision table shows.
        EXPECT_EQ(c.isInside, box.isThereIntersection(c.point)) << ::testing::PrintToString(c.point);
    }
}

TEST(AdvancedBox, PointInsideATurnedBox)
{
    // |dx| + |dy| < 14 is inside the diamond.
    const AdvancedBox diamond = calculated(Int2(100, 100), Int2(20, 20), Int2(10, 10), 45, 0, 0);
    // (107, 94) is 7 + 6 = 13 away and inside. (95, 112) is 5 + 12 = 17 away and outside, although
    // it lies within the 86 to 114 limits, so a test on the limits alone would get it wrong.
    const PointCase cases[] = {
        {Int2(100, 100), true}, {Int2(110, 100), true},  {Int2(100, 88), true},   {Int2(106, 106), true},
        {Int2(90, 103), true},  {Int2(110, 110), false}, {Int2(91, 91), false},   {Int2(116, 100), false},
        {Int2(100, 80), false}, {Int2(0, 0), false},     {Int2(107, 94), true},   {Int2(95, 112), false},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(c.isInside, diamond.isThereIntersectionSlow(c.point)) << ::testing::PrintToString(c.point);
}

TEST(AdvancedBox, PointInsideAShearedBox)
{
    // Top corners moved 10 pixels right: the left edge runs from (0, 20) up to (10, 0).
    const AdvancedBox box = calculated(Int2(0, 0), Int2(20, 20), Int2(0, 0), 0, 10, 0);
    // The table below relies on this slant, so the test stops here if the shear was not applied.
    ASSERT_EQ(Int2(10, 0), box.getLeftTopPoint());
    // At y = 4 the left edge is at x = 10 - 4 / 2 = 8 and the right edge at 28, so x = 9 and 27
    // are inside and 2 is not. At y = 18 the edges are at 1 and 21, so 2 and 19 are inside and 22
    // is outside.
    const PointCase cases[] = {
        {Int2(2, 4), false}, {Int2(9, 4), true},   {Int2(27, 4), true}, {Int2(30, 2), false},
        {Int2(2, 18), true}, {Int2(19, 18), true}, {Int2(22, 18), false},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(c.isInside, box.isThereIntersectionSlow(c.point)) << ::testing::PrintToString(c.point);
}

TEST(AdvancedBox, TurnedPathAgreesWithTheUprightShortcutAwayFromTheBorder)
{
    // The same square with its corners listed half a turn round is not upright for the shortcut, so it
    // goes through the angle test; off the border both must answer alike.
    const AdvancedBox straight = upright(0, 0, 10, 10);
    // The right-bottom slot now holds (0, 0) and the left-top slot (10, 10). The corners still
    // follow each other in the same direction, so the shape is unchanged.
    const AdvancedBox halfTurned(straight[2], straight[3], straight[0], straight[1]);
    for (int y = -3; y <= 13; y++)
        for (int x = -3; x <= 13; x++)
        {
            // Border answers differ between the two paths, so the lines through the edges are left
            // out. Of the 17 x 17 points, 225 remain: 81 inside and 144 outside.
            if (x == 0 || x == 10 || y == 0 || y == 10)
                continue;
            const Int2 point(x, y);
            EXPECT_EQ(straight.isThereIntersectionSlow(point), halfTurned.isThereIntersectionSlow(point))
                << ::testing::PrintToString(point);
        }
}

TEST(AdvancedBox, OnATurnedBoxTheBorderCountsByTheAngleTest)
{
    // Seen from a point on an edge, the two corners lie half a turn apart, and which way the unwrapped
    // angles fall decides. A zero y difference is a whole-number zero: atan2(+0, -x) is +pi, never -pi.
    const AdvancedBox straight = upright(0, 0, 10, 10);
    const AdvancedBox halfTurned(straight[2], straight[3], straight[0], straight[1]);
    // Two of these four points count as inside, while the upright shortcut puts all four outside.
    // A caller must not depend on the answer for a point exactly on the border of a turned box.
    const PointCase cases[] = {
        {Int2(5, 0), false},
        {Int2(10, 5), false},
        {Int2(5, 10), true},
        {Int2(0, 5), true},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(c.isInside, halfTurned.isThereIntersectionSlow(c.point)) << ::testing::PrintToString(c.point);
}

// ---------------------------------------------------------------------------------------------------------------
// Segment crossing

struct SegmentCase
{
    const char* name;
    // The first segment runs from a to b, the second from c to d.
    Int2 a, b, c, d;
    bool isCrossing;
};

TEST(Segments, CrossingTable)
{
    // Touching counts as crossing, but parallel segments do not cross even when they overlap. In
    // the shallow case y = 0.5x meets y = 4 - 0.4x at x = 4 / 0.9, about 4.4, within both
    // segments. In the last case the steep line would reach y = -2000000000000 at x = 0, far
    // outside the int range, so the meeting point must not be computed in int.
    const SegmentCase cases[] = {
        {"an X", Int2(0, 0), Int2(10, 10), Int2(0, 10), Int2(10, 0), true},
        // Slopes 0.5 and -0.4: whole-number slopes would both be 0 and call the lines parallel.
        {"shallow slopes cross", Int2(0, 0), Int2(10, 5), Int2(0, 4), Int2(10, 0), true},
        {"vertical across horizontal", Int2(5, 0), Int2(5, 10), Int2(0, 5), Int2(10, 5), true},
        {"vertical across a slope", Int2(5, -5), Int2(5, 20), Int2(0, 0), Int2(10, 10), true},
        {"vertical beside a slope", Int2(15, 0), Int2(15, 20), Int2(0, 0), Int2(10, 10), false},
        {"vertical above a slope's crossing", Int2(5, -10), Int2(5, 4), Int2(0, 0), Int2(10, 10), false},
        {"two verticals on one line", Int2(5, 0), Int2(5, 10), Int2(5, 5), Int2(5, 15), false},
        {"two verticals side by side", Int2(5, 0), Int2(5, 10), Int2(6, 0), Int2(6, 10), false},
        {"parallel slopes", Int2(0, 0), Int2(10, 5), Int2(0, 1), Int2(10, 6), false},
        {"collinear overlapping slopes", Int2(0, 0), Int2(10, 5), Int2(2, 1), Int2(8, 4), false},
        {"two horizontals on one line", Int2(0, 0), Int2(10, 0), Int2(5, 0), Int2(15, 0), false},
        {"two horizontals apart", Int2(0, 0), Int2(10, 0), Int2(0, 5), Int2(10, 5), false},
        {"touching at an end point", Int2(0, 0), Int2(10, 10), Int2(10, 10), Int2(20, 0), true},
        {"T on an edge", Int2(0, 0), Int2(10, 0), Int2(5, 0), Int2(5, 10), true},
        {"lines cross beyond both segments", Int2(0, 0), Int2(1, 1), Int2(10, 0), Int2(9, 1), false},
        {"one segment stops short", Int2(0, 0), Int2(4, 4), Int2(0, 10), Int2(10, 0), false},
        // Slopes differ by about 1e-10: the lines meet some ten billion pixels away.
        {"nearly parallel", Int2(0, 0), Int2(100000, 1), Int2(0, 1), Int2(99999, 2), false},
        {"steep slope meets a vertical far away", Int2(0, 0), Int2(0, 10), Int2(1000, 0), Int2(1001, 2000000000),
         false},
    };
    for (const SegmentCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Order of the segments and of their end points does not matter in these cases.
        EXPECT_EQ(c.isCrossing, intersectionSegments(c.a, c.b, c.c, c.d));
        EXPECT_EQ(c.isCrossing, intersectionSegments(c.b, c.a, c.d, c.c));
        // Swapping the segments puts a vertical one in second place too, so both ways of handling
        // a missing slope are exercised.
        EXPECT_EQ(c.isCrossing, intersectionSegments(c.c, c.d, c.a, c.b));
        EXPECT_EQ(c.isCrossing, intersectionSegments(c.d, c.c, c.b, c.a));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Box collisions

struct CollisionCase
{
    const char* name;
    AdvancedBox first, second;
    // isFast expects the edge crossing test, isSlow the corner containment test and isRough the
    // overlap of the two boxes' limits.
    bool isFast, isSlow, isRough;
};

TEST(AdvancedBox, CollisionTable)
{
    const AdvancedBox diamond = calculated(Int2(100, 100), Int2(20, 20), Int2(10, 10), 45, 0, 0);
    // No single test covers the others. Touching edges satisfy the fast test but not the slow or
    // rough ones, which exclude the border. In the last case the nearest box corner (108, 108) is
    // 8 + 8 = 16 from the diamond's centre, past its reach of 14, although the limits 86 to 114
    // and 108 to 118 overlap.
    const CollisionCase cases[] = {
        // No edge crosses, so the edge test misses a box inside another.
        {"one inside the other", upright(0, 0, 100, 100), upright(40, 40, 60, 60), false, true, true},
        // No corner is inside the other box, so the corner test misses a plus sign.
        {"plus sign", upright(0, 40, 100, 60), upright(40, 0, 60, 100), true, false, true},
        {"sharing one edge", upright(0, 0, 10, 10), upright(10, 0, 20, 10), true, false, false},
        {"touching at one corner", upright(0, 0, 10, 10), upright(10, 10, 20, 20), true, false, false},
        {"overlapping corners", upright(0, 0, 10, 10), upright(5, 5, 15, 15), true, true, true},
        {"apart", upright(0, 0, 10, 10), upright(20, 20, 30, 30), false, false, false},
        {"apart on one axis only", upright(0, 0, 10, 10), upright(20, 0, 30, 10), false, false, false},
        {"diamond tip inside a box", diamond, upright(110, 95, 130, 105), true, true, true},
        // The limits overlap but the shapes do not: the diamond's slanted edge passes the corner.
        {"box in the diamond's corner", diamond, upright(108, 108, 118, 118), false, false, true},
    };
    for (const CollisionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int order = 0; order < 2; order++)
        {
            // Both orders must agree, even for a box inside another, where the corners of just one
            // box are contained.
            const AdvancedBox& a = order == 0 ? c.first : c.second;
            const AdvancedBox& b = order == 0 ? c.second : c.first;
            EXPECT_EQ(c.isFast, a.isThereIntersectionFast(b)) << "order " << order;
            // Between boxes the plain call matches the fast test, so it answers false when one box
            // lies wholly inside the other. Code that must catch that case needs the slow or rough
            // test.
            EXPECT_EQ(c.isFast, a.isThereIntersection(b)) << "order " << order;
            EXPECT_EQ(c.isSlow, a.isThereIntersectionSlow(b)) << "order " << order;
            EXPECT_EQ(c.isRough, a.isThereRoughlyIntersection(b)) << "order " << order;
        }
    }
}

TEST(AdvancedBox, CornerContainmentIsOneWay)
{
    const AdvancedBox big = upright(0, 0, 100, 100);
    const AdvancedBox small = upright(40, 40, 60, 60);
    // The question is whether a corner of the first box lies in the second. The corner (40, 40) is
    // inside the big box, but no corner of the big box is inside the small one, so a full answer
    // takes both calls.
    EXPECT_TRUE(isThereIntersection2(small, big));
    EXPECT_FALSE(isThereIntersection2(big, small));
}

// ---------------------------------------------------------------------------------------------------------------
// Fast math

TEST(MathManager, FastSinAndCos)
{
    EXPECT_EQ(0.0f, MathManager::fastSin(0.0f));
    EXPECT_NEAR(1.0f, MathManager::fastSin(static_cast<float>(pi / 2)), 0.001f);
    EXPECT_NEAR(-1.0f, MathManager::fastSin(static_cast<float>(-pi / 2)), 0.001f);
    // The literal is pi / 2 as a float. Exact equality ties fastCos(x) to fastSin(x + pi / 2), so
    // both share the same error.
    EXPECT_EQ(MathManager::fastSin(1.57079637f), MathManager::fastCos(0.0f));
    EXPECT_NEAR(0.0f, MathManager::fastSinMorePrecise(static_cast<float>(pi)), 0.001f);

    float worstFast = 0;
    float worstPrecise = 0;
    // Samples 2001 points from -pi to pi, keeping the largest error of each sine.
    for (int i = -1000; i <= 1000; i++)
    {
        const float x = static_cast<float>(pi * i / 1000);
        worstFast = std::max(worstFast, std::fabs(MathManager::fastSin(x) - std::sin(x)));
        worstPrecise = std::max(worstPrecise, std::fabs(MathManager::fastSinMorePrecise(x) - std::sin(x)));
        // fastCos shifts its argument by pi / 2, so past this limit the shifted value would leave
        // the -pi to pi range sampled here. At i = 500 the float lies just above the double pi /
        // 2, so that sample is skipped.
        if (x <= pi / 2)
        {
            EXPECT_NEAR(std::cos(x), MathManager::fastCos(x), 0.057f) << x;
        }
    }
    EXPECT_LT(worstFast, 0.057f);
    // A lower bound on the error: replacing fastSin with a more exact formula fails here, even
    // though it passes the limit above.
    EXPECT_GT(worstFast, 0.05f) << "a parabola cannot be that close to the sine";
    EXPECT_LT(worstPrecise, 0.0011f);
}

TEST(MathManager, FastInverseSqrtIsAtMostAFewTenthsOfAPercentLow)
{
    for (int exponent = -20; exponent <= 20; exponent++)
        for (int step = 0; step < 64; step++)
        {
            // Takes 64 evenly spaced values in each power of two. The exponents cover odd and even
            // ones, which matters because a square root halves the exponent.
            const float x = std::ldexp(1.0f + step / 64.0f, exponent);
            // An exact inverse root times the root gives 1, so what is left is the signed relative
            // error, negative when the result is too low. The reference root is computed in double
            // to keep its own error out of the measure.
            const double relativeError = MathManager::fastInverseSqrt(x) * std::sqrt(static_cast<double>(x)) - 1;
            // The small allowance above zero is for float rounding; the real error is on the low
            // side, down to 0.18 percent.
            EXPECT_LE(relativeError, 1e-6) << x;
            EXPECT_GE(relativeError, -0.0018) << x;
        }
    // The reciprocal serves as a distance. It is finite only if the result for zero is neither 0
    // nor NaN.
    EXPECT_TRUE(std::isfinite(1 / MathManager::fastInverseSqrt(0.0f))) << "a corner at the centre stays there";
}

TEST(MathManager, FastInverseSqrtOfANegativeIsNoRoot)
{
    // The bit trick on a negative number used to overflow a signed int; now it is defined, and still
    // never looks like a valid inverse root.
    for (float x : {-0.0f, -1e-30f, -1.0f, -4.0f, -1e30f})
    {
        // -0.0f is in the list because it compares equal to zero but has its sign bit set. A
        // negative, infinite or NaN result passes; a finite positive one would look like a usable
        // root.
        const float result = MathManager::fastInverseSqrt(x);
        EXPECT_FALSE(std::isfinite(result) && result > 0) << x;
    }
}

TEST(MathManager, AccurateSqrtIsCorrectlyRounded)
{
    EXPECT_EQ(3.0f, MathManager::accurateSqrt(9.0f));
    EXPECT_EQ(static_cast<float>(std::sqrt(2.0)), MathManager::accurateSqrt(2.0f));
    // NaN differs from itself, so an equality check could not be used here.
    EXPECT_TRUE(std::isnan(MathManager::accurateSqrt(-1.0f)));
}

TEST(MathManager, MinAndMaxReturnOneOfTheArguments)
{
    // The variables are named so that addresses can be compared: equal values alone would not show
    // which argument came back. Since the result refers to an argument, it must not be kept longer
    // than that argument lives.
    const int one = 1;
    const int two = 2;
    const int otherTwo = 2;
    EXPECT_EQ(&one, &MathManager::min(one, two));
    EXPECT_EQ(&one, &MathManager::min(two, one));
    EXPECT_EQ(&two, &MathManager::max(one, two));
    EXPECT_EQ(&two, &MathManager::max(two, one));
    // Ties go to the second argument, for both.
    EXPECT_EQ(&otherTwo, &MathManager::min(two, otherTwo));
    EXPECT_EQ(&otherTwo, &MathManager::max(two, otherTwo));

    // Vectors are only partly ordered: when neither is below the other, the second comes back.
    const Int2 a(1, 5);
    const Int2 b(2, 5);
    // The y values tie, so a is neither below nor above b, and both calls fall through to the
    // second argument. The result of min is therefore not a component-wise minimum.
    EXPECT_EQ(&b, &MathManager::min(a, b));
    EXPECT_EQ(&b, &MathManager::max(a, b));
    // Below a on both axes, so here the order is clear: min gives c and max gives a.
    const Int2 c(0, 4);
    EXPECT_EQ(&c, &MathManager::min(a, c));
    EXPECT_EQ(&a, &MathManager::max(a, c));
}
