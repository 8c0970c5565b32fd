/*
 * Owns an ImGui context with its SDL2 and OpenGL3 back ends and draws text given in canvas units.
 * Init comes first, then each frame runs BeginFrame, drawing, EndFrame; BeginFrame also refreshes
 * the canvas mapping that the drawing calls use. DrawText queues into ImGui's own lists, which
 * appear at EndFrame, while DrawRunsNow renders a private list on the spot. The ready and in-frame
 * flags turn calls made out of order into no-ops.
 */
#include "frontend/text/TextLayer.h"

#include <cfloat>

#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "frontend/Window.h"
#include "frontend/text/TextLayout.h"

namespace hl::gfx {

namespace {

ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

}  // namespace

TextLayer::~TextLayer() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    // An open frame is closed without being rendered. The back ends then go down in the reverse
    // order of Init and before the context that holds their data, and only those that came up.
    if (inFrame_) ImGui::EndFrame();
    if (rendererReady_) ImGui_ImplOpenGL3_Shutdown();
    if (platformReady_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

bool TextLayer::Init(Window& window, const FontOptions& font, std::string* error) {
    if (context_) {
        if (error) *error = "text layer already initialised";
        return false;
    }
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the game writes no files besides its save store
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // The atlas has to be filled before the first frame, when the OpenGL back end makes its
    // texture from it.
    fonts_.Load(*io.Fonts, font);

    platformReady_ = ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context());
    if (!platformReady_) {
        // The context stays in place after a failure, so a second Init on this object is refused;
        // the destructor cleans up what was started.
        if (error) *error = "ImGui SDL2 back end failed";
        return false;
    }
    rendererReady_ = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!rendererReady_) {
        if (error) *error = "ImGui OpenGL3 back end failed";
        return false;
    }
    return true;
}

bool TextLayer::ProcessEvent(const SDL_Event& event) {
    if (!platformReady_) return false;
    ImGui::SetCurrentContext(context_);
    return ImGui_ImplSDL2_ProcessEvent(&event);
}

void TextLayer::BeginFrame() {
    // The renderer comes up last in Init, so this one flag also vouches for the SDL back end.
    if (!rendererReady_ || inFrame_) return;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    // The SDL back end sets the display size and time step that NewFrame and the mapping below
    // read, so it must run before both.
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    mapping_ = CanvasMapping(display.x, display.y);
    inFrame_ = true;
}

Vec2 TextLayer::MeasureText(std::string_view text, float size) const {
    const ImFont* font = fonts_.Font();
    // The negated comparison also rejects a NaN size, which a plain size <= 0 would let through.
    if (!font || text.empty() || !(size > 0)) return {0, 0};
    // The huge width limit and zero wrap width keep the text from being cut or wrapped. Newlines
    // still start new lines.
    const ImVec2 box = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    return {box.x, box.y};
}

void TextLayer::DrawText(Vec2 position, std::string_view text, float size, Color color, Vec2 pivot, TextPlane plane) {
    if (!inFrame_ || !mapping_.Visible() || text.empty() || !(size > 0)) return;
    ImGui::SetCurrentContext(context_);
    const Vec2 box = MeasureText(text, size);
    // The pivot is applied in canvas units, before mapping. A 100 by 20 box with pivot {0.5, 0.5}
    // at (200, 50) starts at (150, 40).
    const Vec2 topLeft = mapping_.ToSurface(Vec2{position.x - box.x * pivot.x, position.y - box.y * pivot.y});
    ImDrawList* list = plane == TextPlane::Foreground ? ImGui::GetForegroundDrawList() : ImGui::GetBackgroundDrawList();
    // Keep the text inside the canvas, like the layers under it.
    const Rect canvas = mapping_.ToSurface(Rect{0, 0, kCanvasWidth, kCanvasHeight});
    list->PushClipRect(ImVec2(canvas.x, canvas.y), ImVec2(canvas.Right(), canvas.Bottom()), true);
    list->AddText(fonts_.Font(), size * mapping_.Scale(), ImVec2(topLeft.x, topLeft.y), ToImColor(color), text.data(),
                  text.data() + text.size());
    list->PopClipRect();
}

void TextLayer::DrawRunsNow(const std::vector<TextRun>& runs) {
    if (!inFrame_ || !rendererReady_ || !mapping_.Visible() || runs.empty() || !fonts_.Font()) return;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // A list of our own, drawn now: ImGui's lists only reach the screen at the end of the frame.
    ImDrawList list(ImGui::GetDrawListSharedData());
    // A list made by hand lacks the first draw command that ImGui sets up for its own lists;
    // adding text needs it.
    list._ResetForNewFrame();
    // Glyphs are sampled from the font atlas, so its texture has to be bound in the list before
    // any text is added.
    list.PushTextureID(io.Fonts->TexID);
    const Rect canvas = mapping_.ToSurface(Rect{0, 0, kCanvasWidth, kCanvasHeight});
    list.PushClipRect(ImVec2(canvas.x, canvas.y), ImVec2(canvas.Right(), canvas.Bottom()), false);
    // Layout measures in canvas units; only the resulting positions and sizes are scaled to the
    // surface below.
    const MeasureWidth measure = [this](std::string_view t, float size) { return MeasureText(t, size).x; };
    for (const TextRun& run : runs) {
        if (!(run.size > 0) || !(run.color.a > 0)) continue;
        const ImU32 color = ToImColor(run.color);
        for (const TextLine& line : LayoutText(run, measure)) {
            if (line.text.empty()) continue;
            const Vec2 at = mapping_.ToSurface(line.position);
            list.AddText(fonts_.Font(), line.size * mapping_.Scale(), ImVec2(at.x, at.y), color, line.text.data(),
                         line.text.data() + line.text.size());
        }
    }
    // Runs can all be blank or invisible, in which case there is nothing to render. The clip and
    // texture stacks need no popping, as the list dies with this call.
    if (list.VtxBuffer.Size == 0) return;
    ImDrawList* lists[] = {&list};
    // The renderer takes a whole ImDrawData, so one is filled in around the single list, with the
    // same display size and framebuffer scale as the real frame.
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = lists;
    data.CmdListsCount = 1;
    data.TotalVtxCount = list.VtxBuffer.Size;
    data.TotalIdxCount = list.IdxBuffer.Size;
    data.DisplayPos = ImVec2(0, 0);
    data.DisplaySize = io.DisplaySize;
    data.FramebufferScale = io.DisplayFramebufferScale;
    ImGui_ImplOpenGL3_RenderDrawData(&data);
}

void TextLayer::EndFrame() {
    if (!inFrame_) return;
    ImGui::SetCurrentContext(context_);
    // Render closes the frame and gathers ImGui's lists, including the queued text and any
    // windows, which the next call draws over what is already on screen.
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    inFrame_ = false;
}

}  // namespace hl::gfx
