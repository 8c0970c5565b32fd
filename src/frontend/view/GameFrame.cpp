#include "frontend/view/GameFrame.h"

namespace hl::gfx {

void DrawWidgetFrame(FrameRenderer& renderer, const WidgetFrame& widgets) {
    for (const WidgetLayer& layer : widgets.layers) {
        renderer.Draw2D(layer.shapes);
        renderer.Text().DrawRunsNow(layer.texts);
    }
}

void DrawGameFrame(FrameRenderer& renderer, const Scene& scene, double frameSeconds) {
    const SceneView view = BuildSceneView(scene);
    renderer.BeginFrame(view.hasCamera ? view.background : kNoCameraBackground);
    if (view.hasCamera) {
        renderer.Draw3D(view.camera, DirectionalLight{}, view.items);
        DrawWidgetFrame(renderer, BuildWorldWidgetFrame(scene, view.camera));
    }
    DrawWidgetFrame(renderer, BuildWidgetFrame());
    renderer.EndFrame(frameSeconds);
}

}  // namespace hl::gfx
