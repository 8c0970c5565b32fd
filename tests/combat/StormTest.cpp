// The boss's storm: warning, then a band of damage on the player for the skill's time.
#include <gtest/gtest.h>

#include "ExplosionFixture.h"
#include "combat/items/StormSkill.h"

namespace hl::test {
namespace {

class StormTest : public ExplosionFixture {
protected:
    // The player at the origin, the caster 10 ahead; the player's hit points lost to one storm
    // (0.2 s until the warning, 0.3 s of warning, 1 s of storm) played at `frame` seconds a frame.
    int StormLoss(RoleActionType pose, float frame) {
        Rig rig = MakeRig(Weapon(10), 100000);
        auto state = EventBus::Global().listen<ev::ROLESTATE>([pose] { return pose; });
        GameObject* caster = GameObject::Create("boss");
        caster->transform().SetPosition({0, 0, 10});
        GameObject* head = GameObject::Create("head", caster);
        head->transform().SetLocalPosition({0, 2, 0});
        head->AddComponent<HitPoint>();
        GameObject* go = GameObject::Create("storm");
        go->transform().SetPosition({0, 1, 10});
        StormSkill* storm = go->AddComponent<StormSkill>();
        Frames(1, frame);
        storm->InitSkill(0.2f, 0.3f, 1.0f, 1.0f, 20.0f, caster);
        Frames(static_cast<int>(2.0f / frame), frame);
        EXPECT_FALSE(storm->m_skilling);
        const int lost = 100000 - rig.data->GetCurHP();
        Destroy(rig.player);
        Destroy(caster);
        Destroy(go);
        Frames(1, frame);
        return lost;
    }
};

TEST_F(StormTest, StandingPlayerIsHitCrouchedIsNot) {
    EXPECT_GT(StormLoss(RoleActionType::E_Idle, 1.0f / 60), 0);
    EXPECT_EQ(StormLoss(RoleActionType::E_Crouch, 1.0f / 60), 0);
}

TEST_F(StormTest, DamageDoesNotDependOnTheFrameRate) {
    const int slow = StormLoss(RoleActionType::E_Idle, 1.0f / 30);
    const int fast = StormLoss(RoleActionType::E_Idle, 1.0f / 144);
    ASSERT_GT(slow, 0);
    // At most one fixed step apart, from where the frames cut the storm's start and end.
    EXPECT_NEAR(fast, slow, slow / 20 + 1);
}

TEST_F(StormTest, WithoutAPlayerTheStormNeverStarts) {
    GameObject* caster = GameObject::Create("boss");
    StormSkill* storm = GameObject::Create("storm")->AddComponent<StormSkill>();
    storm->InitSkill(0.1f, 0.1f, 1.0f, 1.0f, 20.0f, caster);
    Frames(60);
    EXPECT_FALSE(storm->m_skilling);
    EXPECT_EQ(BattlePool::Pool().SpawnedCount(StormSkill::kEffectPool), 0u);
}

}  // namespace
}  // namespace hl::test
