#pragma once
// One frame on the window: clear, 3-D layer, 2-D layer, text and the debug overlay, then
// read back or present. This is what a scene renderer feeds its draw lists to.
#include <string>

#include "frontend/Window.h"
#include "frontend/gl/Renderer2D.h"
#include "frontend/gl/Renderer3D.h"
#include "frontend/gl/Screenshot.h"
#include "frontend/text/DebugOverlay.h"
#include "frontend/text/FrameStats.h"
#include "frontend/text/TextLayer.h"

namespace hl::gfx {

class FrameRenderer {
public:
    // `window` must outlive the renderer.
    bool Init(Window& window, const FontOptions& font, std::string* error);

    // Clears the canvas to `background` and the bars beside it to `bars`.
    void BeginFrame(Color background, Color bars = {0, 0, 0, 1});
    void Draw3D(const Camera3D& camera, const DirectionalLight& light, const DrawList3D& list, const Fog& fog = {});
    void Draw2D(const DrawList2D& list);
    TextLayer& Text() { return text_; }
    DebugOverlay& Overlay() { return overlay_; }
    // `frameSeconds` is the last frame's duration as the loop measured it (for the overlay).
    void EndFrame(double frameSeconds = 0);

    // The finished frame, after EndFrame and before Present.
    Image Capture() const;
    void Present() const { window_->Swap(); }

    // Canvas mapping in framebuffer pixels, as of BeginFrame.
    const CanvasMapping& PixelMapping() const { return pixels_; }

private:
    Window* window_ = nullptr;
    Renderer2D renderer2D_;
    Renderer3D renderer3D_;
    TextLayer text_;
    DebugOverlay overlay_;
    FrameStats stats_;
    CanvasMapping pixels_;
    int drawableW_ = 0, drawableH_ = 0;
};

}  // namespace hl::gfx
