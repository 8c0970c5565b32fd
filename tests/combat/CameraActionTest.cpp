// Scripted camera shots from CameraConfig rows, and the tutorial close-up.
#include <gtest/gtest.h>

#include "FireFixture.h"
#include "arena/TimeScale.h"
#include "combat/closeup/CameraAction.h"
#include "combat/closeup/CloseUpManager.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"

namespace hl::test {
namespace {

// Plays camera shots from a small config table on a bare camera and checks its pose, field of view
// and enabled state as frames pass. SetUp writes the rows and places one target; Play creates the
// shot for a row, starts it and returns the running action. Delays are in seconds and 60 frames
// make one second, which is how the frame counts are chosen. The last test drives CloseUpManager
// instead and needs its own scene objects.
class CameraActionTest : public FireFixture {
protected:
    void SetUp() override {
        FireFixture::SetUp();
        // ID,Enable,targetObj,moveType,moveSpeed,moveDelay,rotateType,rotateSpeed,rotateDelay,TargetFOV,
        // ChangeType,ChangeTime,ChangeDelay,FadeIn,FadeOut,disenableTime
        WriteTable("CameraConfig",
                   "ID,Enable,targetObj,moveType,moveSpeed,moveDelay,rotateType,rotateSpeed,rotateDelay,TargetFOV,"
                   "ChangeType,ChangeTime,ChangeDelay,FadeIn,FadeOut,disenableTime",
                   {"1,-1,5,2,1,0,2,1,0,30,2,1,0,0,0,0", "2,1,5,3,1,0,0,1,0,30,4,1,0,0,0,0",
                    "3,1,5,2,1,0.5,2,1,0,25,2,1,0,0,0,1", "4,1,5,1,8,0,1,8,0,25,1,1,0,0,0,0",
                    "5,1,9,2,1,0,2,1,0,25,2,1,0,0,0,0", "6,0,0,0,0,0,0,0,0,30,2,1,0,0,0,2"});
        // The number in the name matches targetObj 5 of rows 1 to 4. Row 5 asks for 9, for which
        // no object is created. The target's pose differs from the shot camera's starting pose in
        // position and rotation, so any movement or turn is visible.
        target = GameObject::Create("Cam_5");
        target->transform().SetPosition({10, 3, 4});
        target->transform().SetEulerAngles({20, 90, 0});
        shot = GameObject::Create("shotCamera");
        cam = shot->AddComponent<Camera>();
        // 60 differs from the 30 and 25 in the rows, so a zoom cannot be confused with the
        // starting value.
        cam->SetFieldOfView(60);
    }

    // CreateCamera has to come first, since it ties the row and camera to the manager before
    // playCameraAction starts them.
    CameraAction* Play(int id) {
        CameraManager* manager = CameraManager::Instance();
        manager->CreateCamera(id, cam);
        manager->playCameraAction();
        return manager->action();
    }

    GameObject* target = nullptr;
    GameObject* shot = nullptr;
    Camera* cam = nullptr;
};

TEST_F(CameraActionTest, DisabledRowNeverPlays) {
    // Opened before Play so that messages logged while the shot is created are captured too.
    LogSystem::ScopedLogCapture log;
    Play(1);
    Frames(30);
    // Two messages in total across Play and 30 frames, so the row is not reported on each frame.
    EXPECT_EQ(log.count("DisAble !"), 2);
    EXPECT_EQ(shot->transform().position(), Vector3::zero());
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 60);
    EXPECT_TRUE(cam->enabled()) << "a disabled row leaves the camera as it was";
}

TEST_F(CameraActionTest, TypesOtherThanOneAndTwoDoNothing) {
    CameraAction* action = Play(2);
    Frames(60);
    EXPECT_EQ(shot->transform().position(), Vector3::zero());
    EXPECT_EQ(shot->transform().rotation(), Quaternion::identity());
    // Row 2 has ChangeType 4, which does no zooming, yet the view is already at 30 instead of 60.
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 30) << "the shot starts at its TargetFOV";
    EXPECT_TRUE(cam->enabled());
    // With a disenableTime of 0 the shot counts as over, but unlike row 3 below its camera stays
    // enabled.
    EXPECT_TRUE(action->GetActionIsOver());
}

TEST_F(CameraActionTest, SnapTypesJumpAfterTheirDelaysAndTheShotEndsAfterDisenableTime) {
    CameraAction* action = Play(3);
    EXPECT_FALSE(action->GetActionIsOver());
    Frames(6);  // 0.1 s: turned and zoomed, not moved yet
    EXPECT_LT(Quaternion::Angle(shot->transform().rotation(), target->transform().rotation()), 0.01f);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 25);
    EXPECT_EQ(shot->transform().position(), Vector3::zero());
    // 36 frames make 0.6 s, past the 0.5 s moveDelay but short of the 1 s disenableTime: the
    // camera has jumped and is still on.
    Frames(30);
    EXPECT_LT(Vector3::Distance(shot->transform().position(), {10, 3, 4}), 1e-4f);
    EXPECT_TRUE(cam->enabled());
    // 66 frames make 1.1 s, past the disenableTime of 1, so the action ends and turns its camera
    // off.
    Frames(30);
    EXPECT_TRUE(action->GetActionIsOver());
    EXPECT_FALSE(cam->enabled());
}

