/*
 * Runs a shop board of item slots and one buff slot. RefreshPrice rebuilds the slots from
 * item_shop, the tutorial step and the locks, while RefreshItemNum updates only the owned counts;
 * a purchase that has to be paid refreshes first, so it judges current data. An item goes through
 * pay and then to AddObjectManager. A buff is paid for or given by the tutorial, rolled, and kept
 * in the m_randBuff fields until setPlayerBuffStatus copies it to the profile. The view may be
 * null, so each use of it is guarded.
 */
#include "profile/shop/ItemChooseManager.h"

#include <cstdio>

#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "platform/EventBus.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "profile/items/ItemManager.h"
#include "profile/items/ItemUseData.h"
#include "profile/shop/AddObjectManager.h"
#include "profile/shop/BuyManager.h"
#include "profile/shop/GuideLinks.h"
#include "profile/shop/PopUpRequests.h"

namespace hl {

namespace {

constexpr int kFirstGuideBuff = 600;       // a tutorial BUFF cell above this names a buff
constexpr int kLastGuideBuff = 1000000;    // ...and below this
// 100 draws shared by five buffs plus 3 single ones, see BuffOfDraw.
constexpr int kDrawCount = 103;

std::string format(const char* pattern, double v) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

std::string replaceAll(std::string text, std::string_view what, std::string_view with) {
    // The search resumes after the inserted text, so a replacement that itself contains the
    // searched text cannot loop; the searched text must not be empty.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

ItemChooseManager::ItemChooseManager(ItemChooseView* view, Random* random) : m_view(view), m_random(random) {
    // Prices first: RefreshItemNum looks counts up by the item ids that RefreshPrice loads.
    RefreshPrice();
    RefreshItemNum();
}

Random& ItemChooseManager::random() { return m_random ? *m_random : Random::Global(); }

void ItemChooseManager::Start() {
    EventBus::Global().send<ev::GUIDE_START>(kBoardGuideStart);
    RefreshPrice();
    RefreshItemNum();
}

ItemChooseSlot ItemChooseManager::readSlot(int slot, int guideBuff) const {
    const auto& table = data::item_shop::Instance();
    const std::string row = std::to_string(slot);
    ItemChooseSlot s;
    s.itemId = table.getIntById(row, "item_ID");
    s.itemNumber = table.getIntById(row, "item_number");
    s.listPrice = table.getIntById(row, "out_price");
    s.unit = table.getIntById(row, "out_unit") == ToInt(EN_UnitType::UnitGold) ? EN_UnitType::UnitGold
                                                                                 : EN_UnitType::UnitDiamond;
    s.cost = BuyManager::PriceOf(s.unit, static_cast<float>(s.listPrice));
    // A BUFF cell holding a slot number makes that slot free: 2 frees slot 2, and the -1 given
    // without a current step matches none.
    s.free = guideBuff == slot;
    s.priceText = s.free ? std::string(kFreeText) : std::to_string(s.cost);
    s.locked = GuideLinks::IsControlLocked(kLockNumbers[static_cast<size_t>(slot - 1)]);
    s.unlockWord = table.getById(row, "unlock_word").value_or("-1");
    if (slot != kBuffSlot) s.count = ItemManager::Instance().getItemNumById(s.itemId);
    return s;
}

void ItemChooseManager::RefreshPrice() {
    const int guideBuff = GuideLinks::CurrentBuff();
    for (int slot = 1; slot <= kSlotCount; ++slot) m_slots[static_cast<size_t>(slot - 1)] = readSlot(slot, guideBuff);
    if (m_view) m_view->Refresh();
}

void ItemChooseManager::RefreshItemNum() {
    for (int slot = 1; slot < kBuffSlot; ++slot) {
        ItemChooseSlot& s = m_slots[static_cast<size_t>(slot - 1)];
        s.count = ItemManager::Instance().getItemNumById(s.itemId);
    }
    if (m_view) m_view->Refresh();
}

bool ItemChooseManager::pay(const ItemChooseSlot& s) {
    if (s.free || s.cost == 0) return true;
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    if (s.unit == EN_UnitType::UnitGold) {
        if (Paid(profile.TrySpendMoney(s.cost))) return true;
        PopUpRequests::Current().Show(EN_PopUpRequest::e_ABigGold);
        return false;
    }
    if (Paid(profile.TrySpendDiamonds(s.cost))) return true;
    PopUpRequests::Current().Show(EN_PopUpRequest::e_ABigDiamond);
    return false;
}

bool ItemChooseManager::addItemNum(int slot) {
    if (slot < 1 || slot >= kBuffSlot) return false;
    RefreshPrice();
    const ItemChooseSlot s = Slot(slot);
    if (s.locked) return false;
    // PriceOf turns a negative price into a cost of 0, which pay would accept as paid, so the list
    // price is tested here.
    if (s.itemId < 1 || s.itemNumber < 1 || s.listPrice < 0) {
        LogSystem::Logger::Error("ItemChooseManager: item_shop row " + std::to_string(slot) + " sells nothing");
        return false;
    }
    if (!pay(s)) return false;
    if (m_view) m_view->PlayPurchaseEffect(slot);
    AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectItem, s.itemId, s.itemNumber});
    RefreshItemNum();
    EventBus::Global().send<ev::GUIDE_FINISH>(kItemGuideFinish[static_cast<size_t>(slot - 1)]);
    return true;
}

int ItemChooseManager::BuffOfDraw(int draw) {
    if (draw < 1 || draw > kDrawCount) return 0;
    // Draws 1 to 100 fall in blocks of 20: 1 to 20 give 601, 21 gives 602, 100 gives 605. Draws
    // 101 to 103 give 606 to 608, so each of those buffs has 1 draw of the 103 against 20.
    if (draw <= 100) return 601 + (draw - 1) / 20;
    return 606 + (draw - 101);
}

bool ItemChooseManager::buyBuff() {
    const int guideBuff = GuideLinks::CurrentBuff();
    int buff = 0;
    bool guided = false;
    // A guided buff is given: no payment, lock check or daily count. Both bounds are excluded, so
    // a BUFF of 601 is taken as the buff itself, while a small slot number falls to the branch
    // below.
    if (guideBuff > kFirstGuideBuff && guideBuff < kLastGuideBuff) {
        buff = guideBuff;
        guided = true;
    } else {
        RefreshPrice();
        const ItemChooseSlot s = Slot(kBuffSlot);
        if (s.locked) return false;
        if (s.listPrice < 0) {
            LogSystem::Logger::Error("ItemChooseManager: item_shop row 4 has no price");
            return false;
        }
        if (!pay(s)) return false;
        SaveManager::Instance().addDailyDataByType(DailyDataType::e_useBuff, 1);
        buff = BuffOfDraw(random().Range(1, kDrawCount + 1));
    }
    ItemUseData row;
    row.LoadDataById(buff);
    const float value = random().Range(row.item_damage_lower, row.item_damage_upper);
    // D% in the name is replaced together with its percent sign: a value of 0.15 shows as 0.15
    // when guided and as 15% otherwise.
    const std::string shown = guided ? format("%.2f", value) : format("%.0f", static_cast<double>(value) * 100.0) + "%";
    m_randBuffType = buff;
    m_randBuffValue = value;
    m_randBuffText = replaceAll(row.item_name, "D%", shown);
    // True leaves showBuffInterface to be called when the view's effect ends; without a view the
    // panel step runs at once.
    const bool effectEndsLater = m_view && m_view->PlayBuffEffect();
    EventBus::Global().send<ev::GUIDE_FINISH>(kBuffGuideFinish);
    // The tutorial moves on at the finish above; its next step waits for the panel.
    if (!effectEndsLater) showBuffInterface();
    return true;
}

void ItemChooseManager::showBuffInterface() {
    m_buffPanelShown = true;
    if (m_view) m_view->ShowBuffPanel();
    EventBus::Global().send<ev::GUIDE_START>(kBuffPanelGuideStart);
}

void ItemChooseManager::setPlayerBuffStatus() {
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    profile.m_battlebuffID = m_randBuffType;
    profile.m_battlebuffValue = m_randBuffValue;
}

}  // namespace hl
