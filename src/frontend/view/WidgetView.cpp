#include "frontend/view/WidgetView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Widgets.h"

namespace hl::gfx {

namespace {

Rect ToGfx(const hl::Rect& r) {
    // A negative scale on the way mirrors the rectangle; draw it the right way round.
    Rect out{r.x, r.y, r.width, r.height};
    if (out.w < 0) {
        out.x += out.w;
        out.w = -out.w;
    }
    if (out.h < 0) {
        out.y += out.h;
        out.h = -out.h;
    }
    return out;
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

Color Tinted(const hl::Color& c, const UISystem::Item& item) {
    Color out{c.r, c.g, c.b, c.a};
    const auto* button = dynamic_cast<const Button*>(item.selectable);
    if (!item.selectable || &item.selectable->gameObject() != item.object) return out;
    if (!item.selectable->IsInteractable()) {
        out = {out.r * kDisabledTint, out.g * kDisabledTint, out.b * kDisabledTint, out.a * kDisabledAlpha};
    } else if (button && button->pressed()) {
        out = {out.r * kPressedTint, out.g * kPressedTint, out.b * kPressedTint, out.a};
    }
    return out;
}

Vec2 AlignOf(Text::Alignment a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

// Where a ray from the centre at `angle` (0 = straight down, growing clockwise on screen) leaves r.
Vec2 EdgePoint(const Rect& r, float angle) {
    const float dx = -std::sin(angle), dy = std::cos(angle);
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {r.x + hw + dx * t, r.y + hh + dy * t};
}

using QuadSink = std::function<void(Vec2, Vec2, Vec2, Vec2)>;

// The share `fill` of r swept clockwise from the bottom, as a fan around the centre.
void RadialFill(const QuadSink& out, const Rect& r, float fill) {
    const float twoPi = 6.28318530718f;
    const float end = twoPi * std::clamp(fill, 0.0f, 1.0f);
    if (!(end > 0)) return;
    std::vector<float> angles;
    constexpr int kSteps = 48;
    for (int i = 0; i <= kSteps; ++i) angles.push_back(end * static_cast<float>(i) / kSteps);
    // The corners, so the fan follows the rectangle's edges exactly.
    const float cx = r.w * 0.5f, cy = r.h * 0.5f;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            float a = std::atan2(-sx * cx, sy * cy);  // inverse of (-sin a, cos a)
            if (a < 0) a += twoPi;
            if (a < end) angles.push_back(a);
        }
    std::sort(angles.begin(), angles.end());
    const Vec2 centre{r.x + cx, r.y + cy};
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vec2 a = EdgePoint(r, angles[i]), b = EdgePoint(r, angles[i + 1]);
        out(centre, a, b, b);
    }
}

// Where a point of a canvas's plane lands on the screen canvas; empty when it does not (behind
// the camera). No projection: the plane is the screen canvas.
using PlaneToCanvas = std::function<std::optional<Vec2>(Vec2)>;

class Builder {
public:
    WidgetFrame frame;
    PlaneToCanvas project;

    void Add(const UISystem::Item& item) {
        const Rect r = ToGfx(item.rect);
        if (!(r.w > 0) || !(r.h > 0)) return;
        const std::optional<Rect> bounds = Bounds(r);
        if (!bounds) return;
        if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            const Color color = Tinted(text->color(), item);
            if (text->text.empty() || !(color.a > 0) || text->fontSize <= 0) return;
            const float size = static_cast<float>(text->fontSize) * bounds->h / r.h;
            AddText({text->text, *bounds, size, color, AlignOf(text->alignment), true});
            return;
        }
        const Color color = Tinted(item.graphic->color(), item);
        if (!(color.a > 0)) return;
        DrawList2D& list = ShapesOver(*bounds);
        const QuadSink quad = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
            const auto pa = Map(a), pb = Map(b), pc = Map(c), pd = Map(d);
            if (pa && pb && pc && pd) list.Quad(*pa, *pb, *pc, *pd, color);
        };
        const auto* image = dynamic_cast<const Image*>(item.graphic);
        if (!image || image->type == Image::Type::Simple) {
            Corners(quad, r);
            return;
        }
        switch (image->fillMethod) {
            case Image::FillMethod::Horizontal: Corners(quad, FilledPart(r, image->fillAmount(), FillOrigin::Left)); break;
            case Image::FillMethod::Vertical: Corners(quad, FilledPart(r, image->fillAmount(), FillOrigin::Bottom)); break;
            case Image::FillMethod::Radial360: RadialFill(quad, r, image->fillAmount()); break;
        }
    }

