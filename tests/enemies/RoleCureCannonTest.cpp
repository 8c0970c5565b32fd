#include <gtest/gtest.h>

#include "AiFixture.h"
#include "enemies/roles/Cannon.h"
#include "enemies/roles/Cure.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

constexpr int kCannonType = 17;

class CureCannonTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        WriteRows("enemy", kEnemyHeader,
                  {"medic,1,2,Medic,1,100,0,3,10,1,-1,403,1,-1,100", "hurt,1,1,Rifleman,1,100,0,3,10,1,-1,-1,1,-1,100",
                   "cannon,1,17,Turret,1,500,0,0,10,1,-1,801,1,-1,100"});
        WriteRows("item_use",
                  "item_ID,item_type,item_name,item_range,item_damage_lower,item_damage_upper,atk_angle,item_cool,"
                  "item_HP,shot_gap,shot_time,shot_wpn",
                  {"403,3,Kit,0,0.1,0.1,0,0,0,0,0,-1", "801,7,Turret,10,0,0,90,0,2000,3,4,-1",
                   "802,7,Heavy,20,0,0,60,0,3000,2,4,-1"});
        WriteRows("enemyAI", "enemyAI_ID,aim_crouch", {"1,0"});
    }

    // A turret facing +z at `at`: the barrel child "m010_cannon/up" turned so its -y points ahead.
    static Cannon* MakeTurret(GameObject* root, const Vector3& at) {
        root->transform().SetPosition(at);
        GameObject* base = GameObject::Create("m010_cannon", root);
        GameObject* up = GameObject::Create("up", base);
        up->transform().SetLocalPosition({0, 1.2f, 0});
        up->transform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));
        return root->AddComponent<Cannon>();
    }
};

// Healing fills up to enemy_HP and never past it.
TEST_F(CureCannonTest, HealingNeverLiftsHitPointsAboveTheMaximum) {
    EnemyModel* e = MakeLoaded("hurt");
    Step(1, 0.1f);
    auto* cure = e->gameObject().GetComponent<CureEnemy>();
    ASSERT_NE(cure, nullptr) << "every enemy can be healed";
    const std::pair<float, float> cases[] = {{50.0f, 70.0f}, {95.0f, 100.0f}, {100.0f, 100.0f}};
    for (const auto& [before, after] : cases) {
        e->SetEnemy_CurrentHp(before);
        e->gameObject().Events().send<ev::ADDENEMYHP>(0.2f);
        EXPECT_FLOAT_EQ(e->Enemy_CurrentHp(), after) << "from " << before;
    }
    ASSERT_NE(cure->m_cureObj, nullptr);
    EXPECT_TRUE(cure->m_cureObj->activeSelf()) << "the heal shows";
    Step(16, 0.25f);
    EXPECT_FALSE(cure->m_cureObj->activeSelf()) << "and hides 3 s later";
}

// A medic's cast reaches a hurt soldier once, however many of his body parts are in range.
TEST_F(CureCannonTest, AHealReachesEachEnemyOncePerCast) {
    EnemyModel* medic = MakeSoldier("medic", {0, 0, 12}, {"A"});
    EnemyModel* hurt = MakeSoldier("hurt", {1, 0, 12}, {"A"});
    medic->Activate();
    hurt->Activate();
    Step(1, 0.1f);
    hurt->SetEnemy_CurrentHp(40.0f);
    EXPECT_EQ(Run(*medic, R"({"type": "AcCureEnemys", "fields": {"m_radius": 10}})"), TaskStatus::Success);
    EXPECT_FLOAT_EQ(hurt->Enemy_CurrentHp(), 50.0f);
    EXPECT_FLOAT_EQ(medic->Enemy_CurrentHp(), 100.0f);
}

// The fan seen from above: strictly inside the two halves, the barrel line included; its edges,
// far corner, and everything behind or out of range are outside; height does not matter.
TEST_F(CureCannonTest, TheFiringFanEdgesAndBehind) {
    const Vector3 turret{0, 1, 0}, barrel{0, 0, 1};
    const std::pair<Vector3, bool> cases[] = {
        {{0, 0, 5}, true},        // dead ahead, where an aimed barrel points
        {{2, 0, 5}, true},        {{-2, 0, 5}, true},   {{4.5f, 0, 5}, true},  // 42 degrees off
        {{5.5f, 0, 5}, false},    // 48 degrees off
        {{0, 0, 10}, false},      // the far corner itself
        {{0, 0, 10.5f}, false},   {{0, 0, -3}, false},  {{0, 8, 5}, true},
    };
    for (const auto& [point, inside] : cases)
        EXPECT_EQ(Cannon::CheckTargetInTriangleArea(turret, barrel, point, 90.0f, 10.0f), inside)
            << point.x << "," << point.y << "," << point.z;
    // On an edge is outside.
    EXPECT_FALSE(Cannon::CheckPointInTriangle({1, 0, 0}, {0, 0, 0}, {2, 0, 0}, {0, 0, 2}));
    EXPECT_TRUE(Cannon::CheckPointInTriangle({0.5f, 0, 0.5f}, {0, 0, 0}, {2, 0, 0}, {0, 0, 2}));
}

