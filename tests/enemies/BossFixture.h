#pragma once
// The boss tests' world: the enemy-behaviour world, a wave spawner whose enemies are the
// fixture's soldiers (so the king's minions are real, released and loaded), the king of row
// "king" and his minions, and a player collider that a boss's blow can strike.
#include <map>
#include <string>
#include <vector>

#include "AiFixture.h"
#include "battle/spawner/EnemyBornManager.h"
#include "data/Layers.h"
#include "arena/ColliderCache.h"
#include "arena/TimeScale.h"
#include "enemies/boss/BossParts.h"
#include "enemies/model/ResoucesLoading.h"
#include "platform/physics/Collider.h"
#include "profile/PlayerDataManager.h"

namespace hl::test {

class BossFixture : public AiFixture {
protected:
    // Enemies made by the fixture, with trees and walking agents, standing at the covers' side.
    class Cache final : public IEnemyCache {
    public:
        explicit Cache(BossFixture& f) : fixture(f) {}
        EnemyModel* GetAndSetEnemy(std::string_view enemyId) override {
            EnemyModel* e = fixture.MakeSoldier(std::string(enemyId), {0, 0, 10}, {"A", "B", "C"});
            e->ShowBody(false);
            return e;
        }
        void AddModelCache(EnemyModel&) override {}
        void RemoveAllDespawn() override {}
        BossFixture& fixture;
    };

    void SetUp() override {
        AiFixture::SetUp();
        WriteEnemies({{"king", 13, 1000}, {"grunt", 1, 100}});
        WriteAi({{"skill_1", 31}});
        WriteRows("boss_skill", "skill_ID,skill_type,param_1,param_2,param_3,param_4,param_5,param_6",
                  {"31,1,0,0,0,1.5,12,80", "32,1,0,0,1,0,0,0", "33,1,0,0,2,0,0,0"});
        GameObject* born = GameObject::Create("bornPoint");
        GameObject::Create("spawnPoint_1", born)->transform().SetPosition({0, 0, 12});
    }
    void TearDown() override {
        cache.reset();
        AiFixture::TearDown();
    }

    // A level of its own (the table reader keeps what it read) with the king and `minions` grunts
    // in its one wave, all released and loaded.
    EnemyModel* StartWithMinions(int minions) {
        const int level = ++m_level;
        std::vector<std::string> rows{"king,1,0,king,1,A|B,0,-1,-1,-1,-1,-1"};
        for (int i = 1; i <= minions; ++i) rows.push_back("m" + std::to_string(i) + ",1,0,grunt,1,B|C,0,-1,-1,-1,-1,-1");
        WriteRows("level_" + std::to_string(level), "ID,wave,enemy_number,enemy_ID,spawn_pos,attack_pos,spawn_delay,pm_ID,pm_spawn,pm_delay,pm_move,kidnap_ID",
                  rows);
        WriteLevelModes({{level, 1}});
        PlayCampaign(level);
        // As a new battle scene starts: the last level's end (and the board it paused for) is over.
        PlayerDataManager::GetInstance().GameBegin();
        PauseGameManager::Instance().ResetAll();
        cache = std::make_unique<Cache>(*this);
        spawner = GameObject::Create("EnemyBornManager")->AddComponent<EnemyBornManager>();
        spawner->SetEnemyCache(cache.get());
        Step(1, 0.02f);
        EventBus::Global().send<ev::PLAYER_FIRST_ARRIVED>();
        Step(2, 0.02f);
        EnemyModel* king = spawner->GetEnemy("king");
        EXPECT_NE(king, nullptr);
        EXPECT_TRUE(king && king->Loaded());
        return king;
    }
    EnemyModel* Minion(int n) const { return spawner->GetEnemy("m" + std::to_string(n)); }

    // Takes blows for the player body.
    class Receiver final : public Component, public IDamageReceiver {};

    // A player body on the Police layer at `at`, for the blows to strike.
    GameObject* PlayerBody(const Vector3& at) {
        GameObject* body = GameObject::Create("playerBody");
        body->SetLayer(Layers::Get().Police);
        body->transform().SetPosition(at);
        body->AddComponent<SphereCollider>();
        body->AddComponent<Receiver>();
        ColliderCache::Instance().Add(body, body);
        shakes = EventBus::Global().listen<ev::SHAKECAMERA>([this](int, Vector3) { ++shaken; });
        return body;
    }

    std::unique_ptr<Cache> cache;
    EnemyBornManager* spawner = nullptr;
    Subscription shakes;
    int shaken = 0;

private:
    int m_level = 1;
};

}  // namespace hl::test
