/*
 * Fills the menu's top bar from the profile and the energy manager and wires its buttons. Show
 * writes all the texts; the two change events lead to it, and so does Update when the energy clock
 * reads differently. Show also stores the clock it has drawn in m_clock, which is what Update
 * compares with. The subscriptions last from Awake to OnDestroy.
 */
#include "battle/menus/TopBar.h"

#include <cstdio>

#include "battle/flow/FlowServices.h"
#include "arena/SceneLookup.h"
#include "battle/menus/Screens.h"
#include "battle/flow/BattleRoads.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"
#include "profile/EnergyMgr.h"
#include "profile/PlayerDataManager.h"

namespace hl {

void TopBar::Awake() {
    GameObject& root = gameObject();
    // Builds a click handler that keeps the bare pointers, so path and arg must outlive the
    // button; literals and the TopBarRoads constants do.
    auto open = [](const char* path, const char* arg) {
        return [path, arg] {
            FlowServices::PlayButtonSound();
            Screens::Open(path, arg);
        };
    };
    SceneLookup::OnClick(root, "topBar/gold/addGold", open(TopBarRoads::kShop, TopBarRoads::kShopGold));
    SceneLookup::OnClick(root, "topBar/diamond/addDiamond", open(TopBarRoads::kShop, TopBarRoads::kShopDiamond));
    SceneLookup::OnClick(root, "topBar/settingButton", open(TopBarRoads::kSettings, ""));
    SceneLookup::OnClick(root, "topBar/playerInfo/head", open(TopBarRoads::kPlayer, ""));
    SceneLookup::OnClick(root, "topBar/energy/addEnergy", [] {
        FlowServices::PlayButtonSound();
        StartBattle::ShowEnergyBoard();
    });
    m_change = EventBus::Global().listen<ev::PLAYERDATACHANGE>([this] { Show(); });
    m_recover = EventBus::Global().listen<ev::ENERGYRECOVERTIME>([this] { Show(); });
    Show();
}

void TopBar::OnDestroy() {
    m_change.reset();
    m_recover.reset();
}

void TopBar::Update() {
    // The clock runs between change events.
    const std::string clock = EnergyClock();
    // Redraws only when the text changes, for example from 00:31 to 00:30. When the clock turns
    // empty, that also counts as a change and clears the text.
    if (clock != m_clock) Show();
}

std::string TopBar::EnergyClock() {
    const EnergyMgr& energy = EnergyMgr::Instance();
    // Before the energy data is set up there is no time to show either, so this case also gives
    // the empty text.
    if (!energy.IsInit() || energy.IsRecoverOver()) return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", energy.GetMinute(), energy.GetSecond());
    return buf;
}

void TopBar::SetText(const char* path, const std::string& value) {
    if (Text* t = SceneLookup::GetBelow<Text>(gameObject(), path)) t->text = value;
}

void TopBar::Show() {
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    const HeroData& hero = profile.m_playerData;
    SetText("topBar/playerInfo/playerLevel", "Lv." + std::to_string(hero.hero_cur_level));
    const bool top = hero.IsMaxLevel();
    // At the top level no experience is needed: the text reads MAX and the bar is full. Below it,
    // 150 of 600 fills a quarter, and a need of 0 leaves the bar empty instead of dividing by
    // zero.
    const int need = top ? 0 : static_cast<int>(hero.hero_MaxEXP);
    SetText("topBar/playerInfo/expText", top ? "MAX" : std::to_string(hero.hero_cur_EXP) + "/" + std::to_string(need));
    if (Image* fill = SceneLookup::GetBelow<Image>(gameObject(), "topBar/playerInfo/expBar/fill"))
        fill->SetFillAmount(top ? 1.0f : need > 0 ? static_cast<float>(hero.hero_cur_EXP) / static_cast<float>(need) : 0.0f);
    SetText("topBar/gold/Text", std::to_string(profile.GoldMoney()));
    SetText("topBar/diamond/Text", std::to_string(profile.Diamonds()));
    const EnergyMgr& energy = EnergyMgr::Instance();
    // MyData can be null, and the text is then a dash.
    const EnergyData* data = energy.MyData();
    SetText("topBar/energy/Text", data ? std::to_string(data->m_curEnergy) + "/" + std::to_string(data->m_recoverLimit) : "-");
    // Without this store, Update would see a difference and redraw the whole bar on every frame.
    m_clock = EnergyClock();
    SetText("topBar/energy/energyTime", m_clock);
}

}  // namespace hl
