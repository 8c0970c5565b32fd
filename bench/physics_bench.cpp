// Query cost against a battle-sized scene: 200 colliders (boxes, spheres, capsules) over a
// 100 x 100 area, rays and sphere casts from the player's side in random directions.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

struct Ray {
    hl::Vector3 origin, direction;
};

// The colliders stay in the process state after the return, and the caller gets only the rays, so
// it must reset that state when done. The fixed seed gives both benchmarks the same scene.
std::vector<Ray> BuildScene(int colliders) {
    hl::resetProcessState();
    hl::Random rng(7);
    for (int i = 0; i < colliders; ++i) {
        hl::GameObject* go = hl::GameObject::Create("c");
        // Layers go round from 6 to 9 while shapes go round in threes, so each shape occurs on
        // each layer.
        go->SetLayer(6 + i % 4);
        go->transform().SetPosition({rng.Range(-50.0f, 50.0f), rng.Range(0.0f, 3.0f), rng.Range(-50.0f, 50.0f)});
        go->transform().SetEulerAngles({0, rng.Range(0.0f, 360.0f), 0});
        // With 200 colliders this makes 67 boxes, 67 spheres and 66 capsules.
        switch (i % 3) {
            case 0: go->AddComponent<hl::BoxCollider>()->SetSize({rng.Range(0.5f, 4.0f), 2, rng.Range(0.5f, 4.0f)}); break;
            case 1: go->AddComponent<hl::SphereCollider>()->SetRadius(rng.Range(0.3f, 1.5f)); break;
            default: go->AddComponent<hl::CapsuleCollider>(); break;
        }
    }
    // Rays start at z = -55, outside the area, and head inwards. Even the most slanted one covers
    // about 171 in z over a length of 200, enough to pass the far edge 105 away.
    std::vector<Ray> rays;
    for (int i = 0; i < 256; ++i)
        rays.push_back({{rng.Range(-5.0f, 5.0f), 1.5f, -55},
                        hl::Vector3(rng.Range(-0.6f, 0.6f), rng.Range(-0.05f, 0.05f), 1).Normalized()});
    return rays;
}

void BM_Raycast200(benchmark::State& state) {
    const auto rays = BuildScene(200);
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The mask wraps over the 256 rays.
        const Ray& r = rays[i++ & 255];
        auto hit = hl::Physics::Raycast(r.origin, r.direction, 200.0f);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    // The fraction of rays that hit, from 0 to 1, which shows whether the scene gives a fair mix
    // of hits and misses.
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    hl::resetProcessState();
}
BENCHMARK(BM_Raycast200)->Unit(benchmark::kNanosecond);

// Uses the same rays as BM_Raycast200, so the two times differ by the kind of query alone.
void BM_SphereCast200(benchmark::State& state) {
    const auto rays = BuildScene(200);
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ & 255];
        auto hit = hl::Physics::SphereCast(r.origin, 1.2f, r.direction, 200.0f);
        benchmark::DoNotOptimize(hit);
    }
    hl::resetProcessState();
}
BENCHMARK(BM_SphereCast200)->Unit(benchmark::kNanosecond);

}  // namespace
