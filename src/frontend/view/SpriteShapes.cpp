/*
 * Maps a sprite's name to a simple shape and emits that shape as quads through the caller's sink.
 * ShapeOfSprite makes the choice and AddSpriteShape draws it inside a rectangle. The curved and
 * radial shapes share one angle convention, starting straight down and growing clockwise.
 */
#include "frontend/view/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hl::gfx {

namespace {

constexpr float kTwoPi = 6.28318530718f;

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The point of the ellipse inscribed in r at `angle` (0 = straight down, growing clockwise on
// screen), scaled by `k` from the centre.
Vec2 OnEllipse(const Rect& r, float angle, float k) {
    // k = 1 lies on the ellipse and k = 0 at the centre, so the ring's inner edge and the star's
    // notches are the same curve scaled down.
    return {r.x + r.w * 0.5f * (1 - k * std::sin(angle)), r.y + r.h * 0.5f * (1 + k * std::cos(angle))};
}

// Where a ray from the centre at `angle` leaves r.
Vec2 EdgePoint(const Rect& r, float angle) {
    const float dx = -std::sin(angle), dy = std::cos(angle);
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {r.x + hw + dx * t, r.y + hh + dy * t};
}

void Box(const QuadSink& out, float x0, float y0, float x1, float y1) {
    // Drops boxes with no area, such as crosshair arms in a rectangle too small for them.
    if (x1 > x0 && y1 > y0) out({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1});
}

void Ring(const QuadSink& out, const Rect& r, float fill) {
    const float end = kTwoPi * std::clamp(fill, 0.0f, 1.0f);
    if (!(end > 0)) return;
    // The step count follows the filled part, so a quarter ring uses 16 of the full 64; at least
    // two keep a sliver curved.
    const int steps = std::max(2, static_cast<int>(std::ceil(64 * end / kTwoPi)));
    const float inner = 1 - kRingBand;
    for (int i = 0; i < steps; ++i) {
        const float a0 = end * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = end * static_cast<float>(i + 1) / static_cast<float>(steps);
        out(OnEllipse(r, a0, inner), OnEllipse(r, a0, 1), OnEllipse(r, a1, 1), OnEllipse(r, a1, inner));
    }
}

void Crosshair(const QuadSink& out, const Rect& r) {
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    // In a 100 by 100 rectangle the arms are 8 thick, so this is 4; the thickness never falls
    // below 2 units.
    const float t = std::max(2.0f, std::min(r.w, r.h) * 0.08f) * 0.5f;  // half the arms' thickness
    const float gx = r.w * 0.5f * kCrosshairGap, gy = r.h * 0.5f * kCrosshairGap;
    Box(out, r.x, cy - t, cx - gx, cy + t);           // left
    Box(out, cx + gx, cy - t, r.Right(), cy + t);     // right
    Box(out, cx - t, r.y, cx + t, cy - gy);           // up
    Box(out, cx - t, cy + gy, cx + t, r.Bottom());    // down
    Box(out, cx - t, cy - t, cx + t, cy + t);         // the dot
}

void Star(const QuadSink& out, const Rect& r) {
    const Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    constexpr float kInner = 0.45f;
    const float pi = kTwoPi * 0.5f, step = kTwoPi / 5;
    for (int k = 0; k < 5; ++k) {
        const float tip = pi + step * static_cast<float>(k);  // the first point straight up
        // One kite per point: the centre, the notch 36 degrees before the tip, the tip, and the
        // notch 36 degrees after it.
        out(c, OnEllipse(r, tip - step * 0.5f, kInner), OnEllipse(r, tip, 1), OnEllipse(r, tip + step * 0.5f, kInner));
    }
}

}  // namespace

SpriteShape ShapeOfSprite(std::string_view sprite) {
    const std::size_t slash = sprite.rfind('/');
    // Only the part after the last slash counts, so folder names can't affect the shape.
    const std::string_view name = slash == std::string_view::npos ? sprite : sprite.substr(slash + 1);
    // Tested first, so a name that contains this word and also ends in "ring" is still a
    // crosshair.
    if (name.find("crosshair") != std::string_view::npos) return SpriteShape::Crosshair;
    if (EndsWith(name, "ring")) return SpriteShape::Ring;
    if (name == "star" || name == "star_on") return SpriteShape::Star;
    return SpriteShape::Solid;
}

void RadialFill(const QuadSink& out, const Rect& r, float fill) {
    const float end = kTwoPi * std::clamp(fill, 0.0f, 1.0f);
    if (!(end > 0)) return;
    std::vector<float> angles;
    constexpr int kSteps = 48;
    for (int i = 0; i <= kSteps; ++i) angles.push_back(end * static_cast<float>(i) / kSteps);
    // The corners, so the fan follows the rectangle's edges exactly.
    const float cx = r.w * 0.5f, cy = r.h * 0.5f;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            float a = std::atan2(-sx * cx, sy * cy);  // inverse of (-sin a, cos a)
            if (a < 0) a += kTwoPi;
            // Corners past the filled angle are left out; otherwise the fan would run beyond the
            // fill.
            if (a < end) angles.push_back(a);
        }
    std::sort(angles.begin(), angles.end());
    const Vec2 centre{r.x + cx, r.y + cy};
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vec2 a = EdgePoint(r, angles[i]), b = EdgePoint(r, angles[i + 1]);
        // The sink takes four corners, so a triangle repeats its last one. Two equal angles give a
        // quad without area, which covers nothing.
        out(centre, a, b, b);
    }
}

void AddSpriteShape(const QuadSink& out, SpriteShape shape, const Rect& r, float radialFill) {
    // Written as a negated test so that NaN sizes are rejected along with zero and negative ones.
    if (!(r.w > 0) || !(r.h > 0)) return;
    switch (shape) {
        // The radial fill matters to solids and rings; crosshairs and stars are drawn whole.
        case SpriteShape::Solid: RadialFill(out, r, radialFill); break;
        case SpriteShape::Crosshair: Crosshair(out, r); break;
        case SpriteShape::Ring: Ring(out, r, radialFill); break;
        case SpriteShape::Star: Star(out, r); break;
    }
}

}  // namespace hl::gfx
