#include "frontend/view/BattleView.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "combat/items/Grenades.h"
#include "combat/view/BattleView.h"
#include "combat/view/HitFeedback.h"
#include "data/GameDefine.h"

namespace hl::gfx {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Where a ray from the canvas centre at `angle` (0 = down, clockwise) leaves the canvas.
Vec2 CanvasEdge(float angle) {
    // Canvas y grows downward, so angle 0 gives (0, 1), straight down, and a quarter turn gives
    // (-1, 0), left.
    const float dx = -std::sin(angle), dy = std::cos(angle);
    const float hw = kCanvasWidth * 0.5f, hh = kCanvasHeight * 0.5f;
    // A ray parallel to a pair of edges never meets them; the huge distance avoids a division by
    // zero and lets the other axis win the minimum.
    const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {hw + dx * t, hh + dy * t};
}

Vec2 OnCircle(float angle, float radius) {
    return {kCanvasWidth * 0.5f - radius * std::sin(angle), kCanvasHeight * 0.5f + radius * std::cos(angle)};
}

void Polyline(const std::vector<Vector3>& points, Color color, DrawList3D& out) {
    // Written as i + 1 < size because size() - 1 would wrap around on an empty list.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) out.Line(points[i], points[i + 1], color);
}

}  // namespace

float ScopeAmount(float fov, float restFov, float aimFov) {
    const float span = restFov - aimFov;
    // With no usable span the division is skipped and the scope is simply open or shut. Otherwise
    // rest 45, aim 15 and a view of 30 give (45 - 30) / 30 = 0.5.
    if (!(span > 0.01f)) return fov < restFov - 0.01f ? 1.0f : 0.0f;
    return std::clamp((restFov - fov) / span, 0.0f, 1.0f);
}

float BattleScopeAmount(float cameraFov) {
    const std::optional<float> aimFov = BattleView::ScopeAimFov();
    if (!aimFov) return 0;
    constexpr float kRestFov = 45.0f;
    return ScopeAmount(cameraFov, kRestFov, *aimFov);
}

void AddScopeOverlay(float amount, DrawList2D& out) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Adding nothing keeps the list empty, which lets the frame skip the scope's 2-D pass.
    if (!(amount > 0)) return;
    const Color dark{0, 0, 0, amount};
    // The darkness between the round view and the canvas edge, in slices that each keep to one
    // edge of the canvas (the corners are slice bounds).
    std::vector<float> angles;
    constexpr int kSteps = 96;
    // Both 0 and the full turn are included, so the last slice closes the circle.
    for (int i = 0; i <= kSteps; ++i) angles.push_back(kTwoPi * static_cast<float>(i) / kSteps);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            // Inverts the direction (-sin a, cos a) to get each corner's angle; negative results
            // move up a full turn so they sort among the steps.
            float a = std::atan2(-sx * kCanvasWidth, sy * kCanvasHeight);
            if (a < 0) a += kTwoPi;
            angles.push_back(a);
        }
    std::sort(angles.begin(), angles.end());
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const float a = angles[i], b = angles[i + 1];
        // A corner that lands on a step would make a slice of no width.
        if (!(b > a)) continue;
        out.Quad(OnCircle(a, kScopeRadius), CanvasEdge(a), CanvasEdge(b), OnCircle(b, kScopeRadius), dark);
    }
    // The rim and the reticle: thin lines through the centre with a gap around it.
    const Vec2 c{kCanvasWidth * 0.5f, kCanvasHeight * 0.5f};
    for (int i = 0; i < kSteps; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / kSteps, b = kTwoPi * static_cast<float>(i + 1) / kSteps;
        // The rim lies inside the circle, 6 units wide, so it doesn't overlap the darkness
        // outside.
        out.Quad(OnCircle(a, kScopeRadius - 6), OnCircle(a, kScopeRadius), OnCircle(b, kScopeRadius),
                 OnCircle(b, kScopeRadius - 6), dark);
    }
    constexpr float kGap = 24.0f, kThin = 2.0f;
    out.Line({c.x - kScopeRadius, c.y}, {c.x - kGap, c.y}, kThin, dark);
    out.Line({c.x + kGap, c.y}, {c.x + kScopeRadius, c.y}, kThin, dark);
    out.Line({c.x, c.y - kScopeRadius}, {c.x, c.y - kGap}, kThin, dark);
    out.Line({c.x, c.y + kGap}, {c.x, c.y + kScopeRadius}, kThin, dark);
}

