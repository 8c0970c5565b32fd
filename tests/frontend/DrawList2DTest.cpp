/*
 * Reads back the triangles that DrawList2D makes and asks which points they cover in which colour,
 * so the shapes are tested without a window and without fixing how they are cut into triangles.
 * Covered does that with Cross and SameColor, and the drawing tests share it. The fill arithmetic
 * is tested apart from drawing, through FilledPart. Shapes with nothing to show must leave the
 * list empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frontend/gl/DrawList2D.h"

using namespace hl::gfx;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGrey{0.3f, 0.3f, 0.3f, 1};

bool SameColor(const Vertex2D& v, Color c) { return v.r == c.r && v.g == c.g && v.b == c.b && v.a == c.a; }

// Twice the signed area of the triangle a, b, p. The sign tells on which side of the line from a
// to b the point p lies, and zero means it is on that line.
float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Whether any triangle of colour c covers p.
bool Covered(const DrawList2D& list, Vec2 p, Color c) {
    const auto& v = list.Vertices();
    // The vertices are a plain triangle list, three to a triangle with no index buffer. Only the
    // first vertex's colour is compared, which is enough for shapes of one flat colour.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        if (!SameColor(v[i], c)) continue;
        const Vec2 a{v[i].x, v[i].y}, b{v[i + 1].x, v[i + 1].y}, d{v[i + 2].x, v[i + 2].y};
        const float c1 = Cross(a, b, p), c2 = Cross(b, d, p), c3 = Cross(d, a, p);
        // Three equal signs put p inside. Both signs are accepted, so the winding of a triangle
        // does not matter, and a point on an edge counts as covered.
        if ((c1 >= 0 && c2 >= 0 && c3 >= 0) || (c1 <= 0 && c2 <= 0 && c3 <= 0)) return true;
    }
    return false;
}

}  // namespace

TEST(FilledPart, FillsFromEachOriginAndClampsTheAmount) {
    const Rect r{10, 20, 100, 50};
    struct Case {
        FillOrigin origin;
        float fill;
        Rect expected;
    };
    // Right and Bottom move the origin as well as the size: a quarter of width 100 is 25, so x is
    // 10 + 100 - 25 = 85, and a fifth of height 50 is 10, so y is 20 + 50 - 10 = 60. NaN must come
    // out as an empty fill; it compares false with everything, so a clamp has to provide for it.
    const Case cases[] = {
        {FillOrigin::Left, 0.25f, {10, 20, 25, 50}},
        {FillOrigin::Right, 0.25f, {85, 20, 25, 50}},
        {FillOrigin::Top, 0.5f, {10, 20, 100, 25}},
        {FillOrigin::Bottom, 0.2f, {10, 60, 100, 10}},
        {FillOrigin::Left, -0.5f, {10, 20, 0, 50}},
        {FillOrigin::Right, 1.5f, {10, 20, 100, 50}},
        {FillOrigin::Left, std::numeric_limits<float>::quiet_NaN(), {10, 20, 0, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << static_cast<int>(c.origin) << " fill " << c.fill);
        const Rect got = FilledPart(r, c.fill, c.origin);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
        EXPECT_FLOAT_EQ(got.w, c.expected.w);
        EXPECT_FLOAT_EQ(got.h, c.expected.h);
    }
}

TEST(DrawList2D, BarSplitsIntoFillAndBackgroundWithoutOverlap) {
    DrawList2D list;
    // Filled from the right, red takes x from 70 to 100 and grey the rest, so x = 90 and x = 50
    // probe one part each.
    list.FillBar({0, 0, 100, 10}, 0.3f, kRed, kGrey, FillOrigin::Right);
    EXPECT_TRUE(Covered(list, {90, 5}, kRed));
    EXPECT_FALSE(Covered(list, {90, 5}, kGrey));  // a translucent fill must not show the background through
    EXPECT_TRUE(Covered(list, {50, 5}, kGrey));
    EXPECT_FALSE(Covered(list, {50, 5}, kRed));

    DrawList2D empty;
    empty.FillBar({0, 0, 100, 10}, 0.0f, kRed);  // no fill, transparent background
    EXPECT_TRUE(empty.Empty());
}

TEST(DrawList2D, OutlineStaysInsideAndLeavesTheMiddleOpen) {
    DrawList2D list;
    list.OutlineRect({10, 10, 100, 50}, 4, kRed);
    EXPECT_TRUE(Covered(list, {12, 30}, kRed));   // left edge
    EXPECT_TRUE(Covered(list, {108, 30}, kRed));  // right edge
    EXPECT_TRUE(Covered(list, {60, 58}, kRed));   // bottom edge
    EXPECT_FALSE(Covered(list, {60, 35}, kRed));  // middle
    for (const Vertex2D& v : list.Vertices()) {
        EXPECT_GE(v.x, 10);
        EXPECT_LE(v.x, 110);
        EXPECT_GE(v.y, 10);
        EXPECT_LE(v.y, 60);
    }

    DrawList2D thick;
    // Edges 6 thick on a 10 px square meet and overlap, so the middle is filled instead of left
    // open.
    thick.OutlineRect({0, 0, 10, 10}, 6, kRed);
    EXPECT_TRUE(Covered(thick, {5, 5}, kRed));
}

TEST(DrawList2D, LineHasItsThicknessAcrossItsDirection) {
    DrawList2D list;
    list.Line({10, 10}, {110, 110}, 4, kRed);
    EXPECT_TRUE(Covered(list, {60, 60}, kRed));
    EXPECT_TRUE(Covered(list, {61, 59}, kRed));   // 1.4 px off the axis, inside half the thickness
    EXPECT_FALSE(Covered(list, {63, 57}, kRed));  // 4.2 px off the axis
    EXPECT_FALSE(Covered(list, {5, 5}, kRed));    // no cap past the end

    DrawList2D none;
    // A line without length has no direction to spread its thickness across; a rectangle without
    // width and a colour with zero alpha have nothing to show either.
    none.Line({10, 10}, {10, 10}, 4, kRed);
    none.FillRect({0, 0, 0, 10}, kRed);
    none.FillRect({0, 0, 10, 10}, {1, 1, 1, 0});
    EXPECT_TRUE(none.Empty());
}
