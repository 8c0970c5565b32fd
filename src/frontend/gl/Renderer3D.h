#pragma once
// Draws a DrawList3D from a camera into the canvas area, with depth test and one directional light,
// distance fog and back faces of closed shapes culled.
#include <string>

#include "frontend/gl/DrawList3D.h"
#include "frontend/gl/ShaderProgram.h"

namespace hl::gfx {

class Renderer3D {
public:
    bool Init(std::string* error);
    void Draw(const Camera3D& camera, const DirectionalLight& light, const DrawList3D& list, const CanvasMapping& pixels,
              const Fog& fog = {});
    static bool CullsBackFaces(Shape shape);

private:
    ShaderProgram meshProgram_, lineProgram_;
    GpuBuffers meshBuffers_, lineBuffers_;
    MeshSet meshes_;
};

}  // namespace hl::gfx
