#include "platform/ui/ButtonSpot.h"

#include "platform/GameObject.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widgets.h"

namespace hl {

namespace {
bool InCanvas(Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < Canvas::kReferenceWidth && p.y < Canvas::kReferenceHeight;
}
}  // namespace

std::optional<Vector2> FindButtonSpot(const std::vector<std::string>& names) {
    if (!UISystem::Exists()) return std::nullopt;
    const UISystem& ui = UISystem::Instance();
    const auto items = ui.DrawList();
    for (const std::string& name : names) {
        // Front-most first: the later an item is drawn, the nearer it is.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (it->object->name() != name || !it->selectable || !it->selectable->IsInteractable()) continue;
            const Vector2 c = it->rect.center();
            if (!InCanvas(c)) continue;
            // Something drawn over the button (a board, a mask) takes the touch instead.
            if (ui.Raycast(c).handler == it->selectable) return c;
        }
    }
    return std::nullopt;
}

}  // namespace hl
