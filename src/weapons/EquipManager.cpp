/*
 * Runs the gear screen: button presses and bus events become level changes of the worn pieces,
 * reported as result codes. The profile holds the true levels; m_views is a copy for display and
 * checks, realigned by syncViews before an upgrade is judged and by refresh afterwards. Gold and
 * diamond upgrades go through their refusals, then the charge, the profile, the view, the effects
 * and the counters. A purchase takes two steps: startPurchase records kind and slot, and
 * OnPayHandle later consumes that record and raises what was paid for.
 */
#include "weapons/EquipManager.h"

#include <algorithm>

#include "data/GameDefine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "profile/GameReports.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "profile/items/ItemManager.h"
#include "profile/shop/AddObjectManager.h"
#include "profile/shop/BuyManager.h"
#include "weapons/EquipData.h"

namespace hl {
namespace {

constexpr int kGuideSelect = 38;
constexpr int kGuideUpgrade = 39;

// EquipUIData has no default constructor, so each element is built by hand. The order matters:
// index i must hold piece 201 + i, because the views are indexed by slot.
std::array<EquipUIData, EquipIds::kSlotCount> makeViews() {
    return {EquipUIData(201), EquipUIData(202), EquipUIData(203), EquipUIData(204), EquipUIData(205)};
}

void guideFinish(int step) { EventBus::Global().send<ev::GUIDE_FINISH>(step); }

}  // namespace

EquipManager::EquipManager(EquipScreenView* view, Services services)
    : m_view(view), m_services(std::move(services)), m_views(makeViews()) {
    // The views are built at level 1, so the stored levels have to be read before anything looks
    // at them.
    syncViews();
    EventBus& bus = EventBus::Global();
    // The handlers capture this, which stays valid because the class cannot be copied.
    m_onDataChange = bus.listen<ev::PLAYERDATACHANGE>([this] { refresh(); });
    m_onPay = bus.listen<ev::SDKPAYHANDLE>([this](EN_KindType kind, EN_PAYSTATE state) { OnPayHandle(kind, state); });
    m_onItemSource = bus.listen<ev::ITEMSOURCEOFGETOPEN>([this](int itemId) {
        if (m_view) m_view->ShowItemSource(itemId);
    });
    s_instance = this;
}

EquipManager::~EquipManager() {
    // A newer screen may have registered itself before this one is destroyed; its pointer must
    // survive.
    if (s_instance == this) s_instance = nullptr;
}

// A generator given through SetRandom replaces the global one, which makes the upgrade roll
// repeatable.
Random& EquipManager::random() { return m_random ? *m_random : Random::Global(); }

void EquipManager::playSound(std::string_view name, float delay) {
    if (m_view) m_view->PlaySound(name, delay);
}

void EquipManager::syncViews() {
    // The profile's gear may change behind the screen (a reward, another screen): follow it.
    const PlayerDataManager& profile = PlayerDataManager::GetInstance();
    for (int slot = 0; slot < EquipIds::kSlotCount; ++slot) {
        // A slot that does not wear its own piece is shown at level 0.
        const int level = wearsPiece(slot) ? profile.EquipLevel(slot) : 0;
        // Rows are reloaded only when the level differs or the current row is not valid, so
        // calling this often costs little.
        if (m_views[slot].m_mainData.m_level != level || !m_views[slot].m_nowData.m_valid) m_views[slot].SetLevel(level);
    }
}

void EquipManager::refresh() {
    // The order matters: the screen redraw and the badges both read the views, so these must
    // follow the profile first.
    syncViews();
    if (m_view) m_view->Refresh();
    SetCanLevelUpTag();
}

// ---------------------------------------------------------------- upgrades

bool EquipManager::wearsPiece(int slot) const {
    // The stored all-id is piece * 1000 + level: 203012 in slot 2 gives piece 203, which equals
    // 201 + 2, so the slot counts as worn.
    return EquipIds::PieceOf(PlayerDataManager::GetInstance().P_playerData.m_equipID[slot]) == EquipIds::PieceOfSlot(slot);
}

bool EquipManager::CanRaiseToTop(int slot) const {
    const EquipUIData& view = m_views[slot];
    return !view.m_isMax && view.m_maxData.m_valid && wearsPiece(slot) &&
           EquipData::HasUpRow(EquipIds::AllId(view.m_mainData.m_id, view.TopLevel()));
}

// The gold upgrade, which may fail on its roll. The checks that cost nothing come first and the
// gold is taken last among them, so a refusal leaves gold and materials untouched.
EN_EquipUpgradeResult EquipManager::LevelUp() {
    syncViews();
    playSound(GameDefine::UI_button);
    guideFinish(kGuideUpgrade);
    EquipUIData& view = m_views[m_selectIndex];
    if (view.m_isMax) return EN_EquipUpgradeResult::e_AtTop;
    if (!view.HasNextLevel() || !wearsPiece(m_selectIndex)) return EN_EquipUpgradeResult::e_NoPiece;
    const ST_EQUIPINFO& now = view.m_nowData;
    // No price, or no chance of success: taking the gold could never raise the level.
    if (now.m_need_gold < 0 || now.m_success <= 0) return EN_EquipUpgradeResult::e_NotOffered;
    if (!view.CheckMater(m_services.items)) {
        if (m_view) m_view->ShowDialog(kNoMaterialText);
        return EN_EquipUpgradeResult::e_NoMaterials;
    }
    if (!Paid(PlayerDataManager::GetInstance().TrySpendMoney(now.m_need_gold))) {
        if (m_view) m_view->OpenGoldPopup();
        return EN_EquipUpgradeResult::e_NoGold;
    }
    // Materials go before the roll, so a failed roll costs them as well as the gold.
    view.CostMater(m_services.items);
    const bool success = view.CanSuccess(random());
    EN_EquipUpgradeResult result = EN_EquipUpgradeResult::e_FailedRoll;
    if (success && PlayerDataManager::GetInstance().UpgradeEquip(m_selectIndex, 1)) {
        view.LevelUp();
        afterLevelUp(m_selectIndex, 1);
        result = EN_EquipUpgradeResult::e_Upgraded;
    }
    // Reached after a failed roll too: the counters count paid attempts, not levels gained.
    countUpgrade();
    refresh();
    return result;
}

// The diamond upgrade: no materials and no roll. A price of 0 still counts as offered; only a
// negative one means there is no such upgrade.
EN_EquipUpgradeResult EquipManager::QuickUpgrade() {
    syncViews();
    playSound(GameDefine::UI_button);
    EquipUIData& view = m_views[m_selectIndex];
    if (view.m_isMax) return EN_EquipUpgradeResult::e_AtTop;
    if (!view.HasNextLevel() || !wearsPiece(m_selectIndex)) return EN_EquipUpgradeResult::e_NoPiece;
    if (!view.IsShowQuickUpgrade()) return EN_EquipUpgradeResult::e_NotOffered;
    if (!Paid(PlayerDataManager::GetInstance().TrySpendDiamonds(view.m_nowData.m_need_diamond))) {
        if (m_view) m_view->OpenDiamondBoard();
        return EN_EquipUpgradeResult::e_NoDiamonds;
    }
    PlayerDataManager::GetInstance().UpgradeEquip(m_selectIndex, 1);  // its row was checked above
    view.LevelUp();
    afterLevelUp(m_selectIndex, 1);
    countUpgrade();
    refresh();
    return EN_EquipUpgradeResult::e_Upgraded;
}

// Feedback and reports shared by the upgrade paths. activityCount is what the statistics receive:
// 1 for a gold or diamond level, 40 for a piece raised by purchase, however many levels it gained.
void EquipManager::afterLevelUp(int slot, int activityCount) {
    if (m_view) m_view->PlayLevelUpEffect(slot);
    playSound(GameDefine::UI_levelup_wpn, kLevelUpSoundDelay);
    GameReports::SetGuideModeStatus(GameReports::kGuideEquipUpgrade);
    GameReports::StatisticsData(GameReports::kUpgradeEquip, activityCount);
}

void EquipManager::countUpgrade() {
    SaveManager::Instance().addEquipUpNum(1);
    SaveManager::Instance().addDailyDataByType(DailyDataType::e_equipUp, 1);
}

// ---------------------------------------------------------------- purchased upgrades

EN_EquipUpgradeResult EquipManager::startPurchase(EN_KindType kind) {
    if (m_pending) return EN_EquipUpgradeResult::e_PurchasePending;
    if (!m_services.buy) return EN_EquipUpgradeResult::e_PurchaseRefused;
    // Recorded before the call because the answer may arrive inside it; OnPayHandle would ignore
    // an answer that finds no record.
    m_pending = Pending{kind, m_selectIndex};
    if (!m_services.buy(kind)) {  // a free build answers inside the call
        m_pending.reset();
        return EN_EquipUpgradeResult::e_PurchaseRefused;
    }
    return EN_EquipUpgradeResult::e_PurchaseStarted;
}

EN_EquipUpgradeResult EquipManager::ClickOnceButton() {
    syncViews();
    playSound(GameDefine::UI_button);
    // Never sell a level that cannot be had.
    if (!CanRaiseToTop(m_selectIndex)) return EN_EquipUpgradeResult::e_AtTop;
    GameReports::SetGuideModeStatus(GameReports::kGuideEquipUpgrade);
    // Set before the purchase starts, since the answer can come before startPurchase returns.
    BuyManager::OnceUpgrade = kOnceUpgradeGear;
    return startPurchase(EN_KindType::e_OnceMaxLevel);
}

EN_EquipUpgradeResult EquipManager::ClickAllButton() {
    syncViews();
    playSound(GameDefine::UI_button);
    bool any = false;
    // One piece that can still rise is enough to offer the purchase for all five.
    for (int slot = 0; slot < EquipIds::kSlotCount; ++slot) any = any || CanRaiseToTop(slot);
    if (!any) return EN_EquipUpgradeResult::e_AtTop;
    return startPurchase(EN_KindType::e_EQUIPALLMAX);
}

// Completes a purchase at most once. Leaving the screen does not clear the record, so an answer
// that comes after OnMainMenuBack is still honoured while this object lives.
void EquipManager::OnPayHandle(EN_KindType kind, EN_PAYSTATE payState) {
    if (!m_pending || m_pending->kind != kind) return;  // not the purchase this screen asked for
    const Pending paid = *m_pending;
    // Cleared before the upgrade runs, so a repeated answer finds nothing to complete; a failed
    // payment also frees the screen for a new purchase.
    m_pending.reset();
    if (payState != EN_PAYSTATE::e_success) return;
    if (kind == EN_KindType::e_OnceMaxLevel) {
        m_selectIndex = paid.slot;  // what was bought, whatever is selected now
        OnceUpgradeMax();
    } else if (kind == EN_KindType::e_EQUIPALLMAX) {
        OnceUpgradeAllMax();
    }
}

// Raises one slot in a single step: at level 12 with a top of 50 it asks the profile for 38
// levels. The profile goes first, and if it refuses, the view and the counters stay as they were.
EN_EquipUpgradeResult EquipManager::raiseToTop(int slot) {
    EquipUIData& view = m_views[slot];
    if (view.m_isMax) return EN_EquipUpgradeResult::e_AtTop;
    const int levels = view.TopLevel() - view.m_mainData.m_level;
    if (!PlayerDataManager::GetInstance().UpgradeEquip(slot, levels)) {
        LogSystem::Logger::Error("EquipManager: piece " + std::to_string(view.m_mainData.m_id) + " has no row at its top level");
        return EN_EquipUpgradeResult::e_NoPiece;
    }
    view.OnceMaxLevel();
    afterLevelUp(slot, kPurchaseActivityCount);
    countUpgrade();
    return EN_EquipUpgradeResult::e_Upgraded;
}

EN_EquipUpgradeResult EquipManager::OnceUpgradeMax() {
    syncViews();
    const EN_EquipUpgradeResult r = raiseToTop(m_selectIndex);
    refresh();
    return r;
}

// Reports e_Upgraded when at least one piece rose; a piece that cannot be raised does not stop the
// others.
EN_EquipUpgradeResult EquipManager::OnceUpgradeAllMax() {
    syncViews();
    GameReports::SetGuideModeStatus(GameReports::kGuideEquipUpgrade);
    EN_EquipUpgradeResult result = EN_EquipUpgradeResult::e_AtTop;
    for (int slot = 0; slot < EquipIds::kSlotCount; ++slot) {
        // A piece already at the top keeps its level and counts nothing.
        if (raiseToTop(slot) == EN_EquipUpgradeResult::e_Upgraded) result = EN_EquipUpgradeResult::e_Upgraded;
        refresh();
    }
    return result;
}

// ---------------------------------------------------------------- selection and summary

void EquipManager::SelectEquip(int slot, bool withSound) {
    // A bad slot leaves the selection alone, which keeps m_selectIndex a valid index for the
    // upgrade methods.
    if (!EquipIds::IsSlot(slot)) return;
    if (withSound) playSound(GameDefine::UI_button);
    m_selectIndex = slot;
    guideFinish(kGuideSelect);
    refresh();
}

void EquipManager::EnterAndChoseEquip(int type) {
    // Only the last two digits count: 203 gives 3 - 1 = slot 2, while 200 gives -1 and 206 gives
    // 5, both refused before the menu opens.
    const int slot = type % 100 - 1;
    if (!EquipIds::IsSlot(slot)) return;
    if (!m_isOpen) {
        m_isOpen = true;
        if (m_view) m_view->OpenMenu();
    }
    SelectEquip(slot, false);
}

void EquipManager::SetCanLevelUpTag() {
    if (!m_view) return;
    for (int slot = 0; slot < EquipIds::kSlotCount; ++slot) {
        m_view->ShowBadge(slot, m_views[slot].CheckUpgradeCondition(m_services.items));
    }
}

// This and the two queries below read the views as last synced; they do not look at the profile
// themselves.
bool EquipManager::AllEquipIsMax() const {
    return std::all_of(m_views.begin(), m_views.end(), [](const EquipUIData& v) { return v.m_isMax; });
}

bool EquipManager::EquipCanUpgrade() const {
    return std::any_of(m_views.begin(), m_views.end(),
                       [this](const EquipUIData& v) { return v.CheckUpgradeCondition(m_services.items); });
}

int EquipManager::GetAllEquipUpCount() const {
    int sum = 0;
    for (const EquipUIData& v : m_views) sum += v.GetEquipCanUpCout();
    return sum;
}

void EquipManager::OnMainMenuBack() {
    m_isOpen = false;
    if (m_view) m_view->Close();
    EventBus::Global().send<ev::EXITEQUIPMODEL>();
}

// A slot without its own piece reads "Lv.0"; a number outside 0-4 gives an empty text.
std::string EquipManager::LevelText(int slot) const {
    return EquipIds::IsSlot(slot) ? "Lv." + std::to_string(m_views[slot].m_mainData.m_level) : std::string();
}

EquipManager::Services EquipManager::GameServices() {
    Services s;
    s.items.count = [](int itemId) { return ItemManager::Instance().getItemNumById(itemId); };
    s.items.spend = [](int itemId, int amount) {
        // Spending is an add with a negative amount, so callers pass the positive count to take
        // away.
        AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectItem, itemId, -amount});
    };
    s.buy = [](EN_KindType kind) { return Started(BuyManager::GetInstance().ShopBuy(kind)); };
    return s;
}

}  // namespace hl
