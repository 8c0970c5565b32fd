// The avatar bomb: where the six land and a bomb's fall to its point.
#include <gtest/gtest.h>

#include "ExplosionFixture.h"

namespace hl::test {
namespace {

class AvatarBombTest : public ExplosionFixture {};

TEST_F(AvatarBombTest, GridOrderAndSpacing) {
    // A player at (10, 0, 5) turned to face +x: forward +x, right -z.
    const Vector3 pos{10, 0, 5}, forward{1, 0, 0}, right{0, 0, -1};
    const auto targets = AvatarBombTargets(pos, forward, right);
    const Vector3 base = pos + forward * 6 - right * 4;
    const float rf[6][2] = {{0, 0}, {0, 4}, {4, 0}, {4, 4}, {8, 0}, {8, 4}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Vector3 want = base + right * rf[i][0] - forward * rf[i][1];
        EXPECT_NEAR(Vector3::Distance(targets[static_cast<std::size_t>(i)], want), 0.0f, 1e-4f);
    }
}

TEST_F(AvatarBombTest, FallsFromAboveAndBlowsUpAtItsPoint) {
    Enemy under = MakeEnemy({0, 0, 0});
    Enemy aside = MakeEnemy({0, 0, 9});
    const Vector3 target{0, 0, 0};
    GameObject* go = ResoucesLoading::Spawn("AvatarBomb", target + Vector3(0, 10, 0), Quaternion());
    ItemUseData record = Record(9, 5, 30, 30);
    go->Events().send<ev::CREATE_AVATARBOMB>(DamageType::PlayerExplosion, record, target);
    Frames(25);  // 20 units/s: not yet down
    EXPECT_EQ(under.model->hp, 100);
    Frames(10);
    EXPECT_FLOAT_EQ(under.model->hp, 70);
    EXPECT_FLOAT_EQ(aside.model->hp, 100);
    EXPECT_EQ(ResoucesLoading::Pool().SpawnedCount("AvatarBomb"), 0u);
    EXPECT_EQ(ResoucesLoading::Pool().SpawnedCount("ef_quanpingbaozha"), 1u);
}

}  // namespace
}  // namespace hl::test
