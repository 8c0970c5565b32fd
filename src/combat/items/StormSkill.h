#pragma once
// The gunner boss's storm: after a delay a warning band towards the player, then for the skill's
// time a swept band of damage from the caster's head to the player. The damage is dealt once
// per fixed step, so a faster frame rate does not hurt more.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TimerUtil.h"

namespace hl {

class StormSkill final : public Component {
public:
    static constexpr const char* kEffectPool = "ef_M_zombie_boss1@storm";

    Ref<GameObject> m_player;
    float m_earlyDuration = 0;
    float m_skillDuration = 0;
    float m_skillScale = 0;
    float m_skillDamage = 0;
    bool m_skilling = false;
    Ref<GameObject> m_own;
    Ref<GameObject> m_effect;

    void InitSkill(float earlyBt, float earlyDt, float skillDt, float skillScale, float skillDamage, GameObject* own);
    void ShowWarning();
    void Destroy(GameObject* warning);
    void FixedUpdate() override;
    void FireSkill();
    void OnDisable() override;

private:
    void cancelTimers();

    TimerUtil::TimerId m_showTimer{};
    TimerUtil::TimerId m_endWarningTimer{};
};

}  // namespace hl
