#pragma once
// The special-ammunition button: a separate clip for the weapon in hand, spare clips from the
// inventory, reloads that take a spare, a pack bought when none is left, and an untouched clip
// handed back at the battle's end.
#include <array>
#include <vector>

#include "combat/fire/BattleButtons.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/TimerUtil.h"

namespace hl {

class PlayerData;
class SpecialBulletItem;
class Text;

class SpecialBulletButtonPress final : public Component, public ISpecialAmmo {
public:
    PlayerData* m_PlayerData = nullptr;
    bool m_IsUseSpecialBullet = false;
    Ref<Text> m_tBulletClipNum;
    int m_CurBulletnum = 0;
    int m_MaxBulletnum = 0;
    int m_BulletClipnum = 0;
    float reloadSpeed = 0;
    bool m_IsEnable = true;
    bool m_IsLoadSpecialBullet = false;
    bool m_IsReload = false;
    bool m_IsReloading = false;
    bool m_isAddBullet = false;
    std::array<int, 3> m_curBulletArr{};
    int m_curBulletType = 0;
    bool m_isShowButton = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The button's click.
    void OnPress();
    void BuyBullet();
    void BuyBulletSucess();
    void SelectBullet(bool select) override;
    void SweapBullet(int line);
    void UnUseSpecialBulletCip();
    void UIAddBullet(int kind);
    void ReloadBulletSucess();
    void ReloadBulletDelay();
    void Shoot(float delay) override;
    void GameCount();
    void InitData();
    void UpdateDataAUI();
    void UpdateBulletClipNum();
    bool GetIsLoadSpecialBullet() const { return m_IsLoadSpecialBullet; }
    void SetIsEnable(bool on) { m_IsEnable = on; }
    void SetIsVisiable(bool on) { m_isShowButton = on; }

    bool IsLoadSpecialBullet() const override { return m_IsLoadSpecialBullet; }
    int CurBulletnum() const override { return m_CurBulletnum; }

private:
    SpecialBulletItem* record() const;
    void readWeapon();
    int clipItemId() const;

    std::vector<Subscription> m_subs;
    std::vector<TimerUtil::TimerId> m_timers;
};

}  // namespace hl
