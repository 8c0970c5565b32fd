/*
 * Turns interface items into layers of quads and text runs for drawing. A Builder takes the items
 * one by one, back to front, maps each rectangle through an optional projection and appends to the
 * last layer, opening a new one when a shape would lie over text already there. Screen frames
 * start from a ready item list, while world frames sort their canvases far to near and collect the
 * items of each in turn. The projection and options must be set before items are added, and
 * held-back key hints must be flushed before empty layers are dropped.
 */
#include "frontend/view/WidgetView.h"

#include "frontend/view/SceneView.h"
#include "frontend/view/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "data/locale/Locale.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/RenderData.h"
#include "platform/ui/WidgetWalk.h"
#include "platform/ui/Widgets.h"

namespace hl::gfx {

namespace {

Rect ToGfx(const hl::Rect& r) {
    // A negative scale on the way mirrors the rectangle; draw it the right way round.
    Rect out{r.x, r.y, r.width, r.height};
    // With x = 100 and w = -40 the result is x = 60 and w = 40, the same stretch of canvas. Later
    // size tests rely on this, as they skip whatever is not above zero.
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

// Strict comparisons: rectangles that only share an edge do not overlap, so neighbours can stay in
// one layer.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

Color Tinted(const hl::Color& c, const UISystem::Item& item) {
    Color out{c.r, c.g, c.b, c.a};
    const auto* button = dynamic_cast<const Button*>(item.selectable);
    // The tint belongs to the graphic on the selectable's own object; a label on a child object
    // keeps its colour. The disabled look is tested first and so wins over the pressed one.
    if (!item.selectable || &item.selectable->gameObject() != item.object) return out;
    if (!item.selectable->IsInteractable()) {
        out = {out.r * kDisabledTint, out.g * kDisabledTint, out.b * kDisabledTint, out.a * kDisabledAlpha};
    } else if (button && button->pressed()) {
        out = {out.r * kPressedTint, out.g * kPressedTint, out.b * kPressedTint, out.a};
    }
    return out;
}

// Reads the alignment's value as a cell of a 3 by 3 grid, row by row: value 5 is column 2 of row 1
// and gives {1, 0.5}, the right edge at middle height.
Vec2 AlignOf(Text::Alignment a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

// Where a point of a canvas's plane lands on the screen canvas; empty when it does not (behind
// the camera). No projection: the plane is the screen canvas.
using PlaneToCanvas = std::function<std::optional<Vec2>(Vec2)>;

class Builder {
public:
    WidgetFrame frame;
    PlaneToCanvas project;
    WidgetFrameOptions options;

    // A playing effect of a canvas: spokes and sparks that spread over its rectangle and fade.
    void AddEffect(const ParticleEffect& effect, const hl::Rect& rect) {
        if (!effect.isPlaying()) return;
        const Rect r = ToGfx(rect);
        // Written as a negated test so that a NaN size is refused along with zero.
        if (!(r.w > 0) || !(r.h > 0)) return;
        const std::optional<Rect> bounds = Bounds(r);
        if (!bounds) return;
        const float t = EffectProgress(effect);
        // The alpha falls to a fifth of its start at t = 1, not to zero.
        Color color{effect.color.r, effect.color.g, effect.color.b, effect.color.a * (1 - 0.8f * t)};
        if (!(color.a > 0)) return;
        DrawList2D& list = ShapesOver(*bounds);
        const QuadSink quad = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
            // Points are mapped one by one so that a tilted plane keeps its perspective. A quad
            // with a corner that cannot be mapped is left out whole.
            const auto pa = Map(a), pb = Map(b), pc = Map(c), pd = Map(d);
            if (pa && pb && pc && pd) list.Quad(*pa, *pb, *pc, *pd, color);
        };
        constexpr int kSpokes = 8;
        const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        const float half = std::min(r.w, r.h) * 0.5f;
        // With half = 40 the spokes reach 10 units at the start, 25 halfway and 40 at the end,
        // while the sparks at their tips shrink from 5.6 to 2.8.
        const float reach = half * (0.25f + 0.75f * t);
        const float spark = half * 0.14f * (1 - 0.5f * t);
        const float thin = std::max(1.5f, half * 0.03f);
        const float turn = EffectTurn(effect);
        for (int i = 0; i < kSpokes; ++i) {
            const float a = turn + 6.28318530718f * static_cast<float>(i) / kSpokes;
            const float dx = std::cos(a), dy = std::sin(a);
            const Vec2 from{centre.x + dx * reach * 0.3f, centre.y + dy * reach * 0.3f};
            const Vec2 to{centre.x + dx * reach, centre.y + dy * reach};
            // Half the spoke's thickness, at right angles to its direction; adding and subtracting
            // it widens the line into a quad.
            const float nx = -dy * thin * 0.5f, ny = dx * thin * 0.5f;
            quad({from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny}, {from.x - nx, from.y - ny});
            Corners(quad, {to.x - spark * 0.5f, to.y - spark * 0.5f, spark, spark});
        }
    }

    void Add(const UISystem::Item& item) {
        // Hints wait until an item outside their button's subtree arrives, which puts them after
        // the button's own labels. This runs before the early returns, so an item that draws
        // nothing still releases them.
        if (!pendingHints_.empty() && !Below(item.object, hintOwner_)) FlushHints();
        const Rect r = ToGfx(item.rect);
        if (!(r.w > 0) || !(r.h > 0)) return;
        const std::optional<Rect> bounds = Bounds(r);
        if (!bounds) return;
        if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            const Color color = Tinted(text->color(), item);
            const std::string* other = options.textOf ? options.textOf(*text) : nullptr;
            // In the player's language: the label keeps the game's own text.
            const std::string& shown = locale::Shown(other ? *other : text->text);
            if (shown.empty() || !(color.a > 0) || text->fontSize <= 0) return;
            // Scales the font as the projection scaled the rectangle: size 20 in a box 40 high
            // that lands 20 high becomes 10. The world minimum of 15 then grows the box by 1.5, so
            // x = 100, w = 60 turns into x = 85, w = 90.
            float size = static_cast<float>(text->fontSize) * bounds->h / r.h;
            Rect box = *bounds;
            if (project && size > 0 && size < kWorldTextMinSize) {
                const float grow = kWorldTextMinSize / size;
                box = {box.x + box.w * (1 - grow) * 0.5f, box.y + box.h * (1 - grow) * 0.5f, box.w * grow, box.h * grow};
                size = kWorldTextMinSize;
            }
            AddText({shown, box, size, color, AlignOf(text->alignment), true, true});
            return;
        }
        const Color color = Tinted(item.graphic->color(), item);
        if (!(color.a > 0)) return;
        // This reference points into the layer vector, so no layer may be added while it is in
        // use. AddKeyHint respects that: a layer exists by now, and its flush only appends texts
        // to it.
        DrawList2D& list = ShapesOver(*bounds);
        AddKeyHint(item, *bounds);
        const QuadSink quad = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
            const auto pa = Map(a), pb = Map(b), pc = Map(c), pd = Map(d);
            if (pa && pb && pc && pd) list.Quad(*pa, *pb, *pc, *pd, color);
        };
        const auto* image = dynamic_cast<const Image*>(item.graphic);
        if (const SpriteShape shape = image ? ShapeOfSprite(image->sprite) : SpriteShape::Solid;
            shape != SpriteShape::Solid) {
            // Only a radial fill sweeps a shape; the others show it whole once anything is filled.
            const bool filled = image->type == Image::Type::Filled;
            // An example of the rule above: a star filled to 0.3 is drawn whole, at 0 not at all,
            // and a ring with a radial fill of 0.3 shows that share of its band.
            if (filled && !(image->fillAmount() > 0)) return;
            const bool radial = filled && image->fillMethod == Image::FillMethod::Radial360;
            AddSpriteShape(quad, shape, r, radial ? image->fillAmount() : 1.0f);
            return;
        }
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

    // After the button's own graphic, so its label and the hint share the button's layer.
    void AddKeyHint(const UISystem::Item& item, const Rect& bounds) {
        // A projection means a world canvas, where no hints are shown. The hint also needs the
        // button's own graphic, or every child graphic would add another.
        if (!options.keyHint || project || !item.selectable || &item.selectable->gameObject() != item.object) return;
        if (!dynamic_cast<const Button*>(item.selectable) || !item.selectable->IsInteractable()) return;
        const std::string key = options.keyHint(item.object->name());
        if (key.empty() || bounds.w < kKeyHintMinWidth || bounds.h < kKeyHintSize * 2) return;
        // A button at (10, 10) sized 120 by 40 gets the box (14, 14) sized 112 by 17, with the
        // text aligned to its top right.
        const Rect box{bounds.x + kKeyHintInset, bounds.y + kKeyHintInset, bounds.w - 2 * kKeyHintInset, kKeyHintSize + 2};
        // Only one owner is remembered, so hints still waiting for an earlier button must go in
        // before it is replaced.
        FlushHints();
        hintOwner_ = item.object;
        pendingHints_.push_back({key, box, kKeyHintSize, Color{1, 1, 1, 0.75f}, {1, 0}, false, true});
    }
    // Hints go in once the button's own texts are in, over them in the same layer.
    void FlushHints() {
        for (TextRun& run : pendingHints_) AddText(std::move(run));
        pendingHints_.clear();
    }

    void DropEmptyLayers() {
        // A layer can stay empty when ShapesOver opened it for a shape that then produced no
        // quads.
        std::erase_if(frame.layers, [](const WidgetLayer& l) { return l.shapes.Empty() && l.texts.empty(); });
    }

private:
    std::vector<TextRun> pendingHints_;
    const GameObject* hintOwner_ = nullptr;

    // The owner counts as below itself; a null object is below nothing and therefore releases the
    // hints.
    static bool Below(const GameObject* go, const GameObject* owner) {
        for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == owner) return true;
        return false;
    }
    std::optional<Vec2> Map(Vec2 p) const { return project ? project(p) : std::optional<Vec2>(p); }

