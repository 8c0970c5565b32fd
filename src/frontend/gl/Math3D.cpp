/*
 * Builds the matrices of the 3-D layer. Camera3D::View takes world points to a view space looking
 * down -z, Perspective takes those to clip space, and WorldToCanvas runs a point through both and
 * on to canvas units. Mirrors and NormalMatrix read only the upper 3x3, so translation does not
 * affect them.
 */
#include "frontend/gl/Math3D.h"

#include <cmath>

namespace hl::gfx {

// A fov of 90 gives f = 1. After the divide by w = -z the near plane lands on depth -1 and the far
// plane on 1.
Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    for (float& v : r.m) v = 0;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farClip + nearClip) / (nearClip - farClip);
    r.at(2, 3) = 2 * farClip * nearClip / (nearClip - farClip);
    r.at(3, 2) = -1;
    return r;
}

// Relies on a default Matrix4x4 being the identity, since the other entries are not written.
Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearClip, float farClip) {
    Matrix4x4 r;
    r.at(0, 0) = 2 / (right - left);
    r.at(1, 1) = 2 / (top - bottom);
    r.at(2, 2) = -2 / (farClip - nearClip);
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return r;
}

bool Mirrors(const Matrix4x4& m) {
    const float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
                      m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
                      m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
    return det < 0;
}

std::array<float, 9> NormalMatrix(const Matrix4x4& model) {
    auto a = [&](int r, int c) { return model.at(r, c); };
    // Cofactor matrix of the upper 3x3: the inverse transpose times the determinant.
    std::array<float, 9> n{};
    // Nothing is divided, so a scale of 0 gives no infinities. Scale (2, 1, 1) yields the diagonal
    // (1, 2, 2), which is (0.5, 1, 1) times 2.
    auto set = [&](int r, int c, float v) { n[c * 3 + r] = v; };
    set(0, 0, a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1));
    set(0, 1, a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2));
    set(0, 2, a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
    set(1, 0, a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2));
    set(1, 1, a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0));
    set(1, 2, a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1));
    set(2, 0, a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1));
    set(2, 1, a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2));
    set(2, 2, a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0));
    // The cofactors carry the determinant's sign; a mirroring scale would turn normals inward.
    const float det = a(0, 0) * n[0] + a(0, 1) * n[3] + a(0, 2) * n[6];
    if (det < 0)
        for (float& v : n) v = -v;
    return n;
}

Matrix4x4 Camera3D::View() const {
    const Matrix4x4 toCamera = Matrix4x4::Rotate(Quaternion::Inverse(rotation)) * Matrix4x4::Translate(-position);
    return Matrix4x4::Scale({1, 1, -1}) * toCamera;
}

std::optional<Vec2> Camera3D::WorldToCanvas(const Vector3& world) const {
    const Vector3 local = View().MultiplyPoint3x4(world);
    // Written this way round so that NaN is refused too.
    if (!(-local.z > 0)) return std::nullopt;
    const Vector3 ndc = Projection().MultiplyPoint(local);
    // NDC (0.5, 0.5) becomes canvas (960, 180).
    return Vec2{(ndc.x + 1) * 0.5f * kCanvasWidth, (1 - ndc.y) * 0.5f * kCanvasHeight};
}

}  // namespace hl::gfx
