#pragma once
// One frame's flat 2-D shapes in canvas units, already cut into triangles.
// Whatever draws widgets fills one of these per frame and hands it to Renderer2D.
#include <vector>

#include "frontend/gl/Canvas.h"

namespace hl::gfx {

struct Vertex2D {
    float x, y;
    float r, g, b, a;
};

// Where a partly filled bar starts filling from.
enum class FillOrigin { Left, Right, Bottom, Top };

class DrawList2D {
public:
    void FillRect(const Rect& r, Color c);
    // The part of r covered by `fill` (clamped to 0..1) in `fg`; the rest in `bg` when it is visible.
    void FillBar(const Rect& r, float fill, Color fg, Color bg = {0, 0, 0, 0}, FillOrigin origin = FillOrigin::Left);
    // A frame of the given thickness lying inside r.
    void OutlineRect(const Rect& r, float thickness, Color c);
    void Line(Vec2 a, Vec2 b, float thickness, Color c);
    // Any convex quad, corners in order (rotated widgets).
    void Quad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Color c);

    const std::vector<Vertex2D>& Vertices() const { return vertices_; }
    bool Empty() const { return vertices_.empty(); }
    void Clear() { vertices_.clear(); }

private:
    std::vector<Vertex2D> vertices_;
};

// The rectangle a bar's fill covers.
Rect FilledPart(const Rect& r, float fill, FillOrigin origin);

}  // namespace hl::gfx