    static void Corners(const QuadSink& quad, const Rect& r) {
        if (r.w > 0 && r.h > 0) quad({r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Bottom()}, {r.x, r.Bottom()});
    }

    // The box the rectangle covers on the screen canvas.
    std::optional<Rect> Bounds(const Rect& r) const {
        // Without a projection the rectangle is its own box. Otherwise the result is the upright
        // box around the four mapped corners, and there is none when a corner cannot be mapped or
        // the plane is seen edge-on.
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

    // A layer draws its texts after its shapes, so a shape meant to cover a label needs a later
    // layer. Checking the last layer is enough, since earlier ones are already beneath it. A label
    // over x 0 to 100 lets a panel starting at 100 share its layer, while one starting at 99 at
    // the same height opens a new one.
    DrawList2D& ShapesOver(const Rect& r) {
        if (frame.layers.empty()) frame.layers.emplace_back();
        for (const TextRun& t : frame.layers.back().texts)
            if (Overlaps(t.box, r)) {
                frame.layers.emplace_back();
                break;
            }
        return frame.layers.back().shapes;
    }
    // Text never needs a new layer: it already comes after the layer's shapes and earlier texts.
    void AddText(TextRun run) {
        if (frame.layers.empty()) frame.layers.emplace_back();
        frame.layers.back().texts.push_back(std::move(run));
    }
};

// An inactive object ends the search of its subtree, and so does an enabled canvas of either mode.
// A disabled canvas is passed through to its children.
void FindWorldCanvases(GameObject& go, std::vector<Canvas*>& out) {
    if (!go.activeInHierarchy()) return;
    if (auto* c = go.GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
        if (c->renderMode == Canvas::RenderMode::World) out.push_back(c);
        return;  // a canvas's own tree is its widgets
    }
    for (Transform* child : go.transform().children()) FindWorldCanvases(child->gameObject(), out);
}

}  // namespace

WidgetFrame BuildWidgetFrame(const std::vector<UISystem::Item>& items, const WidgetFrameOptions& options) {
    Builder b;
    b.options = options;
    // Items come canvas by canvas; a canvas's effects follow its last item.
    auto canvasOf = [](const UISystem::Item& item) {
        return item.object ? item.object->GetComponentInParent<Canvas>() : nullptr;
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].graphic) b.Add(items[i]);
        if (!options.effects) continue;
        Canvas* canvas = canvasOf(items[i]);
        // Waits for the last item of a run: for canvases A, A, B the effects of A follow the
        // second item and those of B the third. Items without a graphic still count here. If a
        // canvas's items were split up, its effects would be added more than once.
        if (!canvas || (i + 1 < items.size() && canvasOf(items[i + 1]) == canvas)) continue;
        for (ParticleEffect* fx : canvas->gameObject().GetComponentsInChildren<ParticleEffect>())
            if (fx->isActiveAndEnabled()) b.AddEffect(*fx, RectTransform::CanvasRectOf(fx->gameObject()));
    }
    // The last button may have no later item to release its hints.
    b.FlushHints();
    b.DropEmptyLayers();
    return std::move(b.frame);
}

