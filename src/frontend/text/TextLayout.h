#pragma once
// Breaking a text run into lines and placing them in its box. Pure: the width of a piece of
// text comes from the caller (the font), so tests lay out with a made-up font.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/text/TextRun.h"

namespace hl::gfx {

// Width in canvas units of `text` drawn `size` high.
using MeasureWidth = std::function<float(std::string_view text, float size)>;

struct TextLine {
    std::string text;
    Vec2 position;  // top-left corner, canvas units
    float width = 0;
    float size = 0;  // line height: the run's, or less when it shrank to fit its box
};

// Lines break at '\n' and, when the run wraps, before a word (or a CJK character: those texts
// carry no spaces) that would cross the box's right edge. A word wider than the box stands alone.
// Spaces where a line breaks are dropped. A run that fits shrinks until its lines fit its box.
std::vector<TextLine> LayoutText(const TextRun& run, const MeasureWidth& measure);

}  // namespace hl::gfx
