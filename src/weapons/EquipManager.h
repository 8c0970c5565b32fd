#pragma once
// The gear screen: the upgrade views of the five pieces, the selected slot, and the upgrades
// with gold and materials, with diamonds, and bought with real money (one piece or all five to
// the top). Every upgrade is refused before anything is charged when it cannot raise a level.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/EventName.h"
#include "platform/EventBus.h"
#include "profile/shop/KindsInfo.h"
#include "weapons/EquipUIData.h"

namespace hl {

class Random;

// What one upgrade attempt came to. Only e_Upgraded and e_FailedRoll charge anything; a
// failed roll keeps the gold and materials spent.
enum class EN_EquipUpgradeResult : std::int32_t {
    e_Upgraded = 0,
    e_FailedRoll = 1,
    e_NoGold = 2,
    e_NoDiamonds = 3,
    e_NoMaterials = 4,
    e_AtTop = 5,
    e_NotOffered = 6,        // the row has no price (or no chance) for this kind of upgrade
    e_NoPiece = 7,           // no slot selected, or the piece has no row at its level
    e_PurchaseStarted = 8,   // a real-money purchase is on its way; it completes on its answer
    e_PurchasePending = 9,   // one is already on its way
    e_PurchaseRefused = 10,  // the shop would not ask for it
};

// The screen's looks: everything the player sees or hears. All optional.
class EquipScreenView {
public:
    virtual ~EquipScreenView() = default;
    virtual void Refresh() {}
    virtual void PlaySound(std::string_view name, float delay) {}
    virtual void ShowDialog(std::string_view text) {}
    virtual void OpenGoldPopup() {}      // the not-enough-gold pop-up (13)
    virtual void OpenDiamondBoard() {}   // the currency board for diamonds
    virtual void PlayLevelUpEffect(int slot) {}
    virtual void ShowBadge(int slot, bool on) {}
    virtual void OpenMenu() {}
    virtual void Close() {}
    virtual void ShowItemSource(int itemId) {}
};

class EquipManager {
public:
    static constexpr int kGoldPopup = 13;
    static constexpr std::string_view kNoMaterialText = "升级材料不足，请到商店购买或关卡中收集!";
    static constexpr std::string_view kDialogPath = "common/DialogBoard";
    static constexpr std::string_view kDialogTextPath = "CurUi/PanelBg/shopSuccess/buySuccessText";
    static constexpr int kOnceUpgradeGear = 2;  // BuyManager::OnceUpgrade: the gear screen is buying
    static constexpr int kPurchaseActivityCount = 40;
    static constexpr float kLevelUpSoundDelay = 0.25f;

    // The game around the screen: the item store and the purchase service.
    struct Services {
        EquipInventory items;
        // Starts the real-money purchase of a goods kind; false when the shop would not ask. The
        // answer comes as SDKPAYHANDLE, possibly before this returns.
        std::function<bool(EN_KindType kind)> buy;
    };
    static Services GameServices();

    explicit EquipManager(EquipScreenView* view = nullptr, Services services = GameServices());
    ~EquipManager();
    EquipManager(const EquipManager&) = delete;
    EquipManager& operator=(const EquipManager&) = delete;

    // The open screen, or nullptr.
    static EquipManager* Instance() { return s_instance; }

    EN_EquipUpgradeResult LevelUp();
    EN_EquipUpgradeResult QuickUpgrade();
    EN_EquipUpgradeResult ClickOnceButton();
    EN_EquipUpgradeResult ClickAllButton();
    // The paid upgrades; run by the purchase answer of their kind.
    EN_EquipUpgradeResult OnceUpgradeMax();
    EN_EquipUpgradeResult OnceUpgradeAllMax();
    // A purchase answer (SDKPAYHANDLE): completes the purchase this screen started, only when it
    // is for that kind and paid.
    void OnPayHandle(EN_KindType kind, EN_PAYSTATE payState);

    void SelectEquip(int slot, bool withSound);
    void EnterAndChoseEquip(int type);
    void SetCanLevelUpTag();
    bool AllEquipIsMax() const;
    // A paid raise of that slot to its top would change something: not at the top, the piece is
    // worn and its top row is there.
    bool CanRaiseToTop(int slot) const;
    bool EquipCanUpgrade() const;
    int GetAllEquipUpCount() const;
    // The "MAINMENUBACK" of the screen's object: leave the screen.
    void OnMainMenuBack();

    int SelectedSlot() const { return m_selectIndex; }
    const EquipUIData& View(int slot) const { return m_views[slot]; }
    std::string LevelText(int slot) const;
    bool IsMenuOpen() const { return m_isOpen; }
    bool HasPendingPurchase() const { return m_pending.has_value(); }
    void SetRandom(Random* random) { m_random = random; }

private:
    struct Pending {
        EN_KindType kind;
        int slot;
    };
    EN_EquipUpgradeResult raiseToTop(int slot);
    bool wearsPiece(int slot) const;
    EN_EquipUpgradeResult startPurchase(EN_KindType kind);
    void afterLevelUp(int slot, int activityCount);
    void countUpgrade();
    void playSound(std::string_view name, float delay = 0);
    void refresh();
    void syncViews();
    Random& random();

    EquipScreenView* m_view;
    Services m_services;
    std::array<EquipUIData, 5> m_views;
    int m_selectIndex = 0;
    bool m_isOpen = false;
    std::optional<Pending> m_pending;
    Random* m_random = nullptr;
    Subscription m_onDataChange;
    Subscription m_onPay;
    Subscription m_onItemSource;

    static inline EquipManager* s_instance = nullptr;
};

}  // namespace hl
