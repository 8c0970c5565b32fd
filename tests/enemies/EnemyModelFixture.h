#pragma once
// The enemy tests' world: the profile fixture's temporary assets and store, the project's layers,
// small enemy tables written on demand (read once per process: write before the first use),
// enemies built by hand from a head, a torso and a hand, and the global events they send counted.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "arena/BodyPoints.h"
#include "battle/flow/GameModeManager.h"
#include "battle/spawner/EnemyBornManager.h"
#include "combat/fire/DamageInfo.h"
#include "combat/fire/Shooter.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "enemies/model/EnemyModel.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/TaskRegistry.h"
#include "platform/bt/TreeLoader.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "profile/ProfileFixture.h"
#include "profile/items/DropItem.h"

#ifndef HOLDLINE_ASSETS_DIR
#error "HOLDLINE_ASSETS_DIR names the shipped assets"
#endif

namespace hl::test {

// A task that keeps its tree running, so a tree stands in for an enemy's without acting.
class KeepRunning : public ActionTask {
public:
    static void Describe(TaskFields<KeepRunning>&) {}
    TaskStatus OnUpdate() override { return TaskStatus::Running; }
};

// What the enemy side sends over the global bus, counted.
struct EnemyEventLog {
    int dead = 0;     // "EnemyDead"
    int shows = 0;    // "EnemyDeadShow"
    int lastHead = -1;
    int drops = 0;    // "DROPITEM"
    int success = 0;  // "GameSucess_Mode"
    int fail = 0;     // "GameFail_Mode"
    int won = 0;      // "GameSucess": the mode manager decided the win
    std::vector<Subscription> subs;

