/*
 * Uploads a frame's flat triangles and draws them with a single call, mapped from canvas units to
 * the canvas viewport. Init must succeed first, with a GL context current; until then Draw returns
 * without touching GL state. There is no depth test, so later shapes cover earlier ones.
 */
#include "frontend/gl/Renderer2D.h"

#include <cstddef>

#include "frontend/gl/Math3D.h"

namespace hl::gfx {

bool Renderer2D::Init(std::string* error) {
    if (!BuildVertexColorProgram(program_, error)) return false;
    buffers_.Create(false);
    glBindVertexArray(buffers_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_.vbo);
    // The vertex array remembers this layout and its buffer, so Draw can replace the contents
    // without setting it again.
    SetVertexColorLayout(2, sizeof(Vertex2D), offsetof(Vertex2D, x), offsetof(Vertex2D, r));
    glBindVertexArray(0);
    return true;
}

void Renderer2D::Draw(const DrawList2D& list, const CanvasMapping& pixels) {
    const Viewport vp = pixels.CanvasViewport();
    if (list.Empty() || vp.Empty() || !program_.Valid()) return;
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending over an opaque target keeps it opaque: 0.5 + 1 *
    // 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    program_.Use();
    // y runs down the canvas, so top maps to +1.
    const Matrix4x4 projection = Orthographic(0, kCanvasWidth, kCanvasHeight, 0, -1, 1);
    program_.SetMat4("uMatrix", projection.m);

    const auto& vertices = list.Vertices();
    glBindVertexArray(buffers_.vao);
    // Binding the vertex array does not restore this binding, which glBufferData needs.
    glBindBuffer(GL_ARRAY_BUFFER, buffers_.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex2D)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

}  // namespace hl::gfx
