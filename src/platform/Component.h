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
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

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

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool notifiedEnabled_ = false;  // OnEnable was called and OnDisable not since
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool dying_ = false;            // inside the destroy step
    bool destroyNotified_ = false;  // OnDestroy was called
    bool ticks_ = true;             // false for Transform: no per-frame calls
    std::size_t tickIndex_ = 0;
};

}  // namespace hl
