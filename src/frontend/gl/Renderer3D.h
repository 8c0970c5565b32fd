#pragma once
// Draws a DrawList3D from a camera into the canvas area, with depth test and one directional light,
// distance fog and back faces of closed shapes culled; figures and the shapes standing on the
// ground cast shadows along the light.
#include <map>
#include <memory>
#include <optional>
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
    // Where an opaque shape's shadow falls: on the plane just above its base, for a shape whose
    // base is within kGroundReach of the ground (y = 0) and that stands at least
    // kShadowMinHeight tall; none for planes, translucent items and things overhead.
    static std::optional<float> GroundShadowPlane(const MeshItem& item);
    static constexpr float kGroundReach = 0.3f, kShadowMinHeight = 0.05f, kShadowLift = 0.012f;
    // Joints the skinning shader takes; a model with more is drawn unposed.
    static constexpr int kMaxJoints = 64;

private:
    struct ModelBuffers {
        std::shared_ptr<const Model> model;  // kept while its buffers live
        GpuBuffers buffers;
        int indexCount = 0;
    };
    ModelBuffers& buffersFor(const std::shared_ptr<const Model>& model);
    // Solid: figures of full alpha; SeeThrough: the others; Shadows: every figure's shadow,
    // flattened along the sun.
    enum class FigurePass { Solid, SeeThrough, Shadows };
    void drawFigures(const Camera3D& camera, const DirectionalLight& light, const DrawList3D& list, const Fog& fog,
                     FigurePass pass);

    ShaderProgram meshProgram_, lineProgram_, skinProgram_;
    GpuBuffers meshBuffers_, lineBuffers_;
    MeshSet meshes_;
    std::map<const Model*, std::unique_ptr<ModelBuffers>> models_;
};

}  // namespace hl::gfx
