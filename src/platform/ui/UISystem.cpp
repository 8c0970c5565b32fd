/*
 * Turns touches into presses, clicks and slider drags, and lists the widgets to draw. Canvases
 * register here; screens() caches the widget entries below each outermost canvas and rebuilds them
 * when a canvas comes or goes or a tree count moves. DrawList reads that cache back to front and
 * Raycast front to back, so both agree on what lies on top. Each frame ProcessTouches raycasts new
 * touches and keeps in pointers_ the widget each finger holds. Even const queries may rebuild the
 * cache, which invalidates pointers an earlier screens() call returned.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Widgets.h"

namespace hl {
namespace {
// After Input::BeginFrame (order 0) in the same phase.
constexpr int kAfterInput = 100;

// Nested canvases are left out because the walk from the outermost one already collects their
// widgets; listing both would give them twice. The search starts at the parent so that the canvas
// itself does not count.
bool isTopCanvas(const Canvas& c) {
    const Transform* p = c.transform().parent();
    return !(p && p->gameObject().GetComponentInParent<Canvas>());
}
}  // namespace

UISystem::UISystem() {
    Input::Instance();  // so its frame start runs before ours
    // The hook captures this, so the destructor has to remove it, or the engine would call into a
    // destroyed object.
    hook_ = Engine::Instance().AddHook(Engine::Phase::Input, [this] { ProcessTouches(); }, kAfterInput);
}

UISystem::~UISystem() {
    if (Engine::Exists()) Engine::Instance().RemoveHook(hook_);
}

UISystem& UISystem::Instance() { return ProcessSingleton<UISystem>::Instance(); }
bool UISystem::Exists() { return ProcessSingleton<UISystem>::Exists(); }

void UISystem::addCanvas(Canvas* c) {
    const Ref<Canvas> r(c);
    if (std::find(canvases_.begin(), canvases_.end(), r) == canvases_.end()) canvases_.push_back(r);
    treeStale_ = true;
}

void UISystem::removeCanvas(Canvas* c) {
    std::erase(canvases_, Ref<Canvas>(c));
    treeStale_ = true;
}

bool UISystem::treeChanged() const {
    if (treeStale_) return true;
    for (const RootSeen& r : roots_) {
        const GameObject* root = r.root.get();
        if (!root || Scene::Current().TreeVersion(*root) != r.version) return true;
    }
    return false;
}

std::vector<const UISystem::CanvasWidgets*> UISystem::screens() const {
    if (treeChanged()) {
        // Raw pointers are safe to keep: nothing below those roots is freed or moved away
        // without their counts moving; canvases come and go through addCanvas/removeCanvas.
        tree_.clear();
        roots_.clear();
        for (const Ref<Canvas>& r : canvases_) {
            Canvas* c = r.get();
            if (!c) continue;
            GameObject& root = c->transform().root().gameObject();
            // Recorded before the filter below, so the tree of a canvas that is skipped now is
            // still watched, and a change of its count brings a rebuild.
            roots_.push_back({Ref<GameObject>(&root), Scene::Current().TreeVersion(root)});
            if (!c->isActiveAndEnabled() || !isTopCanvas(*c)) continue;
            CanvasWidgets& cw = tree_.emplace_back(CanvasWidgets{c, {}});
            CollectWidgetEntries(c->gameObject(), cw.entries);
        }
        treeStale_ = false;
    }
    // Render mode and sorting order are plain fields: read them at every use.
    std::vector<const CanvasWidgets*> out;
    for (const CanvasWidgets& cw : tree_)
        if (cw.canvas->renderMode == Canvas::RenderMode::Screen) out.push_back(&cw);
    // Front to back: higher sorting order first, then higher instance id. Orders 5, 0, 0 with ids
    // 3, 7, 9 come out as ids 3, 9, 7, and items() walks them in reverse to draw 7, 9, 3.
    std::stable_sort(out.begin(), out.end(), [](const CanvasWidgets* a, const CanvasWidgets* b) {
        if (a->canvas->sortingOrder != b->canvas->sortingOrder) return a->canvas->sortingOrder > b->canvas->sortingOrder;
        return a->canvas->GetInstanceID() > b->canvas->GetInstanceID();
    });
    return out;
}

std::vector<UISystem::Item> UISystem::items(WidgetPass pass) const {
    std::vector<const CanvasWidgets*> front = screens();
    std::vector<Item> out;
    for (auto it = front.rbegin(); it != front.rend(); ++it)
        for (const WidgetEntry& e : (*it)->entries)
            if (WidgetPassTakes(e, pass)) out.push_back({e.graphic, e.selectable, e.object, WidgetRect(e)});
    return out;
}

std::vector<UISystem::Item> UISystem::DrawList() const { return items(WidgetPass::Draw); }

UISystem::Hit UISystem::Raycast(Vector2 p) const {
    for (const CanvasWidgets* cw : screens()) {
        const auto& entries = cw->entries;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (!WidgetPassTakes(*it, WidgetPass::Touch) || !WidgetRect(*it).Contains(p)) continue;
            // The first target containing the point ends the search even when it has no handler,
            // which is how a plain panel shields what lies behind it.
            return hitOn(*it);
        }
    }
    return {};
}

UISystem::Hit UISystem::hitOn(const WidgetEntry& e) {
    Hit hit{e.object, e.selectable};
    // A target inside a button's tree belongs to that button.
    for (const Transform* t = e.object->transform().parent(); !hit.handler && t; t = t->parent())
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->enabled()) {
                // Being enabled is enough: a non-interactable button is still the handler, and
                // ProcessTouches finds that it refuses the press. The climb does not go on to a
                // button further up.
                hit.handler = s;
                break;
            }
    return hit;
}

bool UISystem::IsPointerOverUI(int fingerId) const {
    auto it = pointers_.find(fingerId);
    return it != pointers_.end() && it->second.overUI;
}

std::vector<Touch> UISystem::GameTouches() const {
    std::vector<Touch> out;
    for (const Touch& t : Input::touches())
        if (!IsPointerOverUI(t.fingerId)) out.push_back(t);
    return out;
}

void UISystem::ProcessTouches() {
    SceneManager::DeferGuard defer;
    const std::vector<Touch> touches = Input::touches();
    // Forgets fingers that Input no longer lists. A lifted finger is still listed in the frame of
    // its Ended phase, so its entry goes on a later pass.
    std::erase_if(pointers_, [&](const auto& kv) {
        return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == kv.first; });
    });
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began: {
                const Hit hit = Raycast(t.position);
                Pointer& ptr = pointers_[t.fingerId] = Pointer{nullptr, hit.object != nullptr};
                if (Button* b = ComponentCast<Button>(hit.handler)) {
                    // Press also returns false when an onPress listener destroyed the button, so a
                    // dead button never becomes the target.
                    if (b->Press()) ptr.target = b;
                } else if (Slider* s = ComponentCast<Slider>(hit.handler); s && s->IsInteractable()) {
                    ptr.target = s;
                    s->SetValueFromCanvasPoint(t.position);
                }
                break;
            }
            case TouchPhase::Moved:
                // No test against the slider's rectangle here: a drag that began on it keeps
                // steering it after the finger has slid off.
                if (auto it = pointers_.find(t.fingerId); it != pointers_.end())
                    if (Slider* s = ComponentCast<Slider>(it->second.target.get()); s && s->IsInteractable())
                        s->SetValueFromCanvasPoint(t.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                // The pointer stays for this frame, so IsPointerOverUI still answers for it.
                auto it = pointers_.find(t.fingerId);
                if (it == pointers_.end()) break;
                if (Button* b = ComponentCast<Button>(it->second.target.get())) {
                    // Worked out before Release, whose listeners may move or hide widgets. The
                    // raycast must lead back to the same button, so something that has since
                    // appeared in front prevents the click.
                    const bool inside = t.phase == TouchPhase::Ended && Raycast(t.position).handler == b;
                    b->Release(inside);
                }
                if (it = pointers_.find(t.fingerId); it != pointers_.end()) it->second.target.reset();
                break;
            }
        }
    }
}

}  // namespace hl
