#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "OffscreenWindow.h"
#include "frontend/FrameRenderer.h"
#include "platform/Resources.h"
#include "platform/anim/Model.h"
#include "platform/anim/Pose.h"

using namespace hl;
using namespace hl::gfx;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr Color kBackground{0.1f, 0.1f, 0.12f, 1};

struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    int pixels = 0;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

// The figure's pixels in a column of the shot: everything that is not background.
Box FigureIn(const Image& img, int left, int right) {
    Box b;
    for (int y = 0; y < img.height; ++y)
        for (int x = left; x < right; ++x) {
            const auto p = img.At(x, y);
            if (std::abs(p[0] - 26) <= 3 && std::abs(p[1] - 26) <= 3 && std::abs(p[2] - 31) <= 3) continue;
            b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
            b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
            ++b.pixels;
        }
    return b;
}

}  // namespace

// A rifleman in six poses side by side, skinned on the GPU: each clip visibly moves the body.
TEST(FigureRender, TheGpuSkinsEachClipIntoItsPose) {
    HL_OFFSCREEN_WINDOW_OR_SKIP(window, kWidth, kHeight);
    FrameRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init(*window, FontOptions{}, &error)) << error;
    Resources::SetRoot(HOLDLINE_ASSETS_DIR);
    const auto model = Model::Load("enemy1", &error);
    ASSERT_TRUE(model) << error;

    struct Slot {
        const char* clip;
        float seconds;
    } slots[] = {{"Idle", 0}, {"Walk", 0.27f}, {"StandingAimed", 0}, {"CrouchAimed", 0}, {"Die", 5}, {"", 0}};
    constexpr int kSlots = 6;
    Camera3D camera;
    camera.position = {0, 1.0f, -6.5f};
    camera.fieldOfView = 40;
    DrawList3D list;
    for (int i = 0; i < kSlots; ++i) {
        Pose pose = RestPose(*model);
        if (*slots[i].clip) {
            const ModelClip* clip = model->FindClip(slots[i].clip);
            ASSERT_NE(clip, nullptr) << slots[i].clip;
            SampleClip(*clip, slots[i].seconds, pose);
        }
        const auto nodes = NodeMatrices(*model, pose);
        // Turned a little so arms held ahead show; facing the camera (-z).
        const Matrix4x4 at = Matrix4x4::TRS({-3.75f + 1.5f * static_cast<float>(i), 0, 0}, Quaternion::Euler(0, 150, 0),
                                            {1, 1, 1});
        list.figures.push_back({model, at, JointMatrices(*model, nodes), {1, 1, 1, 1}});
    }
    renderer.BeginFrame(kBackground);
    renderer.Draw3D(camera, DirectionalLight{}, list);
    renderer.EndFrame();
    const Image shot = renderer.Capture();
    ASSERT_TRUE(shot.Valid());
    const auto path = std::filesystem::path(testing::TempDir()) / "holdline_figure_poses.png";
    ASSERT_TRUE(WritePng(path, shot, &error)) << error;
    std::cout << "screenshot: " << path.string() << "\n";

    std::vector<Box> boxes;
    for (int i = 0; i < kSlots; ++i) boxes.push_back(FigureIn(shot, i * kWidth / kSlots, (i + 1) * kWidth / kSlots));
    for (int i = 0; i < kSlots; ++i) ASSERT_GT(boxes[static_cast<std::size_t>(i)].pixels, 2000) << "slot " << i;
    const Box &rest = boxes[5], &idle = boxes[0], &aimed = boxes[2], &crouched = boxes[3], &dead = boxes[4];
    // Standing figures are much taller than wide; the dead one lies, lower and flatter.
    EXPECT_GT(idle.height(), 2 * idle.width());
    EXPECT_LT(dead.height() * 2, rest.height());
    EXPECT_GT(dead.y0, rest.y0 + rest.height() / 2);
    // Crouched, the head drops by a good part of the body.
    EXPECT_GT(crouched.y0 - aimed.y0, rest.height() / 6);
    // Walking spreads the legs; the arms held ahead change the outline from the rest pose.
    EXPECT_NE(boxes[1].pixels, rest.pixels);
    EXPECT_NE(aimed.pixels, rest.pixels);
}