TEST_F(CameraActionTest, SmoothTypesConverge) {
    Play(4);
    // Two seconds at speed 8 for a start about 11.2 units away. The bounds are looser than for a
    // snap because a smooth move may still have a small remainder.
    Frames(120);
    EXPECT_LT(Vector3::Distance(shot->transform().position(), {10, 3, 4}), 0.05f);
    EXPECT_LT(Quaternion::Angle(shot->transform().rotation(), target->transform().rotation()), 1.0f);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 25);
}

TEST_F(CameraActionTest, MissingTargetIsLoggedAndNothingMoves) {
    LogSystem::ScopedLogCapture log;
    Play(5);
    Frames(10);
    EXPECT_TRUE(log.contains("get Cam_ failed !"));
    EXPECT_EQ(shot->transform().position(), Vector3::zero());
}

// The shared shot camera (no camera given) starts at the player's eye: a shot that only zooms
// shows the player's own view closer, in front of the main camera while it plays.
TEST_F(CameraActionTest, TheSharedShotStartsAtTheMainCamera) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag(Camera::kMainCameraTag);
    Camera* main = eye->AddComponent<Camera>();
    // A pose away from the origin, so a shot camera left at its default place would fail the
    // distance check.
    eye->transform().SetPosition({3, 1.6f, -5});
    eye->transform().SetEulerAngles({5, 30, 0});
    CameraManager* manager = CameraManager::Instance();
    // Row 6 has Enable 0 and still plays; it is the -1 of row 1 that disables a shot. Its move and
    // rotate types are 0, so the starting pose is kept while the field of view changes.
    manager->CreateCamera(6);
    manager->playCameraAction();
    CameraAction* action = manager->action();
    ASSERT_NE(action, nullptr);
    Camera* view = action->shotCamera();
    ASSERT_NE(view, nullptr);
    // Two frames lie well within the row's disenableTime of 2 s, so the shot is still showing.
    Frames(2);
    EXPECT_TRUE(view->enabled());
    EXPECT_GT(view->depth(), main->depth());
    EXPECT_NEAR(Vector3::Distance(view->transform().position(), {3, 1.6f, -5}), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(view->transform().rotation(), eye->transform().rotation()), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(view->fieldOfView(), 30.0f);
}

TEST_F(CameraActionTest, TutorialCloseUpZoomsInHoldsAndHandsTheBattleBack) {
    WriteTable("guide", "ID,camera_word", {"12,看这里"});
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition({0, 0, 0});
    GameObject* sceneUI = GameObject::Create("sceneUI");
    GameObject* rigObj = GameObject::Create("closeUp");
    GameObject* camObj = GameObject::Create("Camera", rigObj);
    auto* closeCam = camObj->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create("closeUpCanvas", rigObj);
    GameObject* textObj = GameObject::Create("closeUpText", canvas);
    auto* caption = textObj->AddComponent<Text>();
    // Hidden beforehand, so finding it active later proves the close-up showed it.
    textObj->SetActive(false);
    auto* closeUp = rigObj->AddComponent<CloseUpManager>();
    GameObject* crate = GameObject::Create("Pf_Crate01_Guide");
    crate->transform().SetPosition({0, 0, 12});
    std::vector<bool> crouch;
    auto s = EventBus::Global().listen<ev::CROUCH>([&](bool on) { crouch.push_back(on); });

    // The 12 is the ID of the guide row written above, which supplies the caption; it is unrelated
    // to the crate's z of 12.
    closeUp->StartCloseUp(crate, 12);
    EXPECT_FALSE(sceneUI->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
    // Two units above the player's position at the origin.
    EXPECT_EQ(camObj->transform().position(), (Vector3{0, 2, 0}));
    Frames(45);  // 0.6 s at 0.8: in
    EXPECT_FLOAT_EQ(closeCam->fieldOfView(), 15);
    EXPECT_TRUE(textObj->activeSelf());
    EXPECT_EQ(caption->text, "看这里");
    // Another 2.5 s of real frames covers the hold and the way back. From here on the checks are
    // that each thing changed at the start has been restored.
    Frames(150);
    EXPECT_FALSE(closeUp->running());
    EXPECT_FLOAT_EQ(closeCam->fieldOfView(), 60);
    EXPECT_FALSE(closeCam->enabled());
    EXPECT_TRUE(sceneUI->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(PlayerDataManager::GetInstance().m_gameState, E_GameState::E_GamePlay);
    // One crouch event with true and none with false over the whole close-up.
    EXPECT_EQ(crouch, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace hl::test
