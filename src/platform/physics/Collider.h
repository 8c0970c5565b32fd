#pragma once
// Collision shapes on a GameObject. A collider follows its object's world transform and carries
// the object's layer; it takes part in queries and triggers while it is enabled and its object is
// active. The physics library stays behind this header.
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hl {

class FieldReader;
class Rigidbody;

namespace physics_detail {
struct Body;
class PhysicsWorld;
}  // namespace physics_detail

// A collider's shape in world units (the object's scale applied), in the collider's own frame.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 halfExtents;   // box
    float radius = 0;      // sphere, capsule
    float halfHeight = 0;  // capsule: from the centre to either cap's centre
    int axis = 1;          // capsule: 0 X, 1 Y, 2 Z
};

// An oriented box in world space.
struct OrientedBox {
    Vector3 center;
    Vector3 halfExtents;
    Quaternion rotation;
};

class Collider : public Component {
public:
    ~Collider() override;

    // Offset from the object's origin, in its local space.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);

    // The Rigidbody moving this collider: on its object or the nearest ancestor with one.
    Rigidbody* attachedRigidbody() const;

    Vector3 worldCenter() const;
    Quaternion worldRotation() const;
    ColliderShape worldShape() const;
    // The smallest box around the collider that shares its rotation (the collider itself for a box).
    OrientedBox worldBox() const;
    // The point of the collider nearest to p; p itself when it lies inside.
    Vector3 ClosestPoint(const Vector3& p) const;

    // Fields: "center" [x, y, z], "isTrigger", and the shape's own ("size"; "radius";
    // "radius", "height", "direction"). A value of the wrong kind throws FieldError.
    void Deserialize(const nlohmann::json& fields) override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // The shape for a given absolute world scale.
    virtual ColliderShape shapeFor(const Vector3& absScale) const = 0;
    virtual void readShape(FieldReader& r) = 0;
    // The shape's dimensions changed: rebuilt at the next sync.
    void shapeChanged();

private:
    friend class physics_detail::PhysicsWorld;
    Vector3 center_;
    bool isTrigger_ = false;
    std::unique_ptr<physics_detail::Body> body_;
};

class BoxCollider final : public Collider {
public:
    const Vector3& size() const { return size_; }
    // Negative sizes are taken as their magnitude.
    void SetSize(const Vector3& s);

protected:
    ColliderShape shapeFor(const Vector3& absScale) const override;
    void readShape(FieldReader& r) override;

private:
    Vector3 size_ = Vector3::one();
};

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    ColliderShape shapeFor(const Vector3& absScale) const override;
    void readShape(FieldReader& r) override;

private:
    float radius_ = 0.5f;
};

// A capsule along one local axis; height is end to end, caps included, never below 2 * radius.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetRadius(float r);
    void SetHeight(float h);
    // 0 X, 1 Y, 2 Z; anything else is ignored.
    void SetDirection(int axis);

protected:
    ColliderShape shapeFor(const Vector3& absScale) const override;
    void readShape(FieldReader& r) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace hl
