#include "platform/ui/WidgetWalk.h"

#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"

namespace hl {

void CollectWidgets(GameObject& go, WidgetPass pass, std::vector<WidgetItem>& out) {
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
        if (pass == WidgetPass::Touch && !g->raycastTarget) continue;
        out.push_back({g, sel, &go, g->canvasRect()});
    }
    // A bare button still answers over its own rectangle.
    if (pass == WidgetPass::Touch && sel && !hasGraphic)
        out.push_back({nullptr, sel, &go, RectTransform::CanvasRectOf(go)});
    for (Transform* child : go.transform().children()) CollectWidgets(child->gameObject(), pass, out);
}

}  // namespace hl
