#pragma once
// The unit primitives the 3-D layer draws; every item scales and places one of them.
#include <array>
#include <cstdint>
#include <vector>

namespace hl::gfx {

// Box: the cube -0.5..0.5. Plane: 1 x 1 in x/z at y = 0, facing +y.
// Cylinder: radius 0.5, height 1 along y, centred. Sphere: radius 0.5, centred.
enum class Shape { Box = 0, Plane = 1, Cylinder = 2, Sphere = 3 };
inline constexpr int kShapeCount = 4;

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
};

struct MeshRange {
    int firstIndex = 0;
    int indexCount = 0;
};

struct MeshSet {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, already offset into `vertices`
    std::array<MeshRange, kShapeCount> ranges{};

    const MeshRange& Range(Shape s) const { return ranges[static_cast<int>(s)]; }
};

// Round shapes take `segments` around; the sphere half as many from pole to pole.
MeshSet BuildPrimitiveMeshes(int segments = 24);

}  // namespace hl::gfx
