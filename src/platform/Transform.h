#pragma once
// Position, rotation and scale of a GameObject and its place in the hierarchy. Every object has
// exactly one; it cannot be removed. The world matrix is cached and rebuilt when a local value
// of this transform or of a parent changes.
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hl {

// Hears when a transform's world pose goes stale: once per change after the pose was last read,
// so a watcher (the physics' list of moved colliders) never polls. A watcher must not move
// transforms from these calls.
class TransformWatcher {
public:
    virtual void TransformMoved() = 0;
    // The transform is being destroyed: no call comes after this one.
    virtual void TransformGone() = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform final : public Component {
public:
    ~Transform() override;

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(Quaternion::Euler(deg)); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 position() const { return localToWorldMatrix().GetPosition(); }
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    // Product of the local scales up the chain (exact without rotated non-uniform scale).
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& deg) { SetRotation(Quaternion::Euler(deg)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    // Turns the object so its forward axis points along dir.
    void SetForward(const Vector3& dir) { SetRotation(Quaternion::LookRotation(dir)); }

    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    // Rotation only, no scale.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    // Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }

    enum class Space { Self, World };
    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDeg, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float deg);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up());

    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else keeps the local values. Refuses to make
    // an object its own ancestor. May switch activeInHierarchy and so fire OnEnable/OnDisable.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(childCount()); }
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    // A descendant by "a/b/c" path of child names, inactive objects included; the first match
    // in sibling order at each level. Empty segments are skipped.
    Transform* Find(std::string_view path) const;
    // The first descendant with this name, depth-first, inactive objects included.
    Transform* FindDeep(std::string_view name) const;

    // The watcher hears about this transform and, through it, every ancestor's moves.
    void AddWatcher(TransformWatcher* w);
    void RemoveWatcher(TransformWatcher* w);

private:
    friend class GameObject;
    friend class Scene;
    Transform();

    void markDirty();
    void detachFromParent();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::vector<TransformWatcher*> watchers_;
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
    mutable bool dirty_ = true;
};

}  // namespace hl
