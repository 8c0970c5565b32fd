/*
 * Draws a whole frame in layers from back to front: the 3D scene, the world widgets, the scope
 * with the hit marks, then the interface widgets. Both entry points go through DrawFrame, between
 * BeginFrame and EndFrame. GameView lends it counts and key hints that outlive the frame, while
 * DrawGameFrame passes none. With no camera only the interface is drawn.
 */
#include "frontend/view/GameFrame.h"

#include <algorithm>

#include "combat/view/HitFeedback.h"
#include "frontend/view/BattleView.h"
#include "platform/Time.h"

namespace hl::gfx {

namespace {

// Haze into the sky's own colour, clear out past the farthest cover a fight uses.
Fog BattleFog(const SceneView& view) {
    constexpr float kClear = 30.0f, kThick = 140.0f;
    // A far clip nearer than kThick pulls the haze in with it: at 100, it ends at 100 and not 140.
    return {view.background, kClear, std::min(kThick, view.camera.farClip)};
}

void DrawFrame(FrameRenderer& renderer, const Scene& scene, double frameSeconds, CountUpTexts* counts,
               const std::function<std::string(const std::string&)>* hints = nullptr) {
    SceneView view = BuildSceneView(scene);
    renderer.BeginFrame(view.hasCamera ? view.background : kNoCameraBackground);
    if (view.hasCamera) {
        // Adds its lines to view.items, so it must run before Draw3D takes them.
        AddItemAim(view.camera.position, view.camera.rotation, view.items);
        renderer.Draw3D(view.camera, DirectionalLight{}, view.items, BattleFog(view));
        DrawWidgetFrame(renderer, BuildWorldWidgetFrame(scene, view.camera));
        DrawList2D scope;
        AddScopeOverlay(BattleScopeAmount(view.camera.fieldOfView), scope);
        AddHitFeedback(HitFeedback::Battle(), Time::time(), view.camera.position, view.camera.rotation, scope);
        if (!scope.Empty()) renderer.Draw2D(scope);
    }
    WidgetFrameOptions options;
    if (hints && *hints) options.keyHint = *hints;
    if (counts) {
        // Once a frame and before the widgets are built, since textOf marks the labels it meets as
        // seen for the next Advance.
        counts->Advance(static_cast<float>(frameSeconds));
        options.textOf = [counts](const Text& label) { return counts->Shown(label); };
    }
    DrawWidgetFrame(renderer, BuildWidgetFrame(options));
    renderer.EndFrame(frameSeconds);
}

}  // namespace

void DrawWidgetFrame(FrameRenderer& renderer, const WidgetFrame& widgets) {
    for (const WidgetLayer& layer : widgets.layers) {
        // Each layer's texts follow its own shapes, so a later layer can cover them.
        renderer.Draw2D(layer.shapes);
        renderer.Text().DrawRunsNow(layer.texts);
    }
}

void GameView::Draw(FrameRenderer& renderer, const Scene& scene, double frameSeconds) {
    DrawFrame(renderer, scene, frameSeconds, &counts_, &hints_);
}

void DrawGameFrame(FrameRenderer& renderer, const Scene& scene, double frameSeconds) {
    DrawFrame(renderer, scene, frameSeconds, nullptr);
}

}  // namespace hl::gfx