WidgetFrame BuildWorldWidgetFrame(const Scene& scene, const Camera3D& camera) {
    std::vector<Canvas*> canvases;
    for (GameObject* root : scene.roots()) FindWorldCanvases(*root, canvases);
    // Far ones first, so a nearer plate covers a farther one.
    auto distance = [&](const Canvas* c) { return (c->transform().position() - camera.position).SqrMagnitude(); };
    // Squared distances order the same as real ones. The stable sort keeps canvases at equal
    // distance in scene order, so they do not swap between frames.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [&](const Canvas* a, const Canvas* b) { return distance(a) > distance(b); });
    Builder b;
    for (Canvas* canvas : canvases) {
        // One Builder serves all the canvases, so a near plate's shapes also open a new layer over
        // a farther plate's text. The projection must be replaced before this canvas's items are
        // added.
        const Transform& t = canvas->transform();
        // The plane's y runs down like the screen canvas's; the object's runs up.
        b.project = [&t, &camera](Vec2 p) { return camera.WorldToCanvas(t.TransformPoint({p.x, -p.y, 0})); };
        std::vector<UISystem::Item> items;
        CollectWidgets(canvas->gameObject(), WidgetPass::Draw, items);
        for (const UISystem::Item& item : items) b.Add(item);
        for (ParticleEffect* fx : canvas->gameObject().GetComponentsInChildren<ParticleEffect>())
            if (fx->isActiveAndEnabled()) b.AddEffect(*fx, RectTransform::CanvasRectOf(fx->gameObject()));
    }
    b.DropEmptyLayers();
    return std::move(b.frame);
}

WidgetFrame BuildWidgetFrame(const WidgetFrameOptions& options) {
    if (!UISystem::Exists()) return {};
    // A copy, because effects are switched on here whatever the caller chose.
    WidgetFrameOptions live = options;
    live.effects = true;
    return BuildWidgetFrame(UISystem::Instance().DrawList(), live);
}

WidgetFrame BuildWidgetFrame() { return BuildWidgetFrame(WidgetFrameOptions{}); }

}  // namespace hl::gfx
