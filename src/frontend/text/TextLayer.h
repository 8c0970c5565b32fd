#pragma once
// Dear ImGui on the window: its context and SDL2/OpenGL3 back ends, the game font, and text
// drawn at canvas positions scaled like the 2-D layer.
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>
#include <imgui.h>

#include "frontend/gl/Canvas.h"
#include "frontend/text/Fonts.h"
#include "frontend/text/TextRun.h"

namespace hl::gfx {

class Window;

// Foreground text lies over ImGui's windows (the debug overlay), background text under them.
// Both lie over everything the 2-D and 3-D layers drew this frame.
enum class TextPlane { Foreground, Background };

class TextLayer {
public:
    TextLayer() = default;
    ~TextLayer();
    TextLayer(const TextLayer&) = delete;
    TextLayer& operator=(const TextLayer&) = delete;

    // The window's GL context must be current and outlive this layer.
    bool Init(Window& window, const FontOptions& font, std::string* error);
    bool ProcessEvent(const SDL_Event& event);

    void BeginFrame();
    // `size` is the text height in canvas units. `pivot` is the point of the text's box, as
    // fractions of its width and height, that lands on `position` ({0,0} top-left, {0.5,0.5} centre).
    void DrawText(Vec2 position, std::string_view text, float size, Color color, Vec2 pivot = {0, 0},
                  TextPlane plane = TextPlane::Foreground);
    // Draws the runs at once, over whatever the layers drew so far and under anything drawn
    // after; for widgets interleaved with panels. Inside a frame only.
    void DrawRunsNow(const std::vector<TextRun>& runs);
    // The box the text would take, in canvas units.
    Vec2 MeasureText(std::string_view text, float size) const;
    void EndFrame();

    ImGuiContext* Context() const { return context_; }
    const FontSet& Fonts() const { return fonts_; }
    // Canvas mapping in window points, as of the current frame.
    const CanvasMapping& Mapping() const { return mapping_; }

private:
    ImGuiContext* context_ = nullptr;
    bool platformReady_ = false, rendererReady_ = false;
    bool inFrame_ = false;
    FontSet fonts_;
    CanvasMapping mapping_;
};

}  // namespace hl::gfx
