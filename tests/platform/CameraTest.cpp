/*
 * Checks the camera's projection maths, the choice of the main camera, the JSON fields of render
 * components and the playback time of a particle effect. The projection tests tie the conversions
 * to one another: known points fix world to screen, rays and ScreenToWorldPoint are projected back
 * onto their pixel, and the two matrices must give the same viewport position. The expected pixels
 * rely on a 1280 by 720 screen at the start of a test. Components made through ComponentRegistry
 * take their fields from JSON, and a bad value surfaces as a FieldError.
 */
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "platform/ComponentRegistry.h"
#include "platform/scene/FieldReader.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderData.h"

using namespace hl;
using hl::test::EngineTest;

namespace {

class CameraTest : public EngineTest {
protected:
    // The tag is set before the Camera is added, so it is already in place when the component
    // wakes.
    Camera* MakeCamera(const char* name, const char* tag = "Untagged") {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

}  // namespace

TEST_F(CameraTest, ProjectsKnownPoints) {
    Camera* cam = MakeCamera("Cam");
    cam->SetFieldOfView(90);  // tan 45 = 1: the screen's top edge is as high as the point is deep
    // At this field of view screen x is 640 + 360 * x / z and y is 360 + 360 * y / z, with z
    // passed on as the depth. The bottom left corner has x = -7.11 at depth 4, giving 640 - 640 =
    // 0. Behind the camera the negative depth flips the offset: 360 + 360 * 5 / -10 = 180.
    struct Case {
        const char* what;
        Vector3 world, screen;
    } cases[] = {
        {"centre", {0, 0, 10}, {640, 360, 10}},
        {"top edge", {0, 10, 10}, {640, 720, 10}},
        {"right edge", {10 * 1280.0f / 720.0f, 0, 10}, {1280, 360, 10}},
        {"bottom left corner", {-4 * 1280.0f / 720.0f, -4, 4}, {0, 0, 4}},
        {"behind: depth negative, mirrored", {0, 5, -10}, {640, 360 - 180, -10}},
    };
    for (const auto& c : cases) ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f, c.what);
    // The screen size sets the pixels, and an explicit aspect overrides it.
    cam->SetPixelSize(800, 800);
    // A square screen brings the aspect to 1, so a point 45 degrees off both ways lands on the top
    // right corner.
    ExpectNear(cam->WorldToScreenPoint({10, 10, 10}), {800, 800, 10}, 1e-2f, "square screen");
    // Aspect 2 makes the half width at depth 10 equal to 20, so x = 10 lies half way to the edge:
    // 0.5 + 0.5 * 10 / 20 = 0.75.
    cam->SetAspect(2);
    ExpectNear(cam->WorldToViewportPoint({10, 0, 10}), {0.75f, 0.5f, 10}, 1e-4f, "aspect 2");
}

TEST_F(CameraTest, ScreenRaysLandBackOnTheirPixel) {
    Camera* cam = MakeCamera("Cam");
    // All three angles are non-zero, so a mistake in axis order or sign cannot hide behind a zero.
    cam->transform().SetPositionAndRotation({3, 1.5f, -7}, Quaternion::Euler(12, -35, 4));
    cam->SetFieldOfView(45);
    // The near distance is the depth expected of each ray's origin below.
    cam->SetClipPlanes(0.5f, 300);
    const Vector2 pixels[] = {{640, 360}, {0, 0}, {1280, 720}, {100, 650}, {1200, 40}};
    for (const Vector2& s : pixels) {
        const Ray ray = cam->ScreenPointToRay(s);
        // Unit length makes d below a distance along the ray. That is not the same as depth, which
        // grows more slowly on rays away from the centre.
        EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-5f);
        // The ray starts on the near plane.
        EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, 0.5f, 1e-4f);
        for (float d : {1.0f, 20.0f, 150.0f}) {
            const Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(d));
            EXPECT_NEAR(back.x, s.x, 0.05f) << d;
            EXPECT_NEAR(back.y, s.y, 0.05f) << d;
        }
        // A screen point at a depth is on the same ray.
        const Vector3 w = cam->ScreenToWorldPoint({s.x, s.y, 30});
        // The z given to ScreenToWorldPoint is a depth along the camera's forward, not a length
        // along the ray, so projecting the point back must return 30.
        EXPECT_NEAR(cam->WorldToScreenPoint(w).z, 30, 1e-3f);
        const Vector3 along = w - ray.origin;
        // With a unit direction, the cross product's length is the distance from the ray's line.
        // The dot product then rules out a point behind the origin.
        EXPECT_LT(Vector3::Cross(along, ray.direction).Magnitude(), 1e-3f);  // off the line by under a millimetre
        EXPECT_GT(Vector3::Dot(along, ray.direction), 0);
    }
    // The viewport ray through the centre is the camera's forward.
    ExpectNear(cam->ViewportPointToRay({0.5f, 0.5f, 0}).direction, cam->transform().forward(), 1e-5f, "centre ray");
}

