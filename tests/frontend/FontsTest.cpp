/*
 * Checks that FontSet::Load puts usable glyphs into an ImGui atlas, using the installed default
 * font, unusable font files, and the character set of the shipped English table. Each load gets
 * its own atlas and FontSet, so glyphs from one case cannot satisfy another. The tests that need
 * the default font skip when it is not installed, while the fallback test runs without it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frontend/text/Fonts.h"
#include "frontend/text/GameTexts.h"
#include "platform/Log.h"

using namespace hl::gfx;

namespace {

// U+9F98, a rare ideograph outside the common simplified set.
constexpr const char* kRareText = "\xE9\xBE\x98";
constexpr ImWchar kRare = 0x9F98;

// The no-fallback lookup returns null for a missing glyph; plain FindGlyph would hand back the
// replacement glyph and hide the gap.
bool HasGlyph(const ImFont* font, ImWchar c) { return font->FindGlyphNoFallback(c) != nullptr; }

}  // namespace

TEST(FontSet, LoadsLatinAndCommonChineseAndTheExtraTexts) {
    if (!std::filesystem::exists(kDefaultFontFile)) GTEST_SKIP() << "font not installed: " << kDefaultFontFile;

    ImFontAtlas plain;
    FontSet plainSet;
    const ImFont* font = plainSet.Load(plain, FontOptions{});
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(plainSet.UsingFallback());
    for (ImWchar c : {ImWchar('A'), ImWchar('z'), ImWchar(0x4E2D) /* 中 */, ImWchar(0x5B88) /* 守 */})
        EXPECT_TRUE(HasGlyph(font, c)) << std::hex << c;
    EXPECT_FALSE(HasGlyph(font, kRare));

    // The rare character was absent from the plain load above, so finding it here shows that
    // extraTexts brought it in.
    ImFontAtlas extended;
    FontSet extendedSet;
    FontOptions options;
    options.extraTexts = {std::string("boss ") + kRareText};
    const ImFont* more = extendedSet.Load(extended, options);
    EXPECT_TRUE(HasGlyph(more, kRare));
    EXPECT_TRUE(HasGlyph(more, 0x4E2D));
}

TEST(FontSet, FallsBackToTheBuiltInFontWithAWarning) {
    const auto dir = std::filesystem::path(testing::TempDir());
    const auto notAFont = dir / "holdline_not_a_font.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(notAFont) << "this is a text file, not a font\n";
    struct Case {
        std::filesystem::path file;
        const char* warning;
    };
    const Case cases[] = {
        {dir / "holdline_missing_font.ttc", "font file not found: "},
        {notAFont, "font file is not a font: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        // A new capture per case, opened before Load, keeps the count of one record below to this
        // case alone.
        LogSystem::ScopedLogCapture log;
        ImFontAtlas atlas;
        FontSet set;
        FontOptions options;
        options.file = c.file;
        const ImFont* font = set.Load(atlas, options);
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(set.UsingFallback());
        EXPECT_TRUE(HasGlyph(font, 'A'));
        EXPECT_TRUE(log.contains(c.warning + c.file.string() + "; using the built-in font"));
        ASSERT_EQ(log.records().size(), 1u);
        EXPECT_EQ(log.records()[0].level, LogSystem::LogLevel::Warning);
    }
    std::filesystem::remove(notAFont);
}

// Both languages draw in the game's font: every character of the English table's Chinese texts
// and of their English has a glyph of its own (no fallback box).
TEST(FontSet, CoversEveryCharacterOfBothLanguages) {
    if (!std::filesystem::exists(kDefaultFontFile)) GTEST_SKIP() << "font not installed: " << kDefaultFontFile;
    std::ifstream in(std::filesystem::path(HOLDLINE_ASSETS_DIR) / "locale/en.json", std::ios::binary);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(json.empty());
    ImFontAtlas atlas;
    FontSet set;
    FontOptions options;
    options.extraTexts = GameTexts(HOLDLINE_ASSETS_DIR);
    const ImFont* font = set.Load(atlas, options);
    ASSERT_FALSE(set.UsingFallback());
    int checked = 0;
    for (const char* p = json.data(); p < json.data() + json.size();) {
        const auto b = static_cast<unsigned char>(*p);
        const int n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for two, three or four
        // bytes. E4 B8 AD starts as 4, then becomes 0x138 and finally 0x4E2D.
        unsigned int c = n == 1 ? b : b & (0x3F >> (n - 1));
        for (int k = 1; k < n && p + k < json.data() + json.size(); ++k) c = (c << 6) | (p[k] & 0x3F);
        p += n;
        // Line breaks and other control characters in the JSON need no glyph.
        if (c < 0x20) continue;
        ++checked;
        EXPECT_TRUE(HasGlyph(font, static_cast<ImWchar>(c))) << "U+" << std::hex << c;
    }
    // Guards against a pass that looked at hardly any text.
    EXPECT_GT(checked, 1000);
}
