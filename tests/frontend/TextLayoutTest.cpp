#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/text/TextLayout.h"

using namespace hl::gfx;

namespace {

// Every character (ASCII or not) is 10 units wide at size 20, and scales with the size.
float Mono(std::string_view text, float size) {
    int chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80 ? 1 : 0;
    return static_cast<float>(chars) * size * 0.5f;
}

std::vector<std::string> Lines(const TextRun& run) {
    std::vector<std::string> out;
    for (const TextLine& l : LayoutText(run, Mono)) out.push_back(l.text);
    return out;
}

TextRun MakeRun(std::string text, float width, bool wrap = true) {
    TextRun r;
    r.text = std::move(text);
    r.box = {0, 0, width, 200};
    r.size = 20;
    r.wrap = wrap;
    return r;
}

}  // namespace

TEST(TextLayout, BreaksWhereTheBoxEnds) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"fits in one", 200, true, {"fits in one"}},
        {"two words", 60, true, {"two", "words"}},
        // The space at the break goes; a double space inside a line stays.
        {"aaa bbb ccc", 75, true, {"aaa bbb", "ccc"}},
        {"aaa  bb", 200, true, {"aaa  bb"}},
        // A word longer than the box keeps its own line rather than being cut.
        {"a verylongword b", 50, true, {"a", "verylongword", "b"}},
        {"line\nbreaks\r\nkept", 500, true, {"line", "breaks", "kept"}},
        {"empty\n\nline", 500, true, {"empty", "", "line"}},
        // Chinese carries no spaces: it breaks between characters.
        {"\xE5\x9D\x9A\xE5\xAE\x88\xE9\x98\xB2\xE7\xBA\xBF", 25, true,
         {"\xE5\x9D\x9A\xE5\xAE\x88", "\xE9\x98\xB2\xE7\xBA\xBF"}},
        // A closing mark never starts a line: it goes down with the character before it.
        {"目标，在他逃走", 25, true, {"目", "标，", "在他", "逃走"}},
        {"no wrap here at all", 30, false, {"no wrap here at all"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Lines(MakeRun(c.text, c.width, c.wrap)), c.lines);
    }
}

TEST(TextLayout, AlignsTheBlockAndEachLine) {
    TextRun run = MakeRun("ab\nabcd", 100);
    run.box = {100, 50, 100, 100};
    struct Case {
        Vec2 align;
        Vec2 first, second;  // top-left corners of the two lines (widths 20 and 40, 20 high)
    };
    const Case cases[] = {
        {{0, 0}, {100, 50}, {100, 70}},
        {{0.5f, 0.5f}, {140, 80}, {130, 100}},
        {{1, 1}, {180, 110}, {160, 130}},
    };
    for (const Case& c : cases) {
        run.align = c.align;
        const auto lines = LayoutText(run, Mono);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].position, c.first) << c.align.x;
        EXPECT_EQ(lines[1].position, c.second) << c.align.x;
        EXPECT_EQ(lines[1].width, 40);
    }
}

TEST(TextLayout, AFittingRunShrinksUntilItsLinesStayInItsBox) {
    struct Case {
        const char* text;
        Rect box;
        bool fit;
        float size;  // the lines' height it ends with
        std::size_t lines;
    };
    const Case cases[] = {
        {"ab cd", {0, 0, 100, 40}, true, 20, 1},  // fits as it is
        // Two lines of 20 high do not fit a box 30 high: it shrinks a step at a time until they do.
        {"ab cd ef gh", {0, 0, 60, 30}, true, 20 * 0.9f * 0.9f * 0.9f, 2},
        {"ab cd ef gh", {0, 0, 60, 30}, false, 20, 2},  // without fitting it spills
        // A word far too wide stops shrinking at the least size and keeps its line.
        {"abcdefghijklmnopqrstuvwxyz", {0, 0, 50, 40}, true, 20 * 0.9f * 0.9f * 0.9f * 0.9f * 0.9f * 0.9f * 0.9f * 0.9f, 1},
    };
    for (const Case& c : cases) {
        TextRun run = MakeRun(c.text, c.box.w);
        run.box = c.box;
        run.fit = c.fit;
        const auto lines = LayoutText(run, Mono);
        ASSERT_EQ(lines.size(), c.lines) << c.text;
        EXPECT_NEAR(lines[0].size, c.size, 1e-3f) << c.text;
        EXPECT_GE(lines[0].size, run.size * kMinFit) << c.text;
        if (c.fit && c.lines > 1) {
            EXPECT_LE(lines.back().position.y + lines.back().size, c.box.Bottom() + 0.5f) << c.text;
        }
    }
}
