/*
 * Draws the gear screen and passes its clicks to EquipManager, which it owns and which calls back
 * through the EquipScreenView methods. An upgrade click returns a result that act turns into a
 * message before redrawing the whole screen with Refresh. A paid upgrade may finish later, and its
 * outcome then arrives as a payment event, heard only while the screen is enabled. The manager
 * lives from Awake to OnDestroy, and the click handlers rely on it.
 */
#include "battle/menus/EquipScreen.h"

#include <algorithm>

#include "arena/AudioMusicManager.h"
#include "battle/flow/FlowServices.h"
#include "battle/menus/ScreenWidgets.h"
#include "battle/menus/Screens.h"
#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "profile/PlayerDataManager.h"
#include "profile/items/ItemManager.h"
#include "profile/shop/BuyManager.h"
#include "profile/shop/PopUpRequests.h"
#include "weapons/EquipData.h"

namespace hl {

using namespace ScreenWidgets;

namespace {

// The secondary statistic of each slot (EN_EquipOtherType of the same number); eyes and gloves
// show theirs as a percentage.
constexpr std::string_view kOtherLabel[EquipIds::kSlotCount] = {"暴击", "换弹速度", "道具冷却", "移动速度", "道具威力"};
bool otherIsPercent(int slot) { return slot == 0 || slot == 4; }

// A missing cell reads -1 and adds nothing; any other value, negative ones too, is the bonus.
float cell(float v) { return v == -1.0f ? 0.0f : v; }

}  // namespace

EquipScreen::EquipScreen() = default;
EquipScreen::~EquipScreen() = default;

void EquipScreen::Awake() {
    m_manager = std::make_unique<EquipManager>(this);
    GameObject& root = gameObject();
    // Widgets count from 1 and slots from 0, so "equip_1" selects slot 0.
    for (int slot = 0; slot < EquipIds::kSlotCount; ++slot)
        SceneLookup::OnClick(root, Indexed("equip", slot + 1), [this, slot] { m_manager->SelectEquip(slot, true); });
    SceneLookup::OnClick(root, "upgradeButton", [this] { act(m_manager->LevelUp()); });
    SceneLookup::OnClick(root, "diamondUpgrade", [this] { act(m_manager->QuickUpgrade()); });
    SceneLookup::OnClick(root, "onceButton", [this] { act(m_manager->ClickOnceButton()); });
    SceneLookup::OnClick(root, "allButton", [this] { act(m_manager->ClickAllButton()); });
    SceneLookup::OnClick(root, "BackBtn", [this] {
        FlowServices::PlayButtonSound();
        m_manager->OnMainMenuBack();
    });
}

void EquipScreen::OnEnable() {
    m_onPay = EventBus::Global().listen<ev::SDKPAYHANDLE>([this](EN_KindType kind, EN_PAYSTATE state) {
        // The event reports other purchases as well; just the two that raise gear to the top
        // belong here.
        if (kind != EN_KindType::e_OnceMaxLevel && kind != EN_KindType::e_EQUIPALLMAX) return;
        say(state == EN_PAYSTATE::e_success ? "升级成功：已升到满级" : "支付未完成，装备未升级");
        Refresh();
    });
    // Enters again on the slot that was selected last, converted to the piece number the manager
    // expects.
    if (m_manager) m_manager->EnterAndChoseEquip(EquipIds::PieceOfSlot(m_manager->SelectedSlot()));
    // The tutorial's gear lesson waits for this screen.
    EventBus::Global().send<ev::GUIDE_START>(kGuideStart);
}

// Without this a payment finishing while the screen is hidden would still write its message here.
void EquipScreen::OnDisable() { m_onPay.reset(); }

void EquipScreen::OnDestroy() { m_manager.reset(); }

void EquipScreen::act(EN_EquipUpgradeResult result) {
    const int slot = m_manager->SelectedSlot();
    // The upgrade has already run, as its result is the argument, so the name and level are read
    // after it.
    const EquipUIData& view = m_manager->View(slot);
    switch (result) {
        case EN_EquipUpgradeResult::e_Upgraded:
            say("升级成功：" + view.m_mainData.m_name + " " + m_manager->LevelText(slot));
            break;
        case EN_EquipUpgradeResult::e_FailedRoll: say("升级失败，金币和材料已消耗"); break;
        case EN_EquipUpgradeResult::e_NoGold: say("金币不足"); break;
        case EN_EquipUpgradeResult::e_NoDiamonds: say("钻石不足"); break;
        case EN_EquipUpgradeResult::e_NoMaterials: say(std::string(EquipManager::kNoMaterialText)); break;
        case EN_EquipUpgradeResult::e_AtTop: say("已满级"); break;
        case EN_EquipUpgradeResult::e_NotOffered: say("该升级方式不可用"); break;
        case EN_EquipUpgradeResult::e_NoPiece: say("未穿戴该装备"); break;
        case EN_EquipUpgradeResult::e_PurchaseStarted:
            // A build that answers at once has raised the piece already (and said so).
            if (m_manager->HasPendingPurchase()) say("等待支付确认");
            break;
        case EN_EquipUpgradeResult::e_PurchasePending: say(std::string(BuyResultText(EN_BuyResult::e_Busy))); break;
        case EN_EquipUpgradeResult::e_PurchaseRefused: say("暂时无法购买"); break;
    }
    // Redraws after refusals and failures too, since a failed roll has still used up gold and
    // materials.
    Refresh();
}

void EquipScreen::say(std::string text) {
    m_message = std::move(text);
    SetText(gameObject(), "message", m_message);
}

void EquipScreen::Refresh() {
    // The manager is handed this view in its constructor, so a call made from there, or during its
    // destruction, finds m_manager empty.
    if (!m_manager) return;
    GameObject& root = gameObject();
    const int selected = m_manager->SelectedSlot();
    for (int slot = 0; slot < EquipIds::kSlotCount; ++slot) {
        const std::string b = Indexed("equip", slot + 1);
        SetText(root, b + "/name", m_manager->View(slot).m_mainData.m_name);
        SetText(root, b + "/level", m_manager->LevelText(slot));
        SetColor(root, b, slot == selected ? kItemOn : kItemOff);
        Show(root, b + "/selectImage", slot == selected);
    }
    const EquipUIData& v = m_manager->View(selected);
    const ST_EQUIPMAIN& main = v.m_mainData;
    const ST_EQUIPINFO& now = v.m_nowData;
    const ST_EQUIPINFO& next = v.m_nextData;
    const bool hasNext = !v.m_isMax && v.HasNextLevel();
    SetText(root, "pieceName", main.m_name);
    SetText(root, "levelText", "Lv." + std::to_string(main.m_level) + " / " + std::to_string(v.TopLevel()));

    // The piece's own value plus the level's bonus. Each part goes through cell by itself: a
    // missing base with a bonus of 0.05 gives 0.05, not -0.95.
    auto other = [&](int view) { return cell(v.GetOtherInfo(EquipUIData::kMain, selected)) + cell(v.GetOtherInfo(view, selected)); };
    auto otherText = [&](float x) { return otherIsPercent(selected) ? Percent(x) : Number(x); };
    const float values[4] = {cell(main.m_power) + cell(now.m_power), cell(static_cast<float>(main.m_hp)) + cell(static_cast<float>(now.m_hp)),
                             cell(main.m_defense) + cell(now.m_defense), other(EquipUIData::kNow)};
    // Same base as above with the next level's bonus in place of the current one, so the two rows
    // differ by what the upgrade adds.
    const float nexts[4] = {cell(main.m_power) + cell(next.m_power), cell(static_cast<float>(main.m_hp)) + cell(static_cast<float>(next.m_hp)),
                            cell(main.m_defense) + cell(next.m_defense), other(EquipUIData::kNext)};
    // Only the fourth statistic changes its meaning with the slot, so it is the one label written
    // here.
    SetText(root, "stat_4/label", std::string(kOtherLabel[selected]));
    for (int i = 0; i < 4; ++i) {
        const std::string row = Indexed("stat", i + 1);
        SetText(root, row + "/value", i == 3 ? otherText(values[i]) : Number(values[i]));
        // The next values are computed even at the top level but printed only with hasNext; the
        // empty string clears what an earlier selection left.
        SetText(root, row + "/next", hasNext ? "升级后 " + (i == 3 ? otherText(nexts[i]) : Number(nexts[i])) : std::string());
    }

    // Chance, gold, diamonds and materials all come from the current level's data, which describes
    // the step up from it. Adding 0.5 rounds to the nearest percent: 0.756 becomes 76.1 and shows
    // 76.
    SetText(root, "chance", hasNext ? "成功率 " + std::to_string(static_cast<int>(now.m_success * 100 + 0.5f)) + "%" : std::string());
    // A negative price, as from a missing cell, shows nothing instead of "-1".
    SetText(root, "goldCost", hasNext && now.m_need_gold >= 0 ? "金币 " + std::to_string(now.m_need_gold) : std::string());
    SetTextColor(root, "goldCost", v.IsMoneyEnough() ? kGold : kShort);
    SetText(root, "materials", hasNext ? MaterialsText(now.m_request_maters) : std::string());
    Show(root, "buttonGrid", hasNext);
    Show(root, "diamondUpgrade", hasNext && v.IsShowQuickUpgrade());
    SetText(root, "diamondUpgrade/numText", std::to_string(now.m_need_diamond) + "钻石");
    Show(root, "maxMarker", v.m_isMax);
    // The two ways to the top ask the manager rather than hasNext; the second looks at all the
    // gear, so it can stay visible when the selected piece is at its maximum.
    Show(root, "onceButton", m_manager->CanRaiseToTop(selected));
    Show(root, "allButton", !m_manager->AllEquipIsMax());
}

void EquipScreen::PlaySound(std::string_view name, float delay) {
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->PlayEffectByID(name);
}

void EquipScreen::ShowDialog(std::string_view text) {
    PopUpRequests::Current().Show(EN_PopUpRequest::e_CustomDialog, text);
    // Keeps the text in the message line as well, where Message() can still return it after the
    // dialog has closed.
    say(std::string(text));
}

void EquipScreen::OpenGoldPopup() { PopUpRequests::Current().Show(EN_PopUpRequest::e_ABigGold); }

void EquipScreen::OpenDiamondBoard() { BuyManager::ShowDiamondGift(); }

// Badges count from 0, unlike the "equip_1" widgets: slot 0 has "canLevelUp_0".
void EquipScreen::ShowBadge(int slot, bool on) { Show(gameObject(), "canLevelUp_" + std::to_string(slot), on); }

void EquipScreen::Close() {
    if (!Screens::Close(gameObject())) gameObject().SetActive(false);  // not opened through the stack
}

}  // namespace hl
