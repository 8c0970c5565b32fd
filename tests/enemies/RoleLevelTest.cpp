#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EnemyModelFixture.h"
#include "battle/RegisterGameComponents.h"
#include "battle/spawner/EnemyBornManager.h"
#include "combat/role/PlayerData.h"
#include "enemies/model/ResoucesLoading.h"
#include "enemies/roles/Cannon.h"
#include "enemies/roles/CountDown.h"
#include "enemies/roles/Cure.h"
#include "enemies/roles/ZombieParts.h"
#include "platform/Resources.h"
#include "platform/pool/ObjectPool.h"
#include "platform/scene/SceneManager.h"
#include "profile/PlayerDataManager.h"

using namespace hl;
using hl::test::EnemyFixture;

namespace {

constexpr int kSavePeople = 3;

// Level 1 on the shipped yard with a wave table of its own: the shipped assets are copied and the
// test writes level 1's waves (and mode) before the battle starts.
class RoleLevelTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        const std::filesystem::path shipped(HOLDLINE_ASSETS_DIR);
        for (const char* dir : {"tables", "scenes", "resources", "trees", "controllers", "settings"})
            std::filesystem::copy(shipped / dir, AssetsRoot() / dir,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        RegisterGameComponents();
    }
    void TearDown() override {
        EnemyModel::SetTreeSource(nullptr);
        EnemyFixture::TearDown();
    }

    // Level 1's waves: one row per string of "enemy_ID,spawn_pos,attack_pos,spawn_delay,pm_ID,
    // pm_spawn,pm_delay,pm_move,kidnap_ID" (all in wave 1).
    void Waves(const std::vector<std::string>& rows) {
        std::vector<std::string> lines;
        int key = 1;
        for (const std::string& r : rows) {
            std::vector<std::string> c;
            std::stringstream ss(r);
            for (std::string cell; std::getline(ss, cell, ',');) c.push_back(cell);
            lines.push_back(std::to_string(key++) + ",1,0," + c[0] + "," + c[1] + "," + c[2] + "," + c[3] + "," + c[4] +
                            "," + c[5] + "," + c[6] + "," + c[7] + "," + c[8]);
        }
        WriteRows("level_1", "ID,wave,enemy_number,enemy_ID,spawn_pos,attack_pos,spawn_delay,pm_ID,pm_spawn,pm_delay,pm_move,kidnap_ID",
                  lines);
    }
    // Level 1's row with another mode.
    void Mode(int mode) {
        const auto path = AssetsRoot() / "tables" / "level.csv";
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string from = "\n1,货场初战 1-1,Yard,1,";
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, from.size(), "\n1,货场初战 1-1,Yard," + std::to_string(mode) + ",");
        std::ofstream(path, std::ios::binary) << text;
    }

    // Into the yard with a fresh profile, until the player reached the first cover and the waves
    // are out.
    EnemyBornManager* Start() {
        PlayCampaign(1);
        PlayerDataManager::GetInstance().LoadOrCreate();
        PlayerDataManager::GetInstance().Init();
        int arrived = 0;
        const Subscription arrival = EventBus::Global().listen<ev::PLAYER_FIRST_ARRIVED>([&arrived] { ++arrived; });
        EXPECT_TRUE(SceneManager::LoadScene("PlayScene_Yard").ok());
        EXPECT_TRUE(Until([&] { return arrived > 0; }, 20)) << "the player never reached the first cover";
        Step(2, 0.1f);
        EnemyBornManager* spawner = EnemyBornManager::Instance();
        EXPECT_NE(spawner, nullptr);
        return spawner;
    }
    static PlayerData* Player() { return EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr); }
    // Steps of 0.1 s until `done`, at most `seconds`; whether it came.
    template <class F>
    static bool Until(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
            if (done()) return true;
            Step(1, 0.1f);
        }
        return done();
    }
    static int AiState(EnemyModel* e) { return e->GetBehaviorTree()->GetVariable<int>("m_aiState"); }
};

