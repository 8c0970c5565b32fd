#pragma once
// Lookups of the named objects the flow drives, inactive ones included: a path starts at a root
// of that name or, failing that, at the first object of that name anywhere. Objects already on
// their way out (a scene being replaced) are never returned.
#include <functional>
#include <string>
#include <string_view>

#include "platform/GameObject.h"

namespace hl::SceneLookup {

GameObject* FindPath(std::string_view path);
// Below a parent only: the path from the parent, or from the first object anywhere below it
// that carries the path's first name.
GameObject* FindBelow(GameObject& parent, std::string_view path);
// Adds a click listener to the Button at the path below the parent; false when there is none.
bool OnClick(GameObject& parent, std::string_view path, std::function<void()> fn);

// Shows or hides the object at the path; false when there is none.
bool SetActive(std::string_view path, bool active);

// The component on the object at the path, or null.
template <class T>
T* Get(std::string_view path) {
    GameObject* go = FindPath(path);
    return go ? go->GetComponent<T>() : nullptr;
}
template <class T>
T* GetBelow(GameObject& parent, std::string_view path) {
    GameObject* go = FindBelow(parent, path);
    return go ? go->GetComponent<T>() : nullptr;
}

// The scene's single object of that name carrying T: an object of that name (from a layout) gets
// T when it lacks it, and without one it is made.
template <class T>
T* Single(std::string_view name) {
    if (GameObject* go = GameObject::Find(name, true); go && !go->IsDestroying()) {
        T* t = go->GetComponent<T>();
        return t ? t : go->AddComponent<T>();
    }
    return GameObject::Create(std::string(name))->AddComponent<T>();
}

}  // namespace hl::SceneLookup
