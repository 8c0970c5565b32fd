#pragma once
// The renderer has no textures: an image is a rectangle in its colour. A few sprites would be
// wrong as a solid rectangle (a crosshair would hide what it aims at, a ring its centre), so
// those are drawn as their outline shape inside the image's rectangle.
#include <functional>
#include <string_view>

#include "frontend/gl/Canvas.h"

namespace hl::gfx {

enum class SpriteShape { Solid, Crosshair, Ring, Star };

// By the sprite's name: "..crosshair..", "..ring", "..star" / "star_on"; anything else is solid.
SpriteShape ShapeOfSprite(std::string_view sprite);

// Receives the shape as convex quads (a triangle repeats its last corner), in the rectangle's
// own coordinates.
using QuadSink = std::function<void(Vec2, Vec2, Vec2, Vec2)>;

// The share `fill` of r swept clockwise from the bottom, as a fan around the centre.
void RadialFill(const QuadSink& out, const Rect& r, float fill);

// The ring's band is this share of its half size; a crosshair's arms leave this share open.
inline constexpr float kRingBand = 0.18f;
inline constexpr float kCrosshairGap = 0.3f;

// `radialFill` (0..1) sweeps a ring clockwise from the bottom like a radial fill; the other
// shapes are always whole.
void AddSpriteShape(const QuadSink& out, SpriteShape shape, const Rect& r, float radialFill = 1.0f);

}  // namespace hl::gfx
