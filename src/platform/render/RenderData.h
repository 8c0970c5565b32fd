#pragma once
// What the front end draws besides widgets: coloured primitives, lines and named particle
// effects. They hold data only; headless runs keep them so tests can look at what would show.
// A component draws while it is enabled on an active object. In their Deserialize, a value of
// the wrong kind throws FieldError.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Color.h"

namespace hl {

// Each primitive fills the unit box around its centre: a box of side 1, a sphere of diameter 1,
// a capsule and a cylinder 1 high and 1 across standing along y, a plane 1 x 1 facing up.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane };

class MeshRenderer final : public Component {
public:
    // Fields: "primitive" ("box", "sphere", "capsule", "cylinder", "plane"), "color",
    // "size" [x, y, z], "center" [x, y, z].
    void Deserialize(const nlohmann::json& fields) override;

    PrimitiveType primitive = PrimitiveType::Box;
    Color color;
    Vector3 size = Vector3::one();  // in the object's local units
    Vector3 center;                 // offset in the object's local units

    // Places the unit primitive in the world.
    Matrix4x4 localToWorldMatrix() const;
};

class LineRenderer final : public Component {
public:
    // Fields: "positions" [[x, y, z], ...], "useWorldSpace", "loop", "startWidth", "endWidth",
    // "width" (both), "startColor", "endColor", "color" (both).
    void Deserialize(const nlohmann::json& fields) override;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin, or drops points from the end.
    void SetPositionCount(int count);
    // Out of range indices are ignored (and read as the origin).
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
    const std::vector<Vector3>& positions() const { return positions_; }
    // The points in world space, whatever space they are kept in.
    std::vector<Vector3> WorldPositions() const;

    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(const Color& c) { startColor = endColor = c; }

    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;

private:
    std::vector<Vector3> positions_;
};

// A particle effect known by name ("ef_teshudanjia_jihuo"); the front end draws it as it likes
// from the name, the transform and how far it has played. Time is game time.
class ParticleEffect final : public Component {
public:
    // Fields: "effect", "duration", "loop", "playOnAwake", "color".
    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void Update() override;

    // Starts over from the beginning.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds since the last Play.
    float time() const { return time_; }

    std::string effect;
    // A run that does not loop stops after this long; 0 plays until stopped.
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    Color color;

private:
    bool playing_ = false;
    float time_ = 0;
};

// Names the render components for scene and prefab files: "Camera", "MeshRenderer",
// "LineRenderer", "ParticleEffect".
void RegisterRenderComponents();

}  // namespace hl