// A kidnapper walks up behind his hostage and threatens it: left alone, his count-down ends the
// hostage and the level is lost; shot first, the hostage is freed, runs and lives.
TEST_F(RoleLevelTest, AKidnapperKillsHisHostageWhenLeftAloneAndFreesItWhenShot) {
    for (const bool shoot : {false, true}) {
        SCOPED_TRACE(shoot ? "kidnapper shot" : "left alone");
        Mode(kSavePeople);
        // The kidnapper comes after his hostage has walked in; his row is its own hostage's row. A
        // rifleman keeps the battle going after the kidnapper falls.
        Waves({"3012,3,M3,6,3011,3,0,M3|N3,1", "1001,5,F5|M6|N4,0,-1,-1,-1,-1,-1"});
        EnemyBornManager* spawner = Start();
        ASSERT_NE(spawner, nullptr);
        EnemyModel* kidnapper = spawner->GetEnemy("1");
        EnemyModel* hostage = spawner->GetPeople("1");
        ASSERT_TRUE(kidnapper && hostage);
        const Vector3 spawned = hostage->transform().position();
        ASSERT_TRUE(Until([&] { return AiState(hostage) == 22; }, 20)) << "taken, then threatened";
        EXPECT_GT(Vector3::Distance(hostage->transform().position(), spawned), 3.0f) << "it walked in first";
        const CountDownData* countDown = CountDownCtrl::Instance().Find(&kidnapper->gameObject());
        ASSERT_NE(countDown, nullptr) << "the count-down over the hostage";
        const Vector3 behind = hostage->transform().position() + hostage->transform().rotation() * Vector3{0, 0, -1};
        EXPECT_LT(Vector3::Distance(kidnapper->transform().position(), behind), 1.0f) << "he stands behind it";

        if (!shoot) {
            ASSERT_TRUE(Until([&] { return hostage->IsDead(); }, kidnapper->Item_power() + 2)) << "the count-down ran out";
            Step(5, 0.1f);
            EXPECT_EQ(events.fail, 1) << "the level is lost";
        } else {
            DamageInfo blow = Blow(DamageType::PlayerBullet, kidnapper->m_hitPoint ? &kidnapper->m_hitPoint->gameObject() : nullptr);
            kidnapper->Dead(0, blow);
            ASSERT_TRUE(Until([&] { return AiState(hostage) == 23; }, 2)) << "freed, it runs";
            const Vector3 from = hostage->transform().position();
            Step(static_cast<int>((kidnapper->Item_power() + 3) * 10), 0.1f);
            EXPECT_FALSE(hostage->IsDead()) << "the count-down closed with him";
            EXPECT_EQ(events.fail, 0);
            EXPECT_GT(Vector3::Distance(hostage->transform().position(), from), 2.0f);
        }
        TearDown();
        SetUp();
    }
}

// The healing drone flies in and raises a hurt rifleman near its stop.
TEST_F(RoleLevelTest, AHealingDroneRaisesAHurtSoldier) {
    Waves({"1001,3,M3|N3,0,-1,-1,-1,-1,-1", "3016,1,M4|M3,0,-1,-1,-1,-1,-1"});
    EnemyBornManager* spawner = Start();
    ASSERT_NE(spawner, nullptr);
    EnemyModel* soldier = spawner->GetEnemy("1");
    EnemyModel* drone = spawner->GetEnemy("2");
    ASSERT_TRUE(soldier && drone);
    ASSERT_TRUE(Until([&] { return soldier->Loaded() && drone->Loaded(); }, 5));
    soldier->SetEnemy_CurrentHp(soldier->enemy_HP * 0.3f);
    ASSERT_TRUE(Until([&] { return soldier->Enemy_CurrentHp() > soldier->enemy_HP * 0.3f + 1; }, 25))
        << "healed; the drone is at " << drone->transform().position().x << "," << drone->transform().position().z;
    EXPECT_LE(soldier->Enemy_CurrentHp(), soldier->enemy_HP);
}

