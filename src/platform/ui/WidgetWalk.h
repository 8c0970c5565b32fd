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

// What the walk finds, before any rectangle is worked out: every enabled graphic and every bare
// button (an enabled Selectable on an object with no enabled graphic). It depends only on the
// shape of the tree (see Scene::TreeVersion), so it can be kept while that stays.
struct WidgetEntry {
    Graphic* graphic;        // null for a bare button
    Selectable* selectable;  // the object's first enabled one, if any
    GameObject* object;
};

// The entries of the tree under `root` (itself included) on active objects, back to front:
// an object's own before its children's, children in their order.
void CollectWidgetEntries(GameObject& root, std::vector<WidgetEntry>& out);
// Whether the pass takes the entry (read now: raycastTarget may change without the tree).
bool WidgetPassTakes(const WidgetEntry& entry, WidgetPass pass);
// Where the entry is on the canvas now.
Rect WidgetRect(const WidgetEntry& entry);

// The widgets of the tree under `root` for one pass, back to front, rectangles included.
void CollectWidgets(GameObject& root, WidgetPass pass, std::vector<WidgetItem>& out);

}  // namespace hl
