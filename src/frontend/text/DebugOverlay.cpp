/*
 * Turns frame statistics and the lines of an optional callback into a list of strings, then prints
 * them in a fixed, click-through ImGui window. Draw gets its text from Lines, which can also be
 * called without an ImGui frame.
 */
#include "frontend/text/DebugOverlay.h"

#include <cstdio>

#include <imgui.h>

namespace hl::gfx {

std::vector<std::string> DebugOverlay::Lines(const FrameStats& stats) {
    char timing[96];
    std::snprintf(timing, sizeof timing, "frame %.2f ms (avg %.2f, max %.2f) %.1f fps", stats.LastMs(), stats.AverageMs(),
                  stats.MaxMs(), stats.Fps());
    std::vector<std::string> lines{timing};
    // Calling an empty std::function would throw, so without a source only the timing line is
    // returned.
    if (source_) {
        // The source gets an empty buffer to append to; reusing the member saves allocating it
        // anew every frame.
        scratch_.clear();
        source_(scratch_);
        lines.insert(lines.end(), scratch_.begin(), scratch_.end());
    }
    return lines;
}

void DebugOverlay::Draw(const FrameStats& stats) {
    if (!visible_) return;
    const std::vector<std::string> lines = Lines(stats);
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.6f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("Debug", nullptr, flags)) {
        // The game font is rasterised large for the canvas; debug text stays small.
        ImGui::SetWindowFontScale(18.0f / ImGui::GetFont()->FontSize);
        for (const std::string& line : lines) ImGui::TextUnformatted(line.c_str(), line.c_str() + line.size());
    }
    // ImGui wants End after Begin even when Begin returned false.
    ImGui::End();
}

}  // namespace hl::gfx
