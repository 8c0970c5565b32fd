/*
 * Turns 2-D shapes into coloured triangles appended to vertices_ in call order. The shapes here
 * all come down to Quad, which adds six vertices at a time, and nothing is sent to GL. Empty sizes
 * and invisible colours add no vertices.
 */
#include "frontend/gl/DrawList2D.h"

#include <algorithm>
#include <cmath>

namespace hl::gfx {

namespace {

float ClampFill(float fill) {
    if (!(fill > 0)) return 0;  // NaN draws as empty
    return std::min(fill, 1.0f);
}

// Negated so that a NaN alpha counts as invisible too.
bool Invisible(const Color& c) { return !(c.a > 0); }

}  // namespace

// The part keeps the origin's edge and shrinks from the opposite one: 200 wide, filled 0.25 from
// Right, gives a strip 50 wide starting at x + 150.
Rect FilledPart(const Rect& r, float fill, FillOrigin origin) {
    const float f = ClampFill(fill);
    switch (origin) {
        case FillOrigin::Left: return {r.x, r.y, r.w * f, r.h};
        case FillOrigin::Right: return {r.x + r.w * (1 - f), r.y, r.w * f, r.h};
        case FillOrigin::Top: return {r.x, r.y, r.w, r.h * f};
        case FillOrigin::Bottom: return {r.x, r.y + r.h * (1 - f), r.w, r.h * f};
    }
    // Reached only by a value outside the enum; the empty result draws nothing.
    return {r.x, r.y, 0, 0};
}

// Corners must follow the outline in order, as both triangles share the diagonal from p0 to p2.
void DrawList2D::Quad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Color c) {
    if (Invisible(c)) return;
    auto v = [&](Vec2 p) { vertices_.push_back({p.x, p.y, c.r, c.g, c.b, c.a}); };
    v(p0), v(p1), v(p2);
    v(p0), v(p2), v(p3);
}

void DrawList2D::FillRect(const Rect& r, Color c) {
    if (!(r.w > 0) || !(r.h > 0)) return;
    Quad({r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Bottom()}, {r.x, r.Bottom()}, c);
}

void DrawList2D::FillBar(const Rect& r, float fill, Color fg, Color bg, FillOrigin origin) {
    // The fill and the rest grow from opposite edges and meet: 0.3 from Left leaves 0.7 from
    // Right.
    const Rect filled = FilledPart(r, fill, origin);
    // The background only where the fill does not cover it, so translucent fills stay true.
    const Rect rest = FilledPart(r, 1 - ClampFill(fill), [origin] {
        switch (origin) {
            case FillOrigin::Left: return FillOrigin::Right;
            case FillOrigin::Right: return FillOrigin::Left;
            case FillOrigin::Top: return FillOrigin::Bottom;
            case FillOrigin::Bottom: return FillOrigin::Top;
        }
        return FillOrigin::Right;
    }());
    FillRect(rest, bg);
    FillRect(filled, fg);
}

void DrawList2D::OutlineRect(const Rect& r, float thickness, Color c) {
    if (!(thickness > 0) || !(r.w > 0) || !(r.h > 0)) return;
    // Opposite strips would touch or overlap here, and an overlap would blend a translucent colour
    // twice.
    if (thickness * 2 >= r.w || thickness * 2 >= r.h) {
        FillRect(r, c);
        return;
    }
    const float t = thickness;
    // Top and bottom take the full width and the sides only the gap between, so each corner is
    // covered once: a height of 50 with t = 2 leaves sides 46 high.
    FillRect({r.x, r.y, r.w, t}, c);                      // top
    FillRect({r.x, r.Bottom() - t, r.w, t}, c);           // bottom
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);          // left
    FillRect({r.Right() - t, r.y + t, t, r.h - 2 * t}, c);  // right
}

void DrawList2D::Line(Vec2 a, Vec2 b, float thickness, Color c) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Points this close together give no usable direction to divide by len.
    if (!(len > 1e-6f) || !(thickness > 0)) return;
    // The line's direction turned by 90 degrees, half the thickness long. From (0, 0) to (10, 0)
    // with thickness 4 it is (0, 2), so the quad spans y from -2 to 2.
    const float nx = -dy / len * thickness * 0.5f, ny = dx / len * thickness * 0.5f;
    Quad({a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}, c);
}

}  // namespace hl::gfx
