/*
 * Converts points between world, viewport and screen for a perspective camera, and keeps a
 * process-wide list of enabled cameras for main and allCameras to search. The screen conversions
 * go through the viewport ones, which work in the camera's local space and scale by the tangent of
 * half the field of view. OnEnable and OnDisable maintain the list; it holds Refs, so lookups test
 * each entry before using it. Deserialize stores the lens values through the setters, so loaded
 * values get the same limits as those set in code.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/Ref.h"
#include "platform/scene/FieldReader.h"

namespace hl {

namespace {

struct CameraRegistry {
    std::vector<Ref<Camera>> enabled;  // in the order they were enabled
};

CameraRegistry& Registry() { return ProcessSingleton<CameraRegistry>::Instance(); }

// Keeps a point exactly on the camera plane from dividing by zero.
float SafeDepth(float z) {
    // The sign is kept, so a point just behind the plane still comes out mirrored; a depth of
    // exactly 0 counts as 1e-7 in front.
    constexpr float kTiny = 1e-7f;
    if (std::fabs(z) >= kTiny) return z;
    return z < 0 ? -kTiny : kTiny;
}

}  // namespace

Camera* Camera::main() {
    if (!ProcessSingleton<CameraRegistry>::Exists()) return nullptr;
    for (const Ref<Camera>& r : Registry().enabled) {
        Camera* c = r.get();
        if (c && c->isActiveAndEnabled() &&
            (c->gameObject().CompareTag(kMainCameraTag) || c->gameObject().CompareTag(kMainCameraTagSpaced)))
            return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (!ProcessSingleton<CameraRegistry>::Exists()) return out;
    for (const Ref<Camera>& r : Registry().enabled)
        if (Camera* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

void Camera::OnEnable() {
    auto& list = Registry().enabled;
    // Sweeping here keeps entries of cameras that no longer exist from piling up.
    std::erase_if(list, [](const Ref<Camera>& r) { return !r.alive(); });
    list.emplace_back(this);
}

void Camera::OnDisable() {
    if (ProcessSingleton<CameraRegistry>::Exists()) std::erase(Registry().enabled, Ref<Camera>(this));
}

void Camera::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    float v = 0;
    if (r.Read("fieldOfView", v)) SetFieldOfView(v);
    // Starts from the current planes so that one given alone is paired with the stored other:
    // "nearClipPlane" 0.5 on a new camera sets 0.5 and 1000. Both are set in one call because far
    // is limited by the new near.
    float nearClip = near_, farClip = far_;
    const bool n = r.Read("nearClipPlane", nearClip);
    // The far read stands first in the condition; behind "n ||" it would be skipped whenever near
    // was given.
    if (r.Read("farClipPlane", farClip) || n) SetClipPlanes(nearClip, farClip);
    if (r.Read("aspect", v)) SetAspect(v);
    r.Read("depth", depth_);
    r.Read("cullingMask", cullingMask_);
    if (const auto* c = r.Take("backgroundColor"); c && !Color::FromJson(*c, background_))
        throw FieldError("field \"backgroundColor\" must be [r, g, b(, a)] or \"#RRGGBB(AA)\", not " + c->dump());
}

void Camera::SetFieldOfView(float degrees) {
    // The clamp keeps the half angle off 0, where the tangent is a zero divisor, and off 90
    // degrees, where it has no finite value. NaN would pass through clamp, hence the test before
    // it.
    if (std::isfinite(degrees)) fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    if (!std::isfinite(nearClip) || !std::isfinite(farClip)) return;
    near_ = std::max(nearClip, 1e-4f);
    // Measured from the near value just stored, not the argument: near 0.3 with far 0.1 gives far
    // 0.3003.
    far_ = std::max(farClip, near_ * 1.001f);
}

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    return pixelHeight_ > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_) : 1.0f;
}

// Zero, negative and non-finite values all store 0, which returns the camera to the ratio of its
// pixel size.
void Camera::SetAspect(float a) { aspect_ = std::isfinite(a) && a > 0 ? a : 0.0f; }

void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = std::max(width, 1);
    pixelHeight_ = std::max(height, 1);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Applied right to left: move the camera to the origin, undo its rotation, then flip z. For an
    // unrotated camera at (0, 0, -10) the world origin goes to z 10, then to -10.
    return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Rotate(Quaternion::Inverse(t.rotation())) *
           Matrix4x4::Translate(-t.position());
}

Matrix4x4 Camera::projectionMatrix() const {
    const float f = 1.0f / std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    for (float& v : r.m) v = 0;
    r.at(0, 0) = f / aspect();
    r.at(1, 1) = f;
    // With the -1 below, these two terms send the near plane to depth -1 and the far plane to 1
    // after the divide by w.
    r.at(2, 2) = (far_ + near_) / (near_ - far_);
    r.at(2, 3) = 2 * far_ * near_ / (near_ - far_);
    // Makes w equal to -z, the positive distance ahead of the camera.
    r.at(3, 2) = -1;
    return r;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    const float z = SafeDepth(local.z);
    // At 60 degrees the tangent is about 0.577, so a point 10 ahead and 5.77 up gets ndcY 1 and
    // viewport y 1, the top edge.
    const float ndcX = local.x / (z * tanHalf * aspect());
    const float ndcY = local.y / (z * tanHalf);
    // The true depth is returned, not the adjusted divisor, so ViewportToWorldPoint gets the real
    // z back.
    return {(ndcX + 1) * 0.5f, (ndcY + 1) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::viewportToLocal(float vx, float vy, float z) const {
    const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    // Undoes the scaling of WorldToViewportPoint: 0.5 maps to 0, the view axis. At z 0 every
    // viewport point falls on the camera's own position.
    return {(vx * 2 - 1) * tanHalf * aspect() * z, (vy * 2 - 1) * tanHalf * z, z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * viewportToLocal(v.x, v.y, v.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {s.x / static_cast<float>(pixelWidth_), s.y / static_cast<float>(pixelHeight_), s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return {v.x * static_cast<float>(pixelWidth_), v.y * static_cast<float>(pixelHeight_), v.z};
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    const Transform& t = transform();
    const Vector3 through = viewportToLocal(v.x, v.y, 1);
    // The point was taken at depth 1, so multiplying by near_ puts the start on the near plane.
    // This needs the unnormalised vector; Ray normalises only its direction.
    return Ray(t.position() + t.rotation() * (through * near_), t.rotation() * through);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace hl
