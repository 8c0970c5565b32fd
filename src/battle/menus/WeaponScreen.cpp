/*
 * Runs the weapon screen, where the player picks a category line, a weapon and a part, buys or
 * equips the weapon and upgrades its parts. The chosen line and weapon and the part data live in
 * WeaponDataManager, and the selected part in WeaponPartUI. Actions change that shared state and
 * then call Refresh, which redraws the list, the weapon's figures and the parts from it. The
 * upgrade buttons hand over to WeaponPartUI, whose outcome comes back through onFeedback.
 */
#include "battle/menus/WeaponScreen.h"

#include "battle/flow/FlowServices.h"
#include "battle/menus/MenuScreens.h"
#include "battle/menus/ScreenWidgets.h"
#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "profile/PlayerDataManager.h"
#include "profile/items/ItemManager.h"
#include "profile/shop/BuyManager.h"
#include "weapons/HeroWeaponData.h"
#include "weapons/WeaponDataManager.h"
#include "weapons/parts/WeaponPartUI.h"

namespace hl {

using namespace ScreenWidgets;

namespace {

WeaponDataManager& weapons() { return WeaponDataManager::Instance(); }

// A weapon without a name in the table reads "-1".
std::string weaponName(int id) { return data::wpnConfig::Instance().getById(id, "wpn_name").value_or("-1"); }

// "6000金币", "400钻石" (after the VIP discount); empty when the weapon is not sold.
std::string priceText(int weaponId) {
    const EN_KindType kind = BuyManager::WeaponGoodsKind(weaponId);
    if (kind == EN_KindType::e_Null) return {};
    const KindsInfo info = BuyManager::GetInstance().GetKindsById(kind);
    const int price = BuyManager::PriceOf(info.goodUnit, info.goodPrice);
    // Units other than gold and diamonds give an empty price as well, and refreshInfo then treats
    // the weapon as not for sale.
    switch (info.goodUnit) {
        case EN_UnitType::UnitGold: return std::to_string(price) + "金币";
        case EN_UnitType::UnitDiamond: return std::to_string(price) + "钻石";
        default: return {};
    }
}

// Which of the five stat rows a part's own stat raises (0-based), or -1 when none shows it.
int statRowOf(int part) {
    // The numbers follow the order of the values array in refreshInfo: fire power, fire rate,
    // magazine size, accuracy, reload speed. Row 0 is not returned for any part, because
    // refreshInfo adds the attack gain there whichever part is selected.
    switch (static_cast<EN_WEAPONPART>(part)) {
        case EN_WEAPONPART::GunTrigger: return 1;
        case EN_WEAPONPART::Magazine: return 2;
        case EN_WEAPONPART::GunSight: return 3;
        case EN_WEAPONPART::Grip: return 4;
        default: return -1;
    }
}

// The value a part row adds to its own stat.
float partStat(const ST_WEAPONPART& d, int part) {
    switch (static_cast<EN_WEAPONPART>(part)) {
        case EN_WEAPONPART::Barrel: return d.m_penetrate;
        case EN_WEAPONPART::Magazine: return d.m_size;
        case EN_WEAPONPART::GunBody: return d.m_crit;
        case EN_WEAPONPART::GunStock: return d.m_recoil;
        case EN_WEAPONPART::GunSight: return d.m_accuracy;
        case EN_WEAPONPART::GunTrigger: return d.m_rateSpeed;
        case EN_WEAPONPART::Grip: return d.m_reloadSpeed;
    }
    // Reached only by a part number that matches none of the cases.
    return 0;
}

std::string partStatText(float v, int part) {
    const auto p = static_cast<EN_WEAPONPART>(part);
    // Penetration and crit are shown as percentages, the other part stats as plain numbers.
    return p == EN_WEAPONPART::Barrel || p == EN_WEAPONPART::GunBody ? Percent(v) : Number(v);
}

// Adds the plus sign that Number is not asked for; a negative value gets nothing in front.
std::string signedNumber(float v) { return (v >= 0 ? "+" : "") + Number(v); }

}  // namespace

WeaponScreen::WeaponScreen() = default;
// Defined here, where WeaponPartUI is a complete type, which destroying it through a unique_ptr
// requires.
WeaponScreen::~WeaponScreen() = default;

void WeaponScreen::Awake() {
    // Created before the handlers below are registered, since several of them use m_parts without
    // a check.
    m_parts = std::make_unique<WeaponPartUI>([this](EN_PartScreenFeedback f) { onFeedback(f); });
    GameObject& root = gameObject();
    // Lines and weapons count from 0 in the code but from 1 in the layout names, hence the + 1;
    // parts count from 1 in both. The handlers capture the loop variable by value, so each keeps
    // its own number.
    for (int line = 0; line < WeaponDataManager::kCategoryCount; ++line)
        SceneLookup::OnClick(root, Indexed("tab", line + 1), [this, line] {
            FlowServices::PlayButtonSound();
            ShowLine(line);
        });
    for (int i = 0; i < kWeaponsPerLine; ++i)
        SceneLookup::OnClick(root, Indexed("weapon", i + 1), [this, i] {
            FlowServices::PlayButtonSound();
            ShowWeapon(i);
        });
    for (int part = 1; part <= WeaponDataManager::WEAPONPARTALLNUM; ++part)
        SceneLookup::OnClick(root, Indexed("part", part), [this, part] {
            FlowServices::PlayButtonSound();
            SelectPart(part);
        });
    SceneLookup::OnClick(root, "buyButton", [this] { Buy(); });
    SceneLookup::OnClick(root, "equipButton", [this] { Equip(); });
    // The four upgrade handlers do not refresh the screen themselves; onFeedback does so when
    // WeaponPartUI reports an outcome.
    SceneLookup::OnClick(root, "upgradeButton", [this] { FlowServices::PlayButtonSound(); m_parts->UpgradePart(); });
    SceneLookup::OnClick(root, "diamondUpgrade", [this] { FlowServices::PlayButtonSound(); m_parts->DiamondUpgrade(); });
    SceneLookup::OnClick(root, "onceButton", [this] { FlowServices::PlayButtonSound(); m_parts->OnceUpgrade(); });
    SceneLookup::OnClick(root, "allButton", [this] { FlowServices::PlayButtonSound(); m_parts->ClickAllButton(); });
    // Opened on a weapon: its index is weapon id - 1101 (the line in the hundreds).
    m_onIndex = root.Events().listen<MenuScreens::ShowIndex>([this](int index) {
        if (index < 0) return;
        ShowLine(index / 100);
        ShowWeapon(index % 100);
    });
}

void WeaponScreen::OnEnable() {
    m_parts->Show();
    EventBus& bus = EventBus::Global();
    m_onData = bus.listen<ev::PLAYERDATACHANGE>([this] { Refresh(); });
    m_onRefresh = bus.listen<ev::WEAPONUIREFRESH>([this] { Refresh(); });
    m_onPay = bus.listen<ev::SDKPAYHANDLE>([this](EN_KindType kind, EN_PAYSTATE state) {
        // Payments for other goods arrive here too, so only the two part upgrade kinds may write
        // the message. The refresh runs for all of them.
        const bool ours = kind == EN_KindType::e_OnceMaxLevel || kind == EN_KindType::e_WEAPONALLMAX;
        if (ours && state != EN_PAYSTATE::e_success) say("支付未完成，配件未升级");
        Refresh();
    });
    Refresh();
    // Sent after Refresh, so the screen is already filled when the guide is told to start.
    bus.send<ev::GUIDE_START>(kGuideStart);
}

// Global events no longer redraw the screen from here on; the Refresh in OnEnable catches up with
// what changed meanwhile.
void WeaponScreen::OnDisable() {
    m_parts->Hide();
    m_onData.reset();
    m_onRefresh.reset();
    m_onPay.reset();
}

// This subscription is made in Awake and not in OnEnable, so it outlasts a disabled spell and is
// dropped only here.
void WeaponScreen::OnDestroy() { m_onIndex.reset(); }

void WeaponScreen::ShowLine(int line) {
    // An unknown line is ignored and the current selection stays.
    if (line < 0 || line >= WeaponDataManager::kCategoryCount) return;
    weapons().weponChangeType(line);
    ShowWeapon(0);
}

void WeaponScreen::ShowWeapon(int index) {
    if (index < 0 || index >= kWeaponsPerLine) return;
    weapons().weaponGotoIndex(index);
    // State 1 marks a newly obtained weapon, which refreshList labels as new. Showing the weapon
    // moves it to 2, and saving at once keeps the label from returning after a restart.
    if (CL_WEAPONINFO* w = weapons().FindWeapon(weapons().getWeaponId()); w && w->m_obtainState == 1) {
        w->m_obtainState = 2;  // seen now
        weapons().saveWeaponData();
    }
    // The selected part number stays the same when the weapon changes, so its information is
    // updated for the new weapon before Refresh draws it.
    m_parts->UpdatePartInfoUI(m_parts->SelectedPart());
    Refresh();
}

void WeaponScreen::SelectPart(int part) {
    m_parts->UpdatePartInfoUI(part);
    Refresh();
}

void WeaponScreen::Buy() {
    FlowServices::PlayButtonSound();
    const int id = weapons().getWeaponId();
    const EN_BuyResult r = BuyManager::GetInstance().BuyWeapon(id);
    // A granted purchase names the weapon; any other result shows its own text from BuyResultText.
    // The refresh follows in both cases.
    say(r == EN_BuyResult::e_Granted ? "购买成功：" + weaponName(id) : std::string(BuyResultText(r)));
    Refresh();
}

void WeaponScreen::Equip() {
    FlowServices::PlayButtonSound();
    const int id = weapons().getWeaponId();
    // Ownership is checked first, then whether the weapon is already carried, and only then is
    // equipping tried. If weponEquip returns false, the earlier message stays.
    if (weapons().IsNoHaveGunById(id))
        say("尚未拥有" + weaponName(id));
    else if (PlayerDataManager::GetInstance().IsEquipedWeapon(weapons().getCurrentWeaponWithLevelId()))
        say(weaponName(id) + "已在携带中");
    else if (weapons().weponEquip())
        say("已装备：" + weaponName(id));
    Refresh();
}

void WeaponScreen::say(std::string text) {
    m_message = std::move(text);
    SetText(gameObject(), "message", m_message);
}

void WeaponScreen::onFeedback(EN_PartScreenFeedback feedback) {
    const int part = m_parts->SelectedPart();
    // A part number without an entry gives an empty name, not a null access.
    const WeaponPartInfo* info = FindWeaponPartInfo(part);
    const std::string partName = info ? std::string(info->label) : std::string();
    switch (feedback) {
        case EN_PartScreenFeedback::e_LevelUp:
            // The level is read back from the part's current id, so the message shows the level
            // the data now holds.
            say("升级成功：" + partName + " Lv." + std::to_string(WeaponDataManager::PartLevelOf(weapons().GetPartTrueID(part))));
            break;
        case EN_PartScreenFeedback::e_UpgradeFailed: say("升级失败，金币和材料已消耗"); break;
        case EN_PartScreenFeedback::e_NoMaterials: say(std::string(WeaponPartUI::kNoMaterialsText)); break;
        case EN_PartScreenFeedback::e_GoldOffer: say("金币不足"); break;
        case EN_PartScreenFeedback::e_DiamondOffer: say("钻石不足"); break;
        case EN_PartScreenFeedback::e_Purchasing: say("等待支付确认"); break;
        case EN_PartScreenFeedback::e_None:
            // No outcome has two explanations here: the part is already at its top level, or it
            // cannot be upgraded for now.
            say(weapons().IsWeaponPartMax(part) ? partName + "已满级" : std::string("暂时无法升级"));
            break;
    }
    Refresh();
}

void WeaponScreen::Refresh() {
    // The refresh steps use m_parts unchecked, so nothing is drawn before Awake has created it.
    if (!m_parts) return;
    refreshList();
    refreshInfo();
    refreshParts();
}

void WeaponScreen::refreshList() {
    GameObject& root = gameObject();
    WeaponDataManager& w = weapons();
    const PlayerDataManager& profile = PlayerDataManager::GetInstance();
    for (int line = 0; line < WeaponDataManager::kCategoryCount; ++line) {
        SetColor(root, Indexed("tab", line + 1), line == w.m_currentWeaponType ? kTabOn : kTabOff);
        Show(root, Indexed("tab", line + 1) + "/badge", w.IsWeaponTypeUp(line));
    }
    for (int i = 0; i < kWeaponsPerLine; ++i) {
        const std::string entry = Indexed("weapon", i + 1);
        // The id is the base of the chosen line plus the position: with a base of 1201, position 2
        // is weapon 1203.
        const int id = WeaponDataManager::kCategoryBase[static_cast<std::size_t>(w.m_currentWeaponType)] + i;
        const CL_WEAPONINFO* info = w.FindWeapon(id);
        // A weapon without a record counts as not owned. The state text below relies on this, as
        // it reads info only once the unowned case is ruled out.
        const bool owned = info && !info->m_isLock;
        const bool shown = i == w.m_currentUiWeapon;
        SetText(root, entry + "/name", weaponName(id));
        // The first match wins, so a carried weapon reads as carried even while it is new.
        // IsEquipedWeapon takes a longer id: weapon 1203 is asked for as 1203001.
        std::string state = !owned                               ? priceText(id)
                            : profile.IsEquipedWeapon(id * 1000 + 1) ? "携带中"
                            : info->m_obtainState == 1          ? "新获得"
                                                                : "已拥有";
        SetText(root, entry + "/state", state);
        SetColor(root, entry, shown ? kItemOn : kItemOff);
        Show(root, entry + "/selectImage", shown);
        Show(root, entry + "/badge", owned && w.IsWeaponUp(id));
    }
}

void WeaponScreen::refreshInfo() {
    GameObject& root = gameObject();
    WeaponDataManager& w = weapons();
    const int id = w.getWeaponId();
    const bool owned = !w.IsNoHaveGunById(id);
    const bool carried = PlayerDataManager::GetInstance().IsEquipedWeapon(w.getCurrentWeaponWithLevelId());
    const auto& cfg = data::wpnConfig::Instance();
    SetText(root, "weaponName", weaponName(id));
    SetText(root, "typeName", cfg.getById(id, "type_name").value_or("") + "  " + cfg.getById(id, "wpn_introduce").value_or(""));

    HeroWeaponData weapon;
    weapon.LoadDataById(std::to_string(id));
    // The order of these five must match the row numbers in statRowOf and the accuracy row, 3,
    // tested in the loop below.
    const float values[kStatRows] = {weapon.Weapon_fire_power(), weapon.Weapon_fire_rate(), weapon.Weapon_magazine_size(),
                                     weapon.Weapon_accuracy(), weapon.Weapon_reload_speed()};
    // What the selected part's next level adds: its fire power and its own stat.
    SetText(root, "combat", "战力 " + std::to_string(static_cast<int>(weapon.Weapon_all_combat() + 0.5f)));
    const int part = m_parts->SelectedPart();
    const bool hasNext = !w.IsWeaponPartMax(part);
    const ST_WEAPONPART& now = w.m_curPartData;
    const ST_WEAPONPART& next = w.m_nextPartData;
    // Starts at zero and stays so at the part's top level, which leaves the gain column blank.
    float add[kStatRows] = {};
    if (hasNext) {
        add[0] = static_cast<float>(next.m_attack - now.m_attack);
        // A magazine going from 5 to 8 puts 3 in row 2. Barrel, body and stock have no row of
        // their own, so only their attack gain shows.
        if (const int row = statRowOf(part); row >= 0) add[row] = partStat(next, part) - partStat(now, part);
    }
    for (int i = 0; i < kStatRows; ++i) {
        const std::string row = Indexed("stat", i + 1);
        SetText(root, row + "/value", i == 3 ? Percent(values[i]) : Number(values[i]));
        SetText(root, row + "/next", add[i] != 0 ? (i == 3 ? "+" + Percent(add[i]) : signedNumber(add[i])) : std::string());
    }
    SetText(root, "ownState", !owned ? "未拥有" : carried ? "已拥有 · 携带中" : "已拥有");
    // Ownership decides which of the two buttons shows, so buying and equipping are not offered
    // together.
    Show(root, "buyButton", !owned);
    const std::string price = priceText(id);
    SetText(root, "buyButton", price.empty() ? "不出售" : "购买 " + price);
    // Without a price the button stays visible but cannot be pressed.
    SetInteractable(root, "buyButton", !price.empty());
    Show(root, "equipButton", owned);
    SetText(root, "equipButton", carried ? "携带中" : "装备");
    SetInteractable(root, "equipButton", !carried);
}

void WeaponScreen::refreshParts() {
    GameObject& root = gameObject();
    WeaponDataManager& w = weapons();
    const int id = w.getWeaponId();
    const bool owned = !w.IsNoHaveGunById(id);
    const int selected = m_parts->SelectedPart();
    for (int part = 1; part <= WeaponDataManager::WEAPONPARTALLNUM; ++part) {
        const std::string b = Indexed("part", part);
        SetColor(root, b, part == selected ? kItemOn : kItemOff);
        Show(root, b + "/selectImage", part == selected);
        Show(root, b + "/badge", owned && w.IsPartUp(id, part));
    }
    const WeaponPartInfo* info = FindWeaponPartInfo(selected);
    const ST_WEAPONPART& now = w.m_curPartData;
    const ST_WEAPONPART& next = w.m_nextPartData;
    // At the top level there is no next step, so the next-level figures, the chance, the materials
    // and the gold cost are left out.
    const bool atTop = w.IsWeaponPartMax(selected);
    SetText(root, "partName", (info ? std::string(info->label) : std::string()) + " Lv." + std::to_string(now.m_level));
    const std::string statNow = partStatText(partStat(now, selected), selected);
    const std::string statLabel = info ? std::string(info->statLabel) : std::string();
    SetText(root, "partStat", atTop ? statLabel + " " + statNow : statLabel + " " + statNow + "，下一级 " + partStatText(partStat(next, selected), selected));
    SetText(root, "partPower", atTop ? "火力 +" + std::to_string(now.m_attack)
                                     : "火力 +" + std::to_string(now.m_attack) + "，下一级 +" + std::to_string(next.m_attack));
    // Chance and costs come from the current level's row, not the next one. Adding 0.5 rounds to
    // the nearest whole number, so a float just under 35 percent reads 35 and not 34.
    SetText(root, "chance", atTop ? std::string() : "成功率 " + std::to_string(static_cast<int>(now.m_success * 100 + 0.5f)) + "%");
    SetText(root, "materials", atTop ? std::string() : MaterialsText(now.m_requestMaters));
    // A negative gold need means there is no gold upgrade at this level: the cost is blank here,
    // and the upgrade button is hidden below.
    SetText(root, "goldCost", atTop || now.m_needGold < 0 ? std::string() : "金币 " + std::to_string(now.m_needGold));
    SetTextColor(root, "goldCost", w.GoldEnough(now.m_needGold) ? kGold : kShort);

    const bool canWork = owned && !atTop;
    Show(root, "upgradeButton", canWork && now.m_needGold >= 0);
    Show(root, "diamondUpgrade", canWork && w.IsShowQuickUpgrade());
    SetText(root, "diamondUpgrade/numText", std::to_string(now.m_needDiamond) + "钻石");
    Show(root, "onceButton", canWork);
    // Depends on all parts together, not on the selected one, so it stays while another part can
    // still rise.
    Show(root, "allButton", owned && !w.IsWeaponPartAllMax());
    Show(root, "maxMarker", owned && atTop);
    SetText(root, "lockedHint", owned ? std::string() : "购买后可改装配件");
}

}  // namespace hl
