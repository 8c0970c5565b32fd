#include "frontend/view/GameFrame.h"

#include "frontend/view/BattleView.h"

namespace hl::gfx {

namespace {

void DrawFrame(FrameRenderer& renderer, const Scene& scene, double frameSeconds, CountUpTexts* counts) {
    SceneView view = BuildSceneView(scene);
    renderer.BeginFrame(view.hasCamera ? view.background : kNoCameraBackground);
    if (view.hasCamera) {
        AddItemAim(view.camera.position, view.camera.rotation, view.items);
        renderer.Draw3D(view.camera, DirectionalLight{}, view.items);
        DrawWidgetFrame(renderer, BuildWorldWidgetFrame(scene, view.camera));
        DrawList2D scope;
        AddScopeOverlay(BattleScopeAmount(view.camera.fieldOfView), scope);
        if (!scope.Empty()) renderer.Draw2D(scope);
    }
    WidgetFrameOptions options;
    if (counts) {
        counts->Advance(static_cast<float>(frameSeconds));
        options.textOf = [counts](const Text& label) { return counts->Shown(label); };
    }
    DrawWidgetFrame(renderer, BuildWidgetFrame(options));
    renderer.EndFrame(frameSeconds);
}

}  // namespace

void DrawWidgetFrame(FrameRenderer& renderer, const WidgetFrame& widgets) {
    for (const WidgetLayer& layer : widgets.layers) {
        renderer.Draw2D(layer.shapes);
        renderer.Text().DrawRunsNow(layer.texts);
    }
}

void GameView::Draw(FrameRenderer& renderer, const Scene& scene, double frameSeconds) {
    DrawFrame(renderer, scene, frameSeconds, &counts_);
}

void DrawGameFrame(FrameRenderer& renderer, const Scene& scene, double frameSeconds) {
    DrawFrame(renderer, scene, frameSeconds, nullptr);
}

}  // namespace hl::gfx
