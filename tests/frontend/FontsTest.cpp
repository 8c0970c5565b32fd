/*
 * Loads fonts into ImGui atlases through FontSet and looks up single glyphs to see what arrived.
 * One test needs the default font on the machine and is skipped without it; the other forces the
 * built-in font with a missing file and with a file that is no font.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontend/text/Fonts.h"
#include "platform/Log.h"

using namespace hl::gfx;

namespace {

// U+9F98, a rare ideograph outside the common simplified set.
constexpr const char* kRareText = "\xE9\xBE\x98";
// The same character as the three UTF-8 bytes of kRareText, as the code point that glyph lookup
// takes.
constexpr ImWchar kRare = 0x9F98;

// FindGlyph would hand back the fallback glyph for a missing character, and every check would
// pass.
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
    // Proves that the rare character is absent by default, so finding it below is due to
    // extraTexts.
    EXPECT_FALSE(HasGlyph(font, kRare));

    // A separate atlas and set keep the first load's glyphs out of this check.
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
        // Exactly one record: the fallback warns once and logs nothing else.
        ASSERT_EQ(log.records().size(), 1u);
        EXPECT_EQ(log.records()[0].level, LogSystem::LogLevel::Warning);
    }
    std::filesystem::remove(notAFont);
}
