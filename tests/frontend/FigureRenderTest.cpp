#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenWindow.h"
#include "frontend/FrameRenderer.h"
#include "platform/Resources.h"
#include "platform/anim/Model.h"
#include "platform/anim/Pose.h"
#include "frontend/gl/Renderer3D.h"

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

// The figure's pixels in a column of the shot: everything brighter than the background (its
// shadow on the ground plane is darker).
Box FigureIn(const Image& img, int left, int right) {
    Box b;
    for (int y = 0; y < img.height; ++y)
        for (int x = left; x < right; ++x) {
            const auto p = img.At(x, y);
            if (p[0] <= 29 && p[1] <= 29 && p[2] <= 34) continue;
            b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
            b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
            ++b.pixels;
        }
    return b;
}

// A renderer on an offscreen window over the shipped assets.
class FigureRender : public ::testing::Test {
protected:
    void SetUp() override {
        window = OpenOffscreenWindow(kWidth, kHeight, &error);
        if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here (" << error << ")";
        ASSERT_TRUE(renderer.Init(*window, FontOptions{}, &error)) << error;
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
    }
    // One frame of `list`, read back.
    Image Shot(const Camera3D& camera, const DirectionalLight& sun, const DrawList3D& list) {
        renderer.BeginFrame(kBackground);
        renderer.Draw3D(camera, sun, list);
        renderer.EndFrame();
        return renderer.Capture();
    }
    void Save(const Image& shot, const char* name) {
        const auto path = std::filesystem::path(testing::TempDir()) / name;
        ASSERT_TRUE(WritePng(path, shot, &error)) << error;
        std::cout << "screenshot: " << path.string() << "\n";
    }

    std::unique_ptr<Window> window;
    FrameRenderer renderer;
    std::string error;
};

}  // namespace

