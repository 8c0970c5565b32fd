/*
 * Flattens a widget tree depth first into entries, parents before children, then picks those a
 * pass wants and works out their rectangles at that moment, so the entries can be cached while
 * layout changes.
 */
#include "platform/ui/WidgetWalk.h"

#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"

namespace hl {

void CollectWidgetEntries(GameObject& go, std::vector<WidgetEntry>& out) {
    // An inactive object hides its whole subtree, whereas a disabled component below only drops
    // out itself and the children are still visited.
    if (!go.activeInHierarchy()) return;
    Selectable* sel = nullptr;
    for (Selectable* s : go.GetComponents<Selectable>())
        if (s->enabled()) {
            sel = s;
            break;
        }
    bool hasGraphic = false;
    for (Graphic* g : go.GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        hasGraphic = true;
        out.push_back({g, sel, &go});
    }
    // A bare button still answers over its own rectangle.
    if (sel && !hasGraphic) out.push_back({nullptr, sel, &go});
    for (Transform* child : go.transform().children()) CollectWidgetEntries(child->gameObject(), out);
}

bool WidgetPassTakes(const WidgetEntry& e, WidgetPass pass) {
    if (pass == WidgetPass::Draw) return e.graphic != nullptr;
    // A bare button has no raycastTarget flag to consult, so it takes touches unconditionally.
    return !e.graphic || e.graphic->raycastTarget;
}

Rect WidgetRect(const WidgetEntry& e) { return e.graphic ? e.graphic->canvasRect() : RectTransform::CanvasRectOf(*e.object); }

void CollectWidgets(GameObject& go, WidgetPass pass, std::vector<WidgetItem>& out) {
    std::vector<WidgetEntry> entries;
    CollectWidgetEntries(go, entries);
    for (const WidgetEntry& e : entries)
        if (WidgetPassTakes(e, pass)) out.push_back({e.graphic, e.selectable, e.object, WidgetRect(e)});
}

}  // namespace hl