// An enemy turret takes the player only inside its fan: not behind it even as the only (so the
// nearest) target; once it has aimed, the player stays taken.
TEST_F(CureCannonTest, AnEnemyTurretTakesThePlayerOnlyInsideItsFan) {
    MakePlayer();
    Body body = MakeEnemy("cannon", true);
    Cannon* cannon = MakeTurret(&body.model->gameObject(), {0, 0, 0});
    ASSERT_TRUE(cannon->EnemySide());
    EXPECT_TRUE(cannon->Loaded());
    EXPECT_FLOAT_EQ(cannon->m_atkAngle, 90.0f);
    EXPECT_FLOAT_EQ(cannon->m_atkDis, 10.0f);
    GameObject* root = &player->gameObject();
    GameObject* target = &root->transform().Find("body")->gameObject();  // aimed at the body

    root->transform().SetPosition({0, 0, -4});
    EXPECT_EQ(cannon->GetScanTarget(), target) << "the nearest";
    EXPECT_EQ(cannon->UpdateTurret(), nullptr) << "behind the turret";
    cannon->ChangeCannonState(CannonState::S_Scan);
    cannon->ChangeCannonState(CannonState::S_Aim);
    EXPECT_NEAR(Vector3::Angle(cannon->Barrel(), {0, 0, 1}), 0.0f, 0.1f) << "no aim without a target";

    root->transform().SetPosition({3, 0, 6});
    cannon->ChangeCannonState(CannonState::S_Scan);
    cannon->ChangeCannonState(CannonState::S_Aim);
    const Vector3 to = (body.model->transform().Find("m010_cannon/up")->position() - target->transform().position());
    EXPECT_GT(Vector3::Angle(cannon->Barrel(), {0, 0, 1}), 10.0f) << "turned to the player";
    EXPECT_NEAR(Vector3::Angle(cannon->Barrel(), -to), 0.0f, 0.5f);
    EXPECT_EQ(cannon->UpdateTurret(), target) << "still taken once aimed straight at";
}

// Each level shows and arms the turrets its row lists; the others stay hidden and unloaded.
TEST_F(CureCannonTest, TheLevelRowShowsAndArmsItsTurrets) {
    WriteRows("level", "ID,level_mode,cannon_ID,cannon_points", {"1,1,802,2", "2,1,-1,-1"});
    GameObject* root = GameObject::Create("cannons");
    Cannon* turrets[2];
    for (int id : {1, 2}) {
        GameObject* c = GameObject::Create("cannon_" + std::to_string(id), root);
        c->AddComponent<SceneCannon>()->m_id = id;
        turrets[id - 1] = MakeTurret(c, {id * 5.0f, 0, 0});
    }
    auto* manager = GameObject::Create("Player")->AddComponent<CannonsManager>();
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        PlayCampaign(level);
        manager->AddSceneCannons();
        EXPECT_FALSE(turrets[0]->gameObject().activeSelf());
        EXPECT_FALSE(turrets[0]->Loaded());
        EXPECT_EQ(turrets[1]->gameObject().activeSelf(), level == 1);
        EXPECT_EQ(turrets[1]->Loaded(), level == 1);
        EXPECT_EQ(manager->m_endPosList.size(), level == 1 ? 1u : 0u);
    }
    PlayCampaign(1);
    manager->AddSceneCannons();
    EXPECT_FLOAT_EQ(turrets[1]->m_atkDis, 20.0f) << "armed with the level's turret item";
    EXPECT_FLOAT_EQ(turrets[1]->m_atkAngle, 60.0f);
}

// A broken barrier piece takes its pair with it: "break_3" takes "break_4"; "break_2" only itself.
TEST_F(CureCannonTest, BarrierPiecesBreakInPairs) {
    struct Case {
        const char* struck;
        std::vector<std::string> down;
    };
    const Case cases[] = {{"break_3", {"break_3", "break_4"}}, {"break_2", {"break_2"}}, {"break_5", {"break_5", "break_6"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.struck);
        GameObject* stone = GameObject::Create("barrier_shiTou");
        std::map<std::string, GameObject*> pieces;
        for (int i = 1; i <= 6; ++i) {
            GameObject* p = GameObject::Create("break_" + std::to_string(i), stone);
            p->AddComponent<BoxCollider>();
            p->AddComponent<CannonDamage>()->SetMaxHp(1.0f);
            pieces[p->name()] = p;
        }
        DamageInfo shot(nullptr, DamageType::EnemyBullet, nullptr, 5);
        pieces[c.struck]->Events().send<ev::DAMAGE>(shot);
        for (const auto& [name, piece] : pieces) {
            const bool down = std::find(c.down.begin(), c.down.end(), name) != c.down.end();
            EXPECT_EQ(piece->activeSelf(), !down) << name;
        }
    }
    EXPECT_EQ(CannonDamage::PairOf("break_1"), "break_2");
    EXPECT_EQ(CannonDamage::PairOf("break_6"), "");
}

}  // namespace
