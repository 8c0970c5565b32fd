#pragma once
// The grenade ("item_2") and rocket ("item_1") buttons: a tap aims, a second tap or 2 s of
// holding fires, then a 3 s cooldown; with nothing left a tap opens the offer.
#include <vector>

#include "combat/fire/BattleButtons.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class GameObject;
class Image;
class Text;

class ThrowGrenades final : public Component, public IGrenadeSlot {
public:
    static constexpr int kRocket = 1;
    static constexpr int kGrenade = 2;
    static constexpr float kHoldTime = 2.0f;
    static constexpr float kCooldown = 3.0f;

    Ref<GameObject> m_warningEffect;
    bool m_isCatchGrenades = false;
    bool m_isCoolingTime = false;
    float m_coolingUpdateTime = 0;
    float m_throwUpdateTime = 0;
    float m_throwFill = 0;
    float m_coolingFill = 0;
    Ref<Image> m_coolingProgress;
    Ref<GameObject> m_line;
    int m_itemType = kGrenade;
    int m_itemNum1 = 0;
    int m_itemNum2 = 0;
    bool m_isShowButton = true;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // This button's item: "item_1" is the rocket, any other the grenade.
    int ButtonType() const { return m_buttonType; }

    void TouchItem(int type);
    void TakeItem();
    void throwGrenades(int type);
    void cancelThrowGrenades();
    void cancelRPG();
    void CancelWaring();
    void minItemNum(int itemId);
    void minGrenadeNum();
    void refreshItemNum();
    void updateItemNum();
    void SetButtonStatus(bool on);
    int GetThrowType() const { return m_itemType; }
    bool GetIsCatchGrenades() const { return m_isCatchGrenades; }

    bool IsGrenadeHeld() const override { return m_buttonType == kGrenade && m_isCatchGrenades; }

private:
    int count() const { return m_buttonType == kRocket ? m_itemNum1 : m_itemNum2; }
    void fire();
    void leaveHeld();

    int m_buttonType = kGrenade;
    bool m_fireSent = false;
    Ref<Text> m_text;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
