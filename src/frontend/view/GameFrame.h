#pragma once
// One frame of the running game on the renderer: the scene through its camera with the battle's
// aim paths, the world canvases, the sniper scope, then the widget tree over it, then the overlay.
#include <functional>
#include <string>

#include "frontend/FrameRenderer.h"
#include "frontend/view/CountUpTexts.h"
#include "frontend/view/SceneView.h"
#include "frontend/view/WidgetView.h"

namespace hl::gfx {

// The canvas behind an interface with no camera (menus).
inline constexpr Color kNoCameraBackground{0.08f, 0.09f, 0.11f, 1};

// Draws frame after frame of one game, keeping what a look carries from frame to frame (numbers
// counting up). Draws and finishes the frame (EndFrame); the caller captures or presents it.
class GameView {
public:
    void Draw(FrameRenderer& renderer, const Scene& scene, double frameSeconds);
    // The keys named on the buttons they press (WidgetFrameOptions::keyHint); none by default.
    void SetKeyHints(std::function<std::string(const std::string&)> hints) { hints_ = std::move(hints); }

private:
    CountUpTexts counts_;
    std::function<std::string(const std::string&)> hints_;
};

// One frame on its own: numbers show as they stand.
void DrawGameFrame(FrameRenderer& renderer, const Scene& scene, double frameSeconds);

void DrawWidgetFrame(FrameRenderer& renderer, const WidgetFrame& widgets);

}  // namespace hl::gfx