TEST_F(CameraTest, MatricesAgreeWithTheProjection) {
    Camera* cam = MakeCamera("Cam");
    cam->transform().SetPositionAndRotation({-2, 4, 1}, Quaternion::Euler(30, 60, 0));
    cam->SetFieldOfView(50);
    // The camera matrix is applied to the point first, so it stands on the right.
    const Matrix4x4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
    for (const Vector3& w : {Vector3{0, 0, 10}, Vector3{5, -3, 20}, Vector3{-1, 8, 6}}) {
        const Vector3 ndc = vp.MultiplyPoint(w);
        const Vector3 v = cam->WorldToViewportPoint(w);
        // Normalised coordinates run from -1 to 1 and the viewport from 0 to 1, hence the shift
        // and the halving.
        EXPECT_NEAR((ndc.x + 1) / 2, v.x, 1e-4f);
        EXPECT_NEAR((ndc.y + 1) / 2, v.y, 1e-4f);
        // Camera space looks down -z: the depth comes out negated.
        EXPECT_NEAR(-cam->worldToCameraMatrix().MultiplyPoint3x4(w).z, v.z, 1e-4f);
    }
}

// Both spellings of the tag count, and among enabled cameras the order of enabling decides.
// Disabling the camera or deactivating its object takes it out of the running.
TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = MakeCamera("UICamera");
    Camera* spaced = MakeCamera("Main Camera", "Main Camera");
    Camera* unspaced = MakeCamera("Other", "MainCamera");
    EXPECT_EQ(Camera::main(), spaced);
    spaced->SetEnabled(false);
    EXPECT_EQ(Camera::main(), unspaced);
    spaced->SetEnabled(true);  // enabled again, it is now the later one
    EXPECT_EQ(Camera::main(), unspaced);
    unspaced->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), spaced);
    // Untagged cameras are listed too, in order of enabling; unspaced is missing because its
    // object is inactive.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{plain, spaced}));
    Destroy(&spaced->gameObject());
    // Lets the frame's destroy phase run before the check. The plain camera is still enabled then,
    // but without the tag it cannot become main.
    Step();
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, RenderComponentsReadTheirFields) {
    // The ComponentRegistry::Create calls below look types up by name and need this done first.
    RegisterRenderComponents();
    GameObject* go = GameObject::Create("Prop");
    go->transform().SetPosition({10, 0, 0});
    const auto cam = nlohmann::json::parse(R"({"fieldOfView": 45, "nearClipPlane": 0.1, "farClipPlane": 500,
                                               "backgroundColor": "#FF000080"})");
    // The cast is unchecked, so the type must match the one registered under that name.
    auto* c = static_cast<Camera*>(go->AddComponent(ComponentRegistry::Create("Camera"), &cam));
    EXPECT_FLOAT_EQ(c->fieldOfView(), 45);
    EXPECT_FLOAT_EQ(c->nearClipPlane(), 0.1f);
    EXPECT_FLOAT_EQ(c->farClipPlane(), 500);
    // The last two hex digits are alpha: 80 is 128 out of 255.
    EXPECT_NEAR(c->backgroundColor().a, 128 / 255.0f, 1e-6f);

    // These values put the mesh top, checked below, at y = 1 + 0.5 * 2 = 2, with x = 10 from the
    // object.
    const auto mesh = nlohmann::json::parse(R"({"primitive": "capsule", "color": [1, 0, 0], "size": [1, 2, 1],
                                                "center": [0, 1, 0]})");
    auto* m = static_cast<MeshRenderer*>(go->AddComponent(ComponentRegistry::Create("MeshRenderer"), &mesh));
    EXPECT_EQ(m->primitive, PrimitiveType::Capsule);
    EXPECT_EQ(m->color, Color::red());
    // The unit primitive's top lands at the object's position + centre + half the size.
    ExpectNear(m->localToWorldMatrix().MultiplyPoint3x4({0, 0.5f, 0}), {10, 2, 0}, 1e-5f, "mesh top");

    const auto line = nlohmann::json::parse(R"({"positions": [[0, 0, 0], [0, 0, 5]], "useWorldSpace": false,
                                                "width": 0.02, "color": [0, 1, 0, 0.5]})");
    auto* l = static_cast<LineRenderer*>(go->AddComponent(ComponentRegistry::Create("LineRenderer"), &line));
    EXPECT_EQ(l->positionCount(), 2);
    // The single width and color in the JSON fill the end values as well.
    EXPECT_FLOAT_EQ(l->endWidth, 0.02f);
    EXPECT_EQ(l->endColor, (Color{0, 1, 0, 0.5f}));
    // With useWorldSpace false the points are relative to the object, so its x = 10 is added to
    // both.
    EXPECT_EQ(l->WorldPositions(), (std::vector<Vector3>{{10, 0, 0}, {10, 0, 5}}));

    // A value of the wrong kind is refused with the field named.
    struct Bad {
        const char* type;
        const char* fields;
        const char* error;
    } bad[] = {
        {"MeshRenderer", R"({"primitive": "torus"})", "field \"primitive\" is \"torus\", not one of box, sphere"},
        {"MeshRenderer", R"({"color": "red"})", "field \"color\" must be [r, g, b(, a)] or \"#RRGGBB(AA)\""},
        {"LineRenderer", R"({"positions": [[0, 0]]})", "field \"positions\" must be a list of [x, y, z]"},
        {"Camera", R"({"fieldOfView": "wide"})", "field \"fieldOfView\" must be"},
    };
    for (const Bad& b : bad) {
        auto c = ComponentRegistry::Create(b.type);
        try {
            c->Deserialize(nlohmann::json::parse(b.fields));
            // Reached only if the bad value was accepted without a throw.
            ADD_FAILURE() << b.fields << " was taken";
        } catch (const FieldError& e) {
            // rfind from position 0 can match only at the start, so this is a prefix test: the
            // field name is pinned while the tail of the message may vary.
            EXPECT_EQ(std::string(e.what()).rfind(b.error, 0), 0u) << e.what();
        }
    }
}

TEST_F(CameraTest, ParticleEffectPlaysForItsDurationInGameTime) {
    GameObject* go = GameObject::Create("Fx");
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->effect = "ef_quanpingbaozha";
    fx->duration = 1;
    EXPECT_TRUE(fx->isPlaying());  // plays on awake
    // Three steps make 0.75 of the 1 second duration, and the four steps at scale 0 add nothing.
    Step(3, 0.25f);
    Time::SetTimeScale(0);
    Step(4, 0.25f);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_FLOAT_EQ(fx->time(), 0.75f);
    Time::SetTimeScale(1);
    // This step brings the time to exactly 1; reaching the duration is enough to end the effect.
    Step(1, 0.25f);
    EXPECT_FALSE(fx->isPlaying());
    fx->loop = true;
    fx->Play();  // from the start again
    Step(8, 0.25f);
    EXPECT_TRUE(fx->isPlaying());
    // Eight steps are two full loops: time keeps counting across them and is not wrapped to the
    // duration.
    EXPECT_FLOAT_EQ(fx->time(), 2);
    fx->Stop();
    EXPECT_FALSE(fx->isPlaying());
}
