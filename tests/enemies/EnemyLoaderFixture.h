#pragma once
// Enemies made by the battle's enemy loader from a prefab of the shipped shape: rows "a" and "b"
// (type 1, one model, so a dead "a" comes back as "b") and "c" (another type).
#include "EnemyModelFixture.h"
#include "combat/fire/FiringComponents.h"
#include "enemies/model/ResoucesLoading.h"

namespace hl::test {

// The shape of the shipped enemy prefabs: a model with head, torso and hand, a tree on the root.
inline constexpr std::string_view kLoaderPrefab = R"({
  "name": "enemy1",
  "components": [{"type": "BehaviorTree", "tree": "testTree", "startWhenEnabled": false}, {"type": "EnemyModel"}],
  "children": [{"name": "model", "components": [{"type": "Animator"}], "children": [
    {"name": "head", "layer": "Enemy", "components": [{"type": "SphereCollider"}, {"type": "Rigidbody"}, {"type": "HitPoint"}]},
    {"name": "torso", "layer": "Enemy", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}, {"type": "BodyPoint"}]},
    {"name": "hand", "components": [{"type": "RightHand"}]}]}]})";

inline constexpr std::string_view kLoaderTree = R"({
  "variables": {"m_aiState": {"type": "int", "default": 1}},
  "states": {"main": {"type": "KeepRunning"}}})";

class EnemyLoaderFixture : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        RegisterEngineComponents();
        RegisterBehaviorTreeComponents();
        RegisterEnemyModelComponents();
        RegisterFiringComponents();
        WriteEnemies({{"a", 1, 100}, {"b", 1, 150}, {"c", 5, 100}});
        WriteFile("resources/enemy1.json", kLoaderPrefab);
        WriteFile("trees/testTree.json", kLoaderTree);
        loader = ResoucesLoading::Instance();
    }

    // Kills `e` by the player and hands it back, as the spawner does at the death.
    void KillAndHandBack(EnemyModel& e) {
        DamageInfo blow = Blow(DamageType::PlayerBullet);
        e.Dead(0, blow);
        loader->AddModelCache(e);
    }

    ResoucesLoading* loader = nullptr;
};

}  // namespace hl::test
