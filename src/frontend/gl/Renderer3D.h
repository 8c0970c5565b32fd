#pragma once
// Draws a DrawList3D from a camera into the canvas area, with depth test and one directional light,
// distance fog and back faces of closed shapes culled.
#include <map>
#include <memory>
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
    // Joints the skinning shader takes; a model with more is drawn unposed.
    static constexpr int kMaxJoints = 64;

private:
    struct ModelBuffers {
        std::shared_ptr<const Model> model;  // kept while its buffers live
        GpuBuffers buffers;
        int indexCount = 0;
    };
    ModelBuffers& buffersFor(const std::shared_ptr<const Model>& model);
    void drawFigures(const Camera3D& camera, const DirectionalLight& light, const DrawList3D& list, const Fog& fog);

    ShaderProgram meshProgram_, lineProgram_, skinProgram_;
    GpuBuffers meshBuffers_, lineBuffers_;
    MeshSet meshes_;
    std::map<const Model*, std::unique_ptr<ModelBuffers>> models_;
};

}  // namespace hl::gfx