    void DropEmptyLayers() {
        std::erase_if(frame.layers, [](const WidgetLayer& l) { return l.shapes.Empty() && l.texts.empty(); });
    }

private:
    std::optional<Vec2> Map(Vec2 p) const { return project ? project(p) : std::optional<Vec2>(p); }

    static void Corners(const QuadSink& quad, const Rect& r) {
        if (r.w > 0 && r.h > 0) quad({r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Bottom()}, {r.x, r.Bottom()});
    }

    // The box the rectangle covers on the screen canvas.
    std::optional<Rect> Bounds(const Rect& r) const {
        if (!project) return r;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.Right(), r.y}, Vec2{r.Right(), r.Bottom()}, Vec2{r.x, r.Bottom()}}) {
            const auto p = project(corner);
            if (!p) return std::nullopt;
            x0 = std::min(x0, p->x), y0 = std::min(y0, p->y), x1 = std::max(x1, p->x), y1 = std::max(y1, p->y);
        }
        if (!(x1 > x0) || !(y1 > y0)) return std::nullopt;
        return Rect{x0, y0, x1 - x0, y1 - y0};
    }

    DrawList2D& ShapesOver(const Rect& r) {
        if (frame.layers.empty()) frame.layers.emplace_back();
        for (const TextRun& t : frame.layers.back().texts)
            if (Overlaps(t.box, r)) {
                frame.layers.emplace_back();
                break;
            }
        return frame.layers.back().shapes;
    }
    void AddText(TextRun run) {
        if (frame.layers.empty()) frame.layers.emplace_back();
        frame.layers.back().texts.push_back(std::move(run));
    }
};

// The graphics of a canvas's tree in drawing order, as UISystem lists a screen canvas's.
void Collect(GameObject& go, std::vector<UISystem::Item>& out) {
    if (!go.activeInHierarchy()) return;
    Selectable* sel = nullptr;
    for (Selectable* s : go.GetComponents<Selectable>())
        if (s->enabled()) {
            sel = s;
            break;
        }
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->enabled()) out.push_back({g, sel, &go, g->canvasRect()});
    for (Transform* child : go.transform().children()) Collect(child->gameObject(), out);
}

void FindWorldCanvases(GameObject& go, std::vector<Canvas*>& out) {
    if (!go.activeInHierarchy()) return;
    if (auto* c = go.GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
        if (c->renderMode == Canvas::RenderMode::World) out.push_back(c);
        return;  // a canvas's own tree is its widgets
    }
    for (Transform* child : go.transform().children()) FindWorldCanvases(child->gameObject(), out);
}

}  // namespace

WidgetFrame BuildWidgetFrame(const std::vector<UISystem::Item>& items) {
    Builder b;
    for (const UISystem::Item& item : items)
        if (item.graphic) b.Add(item);
    b.DropEmptyLayers();
    return std::move(b.frame);
}

WidgetFrame BuildWorldWidgetFrame(const Scene& scene, const Camera3D& camera) {
    std::vector<Canvas*> canvases;
    for (GameObject* root : scene.roots()) FindWorldCanvases(*root, canvases);
    // Far ones first, so a nearer plate covers a farther one.
    auto distance = [&](const Canvas* c) { return (c->transform().position() - camera.position).SqrMagnitude(); };
    std::stable_sort(canvases.begin(), canvases.end(),
                     [&](const Canvas* a, const Canvas* b) { return distance(a) > distance(b); });
    Builder b;
    for (Canvas* canvas : canvases) {
        const Transform& t = canvas->transform();
        // The plane's y runs down like the screen canvas's; the object's runs up.
        b.project = [&t, &camera](Vec2 p) { return camera.WorldToCanvas(t.TransformPoint({p.x, -p.y, 0})); };
        std::vector<UISystem::Item> items;
        Collect(canvas->gameObject(), items);
        for (const UISystem::Item& item : items) b.Add(item);
    }
    b.DropEmptyLayers();
    return std::move(b.frame);
}

WidgetFrame BuildWidgetFrame() {
    if (!UISystem::Exists()) return {};
    return BuildWidgetFrame(UISystem::Instance().DrawList());
}

}  // namespace hl::gfx
