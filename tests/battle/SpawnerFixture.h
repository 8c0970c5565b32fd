#pragma once
// The spawner tests' world: the enemy fixture's tables and events, a scene with spawn points, a
// wave table written per test, and an enemy cache that makes bare enemies and counts what is
// handed back to it.
#include <map>
#include <string>
#include <vector>

#include "arena/GameStatistics.h"
#include "battle/spawner/EnemyBornManager.h"
#include "data/tables/Tables.h"
#include "enemies/EnemyModelFixture.h"
#include "enemies/model/ResoucesLoading.h"

namespace hl::test {

class FakeEnemyCache final : public IEnemyCache {
public:
    // Like the game's loader: nothing for an id without an enemy row; a new enemy is hidden.
    EnemyModel* GetAndSetEnemy(std::string_view enemyId) override {
        if (!data::enemy::Instance().hasId(enemyId)) return nullptr;
        ++made;
        GameObject* go = GameObject::Create("cached_" + std::string(enemyId));
        GameObject::Create("model", go)->AddComponent<Animator>();
        auto* enemy = go->AddComponent<EnemyModel>();
        enemy->CreateEnemy(enemyId);
        enemy->ShowBody(false);
        return enemy;
    }
    void AddModelCache(EnemyModel& enemy) override { ++handedBack[&enemy]; }
    void RemoveAllDespawn() override { ++cleared; }

    int made = 0;
    int cleared = 0;
    std::map<const EnemyModel*, int> handedBack;
};

class SpawnerFixture : public EnemyFixture {
public:
    struct Row {
        std::string key;
        int wave = 1;
        int number = 0;
        std::string enemy = "grunt";
        int spawn = 1;
        float delay = 0;
        std::string person = "-1";
    };

protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        WriteEnemies({{"grunt", 1, 100}, {"civilian", 8, 50}});
        GameObject* born = GameObject::Create("bornPoint");
        for (int i = 1; i <= 3; ++i) {
            GameObject* p = GameObject::Create("spawnPoint_" + std::to_string(i), born);
            p->transform().SetPosition(Vector3{i * 10.0f, 0, 20});
        }
    }

    void WriteWaves(int level, const std::vector<Row>& rows) {
        std::vector<std::string> lines;
        for (const Row& r : rows)
            lines.push_back(r.key + "," + std::to_string(r.wave) + "," + std::to_string(r.number) + "," + r.enemy + "," +
                            std::to_string(r.spawn) + ",N1|N2," + std::to_string(r.delay) + "," + r.person + ",2,0,M1");
        WriteRows("level_" + std::to_string(level),
                  "ID,wave,enemy_number,enemy_ID,spawn_pos,attack_pos,spawn_delay,pm_ID,pm_spawn,pm_delay,pm_move", lines);
    }

    // The battle scene's spawner for campaign level `level` (its mode from WriteLevelModes),
    // started on the fake cache.
    EnemyBornManager* StartCampaign(int level) {
        PlayCampaign(level);
        return StartSpawner();
    }
    EnemyBornManager* StartSpawner() {
        spawner = GameObject::Create("EnemyBornManager")->AddComponent<EnemyBornManager>();
        spawner->SetEnemyCache(&cache);
        Step();
        return spawner;
    }

    void Arrive() { EventBus::Global().send<ev::PLAYER_FIRST_ARRIVED>(); }
    // The row's enemy dies, as a close-up or any other death would report it, killed by the
    // player (a level is never won without a kill).
    void Kill(const std::string& key) {
        EnemyModel* e = spawner->GetEnemy(key);
        ASSERT_NE(e, nullptr) << key;
        GameStatistics::addKillEnemyCount(1);
        e->BasicDead();
    }

    FakeEnemyCache cache;
    EnemyBornManager* spawner = nullptr;
};

}  // namespace hl::test
