#pragma once
// A node of the scene: name, tag, layer, active flag, a Transform and components. Objects are
// created with GameObject::Create and owned by the scene; game code holds Ref<GameObject> across
// frames, raw pointers only within a call.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace hl {

class EventBus;

class GameObject final : public Object {
public:
    // A new active object, a root unless a parent is given (local pose zero, as if built there).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);

    // Scene-wide lookup by name, or by "root/child/..." path. Only active objects unless
    // includeInactive. Depth-first over the roots in creation order; the first match wins.
    static GameObject* Find(std::string_view nameOrPath, bool includeInactive = false);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Fires OnEnable/OnDisable (and a first Awake) over the subtree whose state changes,
    // parents before children.
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Attaches c; when fields are given they are read (Deserialize) before Awake.
    Component* AddComponent(std::unique_ptr<Component> c, const nlohmann::json* fields = nullptr);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth-first; inactive objects only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Calls f(Component&) for each component present now that is not being torn down; safe if
    // f adds components.
    template <class F>
    void ForEachComponent(F&& f);

    // Starts a new life for a pooled object: every Ref to it, to its components and to its
    // descendants (and theirs) goes empty, so callbacks from the earlier life do nothing.
    void BumpLife();

    // Survives UnloadNonPersistent (set through DontDestroyOnLoad on the root).
    bool persistent() const { return persistent_; }
    // Destroy() was called on it (or on an ancestor) and the destroy step has not run yet.
    bool IsDestroying() const;

    // This object's bus for target events; created on first use, gone with the object.
    EventBus& Events();
    bool HasEvents() const { return events_ != nullptr; }

    ~GameObject() override;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);

    explicit GameObject(std::string name);
    template <class T>
    void collectInChildren(bool includeInactive, std::vector<T*>& out) const;
    // Brings every component's Awake/OnEnable/OnDisable state in line with the object's.
    void syncComponents();
    void syncComponent(Component& c);
    // Recomputes activeInHierarchy for this subtree and fires the transitions.
    void refreshActive();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyQueued_ = false;
    bool dying_ = false;  // inside the destroy step: counts as inactive
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<EventBus> events_;
    std::size_t sceneIndex_ = 0;
};

// Marks for destruction at the end of the frame (or after `delay` seconds of game time). The
// destroy step calls OnDisable and then OnDestroy on the object and its descendants, parents
// before children, then empties every Ref to them and frees them. Null is ignored.
void Destroy(GameObject* obj, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
// Keeps the object's whole tree (from its root) across UnloadNonPersistent.
void DontDestroyOnLoad(GameObject* obj);

// ---------------------------------------------------------------- templates

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    detail::NoteHooks<T>();
    return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (T* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(includeInactive, out);
    return out;
}

template <class T>
void GameObject::collectInChildren(bool includeInactive, std::vector<T*>& out) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (Transform* child : transform_->children()) child->gameObject().collectInChildren(includeInactive, out);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy_) continue;
        if (T* c = go.GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class F>
void GameObject::ForEachComponent(F&& f) {
    const Ref<GameObject> self(this);
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size() && self.alive(); ++i) {
        Component* c = components_[i].get();
        if (!c->dying_) f(*c);
    }
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace hl
