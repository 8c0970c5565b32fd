/*
 * Fixes the conventions of the math types: which way angles turn, in which order rotations and
 * matrices combine, and what happens at the degenerate inputs. Expected values are either written
 * out by hand or built a second way from simpler calls. Vectors are compared axis by axis within a
 * tolerance, and rotations by their dot product. Angles are in degrees throughout.
 */
#include <gtest/gtest.h>

#include "platform/Math.h"

using namespace hl;

namespace {
// The tolerance is absolute and applies to each axis alone, so it suits values of moderate size.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
// Same rotation (q and -q are the same).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-4f);
}
}  // namespace

TEST(Quaternion, EulerTurnsTheAxesTheEngineWay) {
    struct Case {
        Vector3 euler;
        Vector3 forwardGoesTo;
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}},    // yaw right
        {{90, 0, 0}, {0, -1, 0}},   // pitch down
        {{0, 0, 90}, {0, 0, 1}},    // roll leaves forward
        {{0, 180, 0}, {0, 0, -1}},
    };
    for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * Vector3::forward(), c.forwardGoesTo);
    // Forward is the roll axis and cannot show the direction of a roll, so right is used: it has
    // to turn up.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), {0, 1, 0});
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    const Vector3 e{30, 45, 60};
    // The rightmost factor acts on a vector first, so this product rolls about z, then pitches
    // about x, then yaws about y.
    const Quaternion byAxes = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                              Quaternion::AngleAxis(e.z, Vector3::forward());
    ExpectSameRotation(Quaternion::Euler(e), byAxes);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // The angles come back in the range from 0 to 360: a pitch of 350 has to return as 350 and not
    // as -10.
    const Vector3 cases[] = {{10, 20, 30}, {350, 5, 270}, {0, 359, 0}, {80, 200, 100}, {300, 120, 10}};
    for (const auto& e : cases) ExpectNear(Quaternion::Euler(e).eulerAngles(), e, 2e-3f);
    // Looking straight down: roll folds into yaw but the rotation is the same.
    const Quaternion q = Quaternion::Euler(90, 30, 20);
    ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q);
}

TEST(Quaternion, LookRotationAimsForwardAndKeepsUpright) {
    // None of the last two has unit length, so the result is compared with the normalized
    // direction.
    const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, -0.5f, 2}};
    for (const auto& d : dirs) {
        const Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.Normalized());
        // A level right axis rules out a roll, and the check on up below rules out standing on its
        // head.
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-4f);  // no roll
        EXPECT_GT((q * Vector3::up()).y, 0.0f);
    }
    // A zero vector points nowhere, so the answer is identity instead of a division by zero.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Forward parallel to up still gives a valid rotation along forward.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Quaternion, MultiplyComposesAndInverseUndoes) {
    const Quaternion a = Quaternion::Euler(10, 70, -20), b = Quaternion::Euler(-35, 5, 60);
    const Vector3 v{1, 2, 3};
    // A product applies its right factor first, so a * b means b and then a.
    ExpectNear((a * b) * v, a * (b * v));
    ExpectNear(Quaternion::Inverse(a) * (a * v), v);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
}

TEST(Quaternion, SlerpFollowsTheShortArcAndClamps) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // The same target written as -q must not send it the long way round.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    // Factors outside 0 to 1 are clamped: 2 stops at the target, and -1 below stays at the start.
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Quaternion::Slerp(a, b, -1.0f), a);
    // Takes a largest step in degrees instead of a fraction, so it covers 30 of the 90.
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0));
}

TEST(Matrix4x4, TrsTransformsScaleThenRotateThenTranslate) {
    const Vector3 t{10, -2, 5};
    const Quaternion r = Quaternion::Euler(0, 90, 0);
    const Vector3 s{2, 3, 4};
    const Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    const Vector3 p{1, 1, 1};
    // Scaling (1, 1, 1) gives (2, 3, 4), the yaw of 90 turns that into (4, 3, -2), and the
    // translation brings it to (14, 1, 3).
    ExpectNear(m.MultiplyPoint3x4(p), t + r * Vector3::Scale(s, p));
    ExpectNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p));
    // A direction has no place, so the translation is left out and (4, 3, -2) remains.
    ExpectNear(m.MultiplyVector(p), r * Vector3::Scale(s, p));
    ExpectNear((Matrix4x4::Translate(t) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(s)).MultiplyPoint3x4(p),
               m.MultiplyPoint3x4(p));
}

TEST(Matrix4x4, InversesUndoTheTransform) {
    // The scale differs per axis, so transposing the rotation part would not be enough to invert
    // this matrix.
    const Matrix4x4 m = Matrix4x4::TRS({3, 4, 5}, Quaternion::Euler(20, 40, 60), {1, 2, 0.5f});
    const Vector3 p{-7, 2, 9};
    ExpectNear(m.InverseAffine().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    const Matrix4x4 id = m * m.Inverse();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(id.m[i], Matrix4x4::identity().m[i], 1e-4f);
    // A flattened matrix has no inverse; the fallback is identity, not NaN.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).InverseAffine(), Matrix4x4::identity());
}

TEST(Mathf, AnglesWrapTheShortWay) {
    struct Case {
        // From 10 to 350 the plain difference is 340, and taking off a full turn leaves -20.
        // Exactly half a turn comes out as +180, as in 0 to 540.
        float from, to, delta;
    } cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 540, 180}, {-90, 90, 180}, {720, 0, 0}};
    for (const auto& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.from, c.to), c.delta, 1e-4f) << c.from << "->" << c.to;
    // Wraps upwards for negative input, where std::fmod would keep the sign and give -1.
    EXPECT_NEAR(Mathf::Repeat(-1.0f, 360.0f), 359.0f, 1e-4f);
    // Half of the short way of 20 is added to 350. The result is not wrapped, so it is 360 and not
    // 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    // A full step would reach 12; the move stops at the target.
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
}
