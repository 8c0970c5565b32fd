#pragma once
// A block of text placed in a box on the canvas: the widget renderer makes these, the text
// layer lays them out (line breaks, word wrap, alignment) and draws them.
#include <string>

#include "frontend/gl/Canvas.h"

namespace hl::gfx {

inline constexpr float kMinFit = 0.4f;

struct TextRun {
    std::string text;
    Rect box;          // canvas units
    float size = 24;   // line height, canvas units
    Color color;
    // Where the lines sit in the box on each axis: 0 left/top, 0.5 centre, 1 right/bottom.
    Vec2 align{0, 0};
    bool wrap = true;  // break lines at the box's width
    // Lines that would spill out of the box shrink the text until they fit (down to kMinFit of
    // its size), so a long label never runs over its neighbours.
    bool fit = false;
};

}  // namespace hl::gfx