Vector3 LobPoint(const Vector3& from, const Vector3& to, float height, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The lift comes from the grenade's own curve, so a change to LobLift changes the drawn path
    // too.
    return from + (to - from) * t + Vector3::up() * (height * Grenades::LobLift(t));
}

void AddItemAim(const Vector3& eye, const Quaternion& eyeRotation, DrawList3D& out) {
    const std::optional<BattleView::ItemAim> held = BattleView::HeldItem();
    if (!held) return;
    // From below and beside the eye, where the hand holds the item, unless the grenade is found.
    const Vector3 hand = eye + eyeRotation * Vector3{0.25f, -0.3f, 0.6f};
    if (held->rocket) {
        out.Line(hand, held->target, kRocketAimColor);
        return;
    }
    const Vector3 from = held->grenade.value_or(hand);
    std::vector<Vector3> points;
    for (int i = 0; i <= kLobSegments; ++i)
        points.push_back(LobPoint(from, held->target, held->lobHeight, static_cast<float>(i) / kLobSegments));
    Polyline(points, kGrenadeAimColor, out);
}

namespace {

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * std::clamp(alpha, 0.0f, 1.0f)}; }

// Four short strokes on the diagonals, from `inner` to `outer` canvas units off the centre.
void CrossMark(float inner, float outer, float thickness, Color color, DrawList2D& out) {
    const Vec2 c{kCanvasWidth * 0.5f, kCanvasHeight * 0.5f};
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const float k = 0.70710678f;
            out.Line({c.x + sx * inner * k, c.y + sy * inner * k}, {c.x + sx * outer * k, c.y + sy * outer * k}, thickness,
                     color);
        }
}

}  // namespace

void AddHitFeedback(const HitFeedback& marks, double now, const Vector3& eye, const Quaternion& eyeRotation,
                    DrawList2D& out) {
    if (const auto hurt = marks.HurtAt(now, eye, eyeRotation)) {
        // Nested frames that stack toward the edge, each fainter inward, so the rim has no
        // hard inner line.
        constexpr int kBands = 10;
        constexpr float kBand = 12.0f;
        for (int i = 0; i < kBands; ++i) {
            const float inset = kBand * static_cast<float>(i);
            const Rect r{inset, inset, kCanvasWidth - 2 * inset, kCanvasHeight - 2 * inset};
            const float share = 1 - static_cast<float>(i) / kBands;
            out.OutlineRect(r, kBand, Faded(kHurtColor, hurt->strength * 0.16f * share));
        }
        if (hurt->bearing) {
            // A thick arc on the shooter's side: ahead is up the canvas, right is right. The
            // angle here is that of OnCircle (0 = down, clockwise), so ahead is pi.
            const float centre = kTwoPi * 0.5f + *hurt->bearing;
            constexpr float kHalfWidth = 0.45f, kInner = 250.0f, kOuter = 300.0f;
            constexpr int kSteps = 12;
            for (int i = 0; i < kSteps; ++i) {
                const float a = centre - kHalfWidth + 2 * kHalfWidth * static_cast<float>(i) / kSteps;
                const float b = centre - kHalfWidth + 2 * kHalfWidth * static_cast<float>(i + 1) / kSteps;
                // Strongest in the middle of the arc.
                const float mid = 1 - std::fabs((static_cast<float>(i) + 0.5f) / kSteps * 2 - 1);
                out.Quad(OnCircle(a, kInner), OnCircle(a, kOuter), OnCircle(b, kOuter), OnCircle(b, kInner),
                         Faded(kHurtColor, hurt->strength * (0.35f + 0.5f * mid)));
            }
        }
    }
    if (const float kill = marks.KillMarkerAt(now); kill > 0)
        CrossMark(14.0f, 40.0f, 5.0f, Faded(kKillMarkColor, kill), out);
    else if (const float hit = marks.HitMarkerAt(now); hit > 0)
        CrossMark(12.0f, 28.0f, 3.0f, Faded(kHitMarkColor, hit), out);
}

}  // namespace hl::gfx
