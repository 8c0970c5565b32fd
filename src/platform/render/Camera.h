#pragma once
// A perspective camera on its object's transform: it looks along the object's forward (+z) with
// its up (+y). Screen points are pixels from the bottom-left corner of a pixelWidth x
// pixelHeight screen; viewport points run 0..1 over the same area; in both, z is the depth in
// world units along the camera's forward (negative behind the camera, where x and y come out
// mirrored).
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Ray.h"

namespace hl {

class Camera final : public Component {
public:
    // The tags a main camera may carry; the game's own is "Main Camera".
    static constexpr const char* kMainCameraTag = "MainCamera";
    static constexpr const char* kMainCameraTagSpaced = "Main Camera";

    // The first enabled camera, in the order they were enabled, on an active object tagged as a
    // main camera; null when there is none.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    // Fields: "fieldOfView", "nearClipPlane", "farClipPlane", "aspect", "depth", "cullingMask",
    // "backgroundColor". A value of the wrong kind throws FieldError.
    void Deserialize(const nlohmann::json& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    // Vertical, in degrees, kept within [0.01, 179].
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    // Near is kept above 0 and far beyond near.
    void SetClipPlanes(float nearClip, float farClip);
    // Width over height: the screen's unless set.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { aspect_ = 0; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // The screen the camera draws to (the desktop canvas is 1280 x 720).
    void SetPixelSize(int width, int height);

    // Which camera draws over which (higher later), the layers it draws and what it clears to.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    const Color& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }

    // World to camera space, which looks down -z (the usual GL convention).
    Matrix4x4 worldToCameraMatrix() const;
    // Camera space to GL clip space.
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // z of the point is its depth.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point; z of the point is ignored.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3{screen.x, screen.y, 0}); }
    Ray ViewportPointToRay(const Vector3& viewport) const;

private:
    // Camera-local point (x right, y up, z forward) of a viewport point at depth z.
    Vector3 viewportToLocal(float vx, float vy, float z) const;

    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    float aspect_ = 0;  // 0: from the pixel size
    int pixelWidth_ = 1280;
    int pixelHeight_ = 720;
    float depth_ = 0;
    int cullingMask_ = -1;
    Color background_{0.19f, 0.3f, 0.47f, 1};
};

}  // namespace hl