    void Listen() {
        EventBus& bus = EventBus::Global();
        subs.push_back(bus.listen<ev::ENEMYDEAD_Model>([this](EnemyModel&) { ++dead; }));
        subs.push_back(bus.listen<ev::ENEMYDEAD_SHOW>([this](EnemyModel&, int head) {
            ++shows;
            lastHead = head;
        }));
        subs.push_back(bus.listen<ev::DROPITEM>([this](DropItem&) { ++drops; }));
        subs.push_back(bus.listen<ev::GAMESUCESS_MODE>([this](EnemyModel&) { ++success; }));
        subs.push_back(bus.listen<ev::GAMEFAIL_MODE>([this](EnemyModel&) { ++fail; }));
        subs.push_back(bus.listen<ev::GAMESUCESS>([this] { ++won; }));
    }
};

class EnemyFixture : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        std::filesystem::create_directories(AssetsRoot() / "settings");
        std::filesystem::copy_file(std::filesystem::path(HOLDLINE_ASSETS_DIR) / "settings" / "layers.json",
                                   AssetsRoot() / "settings" / "layers.json");
        TaskRegistry::Register<KeepRunning>("KeepRunning");
        events = {};
        events.Listen();
    }
    void TearDown() override {
        events.subs.clear();
        ProfileFixture::TearDown();
    }

    struct EnemyRow {
        std::string id;
        int type = 1;
        float hp = 100;
        float def = 10;
        std::string model = "1";
        std::string drop = "-1";
        std::string ai = "1";
    };
    static constexpr const char* kEnemyHeader =
        "enemy_ID,enemy_model,enemy_type,enemy_name,enemy_LV,enemy_HP,enemy_def,enemy_speed,enemy_atk,"
        "enemyAI_ID,wpn_all_ID,item_ID,item_power,drop_ID,enemy_points";
    void WriteEnemies(const std::vector<EnemyRow>& rows) {
        std::vector<std::string> lines;
        for (const EnemyRow& r : rows)
            lines.push_back(r.id + "," + r.model + "," + std::to_string(r.type) + ",Soldier,3," + std::to_string(r.hp) +
                            "," + std::to_string(r.def) + ",3.5,12," + r.ai + ",-1,-1,1," + r.drop + ",100");
        WriteRows("enemy", kEnemyHeader, lines);
        WriteTable("defense", "ID,def_head,def_body,def_limbs", {"1,0.3,1,1.2"});
    }
    // One `level` row per level: its mode.
    void WriteLevelModes(const std::map<int, int>& modeByLevel) {
        std::vector<std::string> lines;
        for (const auto& [level, mode] : modeByLevel) lines.push_back(std::to_string(level) + "," + std::to_string(mode));
        WriteRows("level", "ID,level_mode", lines);
    }
    void WriteRows(std::string_view name, std::string_view header, const std::vector<std::string>& rows) {
        std::ofstream out(AssetsRoot() / "tables" / (std::string(name) + ".csv"), std::ios::binary);
        out << "test table " << name << "\n" << header << "\n";
        for (const std::string& row : rows) out << row << "\n";
    }
    // A shipped asset (a prefab, say) copied into the test's assets.
    void CopyShipped(const std::filesystem::path& relativePath) {
        std::filesystem::create_directories((AssetsRoot() / relativePath).parent_path());
        std::filesystem::copy_file(std::filesystem::path(HOLDLINE_ASSETS_DIR) / relativePath, AssetsRoot() / relativePath,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void WriteFile(std::string_view relativePath, std::string_view text) {
        const auto p = AssetsRoot() / relativePath;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    // Campaign level `level` in the given mode (the mode manager reads it from the level row).
    static void PlayCampaign(int level) {
        GlobalData::Instance().m_curModeType = EN_MODETYPE::E_Adventure;
        GlobalData::Instance().m_levelNum = level;
        GameModeManager::Init();
    }

    // Level 1 on the shipped yard, the player arrived at the first cover: its first enemy, out of
    // the spawner and ready (null, with a failure recorded, when any of that did not happen).
    EnemyModel* FirstEnemyOfLevelOne() {
        PlayCampaign(1);
        EXPECT_TRUE(SceneManager::LoadScene("PlayScene_Yard").ok());
        Step();
        EnemyBornManager* spawner = EnemyBornManager::Instance();
        EXPECT_NE(spawner, nullptr);
        if (!spawner) return nullptr;
        EventBus::Global().send<ev::PLAYER_FIRST_ARRIVED>();
        Step(2, 0.1f);
        EnemyModel* first = spawner->GetEnemy("1");
        EXPECT_NE(first, nullptr);
        return first;
    }

    // An enemy object as the prefabs build one: a root with a tree, a model below it with the
    // animator's place, a head, a torso and a limb on the Enemy layer with ragdoll bodies, and a
    // right hand (holding a gun when asked). The model is created for `enemyId`.
    struct Body {
        EnemyModel* model = nullptr;
        GameObject* head = nullptr;
        GameObject* torso = nullptr;
        GameObject* limb = nullptr;
        GameObject* hand = nullptr;
    };
    Body MakeEnemy(const std::string& enemyId, bool withTree = false, bool withGun = false) {
        Body b;
        GameObject* root = GameObject::Create("enemy_" + enemyId);
        GameObject* shape = GameObject::Create("model", root);
        shape->AddComponent<Animator>();
        b.head = Part<HitPoint>(shape, "head");
        b.torso = Part<BodyPoint>(shape, "torso");
        b.limb = Part<void>(shape, "leg");
        b.hand = GameObject::Create("hand", shape);
        b.hand->AddComponent<RightHand>();
        if (withGun) b.hand->AddComponent<Shooter>();
        if (withTree) {
            auto* tree = root->AddComponent<BehaviorTree>();
            tree->SetTree(TestTree());
        }
        b.model = root->AddComponent<EnemyModel>();
        b.model->CreateEnemy(enemyId);
        return b;
    }

    // A collider on the Enemy layer with its ragdoll body and, unless void, a zone marker.
    template <class Marker>
    static GameObject* Part(GameObject* parent, const char* name) {
        GameObject* p = GameObject::Create(name, parent);
        p->SetLayer(6);
        p->AddComponent<SphereCollider>();
        p->AddComponent<Rigidbody>();
        if constexpr (!std::is_void_v<Marker>) p->AddComponent<Marker>();
        return p;
    }

    // Declares the variables the model writes into trees, and keeps running.
    static std::shared_ptr<const TreeAsset> TestTree() {
        static constexpr std::string_view kText = R"({
          "variables": {"m_aiState": {"type": "int", "default": 1}, "m_lastAiState": "int", "m_hit": "int",
                        "m_aiTime": "float", "m_aniTime": "float", "m_aiRandom": "float", "m_TimeCount": "float",
                        "SurrenderGo": "object"},
          "states": {"main": {"type": "KeepRunning"}}})";
        TreeLoadResult r = TreeLoader::Parse(kText, "test tree");
        EXPECT_TRUE(r) << r.error;
        return r.tree;
    }

    // A killing blow of that damage type striking `struck`.
    static DamageInfo Blow(DamageType type, GameObject* struck = nullptr) {
        DamageInfo d(nullptr, type, nullptr, 50);
        if (struck) d.GetHit().hit = Ref<Collider>(struck->GetComponent<Collider>());
        return d;
    }

    static void Step(int frames = 1, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) Engine::Instance().Step(dt);
    }

    EnemyEventLog events;
};

}  // namespace hl::test
