/*
 * Holds an object's local pose and its place in the tree, and works out the world pose on demand.
 * Setters store local values and call markDirty(), which flags the subtree and tells the watchers;
 * localToWorldMatrix() later rebuilds what is flagged, parents first, and caches it. World-space
 * setters convert into the parent's space and then follow the same path. Changes of parent or
 * order also update the Scene's root list and tree version.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace hl {
namespace {
// A parent scaled to zero on an axis yields local scale 0 there instead of infinity or NaN.
float safeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

// Writes v over to; true when that changed a bit. Setting what is already there (an agent
// standing still, a bone held) then costs no world-matrix rebuild below it and no physics sync.
template <class T>
bool assign(T& to, const T& v) {
    // Compares bits, not values: 0.0 over -0.0 counts as a change, while a NaN with the same bits
    // does not.
    if (std::memcmp(&to, &v, sizeof(T)) == 0) return false;
    to = v;
    return true;
}
}  // namespace

Transform::Transform() = default;

Transform::~Transform() {
    // The callbacks run inside a loop over watchers_, so TransformGone() must not add or remove
    // watchers on this transform.
    for (TransformWatcher* w : watchers_) w->TransformGone();
}

void Transform::AddWatcher(TransformWatcher* w) {
    if (w && std::find(watchers_.begin(), watchers_.end(), w) == watchers_.end()) watchers_.push_back(w);
}

void Transform::RemoveWatcher(TransformWatcher* w) { std::erase(watchers_, w); }

void Transform::markDirty() {
    // A dirty transform's descendants are dirty already, and their watchers were told.
    if (dirty_) return;
    // Stays set until the world matrix is next read, so several moves between two reads tell the
    // watchers once.
    dirty_ = true;
    for (TransformWatcher* w : watchers_) w->TransformMoved();
    for (Transform* c : children_) c->markDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    if (assign(localPosition_, p)) markDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    if (assign(localRotation_, q.Normalized())) markDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (assign(localScale_, s)) markDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    const bool moved = assign(localPosition_, p);
    // The rotation's assign() stands first so that it runs in either case; with moved in front, ||
    // would skip storing the rotation whenever the position changed.
    if (assign(localRotation_, q.Normalized()) || moved) markDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (parent_) {
            // This call also refreshes the parent's worldRotation_, which the next line reads
            // directly, so the order matters.
            world_ = parent_->localToWorldMatrix() * local;
            worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

Quaternion Transform::rotation() const {
    // Called for its side effect of bringing worldRotation_ up to date.
    localToWorldMatrix();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplies the local scales up the chain and takes no account of rotation: 3 under a parent
    // of 2 gives 6.
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    if (assign(localPosition_, parent_ ? parent_->InverseTransformPoint(p) : p)) markDirty();
}

void Transform::SetRotation(const Quaternion& q) {
    if (assign(localRotation_, (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).Normalized())) markDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDeg, Space space) {
    const Quaternion r = Quaternion::Euler(eulerDeg);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float deg) {
    const Quaternion q = Quaternion::AngleAxis(deg, axis);
    // Swings the offset from the point: at (3,0,0) around (1,0,0), half a turn about y takes the
    // offset (2,0,0) to (-2,0,0), giving (-1,0,0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 dir = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is kept.
    if (dir.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::detachFromParent() {
    // Afterwards the object is in neither a child list nor the roots, so the caller must attach it
    // again at once, as SetParent() does.
    Scene::TreeChanged(&gameObject());  // the tree it leaves
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
        parent_ = nullptr;
    } else {
        Scene::Current().removeRoot(&gameObject());
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf() counts the transform itself, so this also refuses making it its own parent.
    if (newParent && newParent->IsChildOf(*this)) {
        LogSystem::Logger::Error("SetParent refused: " + gameObject().name() + " cannot go below itself");
        return;
    }
    // The world pose has to be read before detaching, while the old parent still defines it.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    detachFromParent();
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(this);
    else
        Scene::Current().addRoot(&gameObject());
    if (worldPositionStays) {
        if (newParent) {
            localPosition_ = newParent->InverseTransformPoint(wp);
            localRotation_ = (Quaternion::Inverse(newParent->rotation()) * wr).Normalized();
            const Vector3 ps = newParent->lossyScale();
            // Divides out the new parent's scale: world 6 under a parent of 2 becomes local 3.
            localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    dirty_ = false;  // force the walk: this subtree's world pose depends on the new parent
    markDirty();
    gameObject().refreshActive();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& sib = parent_->children_;
        return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
    }
    const auto& roots = Scene::Current().roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    Scene::TreeChanged(&gameObject());
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the removal, so index is the final position: moving A to 2 in A B C D
        // gives B C A D, and 99 puts it at the end.
        const int at = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + at, item);
    };
    if (parent_)
        move(parent_->children_, this);
    else
        move(Scene::Current().roots_, &gameObject());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Takes the first child matching each segment and does not go back: if two children are named "a"
// and just the second holds "b", "a/b" gives null. Empty segments are skipped, and a path without
// names gives null rather than this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (seg.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* c : cur->children_)
            if (c->gameObject().name() == seg) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

// Searches depth first, so a match deep under the first child wins over the second child itself.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject().name() == name) return c;
        if (Transform* hit = c->FindDeep(name)) return hit;
    }
    return nullptr;
}

}  // namespace hl
