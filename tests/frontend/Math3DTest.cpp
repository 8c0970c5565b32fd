/*
 * Checks the matrices behind 3-D drawing: how normals follow a model transform, where a camera
 * puts world points on the 1280 x 720 canvas, and how depth grows with distance. Expected values
 * are worked out from simple geometry and compared within a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/gl/Math3D.h"

using namespace hl;
using namespace hl::gfx;

namespace {

void ExpectNear(const Vector3& got, const Vector3& want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// The nine floats are stored column by column, so a row of the product takes every third element.
Vector3 MulNormal(const std::array<float, 9>& n, const Vector3& v) {
    return {n[0] * v.x + n[3] * v.y + n[6] * v.z, n[1] * v.x + n[4] * v.y + n[7] * v.z,
            n[2] * v.x + n[5] * v.y + n[8] * v.z};
}

}  // namespace

// Normals need the inverse transpose of the model. Stretching x by 4 turns the slope's (1, 1, 0)
// into (1/4, 1, 0), which points along (1, 4, 0); the model matrix itself would give (4, 1, 0).
TEST(NormalMatrix, KeepsNormalsPerpendicularAndOutward) {
    struct Case {
        const char* name;
        Matrix4x4 model;
        Vector3 normal, expected;
    };
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {"stretched slope", Matrix4x4::Scale({4, 1, 1}), {s, s, 0}, Vector3{1, 4, 0}.Normalized()},
        {"mirrored", Matrix4x4::Scale({-1, 1, 1}), {1, 0, 0}, {-1, 0, 0}},
        {"rotated", Matrix4x4::TRS({5, 5, 5}, Quaternion::Euler(0, 90, 0), {3, 3, 3}), {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Normalized because scale may change the length, and direction is what counts.
        ExpectNear(MulNormal(NormalMatrix(c.model), c.normal).Normalized(), c.expected);
    }
}

TEST(Camera3D, ProjectsOntoTheCanvasWithVerticalFieldOfView) {
    Camera3D cam;
    cam.position = {0, 1, 0};
    cam.fieldOfView = 60;
    const float edge = std::tan(30.0f * Mathf::Deg2Rad) * 10;  // half the view height at 10 m

    auto centre = cam.WorldToCanvas({0, 1, 10});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 640, 0.01);
    EXPECT_NEAR(centre->y, 360, 0.01);

    auto top = cam.WorldToCanvas({0, 1 + edge, 10});
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->y, 0, 0.05);  // canvas y runs down
    EXPECT_NEAR(top->x, 640, 0.01);

    auto right = cam.WorldToCanvas({edge, 1, 10});
    ASSERT_TRUE(right);
    EXPECT_NEAR(right->x, 640 + 360, 0.05);  // the same angle covers the same pixels across

    // Points behind the camera, or exactly at it, have no place on the canvas.
    EXPECT_FALSE(cam.WorldToCanvas({0, 1, -10}));
    EXPECT_FALSE(cam.WorldToCanvas(cam.position));

    cam.rotation = Quaternion::Euler(0, 90, 0);  // turned right
    auto turned = cam.WorldToCanvas({10, 1, 0});
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->x, 640, 0.01);
    ExpectNear(cam.Forward(), Vector3::right());

    cam.rotation = Quaternion::Euler(0, 0, 90);  // rolled: the camera's right side now points up
    auto rolled = cam.WorldToCanvas({0, 1 + edge / 2, 10});
    ASSERT_TRUE(rolled);
    // Half of edge is a quarter of the view height, 180 px, and the roll turns up into right.
    EXPECT_NEAR(rolled->x, 640 + 180, 0.05);
    EXPECT_NEAR(rolled->y, 360, 0.05);
}

TEST(Camera3D, NearerPointsGetSmallerDepth) {
    Camera3D cam;
    cam.rotation = Quaternion::Euler(10, 30, 0);
    const Matrix4x4 vp = cam.ViewProjection();
    const Vector3 near = vp.MultiplyPoint(cam.position + cam.Forward() * 2);
    const Vector3 far = vp.MultiplyPoint(cam.position + cam.Forward() * 50);
    EXPECT_LT(near.z, far.z);
    // Both points lie between the clip planes, so their depth stays inside OpenGL's range of -1 to
    // 1.
    EXPECT_GT(near.z, -1);
    EXPECT_LT(far.z, 1);
}
