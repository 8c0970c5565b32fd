// Drag aiming: the limits with wrap-around, the drag step, and the touch area that feeds it.
#include <gtest/gtest.h>

#include <vector>

#include "FireFixture.h"
#include "combat/camera/AimMath.h"
#include "combat/camera/Joystick.h"
#include "platform/input/Input.h"
#include "profile/PlayerDataManager.h"

namespace hl::test {
namespace {

// Tests drag aiming from the arithmetic up to the touch. The angle helpers run through tables,
// then UpDateCameraRoot is called directly with a step, and last, touches pushed into Input reach
// the same camera root through a Joystick. The results are read back as m_RootAngle, with x as the
// pitch and y as the yaw. A pushed event takes effect in the next Frames call, so the joystick
// tests push, run a frame and only then look at the angles.
TEST(AimLimits, LimitValueTable) {
    struct Case {
        float v, up, down, origin, expected;
        const char* why;
    };
    // An angle more than 180 from the origin is first turned by 360. The result may miss a limit
    // by up to half a degree: 329.6 becomes -30.4 and is returned unclamped. 329 becomes -31 and
    // misses by more, so the clamp goes by the raw value, which lies above, and gives 30 and not
    // the nearer -30.
    const Case cases[] = {
        {10, 30, -30, 0, 10, "within"},
        {40, 30, -30, 0, 30, "above"},
        {-40, 30, -30, 0, -30, "below"},
        {350, 30, -30, 0, -10, "went round past +180: unwrapped"},
        {330.4f, 30, -30, 0, -29.6f, "unwrapped just inside"},
        {329.6f, 30, -30, 0, -30.4f, "unwrapped within the half degree"},
        {329, 30, -30, 0, 30, "unwrapped still outside: the upper limit"},
        {200, 30, -30, 0, 30, "unwrapped far outside: the upper limit"},
        {-350, 30, -30, 0, 10, "went round past -180: unwrapped"},
        {-200, 30, -30, 0, -30, "unwrapped far outside: the lower limit"},
        {300, 120, 60, 90, 120, "around another origin"},
        {-170, 120, 60, 90, 60, "past origin - 180 and unwrapped to 190, outside: the lower limit"},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(LimitValue(c.v, c.up, c.down, c.origin), c.expected) << c.why;
}

TEST(AimLimits, NormalizeAngleTable) {
    // Both ends of the range stay as they are, and only a value past an end is shifted: 181 - 360
    // = -179.
    const std::pair<float, float> cases[] = {{0, 0}, {180, 180}, {181, -179}, {359, -1}, {-181, 179}, {-180, -180}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(NormalizeAngle(in), out) << in;
}

class AimCameraTest : public FireFixture {
protected:
    // Both limits are distances from the rest angles, so the lower one is positive too: pitch runs
    // from -20 to 20 and yaw from -30 to 30.
    void Build() {
        rig = MakeRig(Weapon(10));
        rig.cameraRoot->m_limitAnglesUp = {20, 30, 0};
        rig.cameraRoot->m_limitAnglesDown = {20, 30, 0};
        Frames(1);
    }
    Vector3 angles() const { return rig.cameraRoot->m_RootAngle; }

    Rig rig;
};

TEST_F(AimCameraTest, DragStepTable) {
    Build();
    struct Case {
        const char* why;
        bool first;
        float speed;
        Vector2 step;
        Vector3 expected;  // from the rest angles (0, 0, 0)
    };
    // The turn is step x aim angle x speed factor, with the pitch halved and its sign reversed.
    // The factors are 1, 2 and 4 at speeds 0, 50 and 100. The scoped row gives 0.01 x 40 x 4 = 1.6
    // of yaw and -0.8 of pitch; the yaw limit row asks for 200 degrees and stops at 30.
    const Case cases[] = {
        {"third person at the default speed: 100 x 2", false, 50, {0.01f, 0}, {0, 2, 0}},
        {"up the screen looks up, at half weight", false, 50, {0, 0.02f}, {-2, 0, 0}},
        {"scoped: the weapon's aim_angle 40, speed 100 gives x 4", true, 100, {0.01f, 0.01f}, {-0.8f, 1.6f, 0}},
        {"slow setting: speed 0 gives x 1", false, 0, {-0.02f, 0}, {0, -2, 0}},
        {"held at the yaw limit", false, 50, {1, 0}, {0, 30, 0}},
        {"held at the pitch limit", false, 50, {0, -1}, {20, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Turns add up from call to call, so each row has to start from zero for its expected
        // value to hold.
        rig.cameraRoot->m_RootAngle = Vector3::zero();
        rig.data->m_IsFirst = c.first;
        rig.cameraRoot->m_cameraMoveSpeed = c.speed;
        rig.cameraRoot->UpDateCameraRoot(c.step);
        EXPECT_NEAR(angles().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(angles().y, c.expected.y, 1e-4f);
        EXPECT_NEAR(rig.data->m_cureentOrAngles.y, c.expected.y, 1e-4f);
        // Normalised so that an angle given as 358 compares as -2.
        const Vector3 e = NormalizeAngles(rig.root->transform().localEulerAngles());
        EXPECT_NEAR(e.y, c.expected.y, 1e-3f);
    }
}

TEST_F(AimCameraTest, DragIsIgnoredAfterGameOver) {
    Build();
    PlayerDataManager::GetInstance().m_IsGameOver = true;
    // While the game runs this step turns the yaw by 2 degrees.
    rig.cameraRoot->UpDateCameraRoot({0.01f, 0});
    EXPECT_EQ(angles(), Vector3::zero());
}

class JoystickTest : public AimCameraTest {
protected:
    void BuildStick() {
        Build();
        stick = GameObject::Create("joyStickControl")->AddComponent<Joystick>();
        Frames(1);
    }
    static void Push(InputEvent e) { Input::Push(std::move(e)); }

    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, OnlyAMovingFingerTurnsTheView) {
    BuildStick();
    Push(InputEvent::Down(1, {600, 300}));
    Frames(1);
    EXPECT_EQ(angles(), Vector3::zero()) << "the first frame only takes the base point";

    Push(InputEvent::Move(1, {612.8f, 300}));  // 0.01 of the reference width
    Frames(1);
    EXPECT_NEAR(angles().y, 2.0f, 1e-4f);

    // Only the change since the last frame counts. Applying the distance from the touch point each
    // frame would add 2 degrees five times over.
    Frames(5);  // the finger rests on the glass
    EXPECT_NEAR(angles().y, 2.0f, 1e-4f);

    Push(InputEvent::Move(1, {600, 300}));
    Frames(1);
    EXPECT_NEAR(angles().y, 0.0f, 1e-4f);
}

TEST_F(JoystickTest, AFingerAddedOrLiftedTurnsNothingThatFrame) {
    BuildStick();
    Push(InputEvent::Down(1, {600, 300}));
    Frames(1);
    Push(InputEvent::Down(2, {900, 300}));
    // Alone, this move of 100 pixels would turn the view by about 15.6 degrees. The change in the
    // number of fingers makes the stick take a new base point at 700 instead.
    Push(InputEvent::Move(1, {700, 300}));
    Frames(1);
    EXPECT_EQ(angles(), Vector3::zero());
    Push(InputEvent::Up(2, {900, 300}));
    Frames(1);
    Frames(1);
    EXPECT_EQ(angles(), Vector3::zero());
    Push(InputEvent::Move(1, {712.8f, 300}));
    Frames(1);
    // From 700 the finger has gone 12.8 pixels, which is 2 degrees; from the first touch at 600 it
    // would be about 17.6.
    EXPECT_NEAR(angles().y, 2.0f, 1e-4f) << "measured from where the finger was re-taken";
}

// A finger lifted in one frame and put down elsewhere the next keeps the count of fingers the
// same; its first move is still measured from where it came down.
TEST_F(JoystickTest, AFingerPutDownAgainElsewhereStartsFromThere) {
    BuildStick();
    Push(InputEvent::Down(1, {600, 300}));
    Frames(1);
    Push(InputEvent::Move(1, {664, 300}));
    Frames(1);
    const float turned = angles().y;
    ASSERT_NEAR(turned, 10.0f, 1e-3f);
    Push(InputEvent::Up(1, {664, 300}));
    Frames(1);
    // The same finger id comes down 64 pixels to the left of where it was lifted. A base point
    // kept from before would turn the view back by 10 degrees.
    Push(InputEvent::Down(1, {600, 300}));
    Frames(1);
    EXPECT_NEAR(angles().y, turned, 1e-4f) << "putting the finger down turns nothing";
    Push(InputEvent::Move(1, {612.8f, 300}));
    Frames(1);
    EXPECT_NEAR(angles().y, turned + 2.0f, 1e-4f);
}

// The canvas counts y downward; the view must follow the finger: up looks up, down looks down.
TEST_F(JoystickTest, AFingerMovedUpLooksUpAndDownLooksDown) {
    struct Case {
        float dy;  // canvas pixels, y down
        bool up;
    };
    const Case cases[] = {{-36, true}, {36, false}, {-7.2f, true}};
    for (const Case& c : cases) {
        // Each case gets a fresh rig with its pitch at zero, so that angles().x is the turn of
        // this one move: 36 pixels of 720 give 5 degrees.
        resetProcessState();
        BuildStick();
        const Transform& view = rig.camera->transform();
        const float before = view.forward().y;
        Push(InputEvent::Down(1, {600, 300}));
        Frames(1);
        Push(InputEvent::Move(1, {600, 300 + c.dy}));
        Frames(1);
        // Half the turn of a sideways move this long: the vertical weight.
        EXPECT_NEAR(std::fabs(angles().x), 0.5f * 200.0f * std::fabs(c.dy) / 720.0f, 1e-3f) << c.dy;
        if (c.up) {
            EXPECT_GT(view.forward().y, before + 1e-3f) << c.dy;
        } else {
            EXPECT_LT(view.forward().y, before - 1e-3f) << c.dy;
        }
        Push(InputEvent::Up(1, {600, 300 + c.dy}));
        Frames(1);
    }
}

TEST_F(JoystickTest, TinyStepsTurnNothing) {
    BuildStick();
    Push(InputEvent::Down(1, {600, 300}));
    Frames(1);
    // 1.2 / 1280 and 0.7 / 720 both stay just below 0.001. Without the threshold the yaw would
    // still turn by about 0.19 degrees.
    Push(InputEvent::Move(1, {601.2f, 300.7f}));  // under 0.001 of the screen both ways
    Frames(1);
    EXPECT_EQ(angles(), Vector3::zero());
}

}  // namespace
}  // namespace hl::test