// A rifleman in six poses side by side, skinned on the GPU: each clip visibly moves the body.
TEST_F(FigureRender, TheGpuSkinsEachClipIntoItsPose) {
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
    const Image shot = Shot(camera, DirectionalLight{}, list);
    ASSERT_TRUE(shot.Valid());
    Save(shot, "holdline_figure_poses.png");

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

TEST(FigureShadows, OnlyShapesStandingOnTheGroundCastShadows) {
    struct Case {
        const char* what;
        MeshItem item;
        bool casts;
    } cases[] = {
        {"a crate on the ground", {Shape::Box, Matrix4x4::TRS({3, 0.5f, 2}, {}, {1, 1, 1}), {1, 1, 1, 1}}, true},
        {"a wall a little sunk", {Shape::Box, Matrix4x4::TRS({0, 1.8f, 0}, {}, {4, 4, 1}), {1, 1, 1, 1}}, true},
        {"a beam overhead", {Shape::Box, Matrix4x4::TRS({0, 8, 0}, {}, {10, 0.5f, 0.5f}), {1, 1, 1, 1}}, false},
        {"the floor itself", {Shape::Plane, Matrix4x4::TRS({0, 0, 0}, {}, {40, 1, 40}), {1, 1, 1, 1}}, false},
        {"a flat box as floor", {Shape::Box, Matrix4x4::TRS({0, -0.01f, 0}, {}, {40, 0.02f, 40}), {1, 1, 1, 1}}, false},
        {"a see-through disc", {Shape::Cylinder, Matrix4x4::TRS({0, 0.5f, 0}, {}, {1, 1, 1}), {0, 0, 0, 0.4f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto plane = Renderer3D::GroundShadowPlane(c.item);
        EXPECT_EQ(plane.has_value(), c.casts);
        if (plane) {
            EXPECT_NEAR(*plane, c.item.transform.GetPosition().y - 0.5f * c.item.transform.at(1, 1), 0.02f);
        }
    }
}

// Under a sun from the left, a crate and a figure darken the ground on their right, not on
// their left.
TEST_F(FigureRender, ShadowsFallAwayFromTheSun) {
    const auto model = Model::Load("enemy1", &error);
    ASSERT_TRUE(model) << error;
    Camera3D camera;
    camera.position = {0, 6, -8};
    camera.rotation = Quaternion::Euler(35, 0, 0);
    DirectionalLight sun;
    sun.direction = {1, -1, 0};
    DrawList3D list;
    list.Add(Shape::Plane, Matrix4x4::TRS({0, 0, 0}, {}, {40, 1, 40}), {0.7f, 0.7f, 0.7f, 1});
    list.Box({-2, 0.5f, 0}, {1, 1, 1}, {0.6f, 0.4f, 0.2f, 1});
    list.figures.push_back({model, Matrix4x4::TRS({2, 0, 0}, {}, {1, 1, 1}),
                            JointMatrices(*model, NodeMatrices(*model, RestPose(*model))), {1, 1, 1, 1}});
    const Image shot = Shot(camera, sun, list);
    ASSERT_TRUE(shot.Valid());
    auto ground = [&](const Vector3& at) {
        const auto p = camera.WorldToCanvas(at);
        EXPECT_TRUE(p);
        const Vec2 px = renderer.PixelMapping().ToSurface(*p);
        return shot.At(static_cast<int>(px.x), static_cast<int>(px.y))[0];
    };
    for (float x : {-2.0f, 2.0f}) {
        SCOPED_TRACE(x);
        const int lit = ground({x - 0.9f, 0, 0}), shaded = ground({x + 0.9f, 0, 0});
        EXPECT_LT(shaded + 30, lit) << "lit side " << lit << ", shadow side " << shaded;
    }
}

// Every shipped model, in the first frame of its first clip, shows on screen in its own cell: no
// file draws nothing or lands somewhere else.
TEST_F(FigureRender, EveryShippedModelDrawsInItsPlace) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(HOLDLINE_ASSETS_DIR) / "models"))
        names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    constexpr int kColumns = 9, kRows = 4;
    ASSERT_LE(names.size(), static_cast<std::size_t>(kColumns * kRows));
    Camera3D camera;
    camera.position = {0, 4.3f, -16};
    camera.fieldOfView = 38;
    DirectionalLight sun;
    sun.direction = {0.3f, -1, 0.6f};
    DrawList3D list;
    std::vector<std::pair<int, int>> cells;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto model = Model::Load(names[i], &error);
        ASSERT_TRUE(model) << error;
        Pose pose = RestPose(*model);
        if (!model->clips().empty()) SampleClip(model->clips().front(), 0, pose);
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // Rows step back and up so each stands above the one in front; weapons are small, so larger.
        const bool weapon = names[i].rfind("wpn_", 0) == 0;
        const float scale = weapon ? 2.0f : (model->skinned() ? 0.8f : 1.0f);
        const Vector3 at{-9.2f + 2.3f * static_cast<float>(col), 2.2f * static_cast<float>(kRows - 1 - row) - 0.6f,
                         2.0f * static_cast<float>(row)};
        list.figures.push_back({model, Matrix4x4::TRS(at, Quaternion::Euler(0, weapon ? 90.0f : 200.0f, 0),
                                                      {scale, scale, scale}),
                                JointMatrices(*model, NodeMatrices(*model, pose)), {1, 1, 1, 1}});
        cells.push_back({col, row});
    }
    const Image shot = Shot(camera, sun, list);
    ASSERT_TRUE(shot.Valid());
    Save(shot, "holdline_every_model.png");
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Vector3 at = list.figures[i].transform.GetPosition() + Vector3{0, 0.6f, 0};
        const auto p = camera.WorldToCanvas(at);
        ASSERT_TRUE(p) << names[i];
        const Vec2 px = renderer.PixelMapping().ToSurface(*p);
        const Box b = FigureIn(shot, std::max(0, static_cast<int>(px.x) - 60), std::min(kWidth, static_cast<int>(px.x) + 60));
        EXPECT_GT(b.pixels, 150) << names[i] << " draws nothing near " << px.x;
    }
}
