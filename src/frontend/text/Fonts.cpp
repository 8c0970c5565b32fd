/*
 * Reads a font file into memory, checks its header, works out which glyphs are needed and builds
 * the atlas from them. A failure at any of these stages goes through LoadFallback, which starts
 * the atlas over with the built-in font, so callers get a usable font either way and can ask which
 * one it was.
 */
#include "frontend/text/Fonts.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/Log.h"

namespace hl::gfx {

namespace {

// TrueType, OpenType/CFF or a collection; anything else would trip ImGui's asserts.
bool LooksLikeFont(const std::vector<char>& data) {
    // Twelve bytes are needed for the reads at offsets 4 and 8 below.
    if (data.size() < 12) return false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data.data());
    auto u32 = [&](size_t at) {
        return (uint32_t{p[at]} << 24) | (uint32_t{p[at + 1]} << 16) | (uint32_t{p[at + 2]} << 8) | p[at + 3];
    };
    if (std::memcmp(p, "ttcf", 4) == 0) {
        // The first font of the collection is used; its offset must point inside the file.
        const uint32_t version = u32(4);
        // The size test comes before the read at offset 12, which needs sixteen bytes.
        if ((version != 0x00010000 && version != 0x00020000) || u32(8) == 0 || data.size() < 16) return false;
        // The sum is done in 64 bits so that an offset near the 32-bit limit cannot wrap round and
        // pass. In a 100-byte file the largest offset accepted is 88.
        return uint64_t{u32(12)} + 12 <= data.size();
    }
    static const unsigned char kTrueType[4] = {0, 1, 0, 0};
    return std::memcmp(p, kTrueType, 4) == 0 || std::memcmp(p, "true", 4) == 0 || std::memcmp(p, "OTTO", 4) == 0;
}

}  // namespace

ImFont* FontSet::LoadFallback(ImFontAtlas& atlas, const std::string& why) {
    LogSystem::Logger::Warning(why + "; using the built-in font");
    // Drops whatever the failed attempt had already added, so the default font is the only one
    // built.
    atlas.Clear();
    fallback_ = true;
    font_ = atlas.AddFontDefault();
    atlas.Build();
    return font_;
}

ImFont* FontSet::Load(ImFontAtlas& atlas, const FontOptions& options) {
    fallback_ = false;
    font_ = nullptr;
    const std::string name = options.file.string();

    std::ifstream in(options.file, std::ios::binary);
    if (!in) return LoadFallback(atlas, "font file not found: " + name);
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!LooksLikeFont(data)) return LoadFallback(atlas, "font file is not a font: " + name);

    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(atlas.GetGlyphRangesChineseSimplifiedCommon());
    for (const std::string& text : options.extraTexts) builder.AddText(text.c_str(), text.c_str() + text.size());
    // BuildRanges appends and closes with a zero, so a list left from an earlier load would end
    // the new one early.
    ranges_.clear();
    builder.BuildRanges(&ranges_);

    ImFontConfig config;
    // Thousands of ideographs: oversampling would multiply the atlas for little gain.
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    config.FontDataOwnedByAtlas = true;
    // The atlas owns this copy and frees it with ImGui's allocator, so the memory must come from
    // there and not from the vector.
    void* owned = IM_ALLOC(data.size());
    std::memcpy(owned, data.data(), data.size());
    const float size = options.pixelSize > 0 ? options.pixelSize : 32.0f;
    font_ = atlas.AddFontFromMemoryTTF(owned, static_cast<int>(data.size()), size, &config, ranges_.Data);
    if (!font_ || !atlas.Build()) return LoadFallback(atlas, "font file unusable: " + name);
    return font_;
}

}  // namespace hl::gfx
