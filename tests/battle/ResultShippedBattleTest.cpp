// Level 1 as shipped, won by shooting every enemy as it comes out: the success board opens and its
// rewards and stars are in the saved profile when the game starts again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/BodyPoints.h"
#include "arena/ColliderCache.h"
#include "arena/GameStatistics.h"
#include "battle/RegisterGameComponents.h"
#include "battle/result/DropItemDataManger.h"
#include "battle/spawner/EnemyBornManager.h"
#include "combat/fire/DamageHandler.h"
#include "combat/fire/DamageInfo.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/Layers.h"
#include "enemies/model/EnemyModel.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"
#include "profile/ProfileFixture.h"
#include "profile/SaveManager.h"

namespace hl {
namespace {

class ResultShippedBattleTest : public test::ProfileFixture {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;
    // Level 1's row: reward_coin and reward_exp.
    static constexpr int kLevelCoins = 100;
    static constexpr int kLevelExp = 120;

    void SetUp() override {
        ProfileFixture::SetUp();
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
        RegisterGameComponents();
        StartProfile();
        GlobalData::Instance().m_curModeType = EN_MODETYPE::E_Adventure;
        GlobalData::Instance().m_levelNum = 1;
    }

    // What the title screen does.
    static PlayerDataManager& StartProfile() {
        PlayerDataManager& p = PlayerDataManager::GetInstance();
        p.LoadOrCreate();
        p.Init();
        return p;
    }
    static int TotalExp() {
        const HeroData& hero = PlayerDataManager::GetInstance().m_playerData;
        return static_cast<int>(hero.hero_TotalEXP) + hero.hero_cur_EXP;
    }
    static GameObject* Shown(const std::string& name) { return GameObject::Find(name); }
    static std::string TextOf(const std::string& path) {
        GameObject* go = GameObject::Find(path, true);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }

