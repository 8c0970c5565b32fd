#pragma once
// Projections and the camera of the 3-D layer. World space is the game's (left-handed, y up,
// z forward); GL's view space looks down -z, so the view matrix flips z.
#include <array>
#include <optional>

#include "frontend/gl/Canvas.h"
#include "platform/Math.h"

namespace hl::gfx {

// GL clip space from a right-handed view space looking down -z; fov is vertical, in degrees.
Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearClip, float farClip);

// The upper 3x3 of the inverse transpose, for normals under non-uniform or mirroring scale.
// Column-major; its length is arbitrary (the shader normalises).
std::array<float, 9> NormalMatrix(const Matrix4x4& model);
// Whether the transform's 3x3 turns space inside out (a negative determinant), which swaps the
// winding of every triangle it places.
bool Mirrors(const Matrix4x4& model);

struct Camera3D {
    Vector3 position{};
    Quaternion rotation{};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 1000.0f;

    Vector3 Forward() const { return rotation * Vector3::forward(); }
    Matrix4x4 View() const;
    // The 3-D layer always fills the canvas, so its aspect is the canvas's.
    Matrix4x4 Projection() const { return Perspective(fieldOfView, kCanvasWidth / kCanvasHeight, nearClip, farClip); }
    Matrix4x4 ViewProjection() const { return Projection() * View(); }
    // Where a world point lands on the canvas; empty when it is not in front of the camera.
    std::optional<Vec2> WorldToCanvas(const Vector3& world) const;
};

}  // namespace hl::gfx
