/*
 * Fits the fixed canvas into a surface of another size. The constructor works out one scale and a
 * centring offset, and the other methods apply them. A surface without area leaves scale_ at 0,
 * which ToCanvas must check before dividing.
 */
#include "frontend/gl/Canvas.h"

#include <cmath>

namespace hl::gfx {

CanvasMapping::CanvasMapping(float surfaceWidth, float surfaceHeight)
    : surfaceW_(std::max(0.0f, surfaceWidth)), surfaceH_(std::max(0.0f, surfaceHeight)) {
    // The smaller ratio makes both sides fit: 1920 x 1200 gives min(1.5, 1.67) = 1.5, a picture
    // 1080 high and an offset of (0, 60).
    scale_ = std::min(surfaceW_ / kCanvasWidth, surfaceH_ / kCanvasHeight);
    // The negated test also catches NaN.
    if (!(scale_ > 0) || !std::isfinite(scale_)) {
        scale_ = 0;
        return;
    }
    offset_ = {(surfaceW_ - kCanvasWidth * scale_) * 0.5f, (surfaceH_ - kCanvasHeight * scale_) * 0.5f};
}

Rect CanvasMapping::ToSurface(const Rect& r) const {
    const Vec2 p = ToSurface(Vec2{r.x, r.y});
    return {p.x, p.y, r.w * scale_, r.h * scale_};
}

Vec2 CanvasMapping::ToCanvas(Vec2 surface) const {
    if (!Visible()) return {-1, -1};
    return {(surface.x - offset_.x) / scale_, (surface.y - offset_.y) / scale_};
}

bool CanvasMapping::InsideCanvas(Vec2 surface) const {
    if (!Visible()) return false;
    return Rect{0, 0, kCanvasWidth, kCanvasHeight}.Contains(ToCanvas(surface));
}

Viewport CanvasMapping::CanvasViewport() const {
    if (!Visible()) return {};
    // Round the edges, not the size, so the bars on both sides differ by at most a pixel.
    const int left = static_cast<int>(std::lround(offset_.x));
    const int right = static_cast<int>(std::lround(offset_.x + kCanvasWidth * scale_));
    const int top = static_cast<int>(std::lround(offset_.y));
    const int bottom = static_cast<int>(std::lround(offset_.y + kCanvasHeight * scale_));
    const int surfaceH = static_cast<int>(std::lround(surfaceH_));
    // GL counts y from the bottom: with 1200 rows and a bottom edge at 1140, y is 60.
    return {left, surfaceH - bottom, right - left, bottom - top};
}

}  // namespace hl::gfx
