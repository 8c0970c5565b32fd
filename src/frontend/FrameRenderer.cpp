/*
 * Runs the layers of one frame over a single window. Init has to succeed first, as the other calls
 * use window_ unchecked. BeginFrame measures the surface and fixes the canvas mapping; Draw3D and
 * Draw2D reuse that mapping and Capture that size until the next BeginFrame. EndFrame adds the
 * overlay and finishes the text.
 */
#include "frontend/FrameRenderer.h"

#include "platform/render/Presentation.h"

namespace hl::gfx {

bool FrameRenderer::Init(Window& window, const FontOptions& font, std::string* error) {
    window_ = &window;
    window.MakeCurrent();
    const bool ok = renderer2D_.Init(error) && renderer3D_.Init(error) && text_.Init(window, font, error);
    if (ok) Presentation::SetDrawn(true);
    return ok;
}

void FrameRenderer::BeginFrame(Color background, Color bars) {
    window_->MakeCurrent();
    window_->BindFramebuffer();
    window_->DrawableSize(drawableW_, drawableH_);
    pixels_ = CanvasMapping(static_cast<float>(drawableW_), static_cast<float>(drawableH_));

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableW_, drawableH_);
    glClearColor(bars.r, bars.g, bars.b, bars.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Viewport vp = pixels_.CanvasViewport();
    if (!vp.Empty()) {
        // glClear ignores the viewport but obeys the scissor box, which keeps the background
        // inside the canvas; a 1280 x 800 surface keeps bars of 40 pixels above and below.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.width, vp.height);
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    text_.BeginFrame();
}

void FrameRenderer::Draw3D(const Camera3D& camera, const DirectionalLight& light, const DrawList3D& list,
                           const Fog& fog) {
    renderer3D_.Draw(camera, light, list, pixels_, fog);
}

void FrameRenderer::Draw2D(const DrawList2D& list) { renderer2D_.Draw(list, pixels_); }

void FrameRenderer::EndFrame(double frameSeconds) {
    if (frameSeconds > 0) stats_.AddFrame(frameSeconds);
    overlay_.Draw(stats_);
    // Renderer3D leaves the viewport on the canvas area, so the whole surface is set again for the
    // text.
    glViewport(0, 0, drawableW_, drawableH_);
    text_.EndFrame();
}

Image FrameRenderer::Capture() const {
    window_->MakeCurrent();
    window_->BindFramebuffer();
    return ReadFramebuffer(drawableW_, drawableH_);
}

}  // namespace hl::gfx
