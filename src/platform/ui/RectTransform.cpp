/*
 * Turns anchors, pivots and local scales into rectangles on the canvas. placementOf climbs the
 * parents by recursion up to the top canvas or the root; on the way back each node is laid out in
 * its parent's unscaled rectangle while one scale and offset per axis build up. CanvasRectOf then
 * maps two opposite corners. Nothing is cached, so each call walks the chain again.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Widgets.h"

namespace hl {
namespace {
// A node's rectangle in its own layout units and the map from those units to the canvas:
// canvas = offset + scale * p (per axis).
struct Placement {
    Rect rect;
    Vector2 scale{1, 1};
    Vector2 offset;
};

Vector2 times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

const Rect kReference{0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};

Placement placementOf(const GameObject& go) {
    const Transform* parentT = go.transform().parent();
    const RectTransform* rt = go.GetComponent<RectTransform>();
    const Canvas* canvas = go.GetComponent<Canvas>();
    // The search starts at the parent so the canvas does not find itself. A nested canvas is laid
    // out like a plain node and its render mode plays no part.
    const bool topCanvas = canvas && !(parentT && parentT->gameObject().GetComponentInParent<Canvas>(true));
    if (topCanvas) {
        if (canvas->renderMode == Canvas::RenderMode::World && rt) {
            // Its own plane, pivot at the object's origin.
            const Vector2 size = rt->sizeDelta;
            return {{-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y}, {1, 1}, {}};
        }
        // The local scale of a top canvas is ignored here.
        return {kReference, {1, 1}, {}};
    }
    const Placement parent = parentT ? placementOf(parentT->gameObject()) : Placement{kReference, {1, 1}, {}};
    Placement out;
    out.rect = rt ? rt->LayoutIn(parent.rect) : parent.rect;
    const Vector2 pv = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    const Vector2 pivotPoint{out.rect.x + pv.x * out.rect.width, out.rect.y + pv.y * out.rect.height};
    const Vector3& ls = go.transform().localScale();
    const Vector2 s{ls.x, ls.y};
    // p -> parent map of (pivot + (p - pivot) * s)
    out.scale = times(parent.scale, s);
    // pivot + (p - pivot) * s is p * s plus (pivot - pivot * s); that second part moves the
    // offset. With pivotPoint.x 100, s.x 0.5 and an unscaled parent the offset is 50, so p.x = 100
    // stays at 100.
    out.offset = parent.offset + times(parent.scale, pivotPoint - times(pivotPoint, s));
    return out;
}
}  // namespace

Rect RectTransform::LayoutIn(const Rect& p) const {
    const float ax0 = p.x + anchorMin.x * p.width, ax1 = p.x + anchorMax.x * p.width;
    const float ay0 = p.y + anchorMin.y * p.height, ay1 = p.y + anchorMax.y * p.height;
    const float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    // Parent x 0 and width 200, anchors 0 and 1, sizeDelta.x -20, pivot 0.5: w is 180, px 100 and
    // the left edge 10, a margin of 10 on both sides.
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Rect RectTransform::CanvasRectOf(const GameObject& go) {
    const Placement pl = placementOf(go);
    const Vector2 a = pl.offset + times(pl.scale, {pl.rect.x, pl.rect.y});
    const Vector2 b = pl.offset + times(pl.scale, {pl.rect.xMax(), pl.rect.yMax()});
    // A negative scale swaps the corners, so they are sorted to keep the size from going negative.
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

Rect RectTransform::canvasRect() const { return CanvasRectOf(gameObject()); }

void RectTransform::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("anchorMin", anchorMin);
    r.Read("anchorMax", anchorMax);
    r.Read("pivot", pivot);
    r.Read("anchoredPosition", anchoredPosition);
    r.Read("sizeDelta", sizeDelta);
}

}  // namespace hl
