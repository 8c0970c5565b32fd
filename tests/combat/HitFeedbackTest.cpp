// The marks the screen flashes for hits: where the hurt came from as the eye sees it, and how the
// hurt, hit and kill marks fade over game time.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/view/HitFeedback.h"

namespace hl::test {
namespace {

constexpr float kPi = 3.14159265f;

TEST(HitFeedbackTest, HurtBearingIsSeenFromTheEye) {
    struct Case {
        const char* name;
        float eyeYaw;  // degrees about up
        Vector3 from;
        float bearing;
    };
    const Case cases[] = {
        {"ahead", 0, {0, 0, 10}, 0},
        {"to the right", 0, {10, 0, 0}, kPi / 2},
        {"to the left", 0, {-10, 0, 0}, -kPi / 2},
        {"above and ahead still ahead", 0, {0, 30, 5}, 0},
        {"eye turned right: a shooter ahead is now on the left", 90, {0, 0, 10}, -kPi / 2},
        {"eye turned round: a shooter ahead is behind", 180, {0, 0, 10}, kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HitFeedback marks;
        marks.NoteHurt(5.0, c.from);
        const auto hurt = marks.HurtAt(5.0, {0, 0, 0}, Quaternion::Euler(0, c.eyeYaw, 0));
        ASSERT_TRUE(hurt);
        ASSERT_TRUE(hurt->bearing);
        // Behind may come out as +pi or -pi.
        const float diff = std::remainder(*hurt->bearing - c.bearing, 2 * kPi);
        EXPECT_NEAR(diff, 0, 1e-3f);
        EXPECT_FLOAT_EQ(hurt->strength, 1);
    }
}

TEST(HitFeedbackTest, HurtWithoutAKnownShooterOrStraightOverheadHasNoBearing) {
    HitFeedback marks;
    marks.NoteHurt(1.0, std::nullopt);
    auto hurt = marks.HurtAt(1.0, {}, {});
    ASSERT_TRUE(hurt);
    EXPECT_FALSE(hurt->bearing);
    marks.NoteHurt(1.0, Vector3{0, 10, 0});
    hurt = marks.HurtAt(1.0, {}, {});
    ASSERT_TRUE(hurt);
    EXPECT_FALSE(hurt->bearing);
}

TEST(HitFeedbackTest, MarksFadeOverTheirSpanAndNotBeforeTheyWereMade) {
    HitFeedback marks;
    EXPECT_FALSE(marks.HurtAt(0, {}, {}));
    EXPECT_EQ(marks.HitMarkerAt(0), 0);
    marks.NoteHurt(10.0, Vector3{0, 0, 1});
    marks.NoteHit(10.0, true);
    EXPECT_NEAR(marks.HurtAt(10.0 + HitFeedback::kHurtSeconds / 2, {}, {})->strength, 0.5f, 1e-4f);
    EXPECT_FALSE(marks.HurtAt(10.0 + HitFeedback::kHurtSeconds + 0.01, {}, {}));
    EXPECT_NEAR(marks.KillMarkerAt(10.0 + HitFeedback::kKillMarkerSeconds / 4), 0.75f, 1e-4f);
    EXPECT_EQ(marks.HitMarkerAt(10.0 + HitFeedback::kHitMarkerSeconds + 0.01), 0);
    // A clock restarted for a new battle shows nothing of the last one.
    EXPECT_FALSE(marks.HurtAt(2.0, {}, {}));
    EXPECT_EQ(marks.KillMarkerAt(2.0), 0);
}

TEST(HitFeedbackTest, AHitThatDoesNotKillLeavesTheKillMarkAlone) {
    HitFeedback marks;
    marks.NoteHit(1.0, true);
    marks.NoteHit(1.5, false);
    EXPECT_FLOAT_EQ(marks.HitMarkerAt(1.5), 1);
    // The kill mark keeps fading from the kill, not from the later hit.
    EXPECT_NEAR(marks.KillMarkerAt(1.5), 1 - 0.5f / HitFeedback::kKillMarkerSeconds, 1e-4f);
    marks.NoteHit(3.0, false);
    EXPECT_EQ(marks.KillMarkerAt(3.0), 0);
}

}  // namespace
}  // namespace hl::test
