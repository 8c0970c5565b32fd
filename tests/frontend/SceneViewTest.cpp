/*
 * Builds small scenes of game objects and checks the draw description that BuildSceneView makes of
 * them: the camera and background, and the lists of meshes, lines and figures. No window or GL
 * context is opened, so the checks read transforms, colours and shapes rather than pixels. Each
 * test adds a camera and components to the engine's scene, then calls View() for a snapshot. A
 * change made after that call shows only in a later View(), which is why several tests call it
 * again after a change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/Layers.h"
#include "frontend/view/SceneView.h"
#include "platform/EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderData.h"
#include "platform/Resources.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Model.h"

using namespace hl;
using hl::gfx::SceneView;

namespace {

class SceneViewTest : public hl::test::EngineTest {
protected:
    // The camera keeps its initial rotation, and the tests count on that being a look along +z: a
    // greater z is farther from the eye. Tests that need another direction turn it themselves.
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
    // Returns the view by value and rebuilds it on every call, so two calls on either side of a
    // change can be compared.
    static SceneView View() { return gfx::BuildSceneView(Engine::Instance().scene()); }
};

}  // namespace

TEST_F(SceneViewTest, SeenThroughTheMainCameraOrElseTheFirst) {
    // A scene without a camera still gives a view, with hasCamera false.
    EXPECT_FALSE(View().hasCamera);
    Camera* side = AddCamera("Untagged", {5, 0, 0});
    EXPECT_TRUE(View().hasCamera);
    EXPECT_EQ(View().camera.position, (Vector3{5, 0, 0}));

    // Added second on purpose: if the first camera found were simply taken, the view would stay at
    // {5, 0, 0}. This is the one test with two cameras at once, so here the tag decides the
    // choice.
    Camera* main = AddCamera("Main Camera", {0, 2, -10});
    main->SetFieldOfView(40);
    main->SetClipPlanes(0.5f, 300);
    main->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
    main->transform().SetEulerAngles({10, 0, 0});
    const SceneView view = View();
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
    // Screen y counts up from the bottom and canvas y down from the top of a canvas 720 high,
    // hence the flip: a screen y of 500 is a canvas y of 220.
    EXPECT_NEAR(canvas->y, 720 - screen.y, 0.01f);
    (void)side;
}

TEST_F(SceneViewTest, DrawsWhatIsEnabledOnActiveObjectsInTheCameraLayers) {
    Camera* cam = AddCamera("MainCamera", {0, 0, -10});
    AddMesh("box", PrimitiveType::Box, {0, 0, 0});
    // Switches off the component alone; the next line switches off the whole object. Either is
    // enough to keep a mesh out of the list.
    AddMesh("off", PrimitiveType::Box, {1, 0, 0})->SetEnabled(false);
    AddMesh("gone", PrimitiveType::Box, {2, 0, 0})->gameObject().SetActive(false);
    MeshRenderer* culled = AddMesh("culled", PrimitiveType::Box, {3, 0, 0});
    culled->gameObject().SetLayer(9);
    // Enabled, active and in a visible layer, but with zero opacity, so it is dropped as well.
    AddMesh("clear", PrimitiveType::Box, {4, 0, 0}, {1, 1, 1, 0});
    EXPECT_EQ(View().items.meshes.size(), 2u);  // box and the culled one, while the mask has every layer
    // Clears bit 9 and leaves the other bits set, so layer 9 alone is hidden and only the box at
    // the origin is left.
    cam->SetCullingMask(~(1 << 9));
    ASSERT_EQ(View().items.meshes.size(), 1u);
    EXPECT_EQ(View().items.meshes[0].transform.GetPosition(), (Vector3{0, 0, 0}));
}

// From the eye at z -10 the meshes lie 10, 30 and 20 away in the order they are added. The
// expected order is solid, far, near: the opaque box leads although it is the farthest, then the
// translucent spheres go from 20 to 10 so that the nearer blends over the farther. The colours
// tell which is which.
TEST_F(SceneViewTest, TranslucentItemsComeLastFarthestFirst) {
    AddCamera("MainCamera", {0, 0, -10});
    AddMesh("near", PrimitiveType::Sphere, {0, 0, 0}, {1, 0, 0, 0.5f});
    AddMesh("solid", PrimitiveType::Box, {0, 0, 20});
    AddMesh("far", PrimitiveType::Sphere, {0, 0, 10}, {0, 1, 0, 0.5f});
    const auto meshes = View().items.meshes;
    ASSERT_EQ(meshes.size(), 3u);
    EXPECT_EQ(meshes[0].color.a, 1);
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
    // The cylinder's top end is at local y 0.5. In the object's space that is centre 0.5 plus half
    // the body's height, 1, making 1.5; scaled by 2 and raised by 1 it lands at y 4.
    EXPECT_EQ(meshes[0].transform.MultiplyPoint3x4({0, 0.5f, 0}), (Vector3{0, 1 + 2 * (0.5f + 1), 0}));
    EXPECT_EQ(meshes[1].shape, gfx::Shape::Sphere);
    // The caps come lower first, then upper, centred on the body's ends at world y 0 and 4. The
    // upper one has a scaled radius of 1, so the capsule's tip is at y 5.
    EXPECT_EQ(meshes[1].transform.GetPosition(), (Vector3{0, 1 + 2 * (0.5f - 1), 0}));
    EXPECT_EQ(meshes[2].transform.GetPosition(), (Vector3{0, 1 + 2 * (0.5f + 1), 0}));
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
    // Three points make two segments; an open line has one fewer segment than points.
    ASSERT_EQ(view.items.lines.size(), 2u);
    EXPECT_EQ(view.items.lines[0].from, (Vector3{0, 0, 0}));
    EXPECT_EQ(view.items.lines[1].to, (Vector3{1, 1, 0}));
    EXPECT_GT(view.items.lines[0].color.r, view.items.lines[1].color.r);  // start colour fades to the end colour
    EXPECT_FALSE(view.items.meshes.empty()) << "the playing effect";

    // Looping adds a third segment, from the last point back to the first. The effect is stopped
    // in the same step, and as the line yields no meshes, that list must then be empty.
    line->loop = true;
    fx->Stop();
    view = View();
    EXPECT_EQ(view.items.lines.size(), 3u);
    EXPECT_EQ(view.items.lines[2].to, (Vector3{0, 0, 0}));
    EXPECT_TRUE(view.items.meshes.empty());
}

// Effects are small flat sprites turned to the eye, sized by their kind and never more than a
// sliver of the view, however near; one at the eye is not drawn at all.
TEST_F(SceneViewTest, EffectsAreSmallSpritesFacingTheEye) {
    Camera* cam = AddCamera("MainCamera", {0, 1, -10});
    cam->transform().SetEulerAngles({10, 30, 0});
    const Vector3 eye = cam->transform().position();
    const Vector3 ahead = cam->transform().forward();
    // Height of the view one unit ahead of the eye. With a field of view of 60 degrees it would be
    // 2 * tan(30), about 1.15, so a view 2 units ahead is about 2.3 high.
    const float viewHeightPerUnit = 2 * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
    struct Case {
        const char* effect;
        float distance;
        bool drawn;
    };
    const Case cases[] = {
        {"effect/MuzzleFlash", 2.0f, true},     // the player's own flash, at the weapon
        {"effect/MuzzleFlash", 0.0f, false},    // at the eye
        {"effect/MuzzleFlash", -1.0f, false},   // behind it
        {"ef_bullet_impact", 0.9f, true},       // a hit right in front
        {"ef_yanti_posui", 15.0f, true},        // chips off a wall far off
        {"ef_diren_gongji", 25.0f, true},       // an enemy's flash
    };
    for (const Case& c : cases) {
        // Starts each case over so that an earlier case's effect is not counted. The camera has to
        // be added again afterwards, while eye and ahead are copies taken before the loop and stay
        // usable.
        resetProcessState();
        cam = AddCamera("MainCamera", eye);
        cam->transform().SetEulerAngles({10, 30, 0});
        auto* fx = GameObject::Create("fx")->AddComponent<ParticleEffect>();
        fx->transform().SetPosition(eye + ahead * c.distance);
        fx->effect = c.effect;
        fx->Play();
        const SceneView view = View();
        EXPECT_TRUE(view.items.lines.empty()) << c.effect;
        if (!c.drawn) {
            EXPECT_TRUE(view.items.meshes.empty()) << c.effect << " at " << c.distance;
            continue;
        }
        // Must stop the test here: with an empty list the loop below would check nothing and pass.
        ASSERT_FALSE(view.items.meshes.empty()) << c.effect << " at " << c.distance;
        for (const auto& m : view.items.meshes) {
            EXPECT_EQ(m.shape, gfx::Shape::Plane) << c.effect;
            // The plane's face (its local y) points back at the eye.
            const Vector3 face = m.transform.MultiplyVector({0, 1, 0});
            const Vector3 across = m.transform.MultiplyVector({1, 0, 0});
            EXPECT_NEAR(Vector3::Dot(face, ahead), 0.0f, 1e-4f) << "flat along its face";
            EXPECT_NEAR(Vector3::Dot(across.Normalized(), ahead), 0.0f, 1e-4f) << "square to the view";
            // Depth is measured along the view direction, not as the straight distance to the eye,
            // because the height of the view grows with depth.
            const float depth = Vector3::Dot(m.transform.GetPosition() - eye, ahead);
            // Two upper limits apply: a share of the view's height at this depth, and on the next
            // line the effect's own size. The first shrinks towards the eye and so governs close
            // up; the second governs far off.
            EXPECT_LE(across.Magnitude(), gfx::kEffectViewShare * viewHeightPerUnit * depth + 1e-4f) << c.effect;
            EXPECT_LE(across.Magnitude(), gfx::LookOfEffect(c.effect).size + 1e-4f) << c.effect;
        }
    }
    EXPECT_LT(gfx::LookOfEffect("effect/MuzzleFlash").size, gfx::LookOfEffect("ef_yanti_posui").size);
}

// The player's own figure (its layer "Police") is drawn see-through where it would hide the aim
// point, and solid beside it; anything else stays as it is.
TEST_F(SceneViewTest, ThePlayersFigureOverTheAimPointIsSeeThrough) {
    AddCamera("MainCamera", {0, 1.5f, -3});
    const int player = Layers::Get().Police;
    MeshRenderer* inTheWay = AddMesh("body", PrimitiveType::Capsule, {0, 0, 0}, {0.3f, 0.35f, 0.25f, 1});
    inTheWay->size = {0.55f, 1.75f, 0.4f};
    // Puts the capsule's feet at y 0 and its top at 1.75, so the camera's line of sight at height
    // 1.5 passes through it.
    inTheWay->center = {0, 0.875f, 0};
    inTheWay->gameObject().SetLayer(player);
    // Same layer as the body but 1.5 to the side of the line of sight, which shows that the layer
    // alone does not make a mesh see-through. The wall is the opposite case: on the line of sight,
    // but not given the player's layer.
    MeshRenderer* aside = AddMesh("gun", PrimitiveType::Box, {1.5f, 1.2f, 0}, {0.1f, 0.1f, 0.1f, 1});
    aside->gameObject().SetLayer(player);
    MeshRenderer* wall = AddMesh("wall", PrimitiveType::Box, {0, 1.5f, 5});
    wall->size = {2, 2, 0.2f};
    const SceneView view = View();
    ASSERT_EQ(view.items.meshes.size(), 5u);  // the capsule's three parts, the gun, the wall
    int seeThrough = 0;
    for (const auto& m : view.items.meshes) {
        const float x = m.transform.GetPosition().x;
        // Picks out the body's parts: the gun fails on x, and the wall, also at x 0, fails on z.
        if (std::fabs(x) < 0.01f && m.transform.GetPosition().z < 1) {
            EXPECT_NEAR(m.color.a, gfx::kSeeThroughOpacity, 1e-5f) << "the body over the aim point";
            ++seeThrough;
        } else {
            EXPECT_EQ(m.color.a, 1.0f) << "at x " << x;
        }
    }
    // Guards the loop above: all three parts of the capsule must have been met and found
    // see-through, not just one.
    EXPECT_EQ(seeThrough, 3);
}

// The player's figure from its model: the model takes the place of its primitives, what his hand
// holds stays, and beside the eye the figure is see-through; seen from afar it is solid.
TEST_F(SceneViewTest, ThePlayersModelReplacesHisPrimitivesAndIsSeeThroughBesideTheEye) {
    // Set before the controller is chosen, since the figure's model is to come from the assets
    // folder.
    Resources::SetRoot(HOLDLINE_ASSETS_DIR);
    Camera* cam = AddCamera("MainCamera", {0.6f, 1.7f, -0.8f});
    const int player = Layers::Get().Police;
    GameObject* police = GameObject::Create("Police");
    police->SetLayer(player);
    ASSERT_TRUE(police->AddComponent<Animator>()->SetController("player"));
    MeshRenderer* body = AddMesh("ZJ001", PrimitiveType::Capsule, {0, 0, 0});
    body->gameObject().transform().SetParent(&police->transform(), false);
    body->gameObject().SetLayer(player);
    GameObject* hand = GameObject::Create("rightHand", police);
    hand->SetLayer(player);
    MeshRenderer* gun = AddMesh("playerGun", PrimitiveType::Box, {0.3f, 1.4f, 0.5f});
    // Hung under the hand rather than directly under the figure like the capsule; that is what
    // sets the held gun apart from the body the model replaces.
    gun->gameObject().transform().SetParent(&hand->transform(), true);
    gun->gameObject().SetLayer(player);

    // The first eye is 1 unit from the figure's upright axis, as 0.6 and 0.8 are the sides of a
    // right triangle. The second is 12 back and looks along x 4, well to the side of the figure at
    // x 0.
    struct Case {
        const char* what;
        Vector3 eye;
        float alpha;
    } cases[] = {{"beside the eye", {0.6f, 1.7f, -0.8f}, gfx::kSeeThroughOpacity},
                 {"in a shot from afar, off the aim point", {4, 1.5f, -12}, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cam->transform().SetPosition(c.eye);
        const SceneView view = View();
        ASSERT_EQ(view.items.figures.size(), 1u);
        EXPECT_EQ(view.items.figures[0].model->name(), "Police");
        EXPECT_NEAR(view.items.figures[0].tint.a, c.alpha, 1e-5f);
        // Only the gun is left of the primitives: the capsule gave way to the model.
        ASSERT_EQ(view.items.meshes.size(), 1u);
        // The depth tells which mesh is left: the gun was placed at z 0.5 and the capsule at z 0.
        EXPECT_NEAR(view.items.meshes[0].transform.GetPosition().z, 0.5f, 1e-4f);
    }
}
