/*
 * Opens screens in the menu scene, both on arrival and on a mode button. A button's handler checks
 * the mode's lock and sends MAINUI_ANIM on the global bus; MainFunc, subscribed since Awake,
 * answers by opening the matching screen under its own object. On arrival, flags in GlobalData
 * choose the screen: initEnterLevel handles the return from a battle, MainUiControl the equipment,
 * weapon and shop requests. A flag is cleared when it is handled, so the next start of the menu
 * does not repeat it.
 */
#include "battle/menus/MainMenu.h"

#include "arena/FlowLinks.h"
#include "arena/SceneLookup.h"
#include "battle/flow/FlowServices.h"
#include "battle/flow/LevelFlow.h"
#include "battle/menus/MenuScreens.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/scene/FieldReader.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "profile/shop/GuideLinks.h"

namespace hl {

namespace {
constexpr int kCampaignGuideFinish = 2;
constexpr int kCampaignGuideStart = 1;

// The mode record at that index of the mode table, when it may be entered.
bool modeOpen(std::size_t index) {
    // An index past the end of the table counts as locked, so a short or empty table opens
    // nothing.
    const auto& modes = SaveManager::Instance().ModeGroup();
    return index < modes.size() && modes[index].LockState != -1;
}

bool owned(int kind) { return SaveManager::Instance().LoadSGoodById(kind).m_count > 0; }
}  // namespace

// ---------------------------------------------------------------- MainFunc

void MainFunc::Awake() {
    GlobalData::Instance().m_curScene = std::string(kSceneName);
    // The handler captures this, so OnDestroy drops the subscription before the component goes.
    m_modeAnim = EventBus::Global().listen<ev::MAINUI_ANIM>([this](EN_MODETYPE mode) { OpenModeScreen(mode); });
}

void MainFunc::Start() {
    initEnterLevel();
    EventBus::Global().send<MenuStarted>(gameObject());
}

void MainFunc::OnDestroy() { m_modeAnim.reset(); }

GameObject* MainFunc::OpenModeScreen(EN_MODETYPE mode) {
    if (mode == EN_MODETYPE::E_Adventure) return MenuScreens::Open(gameObject(), MenuScreens::kLevel);
    if (mode == EN_MODETYPE::E_Infinite) return MenuScreens::Open(gameObject(), MenuScreens::kEndless);
    return nullptr;
}

void MainFunc::initEnterLevel() {
    GlobalData& g = GlobalData::Instance();
    EventBus& bus = EventBus::Global();
    // A return from battle ends here: the guide's skip check below is not reached, and clearing
    // the flag makes the next start take the ordinary path.
    if (g.m_isExitFormBattle) {
        OpenModeScreen(g.m_curModeType);
        bus.send<ev::CHANGEBUTTONTOBACK>(0);
        g.m_isExitFormBattle = false;
        // Back from a battle the tutorial may have a menu step waiting.
        bus.send<ev::GUIDE_START>(kMenuGuideStart);
        return;
    }
    // A step marked 1 is skipped before GUIDE_START goes out. Without a current step the table is
    // not read.
    if (const auto step = bus.ask<GuideLinks::CurrentStep>(); step && data::guide::Instance().getIntById(*step, "ingore") == 1)
        bus.send<FlowLinks::GuideSkipStep>();
    bus.send<ev::GUIDE_START>(kMenuGuideStart);
}

// ---------------------------------------------------------------- MainUiControl

int MainUiControl::WeaponScreenIndex(int weaponId) { return (weaponId >= 10000 ? weaponId / 1000 : weaponId) - 1101; }

void MainUiControl::Start() {
    GlobalData& g = GlobalData::Instance();
    GameObject& menu = gameObject();
    // The three flags are tested independently, so if several are set their screens open in this
    // order.
    if (g.m_exitToEquip) {
        g.m_exitToEquip = false;
        MenuScreens::Open(menu, MenuScreens::kEquip);
    }
    if (g.m_exitToWeapon) {
        g.m_exitToWeapon = false;
        // Both id forms give the same index: 1103002 / 1000 = 1103 and plain 1103 each give 1103 -
        // 1101 = 2.
        const int index = WeaponScreenIndex(PlayerDataManager::GetInstance().GetFirstWeaponIDs());
        if (GameObject* screen = MenuScreens::Open(menu, MenuScreens::kWeapon))
            screen->Events().send<MenuScreens::ShowIndex>(index);
    }
    if (g.m_exitToShop) {
        g.m_exitToShop = false;
        if (GameObject* screen = MenuScreens::Open(menu, MenuScreens::kShop)) {
            screen->Events().send<ev::CURRENTSHOPCONTENT>(static_cast<EN_GoodType>(kShopGoodsType));
            // The present is shown while at least one of the two packs is missing; owning just one
            // does not stop it.
            if (!(owned(kPackKindA) && owned(kPackKindB))) screen->Events().send<MenuScreens::ShowPresent>(kPresentPack);
        }
    }
}

// ---------------------------------------------------------------- SelectModeUI

bool SelectModeUI::GotoSceneMode() {
    // A locked mode returns before any sound, ad request or event.
    if (!modeOpen(0)) return false;
    FlowServices::RequestNativeInterstitialAd();
    FlowServices::PlayButtonSound();
    LevelFlow::SetModeType(EN_MODETYPE::E_Adventure);
    EventBus& bus = EventBus::Global();
    bus.send<ev::MAINUI_ANIM>(EN_MODETYPE::E_Adventure);
    bus.send<ev::CHANGEBUTTONTOBACK>(0);
    bus.send<ev::GUIDE_FINISH>(kCampaignGuideFinish);
    bus.send<ev::GUIDE_START>(kCampaignGuideStart);
    return true;
}

bool SelectModeUI::GotoinfiniteMode() {
    if (!modeOpen(1)) return false;
    FlowServices::RequestNativeInterstitialAd();
    FlowServices::PlayButtonSound();
    // The endless screen's own buttons set the mode when a run starts.
    EventBus& bus = EventBus::Global();
    bus.send<ev::MAINUI_ANIM>(EN_MODETYPE::E_Infinite);
    bus.send<ev::CHANGEBUTTONTOBACK>(0);
    return true;
}

void SelectModeUI::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("campaignButton", campaignButton);
    r.Read("endlessButton", endlessButton);
}

void SelectModeUI::Awake() {
    // The paths are used as they stand now, so fields have to be deserialized before Awake to take
    // effect.
    SceneLookup::OnClick(gameObject(), campaignButton, [] { GotoSceneMode(); });
    SceneLookup::OnClick(gameObject(), endlessButton, [] { GotoinfiniteMode(); });
}

}  // namespace hl
