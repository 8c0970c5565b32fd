/*
 * Builds scenes of single-collider objects for physics tests and turns query results into strings
 * to compare. The makers set layer and position on a new object, then add the collider and return
 * the object for further changes. The name helpers flatten hits, so one comparison covers a miss,
 * a hit and a hit whose object has since been destroyed.
 */
#pragma once
// Scene building helpers for the collision tests.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace hl::test {

inline GameObject* MakeBox(const std::string& name, const Vector3& pos, const Vector3& size = Vector3::one(),
                           int layer = 0, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform().SetPosition(pos);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

inline GameObject* MakeSphere(const std::string& name, const Vector3& pos, float radius, int layer = 0,
                              bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform().SetPosition(pos);
    auto* s = go->AddComponent<SphereCollider>();
    s->SetRadius(radius);
    s->SetIsTrigger(trigger);
    return go;
}

// A miss gives "-", which lets test tables expect it like a name.
inline std::string NameOf(const std::optional<RaycastHit>& hit) {
    if (!hit) return "-";
    GameObject* go = hit->gameObject.get();
    return go ? go->name() : "(gone)";
}

inline std::vector<std::string> NamesOf(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject ? h.gameObject->name() : "(gone)");
    return out;
}

// Valid for layers 0 to 31, as a wider shift is undefined.
constexpr std::uint32_t Bit(int layer) { return 1u << layer; }

}  // namespace hl::test
