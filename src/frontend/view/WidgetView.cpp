#include "frontend/view/WidgetView.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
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

// The share `fill` of r swept clockwise from the bottom, as a fan around the centre.
void RadialFill(DrawList2D& out, const Rect& r, float fill, Color c) {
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
        out.Quad(centre, a, b, b, c);
    }
}

class Builder {
public:
    WidgetFrame frame;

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

    void Add(const UISystem::Item& item) {
        const Rect r = ToGfx(item.rect);
        if (!(r.w > 0) || !(r.h > 0)) return;
        if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            const Color color = Tinted(text->color(), item);
            if (text->text.empty() || !(color.a > 0) || text->fontSize <= 0) return;
            AddText({text->text, r, static_cast<float>(text->fontSize), color, AlignOf(text->alignment), true});
            return;
        }
        const Color color = Tinted(item.graphic->color(), item);
        if (!(color.a > 0)) return;
        const auto* image = dynamic_cast<const Image*>(item.graphic);
        // A fill below 1 shows even on a Simple image: scene files cannot mark an image Filled
        // (its "type" field is the component entry's own key), yet bars are set by their fill.
        if (!image || (image->type == Image::Type::Simple && !(image->fillAmount() < 1))) {
            ShapesOver(r).FillRect(r, color);
            return;
        }
        switch (image->fillMethod) {
            case Image::FillMethod::Horizontal:
                ShapesOver(r).FillRect(FilledPart(r, image->fillAmount(), FillOrigin::Left), color);
                break;
            case Image::FillMethod::Vertical:
                ShapesOver(r).FillRect(FilledPart(r, image->fillAmount(), FillOrigin::Bottom), color);
                break;
            case Image::FillMethod::Radial360: RadialFill(ShapesOver(r), r, image->fillAmount(), color); break;
        }
    }
};

}  // namespace

WidgetFrame BuildWidgetFrame(const std::vector<UISystem::Item>& items) {
    Builder b;
    for (const UISystem::Item& item : items)
        if (item.graphic) b.Add(item);
    // Layers left without anything to draw are dropped.
    std::erase_if(b.frame.layers, [](const WidgetLayer& l) { return l.shapes.Empty() && l.texts.empty(); });
    return std::move(b.frame);
}

WidgetFrame BuildWidgetFrame() {
    if (!UISystem::Exists()) return {};
    return BuildWidgetFrame(UISystem::Instance().DrawList());
}

}  // namespace hl::gfx
