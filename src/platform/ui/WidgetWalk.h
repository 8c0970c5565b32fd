#pragma once
// The one walk over a widget tree. Drawing and touches both take it, so what is drawn in front
// is what a touch tries first, and a widget hidden from one is hidden from the other.
#include <vector>

#include "platform/ui/UITypes.h"

namespace hl {

class GameObject;
class Graphic;
class Selectable;

struct WidgetItem {
    Graphic* graphic;  // null for a Selectable that has no graphic of its own
    Selectable* selectable;  // the object's first enabled one, if any
    GameObject* object;
    Rect rect;  // canvas units
};

enum class WidgetPass {
    Draw,   // every enabled graphic
    Touch,  // the raycast targets, and a bare button over its own rectangle
};

// The widgets of the tree under `root` (itself included) on active objects, back to front:
// an object's own before its children's, children in their order.
void CollectWidgets(GameObject& root, WidgetPass pass, std::vector<WidgetItem>& out);

}  // namespace hl
