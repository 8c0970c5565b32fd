/*
 * Checks how the engine's scene is turned into a SceneView, the camera, background, meshes and
 * lines the 3-D layer draws. Each test puts components on game objects, calls View and inspects
 * the result. A view is a snapshot, so tests that change the scene build a new one before looking
 * again.
 */
#include <gtest/gtest.h>

#include "frontend/view/SceneView.h"
#include "platform/EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderData.h"

using namespace hl;
using hl::gfx::SceneView;

namespace {

class SceneViewTest : public hl::test::EngineTest {
protected:
    Camera* AddCamera(const char* tag, Vector3 at) {
        GameObject* go = GameObject::Create("cam");
        go->SetTag(tag);
        go->transform().SetPosition(at);
        return go->AddComponent<Camera>();
    }
    MeshRenderer* AddMesh(const char* name, PrimitiveType type, Vector3 at, hl::Color color = {1, 1, 1, 1}) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* m = go->AddComponent<MeshRenderer>();
        m->primitive = type;
        m->color = color;
        return m;
    }
    static SceneView View() { return gfx::BuildSceneView(Engine::Instance().scene()); }
};

}  // namespace

TEST_F(SceneViewTest, SeenThroughTheMainCameraOrElseTheFirst) {
    EXPECT_FALSE(View().hasCamera);
    Camera* side = AddCamera("Untagged", {5, 0, 0});
    EXPECT_TRUE(View().hasCamera);
    // With no main camera in the scene, the first one found serves.
    EXPECT_EQ(View().camera.position, (Vector3{5, 0, 0}));

    Camera* main = AddCamera("Main Camera", {0, 2, -10});
    main->SetFieldOfView(40);
    main->SetClipPlanes(0.5f, 300);
    main->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
    main->transform().SetEulerAngles({10, 0, 0});
    const SceneView view = View();
    // The main camera wins although the other was created before it.
    EXPECT_EQ(view.camera.position, (Vector3{0, 2, -10}));
    EXPECT_EQ(view.camera.rotation, main->transform().rotation());
    EXPECT_EQ(view.camera.fieldOfView, 40);
    EXPECT_EQ(view.camera.nearClip, 0.5f);
    EXPECT_EQ(view.camera.farClip, 300);
    EXPECT_EQ(view.background, (gfx::Color{0.1f, 0.2f, 0.3f, 1}));
    // Where the 3-D layer puts a point is where the game's camera says it is.
    const Vector3 p{1, 1, 5};
    const Vector3 screen = main->WorldToScreenPoint(p);
    const auto canvas = view.camera.WorldToCanvas(p);
    ASSERT_TRUE(canvas);
    EXPECT_NEAR(canvas->x, screen.x, 0.01f);
    // Screen y counts from the bottom and canvas y from the top, so one is 720 minus the other.
    EXPECT_NEAR(canvas->y, 720 - screen.y, 0.01f);
    (void)side;
}

TEST_F(SceneViewTest, DrawsWhatIsEnabledOnActiveObjectsInTheCameraLayers) {
    Camera* cam = AddCamera("MainCamera", {0, 0, -10});
    AddMesh("box", PrimitiveType::Box, {0, 0, 0});
    AddMesh("off", PrimitiveType::Box, {1, 0, 0})->SetEnabled(false);
    AddMesh("gone", PrimitiveType::Box, {2, 0, 0})->gameObject().SetActive(false);
    MeshRenderer* culled = AddMesh("culled", PrimitiveType::Box, {3, 0, 0});
    culled->gameObject().SetLayer(9);
    // Fully transparent, so it is left out of the view altogether.
    AddMesh("clear", PrimitiveType::Box, {4, 0, 0}, {1, 1, 1, 0});
    EXPECT_EQ(View().items.meshes.size(), 2u);  // box and the culled one, while the mask has every layer
    // Clears the bit of layer 9 and keeps every other layer, which drops just the culled box.
    cam->SetCullingMask(~(1 << 9));
    ASSERT_EQ(View().items.meshes.size(), 1u);
    EXPECT_EQ(View().items.meshes[0].transform.GetPosition(), (Vector3{0, 0, 0}));
}

