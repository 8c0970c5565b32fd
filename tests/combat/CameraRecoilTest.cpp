// The camera's recoil kick and recovery, zoom, explosion shakes, screen shocks and sideways
// shift.
#include <gtest/gtest.h>

#include <cmath>

#include "FireFixture.h"
#include "combat/camera/AimMath.h"
#include "combat/camera/ShockScreenCtrl.h"
#include "platform/Random.h"

namespace hl::test {
namespace {

// Fires shots and sends camera events at a full player rig, then reads the result from the
// camera's local transform and field of view. Build makes the rig from a weapon row, gives the
// camera controller a seeded random source and runs one frame before the test acts. Recoil tests
// call ShootFire directly and choose the recoil numbers through Kick; shakes and the sideways
// shift arrive over the global EventBus, and screen shocks through the ShockScreenCtrl singleton.
// Checks go through view(), where an upward kick is a negative pitch.
class CameraRecoilTest : public FireFixture {
protected:
    void Build(HeroWeaponData w) {
        rig = MakeRig(w);
        // Passes a pointer to the fixture's own generator, so sideways kicks repeat from run to
        // run. A second Build in the same test goes on with the sequence instead of starting again
        // from kSeed.
        rig.fps->SetRandom(&m_random);
        Frames(1);
    }
    // Replaces only the recoil fields of a standard weapon. Tests that want to measure the kick
    // itself pass a backSpeed of 0.0001, so recovery takes almost nothing away between shots.
    static HeroWeaponData Kick(float up, float down, float shake, float backSpeed, float maxValue = 30) {
        HeroWeaponData w = Weapon(10);
        w.up_value = up;
        w.down_value = down;
        w.shake_value = shake;
        w.back_speed = backSpeed;
        w.max_value = maxValue;
        return w;
    }
    // Angles are normalized first, so a slight upward pitch reads as a small negative number
    // instead of one just under 360; the sign checks below depend on it.
    Vector3 view() const { return NormalizeAngles(rig.camera->transform().localEulerAngles()); }