// An enemy turret takes its place behind its cover facing the player, and fires at him inside its
// fan; turned away, it never fires.
TEST_F(RoleLevelTest, ATurretHitsThePlayerInsideItsFanAndNotOutside) {
    for (const bool facing : {true, false}) {
        SCOPED_TRACE(facing ? "the player in its fan" : "the turret turned away");
        Waves({"3017,3,N3,0,-1,-1,-1,-1,-1"});
        EnemyBornManager* spawner = Start();
        ASSERT_NE(spawner, nullptr);
        EnemyModel* turret = spawner->GetEnemy("1");
        ASSERT_NE(turret, nullptr);
        ASSERT_TRUE(Until([&] { return turret->Loaded() && AiState(turret) != 0; }, 5)) << "set up";
        GameObject* cover = GameObject::Find("blindage/blindage_N3");
        ASSERT_NE(cover, nullptr);
        EXPECT_LT(Vector3::Distance(turret->transform().position(), cover->transform().position()), 2.0f)
            << "behind its cover";
        PlayerData* player = Player();
        ASSERT_NE(player, nullptr);
        if (!facing) turret->transform().Rotate({0, 180, 0});
        const int before = player->GetCurHP();
        Step(60, 0.1f);
        if (facing) {
            EXPECT_LT(player->GetCurHP(), before) << "hit";
        } else {
            EXPECT_EQ(player->GetCurHP(), before) << "never fired";
        }
        TearDown();
        SetUp();
    }
}

// A bomb zombie runs at the player's cover and blows up there, hurting the player.
TEST_F(RoleLevelTest, ABombZombieExplodesAtThePlayer) {
    Waves({"3020,3,N3,0,-1,-1,-1,-1,-1"});
    EnemyBornManager* spawner = Start();
    ASSERT_NE(spawner, nullptr);
    EnemyModel* zombie = spawner->GetEnemy("1");
    ASSERT_NE(zombie, nullptr);
    PlayerData* player = Player();
    ASSERT_NE(player, nullptr);
    const int before = player->GetCurHP();
    Vector3 last;
    ASSERT_TRUE(Until(
        [&] {
            if (!zombie->IsDead()) last = zombie->transform().position();
            return zombie->IsDead();
        },
        40))
        << "it got to " << last.x << "," << last.z;
    const Vector3 p = player->transform().position();
    EXPECT_LT(Vector3::Distance({last.x, 0, last.z}, {p.x, 0, p.z}), 4.0f)
        << "it blew up at " << last.x << "," << last.z << ", the player at " << p.x << "," << p.z;
    Step(10, 0.1f);
    EXPECT_LT(player->GetCurHP(), before) << "the blast and its fire hurt";
    EXPECT_EQ(events.dead, 1);
}

}  // namespace

namespace {

// In the yard the player can be poisoned, and his heal shows over his head.
TEST_F(RoleLevelTest, ThePlayerTakesPoisonAndShowsHisHeal) {
    Waves({"1001,5,F5|M6|N4,0,-1,-1,-1,-1,-1"});
    ASSERT_NE(Start(), nullptr);
    PlayerData* player = Player();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->gameObject().GetComponent<DebufDamage>(), nullptr);
    auto* cure = GameObject::Find("Player")->GetComponent<CurePolice>();
    ASSERT_NE(cure, nullptr);
    ASSERT_NE(cure->m_cureObj, nullptr);
    EXPECT_FALSE(cure->m_cureObj->activeSelf());
    EventBus::Global().send<ev::SKILLADDHP>();
    EXPECT_TRUE(cure->m_cureObj->activeSelf());

    const int before = player->GetCurHP();
    ItemUseData venom;
    venom.item_ID = "5102";  // the thrower's venom: 4 a pulse
    venom.m_shot_gap = 0.5f;
    venom.m_shot_time = 2.0f;
    DamageInfo burn(nullptr, DamageType::ZombieExplosion, nullptr, 0);
    player->gameObject().Events().send<ev::DEBUFF_CREATE_DamageItem>(burn, venom);
    Step(30, 0.1f);
    EXPECT_LT(player->GetCurHP(), before);
    EXPECT_GE(player->GetCurHP(), before - 6 * 8) << "a few small pulses";
}

}  // namespace
