/*
 * Checks the enemies' item tasks: healing those nearby, using the carried item and asking whether
 * there is one. Each test places enemies with chosen health and runs a one-task tree on one of
 * them through the fixture's Run. Healing is judged by the ADDENEMYHP events each enemy receives,
 * which At() counts in `heals`, with the amounts gathered in `shares`.
 */
#include <gtest/gtest.h>

#include <map>

#include "AiFixture.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

class AiItemTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        // Medic, rocket soldier and rifleman: items 403, 402 and none.
        WriteRows("enemy",
                  "enemy_ID,enemy_model,enemy_type,enemy_name,enemy_LV,enemy_HP,enemy_def,enemy_speed,enemy_atk,"
                  "enemyAI_ID,wpn_all_ID,item_ID,item_power,drop_ID,enemy_points",
                  {"medic,1,2,Medic,3,100,10,3.5,12,1,-1,403,1,-1,100", "rocket,1,6,Rocket,3,100,10,3.5,12,1,-1,402,1,-1,100",
                   "rifle,1,1,Rifle,3,100,10,3.5,12,1,-1,-1,1,-1,100"});
        WriteTable("defense", "ID,def_head,def_body,def_limbs", {"1,0.3,1,1.2"});
        // The enemy rows above all have enemyAI_ID 1, so this one row serves the three of them.
        WriteRows("enemyAI", "enemyAI_ID,aim_crouch", {"1,0"});
    }

    // Hides the fixture's At(double), which sets the game time. Tables must be written before this
    // is called, as the enemy is made from its row.
    EnemyModel* At(const std::string& id, const Vector3& p, float hp) {
        EnemyModel* e = MakeSoldier(id, p, {"A"});
        e->Activate();
        e->SetEnemy_CurrentHp(hp);
        // Entered at zero, so an enemy that is never healed still has a count.
        heals[e] = 0;
        // The subscription is kept in `subs` for the length of the test.
        subs.push_back(e->gameObject().Events().listen<ev::ADDENEMYHP>([this, e](float share) {
            ++heals[e];
            shares.push_back(share);
        }));
        return e;
    }

    std::map<EnemyModel*, int> heals;
    std::vector<float> shares;
    std::vector<Subscription> subs;
};

// Each living, hurt enemy in range is healed once however many of its body parts are in range;
// the healer too. The full, the dead and the far are not.
TEST_F(AiItemTest, HealingReachesEachHurtEnemyOnce) {
    EnemyModel* medic = At("medic", {0, 0, 10}, 50);
    // Narrow limits set by hand, so the shares can be checked against them at the end.
    medic->ItemData().item_damage_lower = 0.2f;
    medic->ItemData().item_damage_upper = 0.3f;
    EnemyModel* hurt = At("rifle", {2, 0, 10}, 40);
    EnemyModel* full = At("rifle", {-2, 0, 10}, 100);
    EnemyModel* dead = At("rifle", {0, 0, 12}, 30);
    DamageInfo blow = Blow(DamageType::PlayerBullet);
    // Has 30 of 100 health and lies 2 units from the medic, so only its death can keep it from
    // being healed.
    dead->Dead(0, blow);
    // Badly hurt but 20 units away, with a radius of 5: only the distance rules it out.
    EnemyModel* far = At("rifle", {0, 0, 30}, 10);

    EXPECT_EQ(Run(*medic, R"({"type": "AcCureEnemys", "fields": {"m_radius": 5}})"), TaskStatus::Success);
    EXPECT_EQ(heals[medic], 1);
    EXPECT_EQ(heals[hurt], 1);
    EXPECT_EQ(heals[full], 0);
    EXPECT_EQ(heals[dead], 0);
    EXPECT_EQ(heals[far], 0);
    for (float share : shares) {
        EXPECT_GE(share, 0.2f);
        EXPECT_LE(share, 0.3f);
    }
}

TEST_F(AiItemTest, NobodyToHealFails) {
    // Both enemies have their full 100 health, so even the medic is no target and the task fails.
    EnemyModel* medic = At("medic", {0, 0, 10}, 100);
    At("rifle", {2, 0, 10}, 100);
    EXPECT_EQ(Run(*medic, R"({"type": "AcCureEnemys"})"), TaskStatus::Failure);
}

// A rocket is used by firing it, a medical kit heals, anything else is no item to use.
TEST_F(AiItemTest, UsingTheEnemysItem) {
    // The three stand 10 units apart and the radius is 3, so the medic's kit reaches only the
    // medic, though all are hurt.
    EnemyModel* medic = At("medic", {0, 0, 10}, 60);
    EnemyModel* rocket = At("rocket", {10, 0, 10}, 60);
    EnemyModel* rifle = At("rifle", {-10, 0, 10}, 60);
    const std::string use = R"({"type": "AcUseItem", "fields": {"m_radius": 3}})";
    EXPECT_EQ(Run(*rocket, use), TaskStatus::Success);
    // Success without a heal shows that the rocket took the other way of being used.
    EXPECT_EQ(heals[rocket], 0);
    EXPECT_EQ(Run(*medic, use), TaskStatus::Success);
    EXPECT_EQ(heals[medic], 1);
    // The rifleman's item_ID is -1, so using an item and asking for one both fail.
    EXPECT_EQ(Run(*rifle, use), TaskStatus::Failure);
    EXPECT_EQ(Run(*rifle, R"({"type": "IsHaveItemId"})"), TaskStatus::Failure);
    EXPECT_EQ(Run(*medic, R"({"type": "IsHaveItemId"})"), TaskStatus::Success);
}

}  // namespace
