#pragma once
// Where a widget sits: a rectangle placed inside its parent's by anchors, pivot, size and offset,
// in canvas units (origin top-left, y down). An object without a RectTransform fills its
// parent's rectangle. The local scale of each Transform on the way scales about that object's
// pivot. A screen-space Canvas at the top is the whole 1280 x 720 reference canvas.
//
// Fields in scene files: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta",
// each [x, y].
#include "platform/Component.h"
#include "platform/ui/UITypes.h"

namespace hl {

class RectTransform : public Component {
public:
    // (0, 0) is the parent's top-left corner and (1, 1) its bottom-right; anchors apart stretch
    // the rectangle with the parent.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The point of the rectangle that anchoredPosition places and scaling keeps still.
    Vector2 pivot{0.5f, 0.5f};
    // The pivot's offset from the anchors' reference point.
    Vector2 anchoredPosition;
    // The size beyond the span of the anchors (the whole size when they coincide).
    Vector2 sizeDelta{100.0f, 100.0f};

    // The rectangle within a parent rectangle, before any scaling.
    Rect LayoutIn(const Rect& parent) const;
    // Where it is on the canvas, all scales applied.
    Rect canvasRect() const;

    // The canvas rectangle of any object, with or without a RectTransform.
    static Rect CanvasRectOf(const GameObject& go);

    void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace hl
