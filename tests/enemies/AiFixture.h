#pragma once
// The enemy-behaviour tests' world: the enemy fixture's tables and bodies, the shipped trees, the
// enemy tasks, a walkable floor, a row of three enemy covers "blindage_A/B/C" 20 units from a
// player at the origin (covers turned to face the player, so their points lie further away), and
// single-task trees run on an enemy with the soldier's variables.
#include <filesystem>
#include <string>
#include <vector>

#include "EnemyModelFixture.h"
#include "combat/role/PlayerData.h"
#include "enemies/ai/AIBehaviorTreeCache.h"
#include "enemies/ai/EnemyTask.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

namespace hl::test {

class AiFixture : public EnemyFixture {
protected:
    static constexpr float kCoverZ = 20.0f;

    void SetUp() override {
        EnemyFixture::SetUp();
        std::filesystem::copy(std::filesystem::path(HOLDLINE_ASSETS_DIR) / "trees", AssetsRoot() / "trees");
        RegisterEnemyAi();
        ASSERT_TRUE(NavMesh::Build({{{0, -0.5f, 10}, {30, 0.5f, 30}, {}, true}}));
        coverRoot = GameObject::Create("blindage");
        for (const auto& [name, x] : {std::pair{"A", -6.0f}, {"B", 0.0f}, {"C", 6.0f}}) {
            GameObject* c = GameObject::Create(std::string("blindage_") + name, coverRoot);
            c->transform().SetPosition({x, 0, kCoverZ});
            c->transform().SetRotation(Quaternion::Euler(0, 180, 0));
        }
        random.Reseed(7);
    }
    void TearDown() override {
        playerQuery.reset();
        EnemyModel::SetTreeSource(nullptr);  // the other enemy tests bring their own trees
        EnemyFixture::TearDown();
    }

    // enemyAI row "1" with these columns (the others 0).
    void WriteAi(const std::vector<std::pair<std::string, float>>& values) {
        std::string header = "enemyAI_ID";
        std::string row = "1";
        for (const auto& [column, value] : values) {
            header += "," + column;
            row += "," + std::to_string(value);
        }
        WriteRows("enemyAI", header, {row});
    }

    // A player at the origin with its head at 1.6 and its body at 1.0, answering "GetPlayerData".
    GameObject* MakePlayer() {
        GameObject* p = GameObject::Create("player");
        player = p->AddComponent<PlayerData>();
        GameObject::Create("head", p)->AddComponent<HitPoint>();
        p->transform().Find("head")->SetLocalPosition({0, 1.6f, 0});
        GameObject::Create("body", p)->AddComponent<BodyPoint>();
        p->transform().Find("body")->SetLocalPosition({0, 1.0f, 0});
        playerQuery = EventBus::Global().listen<ev::GETPLAYERDATA_Data>([this] { return player; });
        return p;
    }

    // A soldier of row `id` with the tree of its type, a walking agent, standing at `at`, its
    // magazine and fire rate set, its attack points given.
    EnemyModel* MakeSoldier(const std::string& id, const Vector3& at, std::vector<std::string> attackPoints,
                            int magazine = 3, float fireRate = 4.0f) {
        Body b = MakeEnemy(id, true);
        EnemyModel* e = b.model;
        e->transform().SetPosition(at);
        e->gameObject().AddComponent<NavMeshAgent>();
        e->attack_pos = std::move(attackPoints);
        e->GetWeaponData().SetWeapon_magazine_size(static_cast<float>(magazine));
        e->GetWeaponData().SetWeapon_fire_rate(fireRate);
        e->m_hitPoint->transform().SetLocalPosition({0, 1.6f, 0});
        e->GetBehaviorTree()->SetRandom(&random);
        return e;
    }

    // A tree of the given states (name, node), with the variables the soldier trees declare.
    static std::shared_ptr<const TreeAsset> Tasks(const std::vector<std::pair<std::string, std::string>>& states) {
        std::string text = R"({"variables": {
            "m_aiState": "int", "m_lastAiState": "int", "m_hit": "int", "m_aiTime": "float", "m_aniTime": "float",
            "m_cdTime": "float", "m_aiRandom": "float", "m_currentBulletCount": "int", "m_stand": "int",
            "m_r_aim": "float", "m_aimTarget": "object", "m_rpg_target": "point", "m_nextTarget": "point",
            "m_lastTarget": "point", "m_allTarget": "pointList", "m_allTargetDic": "blindageMap",
            "m_firstArrive": "bool", "m_alert": "bool", "NextPointDir": {"type": "int", "default": 1},
            "m_target": "point", "m_from": "point", "m_to": "point", "m_curSkillId": "text",
            "m_blindCount": "int", "m_allBlindageTarget": "pointList", "m_nextTargetIndex": "int",
            "SurrenderGo": "object", "KidnapGO": "object", "m_lskillIds": "textList",
            "m_skillCdTime": "textFloatMap", "m_skillStr": "text", "m_skillType": "float", "m_skillId": "text",
            "m_targetParam": "float", "m_sharedValue": "float", "m_sheetTime": "float", "m_flyTim": "float",
            "m_axeTime": "float", "m_effectID": "int", "m_wave": "int", "m_guidspecial": "int",
            "m_sharedRadius": "float", "m_sharedDamage": "float"},
          "globals": {"m_allNextTarget": "pointList"},
          "states": {)";
        for (std::size_t i = 0; i < states.size(); ++i)
            text += (i ? ", \"" : "\"") + states[i].first + "\": " + states[i].second;
        text += "}}";
        TreeLoadResult r = TreeLoader::Parse(text, "task tree");
        EXPECT_TRUE(r) << r.error;
        return r.tree;
    }

    // `e` runs a tree of these states from now on, its variables at their defaults. The task tests
    // tick by hand (Do) at game times they set (At), without engine frames.
    void Load(EnemyModel& e, const std::vector<std::pair<std::string, std::string>>& states) {
        BehaviorTree* tree = e.GetBehaviorTree();
        tree->SetTree(Tasks(states));
        tree->SetRandom(&random);
        tree->EnableBehavior();
    }
    // One pass of a state from its root; its result.
    static TaskStatus Do(EnemyModel& e, const std::string& state) {
        BehaviorTree* tree = e.GetBehaviorTree();
        if (tree->state() != state) tree->SetState(state);
        tree->Tick();
        return tree->executionStatus();
    }
    // A tree of the one task `node`, run once.
    TaskStatus Run(EnemyModel& e, const std::string& node) {
        Load(e, {{"main", node}});
        return Do(e, "main");
    }
    static TaskStatus Tick(EnemyModel& e) { return Do(e, e.GetBehaviorTree()->state()); }
    static void At(double gameTime) { Time::state().time = gameTime; }
    // An enemy for the one-task trees: row "e" of type `type`, loaded.
    EnemyModel* MakeLoaded(const std::string& id = "e") {
        EnemyModel* e = MakeSoldier(id, {0, 0, 10}, {"A", "B", "C"});
        e->Activate();
        return e;
    }

    static Variables& Vars(EnemyModel& e) { return e.GetBehaviorTree()->variables(); }
    static PointList& Claimed() { return *GlobalVariables().Find<PointList>("m_allNextTarget"); }

    GameObject* coverRoot = nullptr;
    PlayerData* player = nullptr;
    Subscription playerQuery;
    Random random{7};
};

}  // namespace hl::test
