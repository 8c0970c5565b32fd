#pragma once
// Draws a DrawList2D into the canvas area of the current framebuffer in one batch.
#include <string>

#include "frontend/gl/Canvas.h"
#include "frontend/gl/DrawList2D.h"
#include "frontend/gl/ShaderProgram.h"

namespace hl::gfx {

class Renderer2D {
public:
    bool Init(std::string* error);
    // `pixels` maps the canvas to the framebuffer in pixels; shapes are clipped to the canvas.
    void Draw(const DrawList2D& list, const CanvasMapping& pixels);

private:
    ShaderProgram program_;
    GpuBuffers buffers_;
};

}  // namespace hl::gfx
