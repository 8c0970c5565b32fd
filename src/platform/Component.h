#pragma once
// Behaviour attached to a GameObject. The engine calls the hooks:
//   Awake      once, when the object is first active (at AddComponent if it already is)
//   OnEnable   each time the component becomes enabled in an active object
//   Start      once, before the first FixedUpdate or Update the component takes part in
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while enabled and active
//   OnDisable  each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy  when it is really destroyed, if it was ever awake
// A component added during a frame's Update takes part from the next frame.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/ComponentClass.h"
#include "platform/Object.h"

namespace hl {

class GameObject;
class Transform;

// The payload an animation event carries to the operation it names.
struct AnimationEventArg {
    std::string text;
    float number = 0;
    int integer = 0;
};

class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    // The component's own switch; it runs only while this is on and its object is active.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return notifiedEnabled_; }
    bool started() const { return started_; }
    // Destroy() was called on it or on its object; it goes away in the frame's destroy step.
    bool IsDestroying() const;

    // Shortcuts to the owner's lookups (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;

    // Reads the component's fields from a scene or prefab entry; called before Awake.
    virtual void Deserialize(const nlohmann::json& fields);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // `other` is the collider component met; valid for the call only.
    virtual void OnTriggerEnter(Component& other) {}
    virtual void OnTriggerStay(Component& other) {}
    virtual void OnTriggerExit(Component& other) {}
    virtual void OnCollisionEnter(Component& other) {}
    virtual void OnAnimationEvent(std::string_view name, const AnimationEventArg& arg) {}
    virtual void OnApplicationPause(bool paused) {}

    ~Component() override = default;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentRegistry;
    template <class T>
    friend T* ComponentCast(Component* c);

    detail::ComponentClass& componentClass();

    GameObject* owner_ = nullptr;
    detail::ComponentClass* class_ = nullptr;  // set when attached (or at the first cast)
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool notifiedEnabled_ = false;  // OnEnable was called and OnDisable not since
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool dying_ = false;            // inside the destroy step
    bool destroyNotified_ = false;  // OnDestroy was called
    bool ticks_ = true;             // false for Transform: no per-frame calls
    std::uint8_t listedIn_ = 0;     // the per-hook lists of the scene it is in (HookBit)
    std::size_t tickIndex_ = 0;
    std::uint64_t tickSeq_ = 0;     // order of attachment: the order of every per-frame call
};

// dynamic_cast<T*>(c) for components, answered from the class record after the first time. T may
// be any class: a component class, a base of one, or an interface a component implements.
template <class T>
T* ComponentCast(Component* c) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        detail::ComponentClass& k = c->componentClass();
        const std::uint32_t id = detail::LookupId<Plain>();
        std::int32_t offset = k.known(id);
        if (offset == detail::ComponentClass::kUnknown) {
            Plain* t = dynamic_cast<Plain*>(c);
            offset = k.learn(id, t ? static_cast<std::int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c))
                                   : detail::ComponentClass::kNotOne);
        }
        if (offset == detail::ComponentClass::kNotOne) return nullptr;
        return reinterpret_cast<Plain*>(reinterpret_cast<char*>(c) + offset);
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

inline detail::ComponentClass& Component::componentClass() {
    if (!class_) class_ = &detail::ClassOf(typeid(*this));
    return *class_;
}

}  // namespace hl
