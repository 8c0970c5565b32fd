#pragma once
// The menu's buttons into the economy screens: "Imagefuc1" the weapon screen (its "badge" shows
// while some owned weapon has an affordable part upgrade), "Imagefuc2" the gear screen,
// "Imagefuc3" the shop on its gold tab, "Icon2" the shop on its gift packs. At the menu's start
// an owned VIP pack is applied again, with the weapon it brings.
#include <string_view>

#include "platform/Component.h"
#include "platform/EventBus.h"

namespace hl {

class EconomyButtons : public Component {
public:
    static constexpr std::string_view kWeaponButton = "Imagefuc1";
    static constexpr std::string_view kEquipButton = "Imagefuc2";
    static constexpr std::string_view kShopButton = "Imagefuc3";
    static constexpr std::string_view kPacksButton = "Icon2";
    static constexpr std::string_view kBadge = "Imagefuc1/badge";
    static constexpr int kVipWeapon = 1102;
    // The tutorial's code for the weapon button taken.
    static constexpr int kWeaponGuideFinish = 29;
    static constexpr int kEquipGuideFinish = 30;
    static constexpr int kShopGuideFinish = 31;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Some owned weapon of any line has a part the player can raise now.
    static bool WeaponUpgradeAffordable();
    // The VIP flag (and its weapon) from the stored purchase.
    static void ApplyVip();
    void RefreshBadge();

private:
    float m_sinceBadge = 0;
    Subscription m_onData;
    Subscription m_onEquip;
};

}  // namespace hl
