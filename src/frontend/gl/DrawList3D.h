#pragma once
// One frame's 3-D items: unit primitives placed by a model matrix, and coloured lines.
#include <memory>
#include <vector>

#include "platform/anim/Model.h"

#include "frontend/gl/Canvas.h"
#include "frontend/gl/Math3D.h"
#include "frontend/gl/Meshes.h"

namespace hl::gfx {

struct MeshItem {
    Shape shape = Shape::Box;
    Matrix4x4 transform;  // places the unit primitive in the world
    Color color;
};

// A glTF figure or prop placed by `transform`, posed by one matrix per skin joint (none for a
// static model), its colours times `tint`; one of alpha below 1 is drawn see-through over the
// rest, casting its shadow all the same.
struct FigureItem {
    std::shared_ptr<const Model> model;
    Matrix4x4 transform;
    std::vector<Matrix4x4> joints;
    Color tint{1, 1, 1, 1};
};

struct LineItem3D {
    Vector3 from, to;
    Color color;
};

// Light travelling along `direction` (world space); `ambient` is the share that lights every face.
struct DirectionalLight {
    Vector3 direction{0.3f, -1.0f, 0.6f};
    Color color{1, 1, 1, 1};
    float ambient = 0.35f;
};

// Haze toward `color` from `start` to `end` units off the eye; an empty range is clear air.
struct Fog {
    Color color{0, 0, 0, 1};
    float start = 0, end = 0;
};

// Items draw in the order given; put translucent ones last.
struct DrawList3D {
    std::vector<MeshItem> meshes;
    std::vector<LineItem3D> lines;
    std::vector<FigureItem> figures;  // solid ones with the solid meshes, see-through ones last

    void Add(Shape shape, const Matrix4x4& transform, Color color) { meshes.push_back({shape, transform, color}); }
    void Box(const Vector3& centre, const Vector3& size, Color color, const Quaternion& rotation = {}) {
        Add(Shape::Box, Matrix4x4::TRS(centre, rotation, size), color);
    }
    void Line(const Vector3& from, const Vector3& to, Color color) { lines.push_back({from, to, color}); }
    void Clear() {
        meshes.clear();
        lines.clear();
        figures.clear();
    }
};

}  // namespace hl::gfx