    Rig rig;
    Random m_random{kSeed};
};

// Each case fires five shots and waits for the recovery to stop. A speed of 3.0 could step over
// the rest pose and swing back and forth, and 0 could never arrive; both must still end exactly at
// zero.
TEST_F(CameraRecoilTest, RecoveryAlwaysSettlesOnTheRestPose) {
    struct Case {
        const char* why;
        float backSpeed;
    };
    for (const Case& c : {Case{"usual speed", 0.25f}, Case{"a step far wider than the rest window", 3.0f},
                          Case{"no back speed in the row", 0.0f}}) {
        SCOPED_TRACE(c.why);
        Build(Kick(2, 1, 0.5f, c.backSpeed));
        for (int i = 0; i < 5; ++i) {
            rig.fps->ShootFire();
            Frames(1);
        }
        float worst = 0;
        int frames = 0;
        // The frame limit turns a recovery that never ends into a failed expectation instead of a
        // hanging test.
        while (rig.fps->recoilRunning() && frames < 2000) {
            Frames(1);
            ++frames;
            // Pitch is negative during the kick and recovery climbs towards 0, so any positive
            // value means a step went past the rest pose.
            worst = std::max(worst, view().x);  // the kick looks up (negative pitch)
        }
        EXPECT_FALSE(rig.fps->recoilRunning()) << "still moving after " << frames << " frames";
        EXPECT_EQ(rig.camera->transform().localEulerAngles(), Vector3::zero());
        EXPECT_LE(worst, 1e-4f) << "the last step went past the rest pitch";
        EXPECT_EQ(rig.gun->m_shootCount, 0) << "more than three shots: the next ones fly straight again";
        // The old rig has to be gone, with one frame run after Destroy, before the next case
        // builds another.
        Destroy(rig.player);
        Frames(1);
    }
}

// With up_value 1 and almost no recovery, three shots bring the pitch close to -3, well below
// -2.5, while yaw stays at 0. From the fourth shot on, shake_value also turns the view sideways.
TEST_F(CameraRecoilTest, FirstThreeShotsKickStraightUp) {
    Build(Kick(1, 1, 2, 0.0001f));
    for (int i = 0; i < 3; ++i) {
        rig.fps->ShootFire();
        Frames(3);
    }
    EXPECT_NEAR(view().y, 0.0f, 1e-4f);
    EXPECT_LT(view().x, -2.5f);
    rig.fps->ShootFire();
    Frames(3);
    EXPECT_GT(std::fabs(view().y), 1e-3f);
}

// Six kicks of 1 would add up to -6 without a limit; a max_value of 2 holds the pitch near -2.
TEST_F(CameraRecoilTest, VerticalKickStopsNearMaxValueTimesRecoil) {
    Build(Kick(1, 1, 0, 0.0001f, 2));
    for (int i = 0; i < 6; ++i) {
        rig.fps->ShootFire();
        Frames(3);
    }
    EXPECT_NEAR(view().x, -2.0f, 0.05f);
}

TEST_F(CameraRecoilTest, ScopeZoomsToTheWeaponsFieldOfViewAndBack) {
    Build(Weapon(10));  // aim_fov 20
    std::vector<bool> views;
    auto s = EventBus::Global().listen<ev::IsFirst>([&](bool first) { views.push_back(first); });
    rig.fps->CameraMoveFirst();
    EXPECT_TRUE(rig.data->m_IsFirst);
    Frames(16);  // a little over 0.25 s
    EXPECT_FLOAT_EQ(rig.fps->fieldOfView(), 20.0f);
    EXPECT_FALSE(rig.fps->m_ChangeCamera);

    // The wait is checked at 12 frames (0.2 s), when the view must still be 20. After 40 more,
    // about 0.87 s in all, the 0.75 s of wait and zoom are over. This call announces IsFirst(true)
    // again, hence two trues in views.
    rig.fps->CameraMoveFirst(1);  // the rocket while scoped: 15 after the 0.25 s wait and 0.5 s
    Frames(12);
    EXPECT_FLOAT_EQ(rig.fps->fieldOfView(), 20.0f);
    Frames(40);
    EXPECT_FLOAT_EQ(rig.fps->fieldOfView(), 15.0f);

    rig.fps->CameraMoveThird();
    Frames(20);
    EXPECT_FLOAT_EQ(rig.fps->fieldOfView(), 45.0f);
    EXPECT_EQ(views, (std::vector<bool>{true, true, false}));
}

// The range includes its edge: a blast at 25.1 units is ignored, one at exactly 25 shakes the
// camera.
TEST_F(CameraRecoilTest, ExplosionsShakeWithin25UnitsAndDieDown) {
    Build(Weapon(10));
    const Vector3 root = rig.root->transform().position();
    EventBus::Global().send<ev::SHAKECAMERA>(1, root + Vector3{25.1f, 0, 0});
    EXPECT_FALSE(rig.fps->m_isExplosion);
    EventBus::Global().send<ev::SHAKECAMERA>(3, root);
    EXPECT_FALSE(rig.fps->m_isExplosion) << "an unknown kind";
    EventBus::Global().send<ev::SHAKECAMERA>(2, root + Vector3{25, 0, 0});
    ASSERT_TRUE(rig.fps->m_isExplosion);
    float widest = 0;
    int frames = 0;
    while (rig.fps->m_isExplosion && frames < 5000) {
        Frames(1, 0.1f);  // slow frames: the swing is capped at 0.008 s a frame
        widest = std::max(widest, std::fabs(view().x));
        ++frames;
    }
    EXPECT_FALSE(rig.fps->m_isExplosion);
    // Amplitude 1 plus at most one capped step (0.008 x 0.7 x 100); an uncapped 0.1 s frame would
    // swing 7 degrees at once.
    EXPECT_LE(widest, 1.0f + 0.56f + 1e-3f);
    EXPECT_EQ(rig.camera->transform().localEulerAngles(), Vector3::zero());
}

// MOVEDIR 1 moves the camera 1.3 to the left of its rest position, and -1 brings it back to rest,
// not 1.3 to the other side.
TEST_F(CameraRecoilTest, SidewaysShiftReachesItsTargetFromEitherSide) {
    Build(Weapon(10));
    const float rest = rig.camera->transform().localPosition().x;
    EventBus::Global().send<ev::MOVEDIR>(1);
    Frames(120);
    EXPECT_NEAR(rig.camera->transform().localPosition().x, rest - 1.3f, 0.05f);
    EventBus::Global().send<ev::MOVEDIR>(-1);
    Frames(120);
    EXPECT_NEAR(rig.camera->transform().localPosition().x, rest, 0.05f);
    EXPECT_FALSE(rig.fps->m_IsCameraMove);

    rig.fps->CameraMoveFirst();
    EventBus::Global().send<ev::MOVEDIR>(1);
    EXPECT_FALSE(rig.fps->m_IsCameraMove) << "no shift while scoped";
}

// The second argument is the kind, and a lower number is stronger: 0 takes over from 2, while a
// later 2 does not interrupt 0. That later shock still replaces the entry of its kind, which is
// why shock(2) holds id 9 and no longer 7.
TEST_F(CameraRecoilTest, StrongerShockInterruptsAWeakerOneButNotTheReverse) {
    Build(Weapon(10));
    ShockScreenCtrl& shocks = ShockScreenCtrl::Instance();
    shocks.Init();
    rig.fps->BeginDetlaShack();

    shocks.AddShock(7, 2);
    Frames(1);
    EXPECT_EQ(shocks.playing(), 2);
    shocks.AddShock(8, 0);
    Frames(1);
    EXPECT_EQ(shocks.playing(), 0);
    shocks.AddShock(9, 2);
    Frames(1);
    EXPECT_EQ(shocks.playing(), 0);
    shocks.AddShock(10, 5);
    EXPECT_EQ(shocks.shock(2).id, 9u) << "a kind outside 0..2 is ignored";

    Frames(160);  // past 2.5 s
    EXPECT_EQ(shocks.playing(), -1);
    // Removing a shock whose time has already run out must do no harm: the shake flag is off and
    // the camera is back at its local origin.
    shocks.RemoveShock(8);
    EXPECT_FALSE(rig.fps->m_IsDeltaShack);
    EXPECT_EQ(rig.camera->transform().localPosition(), Vector3::zero());
}

}  // namespace
}  // namespace hl::test
