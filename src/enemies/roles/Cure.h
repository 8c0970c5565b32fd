#pragma once
// Healing shown on screen. CureEnemy, on every enemy, takes "AddEnemyHp" (a share of its maximum
// hit points) from a healer and shows the heal effect over its head; the effect (CureCtrl) hides
// itself 3 s after it shows. CurePolice shows the same effect over the player when the heal
// button is used ("SkillAddHP"), and gives the player the poison receiver (DebufDamage).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"

namespace hl {

class EnemyModel;

inline constexpr const char* kCureEffect = "effect/ef_zhiliao";

class CureEnemy final : public Component {
public:
    std::string m_curePrefeb = kCureEffect;
    GameObject* m_cureObj = nullptr;
    EnemyModel* m_enemyModel = nullptr;

    void Start() override;
    void OnDestroy() override { m_subs.clear(); }
    // Never above enemy_HP; nothing for a dead enemy.
    void AddHp(float fraction);

private:
    std::vector<Subscription> m_subs;
};

class CureCtrl final : public Component {
public:
    float m_cureTimeCount = 3.0f;
    double m_cureTime = 0;

    void Start() override;
    void OnEnable() override;
    void Update() override;
};

class CurePolice final : public Component {
public:
    std::string m_curePrefeb = kCureEffect;
    GameObject* m_cureObj = nullptr;

    void Start() override;
    void Update() override;
    void OnDestroy() override { m_subs.clear(); }
    void AddHp();

private:
    void bind();
    std::vector<Subscription> m_subs;
};

// The heal effect as a hidden child of `parent` at `anchor`; null when it cannot be made.
GameObject* MakeCureEffect(const std::string& path, GameObject& parent, const Transform& anchor);

void RegisterCureComponents();

}  // namespace hl