// Blending needs what lies behind to be drawn already. From the camera at z -10 the distances are
// 10 for near, 20 for far and 30 for solid, so solid comes first for being opaque, not for its
// distance.
TEST_F(SceneViewTest, TranslucentItemsComeLastFarthestFirst) {
    AddCamera("MainCamera", {0, 0, -10});
    AddMesh("near", PrimitiveType::Sphere, {0, 0, 0}, {1, 0, 0, 0.5f});
    AddMesh("solid", PrimitiveType::Box, {0, 0, 20});
    AddMesh("far", PrimitiveType::Sphere, {0, 0, 10}, {0, 1, 0, 0.5f});
    const auto meshes = View().items.meshes;
    ASSERT_EQ(meshes.size(), 3u);
    EXPECT_EQ(meshes[0].color.a, 1);
    // Green marks the far sphere, red the near one.
    EXPECT_EQ(meshes[1].color.g, 1);
    EXPECT_EQ(meshes[2].color.r, 1);
}

TEST_F(SceneViewTest, PrimitivesKeepTheirSizeCentreAndObjectTransform) {
    AddCamera("MainCamera", {0, 0, -10});
    MeshRenderer* capsule = AddMesh("capsule", PrimitiveType::Capsule, {0, 1, 0});
    capsule->size = {1, 3, 1};
    capsule->center = {0, 0.5f, 0};
    capsule->transform().SetLocalScale({2, 2, 2});
    const auto meshes = View().items.meshes;
    // A body 2 high (3 less the caps) and a cap of diameter 1 at each of its ends.
    ASSERT_EQ(meshes.size(), 3u);
    EXPECT_EQ(meshes[0].shape, gfx::Shape::Cylinder);
    // The top of the unit cylinder: the body reaches 1 above its centre at 0.5, and the object's
    // scale of 2 and height of 1 bring that to 1 + 2 * 1.5 = 4.
    EXPECT_EQ(meshes[0].transform.MultiplyPoint3x4({0, 0.5f, 0}), (Vector3{0, 1 + 2 * (0.5f + 1), 0}));
    EXPECT_EQ(meshes[1].shape, gfx::Shape::Sphere);
    // The lower cap's centre sits at the body's lower end, 0.5 - 1 = -0.5, which lands at world
    // height 0.
    EXPECT_EQ(meshes[1].transform.GetPosition(), (Vector3{0, 1 + 2 * (0.5f - 1), 0}));
    EXPECT_EQ(meshes[2].transform.GetPosition(), (Vector3{0, 1 + 2 * (0.5f + 1), 0}));
    // The upper cap adds its radius of 0.5, ending at 5. The lower one mirrors it down to -1, so
    // the whole capsule is 6 high, its size of 3 times the scale.
    EXPECT_EQ(meshes[2].transform.MultiplyPoint3x4({0, 0.5f, 0}), (Vector3{0, 1 + 2 * (0.5f + 1.5f), 0}));
}

TEST_F(SceneViewTest, LinesFollowTheirPointsAndEffectsShowWhilePlaying) {
    AddCamera("MainCamera", {0, 0, -10});
    GameObject* go = GameObject::Create("laser");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 1};
    auto* fx = GameObject::Create("fx")->AddComponent<ParticleEffect>();
    fx->effect = "ef_hit";
    fx->Play();

    SceneView view = View();
    // Three points make two segments; the other eight lines belong to the playing effect.
    ASSERT_EQ(view.items.lines.size(), 2u + 8u);
    EXPECT_EQ(view.items.lines[0].from, (Vector3{0, 0, 0}));
    EXPECT_EQ(view.items.lines[1].to, (Vector3{1, 1, 0}));
    EXPECT_GT(view.items.lines[0].color.r, view.items.lines[1].color.r);  // start colour fades to the end colour
    EXPECT_EQ(view.items.meshes.size(), 8u);

    // Closing the loop adds a third segment, from the last point back to the first.
    line->loop = true;
    // Stopping must remove the effect's lines and its meshes, which leaves the laser's three
    // segments.
    fx->Stop();
    view = View();
    EXPECT_EQ(view.items.lines.size(), 3u);
    EXPECT_EQ(view.items.lines[2].to, (Vector3{0, 0, 0}));
    EXPECT_TRUE(view.items.meshes.empty());
}