    // Player shots on the head until the enemy has no hit points left, handed to whatever
    // receives damage for the struck collider, as the hit scan hands them.
    int ShootDead(EnemyModel& enemy, GameObject& shooter) {
        GameObject* head = enemy.m_hitPoint ? &enemy.m_hitPoint->gameObject() : nullptr;
        if (!head) return 0;
        GameObject* receiver = ColliderCache::Instance().GetRootDamages(head);
        if (!receiver) return 0;
        int shots = 0;
        while (enemy.GetEnemy_CurrentHp() > 0 && shots < 50) {
            DamageInfo shot(&shooter, DamageType::PlayerBullet, &shooter.transform(), 0.0f);
            shot.GetHit().hit = Ref<Collider>(head->GetComponent<Collider>());
            shot.GetHit().hit_pos = head->transform().position();
            receiver->Events().send<ev::DAMAGE>(shot);
            ++shots;
        }
        return shots;
    }
};

TEST_F(ResultShippedBattleTest, ShootingEveryEnemyWinsLevelOneAndItsRewardsAndStarsAreSaved) {
    PlayerDataManager& before = PlayerDataManager::GetInstance();
    const int gold = before.GoldMoney();
    const int diamonds = before.Diamonds();
    const int exp = TotalExp();

    const SceneLoadResult loaded = SceneManager::LoadScene("PlayScene_Yard");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    Engine::Instance().Step(kFrame);
    EnemyBornManager* spawner = EnemyBornManager::Instance();
    ASSERT_NE(spawner, nullptr);
    GameObject* player = GameObject::Find("Player", true);
    ASSERT_NE(player, nullptr);
    PlayerData* role = player->GetComponentInChildren<PlayerData>(true);
    ASSERT_NE(role, nullptr);
    const int rows = spawner->waveTable().size();
    ASSERT_GT(rows, 0);

    // The player runs to the first cover and the waves come; each enemy is shot as it wakes.
    std::vector<const EnemyModel*> shot;
    bool won = false;
    for (float t = 0; t < 200.0f && !won; t += kFrame) {
        Engine::Instance().Step(kFrame);
        std::vector<EnemyModel*> targets;
        for (Transform* e : spawner->GetActiveEnemys()) targets.push_back(e->gameObject().GetComponent<EnemyModel>());
        for (EnemyModel* e : targets)
            if (e && e->Loaded() && e->GetEnemy_CurrentHp() > 0 && ShootDead(*e, role->gameObject()) > 0) shot.push_back(e);
        won = Shown("resultSucessImage") != nullptr;
        ASSERT_EQ(Shown("resultFailImage"), nullptr) << "lost after " << t << " s";
    }
    ASSERT_TRUE(won) << "no success board; " << shot.size() << " of " << rows << " enemies shot";
    EXPECT_EQ(static_cast<int>(shot.size()), rows);
    EXPECT_EQ(GameStatistics::GetKillEnemyCount(), rows);
    EXPECT_EQ(GameStatistics::GetHitHeadCount(), rows);
    EXPECT_TRUE(GameStatistics::GetKillAllEnemy());
    // The board's timeline runs out (buttons, the experience bar).
    for (float t = 0; t < 6.0f; t += kFrame) Engine::Instance().Step(kFrame);

    // Tasks: all killed, a head shot, and over half the health left (nobody had time to aim).
    ASSERT_GE(GameStatistics::GetHpPercent(), 50);
    const int stars = 3;
    const int diamondLoot =
        DropItemDataManger::Instance().GetDropItemNumByType(DropItemDataManger::EN_DropItemType::e_diamond);
    EXPECT_EQ(TextOf("sceneUI/Canvas/dropDiamond/dropDiamondNum"), std::to_string(diamondLoot));
    EXPECT_EQ(TextOf("sceneUI/resultSucess/resultSucessImage/passImg/goldImg/coin_value"), std::to_string(kLevelCoins));
    PlayerDataManager& after = PlayerDataManager::GetInstance();
    EXPECT_EQ(after.GoldMoney(), gold + kLevelCoins);
    EXPECT_EQ(after.Diamonds(), diamonds + diamondLoot);
    EXPECT_EQ(TotalExp(), exp + kLevelExp);
    const int savedGold = after.GoldMoney();

    // A new start of the game over the same store.
    Restart();
    Resources::SetRoot(HOLDLINE_ASSETS_DIR);
    PlayerDataManager& again = StartProfile();
    EXPECT_EQ(again.GoldMoney(), savedGold);
    EXPECT_EQ(again.Diamonds(), diamonds + diamondLoot);
    EXPECT_EQ(TotalExp(), exp + kLevelExp);
    SaveManager& save = SaveManager::Instance();
    EXPECT_EQ(save.loadLevelStatusForLevel(1), 2) << "level 1 won";
    EXPECT_EQ(save.loadLevelStarForLevel(1), stars);
    EXPECT_GE(save.loadLevelStatusForLevel(2), 1) << "level 2 open";
}

// Killed at the first cover: the revive is offered, and when nobody answers its clock the battle
// ends on the failure board with nothing won.
TEST_F(ResultShippedBattleTest, APlayerKilledIsOfferedTheReviveAndUnansweredEndsOnTheFailureBoard) {
    int arrived = 0;
    const Subscription arrival = EventBus::Global().listen<ev::PLAYER_FIRST_ARRIVED>([&] { ++arrived; });
    ASSERT_TRUE(SceneManager::LoadScene("PlayScene_Yard").ok());
    for (float t = 0; t < 20.0f && arrived == 0; t += kFrame) Engine::Instance().Step(kFrame);
    ASSERT_EQ(arrived, 1);
    GameObject* player = GameObject::Find("Player", true);
    ASSERT_NE(player, nullptr);
    DamageHandler* receiver = nullptr;
    for (DamageHandler* h : player->GetComponentsInChildren<DamageHandler>(true))
        if (h->playerData()) receiver = h;
    ASSERT_NE(receiver, nullptr);
    Collider* body = nullptr;
    for (Collider* c : receiver->gameObject().GetComponentsInChildren<Collider>(true))
        if (c->gameObject().layer() == Layers::Get().Police) body = c;
    ASSERT_NE(body, nullptr);
    DamageInfo blast(nullptr, DamageType::EnemyExplosion, nullptr, 1.0e6f);
    blast.GetHit().hit = Ref<Collider>(body);
    receiver->gameObject().Events().send<ev::DAMAGE>(blast);

    bool offered = false;
    for (float t = 0; t < 40.0f && !Shown("resultFailImage"); t += kFrame) {
        Engine::Instance().Step(kFrame);
        offered = offered || Shown("ReBornPresent") != nullptr;
    }
    EXPECT_TRUE(offered);
    ASSERT_NE(Shown("resultFailImage"), nullptr);
    EXPECT_EQ(Shown("ReBornPresent"), nullptr);
    EXPECT_EQ(Shown("resultSucessImage"), nullptr);
    EXPECT_EQ(SaveManager::Instance().loadLevelStatusForLevel(1), 1) << "still open, not won";
    EXPECT_EQ(SaveManager::Instance().loadLevelStarForLevel(1), 0);
}

}  // namespace
}  // namespace hl
