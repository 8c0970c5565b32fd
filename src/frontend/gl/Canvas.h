#pragma once
// The reference canvas every 2-D layer draws in, and how it maps to a window.
// Canvas units: origin top-left, x right, y down, 1280 x 720.
#include <algorithm>

namespace hl::gfx {

inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

struct Vec2 {
    float x = 0, y = 0;
    constexpr bool operator==(const Vec2&) const = default;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// A pixel rectangle in GL's convention: origin bottom-left.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const Viewport&) const = default;
};

// Scales the canvas uniformly into a surface of the given size, centred, with bars
// on the sides that do not fit (letterbox or pillarbox).
class CanvasMapping {
public:
    CanvasMapping() = default;
    CanvasMapping(float surfaceWidth, float surfaceHeight);

    float Scale() const { return scale_; }
    Vec2 Offset() const { return offset_; }
    float SurfaceWidth() const { return surfaceW_; }
    float SurfaceHeight() const { return surfaceH_; }
    // False for a zero-sized (minimised) surface: nothing is drawn then.
    bool Visible() const { return scale_ > 0; }

    // Canvas -> surface, top-left origin, in surface units (pixels or window points).
    Vec2 ToSurface(Vec2 canvas) const { return {offset_.x + canvas.x * scale_, offset_.y + canvas.y * scale_}; }
    Rect ToSurface(const Rect& r) const;
    // Surface -> canvas (for the mouse); points in the bars fall outside 0..1280 x 0..720.
    Vec2 ToCanvas(Vec2 surface) const;
    bool InsideCanvas(Vec2 surface) const;

    // The canvas area as a GL viewport of a surface measured in pixels.
    Viewport CanvasViewport() const;

private:
    float surfaceW_ = 0, surfaceH_ = 0;
    float scale_ = 0;
    Vec2 offset_{};
};

}  // namespace hl::gfx
