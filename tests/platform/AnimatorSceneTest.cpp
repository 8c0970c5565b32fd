/*
 * Loads scene files that name an animator controller or a camera and checks the objects that
 * result. The fixture registers the component types and writes a small controller file; each test
 * then writes a scene that refers to it by name and loads it through SceneManager. A good scene
 * must yield working components, and a bad controller or a misspelt field must refuse the scene
 * with an error saying where the fault lies.
 */
#include "SceneAssets.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderData.h"
#include "platform/scene/SceneManager.h"

using namespace hl;

namespace {

class AnimatorSceneTest : public hl::test::SceneAssetsTest {
protected:
    void SetUp() override {
        SceneAssetsTest::SetUp();
        // Scene files name components by type, so the types are registered before a scene that
        // uses them is loaded.
        RegisterAnimationComponents();
        RegisterRenderComponents();
        Write("controllers/soldier.json", R"({
          "parameters": [{"name": "State", "type": "int"}],
          "layers": [{"name": "Base Layer", "states": [{"name": "Idle", "loop": true}, {"name": "Dead", "length": 2}],
            "transitions": [{"from": "Any", "to": "Dead",
                             "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 10}]}]}]})");
    }
};

}  // namespace

TEST_F(AnimatorSceneTest, SceneFilesAttachControllersAndCameras) {
    WriteScene("Battle", R"({"objects": [
      {"name": "Main Camera", "tag": "Main Camera", "components": [{"type": "Camera", "fieldOfView": 45}]},
      {"name": "enemy", "components": [{"type": "Animator", "controller": "soldier", "speed": 2}]}]})");
    const SceneLoadResult r = SceneManager::LoadScene("Battle");
    ASSERT_EQ(r.status, SceneLoadStatus::Loaded) << r.error;
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_FLOAT_EQ(Camera::main()->fieldOfView(), 45);
    Animator* anim = GameObject::Find("enemy")->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    anim->SetInteger("State", 10);
    // The change to Dead happens in the first step, which already moves the new clip: 2 steps *
    // 0.25 s * speed 2 = 1 s of its 2 s. Losing that first step would give 0.25.
    Step(2, 0.25f);
    // At twice the speed, half a second is half the two-second clip.
    EXPECT_TRUE(anim->GetCurrentState(0).IsName("Base Layer.Dead"));
    EXPECT_FLOAT_EQ(anim->GetCurrentState(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorSceneTest, ABadControllerRefusesTheScene) {
    Write("controllers/broken.json", R"({"layers": [{"name": "L", "states": [{"name": "A", "loop": "yes"}]}]})");
    struct Case {
        const char* component;
        const char* error;
    } cases[] = {
        {R"({"type": "Animator", "controller": "nope"})", "controllers/nope.json: cannot be read"},
        {R"({"type": "Animator", "controller": "broken"})",
         "controllers/broken.json: layers[0].states[0].loop: must be true or false"},
        {R"({"type": "Animator", "controler": "soldier"})", "unknown field \"controler\""},
    };
    for (const Case& c : cases) {
        WriteScene("Bad", std::string(R"({"objects": [{"name": "enemy", "components": [)") + c.component + "]}]}");
        LogSystem::ScopedLogCapture quiet;
        const SceneLoadResult r = SceneManager::LoadScene("Bad");
        EXPECT_EQ(r.status, SceneLoadStatus::BadFile) << c.component;
        // A substring is enough, so the loader may put the scene's own context around the
        // controller's message.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}
