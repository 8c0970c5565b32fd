#pragma once
// The game's font in ImGui's atlas: Latin, the common simplified Chinese set, plus the
// glyphs of any texts the settings name.
#include <filesystem>
#include <string>
#include <vector>

#include <imgui.h>

namespace hl::gfx {

inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct FontOptions {
    std::filesystem::path file = kDefaultFontFile;
    float pixelSize = 32.0f;  // rasterised size; text at other sizes scales from it
    std::vector<std::string> extraTexts;
};

class FontSet {
public:
    // Adds the font to `atlas` and builds it. A missing or unusable file falls back to
    // ImGui's built-in font (Latin only) and logs a warning; the result is never null.
    ImFont* Load(ImFontAtlas& atlas, const FontOptions& options);
    ImFont* Font() const { return font_; }
    bool UsingFallback() const { return fallback_; }

private:
    ImFont* LoadFallback(ImFontAtlas& atlas, const std::string& why);
    ImVector<ImWchar> ranges_;  // the atlas reads these until it is built
    ImFont* font_ = nullptr;
    bool fallback_ = false;
};

}  // namespace hl::gfx
