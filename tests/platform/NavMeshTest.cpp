#include <gtest/gtest.h>

#include <cmath>

#include "NavFixture.h"
#include "PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"

using namespace hl;
using namespace hl::test;

namespace {

using NavMeshTest = EngineTest;

float Length(const std::vector<Vector3>& corners) {
    float sum = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
    return sum;
}

TEST_F(NavMeshTest, SceneColliderGroundIsCarvedByStaticSolidsOnly) {
    constexpr int kFloor = 13;
    MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20}, kFloor);
    MakeBox("wall", {0, 1, 0}, {1, 2, 12});
    MakeBox("zone", {-5, 1, -5}, {2, 2, 2}, 0, /*trigger*/ true);
    GameObject* enemy = MakeBox("enemy", {5, 1, 5});
    enemy->AddComponent<NavMeshAgent>();
    GameObject* crate = MakeBox("crate", {-5, 0.5f, 5});
    crate->AddComponent<Rigidbody>();
    GameObject* hidden = MakeBox("hidden", {5, 1, -5});
    hidden->SetActive(false);

    NavMeshBuildSettings settings;
    settings.walkableMask = Bit(kFloor);
    ASSERT_TRUE(NavMesh::BuildFromScene(settings));

    struct Case {
        Vector3 at;
        float reach;
        bool found;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0.3f, false},    // under the wall
        {{0.8f, 0, 0}, 0.2f, false}, // still within the agent radius of it
        {{1.1f, 0, 0}, 0.2f, true},
        {{-5, 0, -5}, 0.1f, true},   // a trigger blocks nothing
        {{5, 0, 5}, 0.1f, true},     // nor does an agent's own collider
        {{-5, 0, 5}, 0.1f, true},    // nor a body's
        {{5, 0, -5}, 0.1f, true},    // nor an inactive object
        {{15, 0, 0}, 2.0f, false},   // off the floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.z);
        const auto hit = NavMesh::SamplePosition(c.at, c.reach);
        EXPECT_EQ(hit.has_value(), c.found);
        if (hit) {
            EXPECT_NEAR(hit->position.y, 0.0f, 0.01f);  // on the floor, not a voxel above it
        }
    }
    const auto edge = NavMesh::SamplePosition({0, 0, 0}, 2.0f);
    ASSERT_TRUE(edge);
    EXPECT_NEAR(std::abs(edge->position.x), 0.9f, 0.2f);  // wall half-width plus agent radius
}

TEST_F(NavMeshTest, PathsGoAroundObstaclesAndReportWhatTheyCannotReach) {
    ASSERT_TRUE(NavMesh::Build(Arena()));
    std::vector<Vector3> corners;

    EXPECT_EQ(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, corners), NavMeshPathStatus::PathComplete);
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.front().x, -5, 0.01f);
    EXPECT_NEAR(corners.back().x, 5, 0.01f);
    // Round an end of the wall, an agent radius off it: two diagonals to (±0.95, 6.45) and the
    // stretch between them.
    EXPECT_NEAR(Length(corners), 2 * std::hypot(4.05f, 6.45f) + 1.9f, 0.6f);
    for (std::size_t i = 1; i < corners.size(); ++i)
        for (float t : {0.25f, 0.5f, 0.75f})
            EXPECT_FALSE(InWall(Vector3::Lerp(corners[i - 1], corners[i], t))) << i;

    // The island is out of reach: the walk ends at the nearest edge of the floor.
    EXPECT_EQ(NavMesh::CalculatePath({5, 0, 0}, {30, 0, 0}, corners), NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(corners.empty());
    EXPECT_NEAR(corners.back().x, 9.6f, 0.3f);

    EXPECT_EQ(NavMesh::CalculatePath({5, 0, 0}, {0, 0, 100}, corners), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(corners.empty());

    const auto far = NavMesh::FindNearestPoint({0, 0, 100});
    ASSERT_TRUE(far);
    EXPECT_NEAR(far->z, 9.6f, 0.3f);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 100}, 5.0f));
}

TEST_F(NavMeshTest, WithoutGroundThereIsNoSurface) {
    ASSERT_TRUE(NavMesh::Build(Arena()));
    EXPECT_FALSE(NavMesh::Build({{{0, 1, 0}, {1, 1, 1}, {}, false}}));
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_FALSE(NavMesh::FindNearestPoint({0, 0, 0}));
    std::vector<Vector3> corners{{1, 2, 3}};
    EXPECT_EQ(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, corners), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(corners.empty());
    EXPECT_FALSE(NavMesh::Build({}));
}

TEST_F(NavMeshTest, SameGeometrySamePath) {
    std::vector<Vector3> first, second;
    ASSERT_TRUE(NavMesh::Build(Arena()));
    NavMesh::CalculatePath({-7, 0, -3}, {6, 0, 4}, first);
    resetProcessState();
    ASSERT_TRUE(NavMesh::Build(Arena()));
    NavMesh::CalculatePath({-7, 0, -3}, {6, 0, 4}, second);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

}  // namespace
