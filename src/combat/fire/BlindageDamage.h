#pragma once
// Cover barriers. Player and partner bullets wear down every barrier except the stone ones
// (parent "barrier_shiTou"), which shelter the player and only enemy bullets wear down. At 0 hit
// points the barrier breaks and goes away until "NEWLEVEL".
//
// BlindageHP, on the group object above the barriers, gives them their hit points from the
// level row: "enemy_blindageHP" for the group "blindage" (the enemies' cover), "player_blindageHP"
// for "barrier" (the player's). A missing value (-1) means the default, not a barrier that breaks
// at the first hit.
#include <string_view>
#include <vector>

#include "arena/ColliderCache.h"
#include "combat/fire/BattleUtil.h"
#include "combat/fire/DamageInfo.h"
#include "platform/Component.h"
#include "platform/EventBus.h"

namespace hl {

class BlindageHP final : public Component {
public:
    static constexpr std::string_view kEnemyGroup = "blindage";
    static constexpr std::string_view kPlayerGroup = "barrier";
    static constexpr float kDefaultHp = 500.0f;

    void Awake() override;
    void OnDestroy() override;

    // The level row's value for this group, or kDefaultHp when the row has none.
    float ReadHp() const;
    float hp() const { return m_hp; }
    // Every barrier below back to full hit points, shown again.
    void Restore();

private:
    float m_hp = kDefaultHp;
    Subscription m_onNewLevel;
};

class BlindageDamage : public Component, public IDamageReceiver {
public:
    static constexpr std::string_view kStoneParent = "barrier_shiTou";
    static constexpr std::string_view kBreakSound = "fight_stone_broken";
    static constexpr float kHitSoundDelay = 0.25f;
    static constexpr int kBreakGuideStep = 13;

    float m_maxHp = BlindageHP::kDefaultHp;
    float m_currentHp = BlindageHP::kDefaultHp;

    void Awake() override;
    void OnDestroy() override;

    void Damage(DamageInfo& damage);
    void GetDamage(DamageInfo& damage, AttackStu& stu);
    // Whether an attack of this type wears this barrier down.
    bool Counts(DamageType type) const;
    void SetMaxHp(float hp);
    bool broken() const { return m_broken; }

protected:
    // After the barrier broke and hid.
    virtual void Broken() {}

private:
    bool m_broken = false;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
