// One frame of the crowd: 30 agents walking back and forth across a 40 x 40 floor with rows of
// cover blocks, each turning round when it arrives, so the crowd never settles.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

namespace {

void BM_CrowdUpdate30(benchmark::State& state) {
    // Clears the process-wide state, so that objects left by an earlier benchmark are not stepped
    // along with this crowd.
    hl::resetProcessState();
    // Boxes are a centre and half sizes: the floor's top is at y = 0, where the walkers start.
    std::vector<hl::NavBox> boxes = {{{0, -0.5f, 0}, {20, 0.5f, 20}, {}, true}};
    // Three rows of seven blocks, 21 in all, each 2 wide and 1.5 high and resting on the floor.
    for (int row = -1; row <= 1; ++row)
        for (int col = -3; col <= 3; ++col)
            boxes.push_back({{col * 5.0f, 0.75f, row * 8.0f}, {1.0f, 0.75f, 0.5f}, {}, false});
    if (!hl::NavMesh::Build(boxes)) {
        state.SkipWithError("no surface");
        return;
    }
    // toB names the end the walker is heading for and must change together with its destination.
    struct Walker {
        hl::NavMeshAgent* agent;
        hl::Vector3 a, b;
        bool toB = true;
    };
    std::vector<Walker> walkers;
    // Walker 13 starts at (-5.6, -15.5) and heads for the mirrored point (5.6, 15.5), so its way
    // crosses all three rows.
    for (int i = 0; i < 30; ++i) {
        const float x = -17.0f + static_cast<float>(i % 10) * 3.8f;
        const float z = -17.0f + static_cast<float>(i / 10) * 1.5f;
        hl::GameObject* go = hl::GameObject::Create("enemy");
        go->transform().SetPosition({x, 0, z});
        auto* agent = go->AddComponent<hl::NavMeshAgent>();
        agent->SetRadius(0.3f);
        walkers.push_back({agent, {x, 0, z}, {-x, 0, -z}});
        agent->SetDestination(walkers.back().b);
    }
    hl::Engine& engine = hl::Engine::Instance();
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);  // paths planned
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        state.PauseTiming();
        // The pending test keeps a walker whose new path is not ready from being turned round
        // again.
        for (Walker& w : walkers)
            if (!w.agent->pathPending() && w.agent->remainingDistance() <= 0.5f) {
                w.toB = !w.toB;
                w.agent->SetDestination(w.toB ? w.b : w.a);
            }
        state.ResumeTiming();
    }
    hl::resetProcessState();
}
BENCHMARK(BM_CrowdUpdate30)->Unit(benchmark::kMicrosecond);

}  // namespace
