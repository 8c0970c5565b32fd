#pragma once
// The avatar bomb button: a press asks the role to call the skill; the call drops six bombs
// 0.267 s apart on a grid in front of the player.
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/TimerUtil.h"
#include "platform/Vector3.h"
#include "profile/items/ItemUseData.h"

namespace hl {

class Text;

class PlaySkills final : public Component {
public:
    static constexpr int kItemId = 901;
    static constexpr float kDropGap = 0.267f;
    static constexpr float kDropHeight = 10.0f;

    std::array<Ref<GameObject>, 6> m_AvatarBomb;
    int m_curNum = 0;
    int m_ItemnID = kItemId;
    Ref<Text> m_TextNum;
    bool m_visible = true;
    bool m_enabled = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlaySkillClick();
    void SkillRelease();
    void FireDelay();
    void BuyItemsSucess();
    void updateUIData();
    void UpdateUI();
    void SetButtonVisiable(bool on);
    void SetButtonEnable(bool on);
    void showButton() { SetButtonVisiable(true); }

private:
    void dropBomb(int index, const ItemUseData& record, const Vector3& target);

    std::vector<Subscription> m_subs;
    std::vector<TimerUtil::TimerId> m_timers;
};

}  // namespace hl
