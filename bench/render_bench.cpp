// The battle's 3-D frame at 1280 x 720 on the offscreen driver: twelve enemies posed from their
// clips and skinned on the GPU among the crates and walls of a yard, then read back so the
// frame is finished. Run with LP_NUM_THREADS=2 on llvmpipe; "fps" is frames per wall second.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "frontend/FrameRenderer.h"
#include "frontend/Window.h"
#include "platform/Resources.h"
#include "platform/anim/Model.h"
#include "platform/anim/Pose.h"

namespace {

using namespace hl;
using namespace hl::gfx;

// Set-up runs once, outside the timed loop: window, renderer, six models and a static yard. Each
// iteration then poses twelve figures on the CPU, draws and reads back, so posing and list
// building count towards the frame time. A set-up failure skips the benchmark with its error
// before the loop starts.
void BM_BattleFrameTwelveFigures(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment; this must precede window
    // creation, when SDL picks its video driver.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.offscreen = true;
    // Waiting for vertical sync would cap the measured rate.
    options.vsync = false;
    options.width = 1280;
    options.height = 720;
    std::string error;
    auto window = Window::Create(options, &error);
    if (!window) {
        state.SkipWithError(("no offscreen window: " + error).c_str());
        return;
    }
    FrameRenderer renderer;
    if (!renderer.Init(*window, FontOptions{}, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Resources::SetRoot(HOLDLINE_ASSETS_DIR);
    const char* names[] = {"enemy1", "enemy1_3", "enemy1_4", "enemy2", "enemy3", "enemy14"};
    const char* clips[] = {"Walk", "CrouchAimed", "StandingAimed", "Run", "Idle", "Die"};
    std::vector<std::shared_ptr<const Model>> models;
    for (const char* n : names) {
        auto m = Model::Load(n, &error);
        if (!m) {
            state.SkipWithError(error.c_str());
            return;
        }
        models.push_back(std::move(m));
    }
    Camera3D camera;
    camera.position = {0, 1.6f, -4};
    camera.fieldOfView = 45;
    const DirectionalLight sun;
    const Fog fog{{0.55f, 0.62f, 0.7f, 1}, 30, 120};
    DrawList3D yard;
    yard.Add(Shape::Plane, Matrix4x4::TRS({0, 0, 30}, {}, {80, 1, 80}), {0.55f, 0.52f, 0.45f, 1});
    // Ten columns by four rows: i = 13 gives x = -6.5, z = 17 and a turn of 91 degrees.
    for (int i = 0; i < 40; ++i) {
        const float x = -20.0f + static_cast<float>(i % 10) * 4.5f, z = 8.0f + static_cast<float>(i / 10) * 9.0f;
        yard.Box({x, 0.6f, z}, {2.2f, 1.2f, 1.1f}, {0.5f, 0.38f, 0.22f, 1}, Quaternion::Euler(0, 7.0f * i, 0));
    }
    for (int i = 0; i < 6; ++i)
        yard.Box({-24.0f + 9.6f * static_cast<float>(i), 3, 48}, {9, 6, 2.4f}, {0.3f, 0.4f, 0.55f, 1});

    double t = 0;
    for (auto _ : state) {
        // A fresh copy each frame keeps figures from piling up across iterations.
        DrawList3D list = yard;
        for (int e = 0; e < 12; ++e) {
            const auto& model = models[static_cast<std::size_t>(e % 6)];
            const ModelClip* clip = model->FindClip(clips[e % 6]);
            Pose pose = RestPose(*model);
            // Figures e and e + 6 share model and clip, but the 0.1 s offset per figure puts them
            // 0.6 s apart. A model without the clip keeps its rest pose.
            if (clip) SampleClip(*clip, ClipSeconds(*clip, static_cast<float>(t) + 0.1f * e, true), pose);
            const float x = -15.0f + 2.7f * static_cast<float>(e), z = 12.0f + 2.5f * static_cast<float>(e % 5);
            list.figures.push_back({model, Matrix4x4::TRS({x, 0, z}, Quaternion::Euler(0, 180, 0), {1, 1, 1}),
                                    JointMatrices(*model, NodeMatrices(*model, pose)), {1, 1, 1, 1}});
        }
        renderer.BeginFrame({0.55f, 0.62f, 0.7f, 1});
        renderer.Draw3D(camera, sun, list, fog);
        renderer.EndFrame(1.0 / 60);
        benchmark::DoNotOptimize(renderer.Capture());
        // A fixed step ties the poses to the iteration number, not to how fast the machine runs.
        t += 1.0 / 60;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall time is needed because CPU time of the main thread would miss work done on rasteriser
// threads; the fps rate divides by it too.
BENCHMARK(BM_BattleFrameTwelveFigures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
