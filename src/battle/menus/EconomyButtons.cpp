/*
 * Leads from the menu's buttons to the economy screens and keeps the weapon button's badge in line
 * with what can be upgraded. Awake sets up the clicks and two event listeners, and Start applies a
 * stored VIP purchase before the first badge check, because the weapon it brings may change the
 * answer. From then on the events and a timer in Update both end in RefreshBadge.
 */
#include "battle/menus/EconomyButtons.h"

#include "battle/flow/FlowServices.h"
#include "arena/SceneLookup.h"
#include "battle/menus/MenuScreens.h"
#include "battle/menus/Screens.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "profile/shop/BuyManager.h"
#include "profile/shop/VipManage.h"
#include "weapons/WeaponDataManager.h"

namespace hl {

namespace {
// Materials arrive without an event of their own; the badge looks again this often.
constexpr float kBadgeSeconds = 0.5f;

std::string pathOf(std::string_view screen) { return std::string(MenuScreens::kTemplateFolder) + std::string(screen); }
}  // namespace

void EconomyButtons::Awake() {
    GameObject& menu = gameObject();
    SceneLookup::OnClick(menu, kWeaponButton, [] {
        FlowServices::PlayButtonSound();
        EventBus::Global().send<ev::GUIDE_FINISH>(kWeaponGuideFinish);
        Screens::Open(pathOf(MenuScreens::kWeapon));
    });
    SceneLookup::OnClick(menu, kEquipButton, [] {
        FlowServices::PlayButtonSound();
        EventBus::Global().send<ev::GUIDE_FINISH>(kEquipGuideFinish);
        Screens::Open(pathOf(MenuScreens::kEquip));
    });
    SceneLookup::OnClick(menu, kShopButton, [] {
        FlowServices::PlayButtonSound();
        EventBus::Global().send<ev::GUIDE_FINISH>(kShopGuideFinish);
        Screens::Open(pathOf(MenuScreens::kShop), "gold");
    });
    SceneLookup::OnClick(menu, kPacksButton, [] {
        FlowServices::PlayButtonSound();
        Screens::Open(pathOf(MenuScreens::kShop), "packs");
    });
    m_onData = EventBus::Global().listen<ev::PLAYERDATACHANGE>([this] { RefreshBadge(); });
    m_onEquip = EventBus::Global().listen<WeaponDataManager::PartsRaised>([this](int) { RefreshBadge(); });
}

void EconomyButtons::Start() {
    ApplyVip();
    RefreshBadge();
}

void EconomyButtons::Update() {
    // Unscaled time keeps the badge current even while the game's time scale is 0.
    m_sinceBadge += Time::unscaledDeltaTime();
    if (m_sinceBadge >= kBadgeSeconds) RefreshBadge();
}

void EconomyButtons::OnDestroy() {
    // The handlers capture this, so they must be gone before the component is.
    m_onData.reset();
    m_onEquip.reset();
}

bool EconomyButtons::WeaponUpgradeAffordable() {
    const WeaponDataManager& weapons = WeaponDataManager::Instance();
    for (int line = 0; line < WeaponDataManager::kCategoryCount; ++line)
        if (weapons.IsWeaponTypeUp(line)) return true;
    return false;
}

void EconomyButtons::ApplyVip() {
    if (!BuyManager::GetInstance().IsHavedByKindId(EN_KindType::e_VIPPre)) return;
    VipManage::Instance().SetIsBuyVip(true);
    WeaponDataManager& weapons = WeaponDataManager::Instance();
    // The ownership test makes repeated calls harmless: the weapon is unlocked just once, though
    // this runs at each start of the menu.
    if (weapons.IsNoHaveGunById(kVipWeapon)) weapons.weaponUnLock(kVipWeapon);
}

void EconomyButtons::RefreshBadge() {
    // Events restart the wait too: one arriving after 0.4 s puts the next timed check at about 0.9
    // s.
    m_sinceBadge = 0;
    if (GameObject* badge = SceneLookup::FindBelow(gameObject(), kBadge)) badge->SetActive(WeaponUpgradeAffordable());
}

}  // namespace hl
