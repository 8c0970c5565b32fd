#pragma once
// A small arena for the navigation tests: a 20 x 20 floor with its top at y 0, a wall across the
// middle from z -6 to 6, and a 4 x 4 island out of reach at x 30.
#include <vector>

#include "EngineFixture.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

namespace hl::test {

inline std::vector<NavBox> Arena(bool withIsland = true) {
    std::vector<NavBox> boxes = {
        {{0, -0.5f, 0}, {10, 0.5f, 10}, {}, true},
        {{0, 1, 0}, {0.5f, 1, 6}, {}, false},
    };
    if (withIsland) boxes.push_back({{30, -0.5f, 0}, {2, 0.5f, 2}, {}, true});
    return boxes;
}

// Inside the wall's footprint, widened by `margin`.
inline bool InWall(const Vector3& p, float margin = 0.0f) {
    return std::abs(p.x) < 0.5f + margin && std::abs(p.z) < 6.0f + margin;
}

inline NavMeshAgent* MakeAgent(const Vector3& pos, float radius = 0.4f) {
    GameObject* go = GameObject::Create("agent");
    go->transform().SetPosition(pos);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->SetRadius(radius);
    return a;
}

}  // namespace hl::test
