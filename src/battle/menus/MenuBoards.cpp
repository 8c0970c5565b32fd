/*
 * Wires and fills the settings, key, player and energy boards. Each one attaches its buttons in
 * Awake, draws itself once, and draws again through Show when its own object receives
 * Screens::Opened. Handlers that change a setting or a key store it first and then call Show,
 * which reads the stored values back into the widgets. The settings board also needs a guard,
 * because Show moves the same sliders its handlers listen to. The energy board mirrors a board
 * held by EnergyMgr, and closing either one closes the other.
 */
#include "battle/menus/MenuBoards.h"

#include <cmath>

#include "battle/flow/FlowServices.h"
#include "profile/shop/GuideLinks.h"
#include "profile/shop/PopUpRequests.h"
#include "arena/SceneLookup.h"
#include "battle/menus/Screens.h"
#include "data/GlobalData.h"
#include "data/locale/Locale.h"
#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/ui/Widgets.h"
#include "profile/DesktopSettings.h"
#include "profile/EnergyBuyBoard.h"
#include "profile/EnergyMgr.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "profile/shop/VipManage.h"

namespace hl {

namespace {

// A missing object or one without a Text is skipped, so a layout may leave out a label.
void SetText(GameObject& root, const std::string& path, const std::string& value) {
    if (Text* t = SceneLookup::GetBelow<Text>(root, path)) t->text = value;
}

// Rounds to the nearest whole number, where a plain cast would cut: 49.6 gives 50, not 49.
int Whole(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// ---------------------------------------------------------------- SettingsBoard

void SettingsBoard::Awake() {
    GameObject& root = gameObject();
    // The handlers below keep this reference, so the profile object has to outlive them.
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    SceneLookup::OnClick(root, "board/musicToggle", [this, &profile] {
        FlowServices::PlayButtonSound();
        profile.SwitchMusic(!profile.P_playerinfo.m_IsMusicClose);
        Show();
    });
    SceneLookup::OnClick(root, "board/replayGuide", [] {
        FlowServices::PlayButtonSound();
        EventBus::Global().send<GuideLinks::ReplayTutorial>();
        PopUpRequests::Current().Show(EN_PopUpRequest::e_CustomDialog, "新手教程将从头开始");
    });
    SceneLookup::OnClick(root, "board/effectToggle", [this, &profile] {
        // The switch comes before the sound here, so the click is requested with the new setting
        // already in place.
        profile.SwitchEffect(!profile.P_playerinfo.m_IsEffectclose);
        FlowServices::PlayButtonSound();
        Show();
    });
    SceneLookup::OnClick(root, "board/languageButton", [this] {
        FlowServices::PlayButtonSound();
        const bool english = locale::Current() == locale::Language::English;
        DesktopSettings::SetLanguage(english ? locale::Language::Chinese : locale::Language::English);
        Show();
    });
    SceneLookup::OnClick(root, "board/fullScreenToggle", [this] {
        FlowServices::PlayButtonSound();
        DesktopSettings::SetFullScreen(!DesktopSettings::FullScreen());
        Show();
    });
    SceneLookup::OnClick(root, "board/keysButton", [] {
        FlowServices::PlayButtonSound();
        Screens::Open(KeyBoard::kPath);
    });
    SceneLookup::OnClick(root, "board/aimAssistToggle", [this, &profile] {
        FlowServices::PlayButtonSound();
        profile.ChooseAssistAim(!profile.m_isAssistAnim);
        Show();
    });
    // One handler serves both volume sliders, so it ignores the value passed in and reads both. A
    // slider the layout lacks keeps its saved volume: with only the music slider, at 29.6, the
    // call stores 30 and the old effect volume.
    auto volumes = [this, &profile](float) {
        // Show sets the sliders one after the other, and a change event raised there must not be
        // stored. After the music slider is set, the effect slider still holds its old position,
        // which would overwrite the saved effect volume, and Show would call itself again.
        if (m_showing) return;
        const Slider* music = SliderAt("board/musicVolume");
        const Slider* effect = SliderAt("board/effectVolume");
        SaveManager& save = SaveManager::Instance();
        profile.SetVolumes(music ? Whole(music->value()) : save.GetMusicVolume(),
                           effect ? Whole(effect->value()) : save.GetEffectVolume());
        Show();
    };
    if (Slider* s = SliderAt("board/musicVolume")) s->onValueChanged.AddListener(volumes);
    if (Slider* s = SliderAt("board/effectVolume")) s->onValueChanged.AddListener(volumes);
    if (Slider* s = SliderAt("board/sensitivitySlider"))
        s->onValueChanged.AddListener([this, &profile](float v) {
            if (m_showing) return;
            profile.SetTouchSensitivity(Whole(v));
            Show();
        });
    m_opened = root.Events().listen<Screens::Opened>([this](const std::string&) { Show(); });
    Show();
}

Slider* SettingsBoard::SliderAt(const char* path) { return SceneLookup::GetBelow<Slider>(gameObject(), path); }

void SettingsBoard::ShowToggle(const char* path, bool on) {
    GameObject& root = gameObject();
    const std::string p(path);
    // The two pictures are separate children and get opposite states, so one shows at a time.
    if (GameObject* go = SceneLookup::FindBelow(root, p + "/on")) go->SetActive(on);
    if (GameObject* go = SceneLookup::FindBelow(root, p + "/off")) go->SetActive(!on);
}

void SettingsBoard::Show() {
    const PlayerDataManager& profile = PlayerDataManager::GetInstance();
    SaveManager& save = SaveManager::Instance();
    // Stays set until all sliders are placed. An early return added before the reset below would
    // leave the sliders' handlers ignoring the player.
    m_showing = true;
    // Music and effects are stored as closed flags and are negated for the picture; aim assist is
    // stored as on and is not.
    ShowToggle("board/musicToggle", !profile.P_playerinfo.m_IsMusicClose);
    ShowToggle("board/effectToggle", !profile.P_playerinfo.m_IsEffectclose);
    ShowToggle("board/aimAssistToggle", profile.m_isAssistAnim);
    ShowToggle("board/fullScreenToggle", DesktopSettings::FullScreen());
    // Each language by its own name, whichever is shown.
    SetText(gameObject(), "board/languageButton/Text",
            locale::Current() == locale::Language::English ? "English" : "中文");
    struct Row {
        const char* path;
        int value;
    };
    for (const Row& r : {Row{"board/musicVolume", save.GetMusicVolume()}, Row{"board/effectVolume", save.GetEffectVolume()},
                         Row{"board/sensitivitySlider", profile.P_playerinfo.m_TouchSen}}) {
        Slider* s = SliderAt(r.path);
        if (!s) continue;
        s->SetValue(static_cast<float>(r.value));
        // The label is read back from the slider rather than from the row, so it agrees with the
        // position shown even if the slider limits the value.
        SetText(gameObject(), std::string(r.path) + "/value", std::to_string(Whole(s->value())));
    }
    m_showing = false;
}

// ---------------------------------------------------------------- KeyBoard

void KeyBoard::Awake() {
    GameObject& root = gameObject();
    for (const DesktopSettings::Control& c : DesktopSettings::Controls()) {
        // The handler runs long after this loop, so it holds its own copy of the name.
        const std::string name = c.name;
        SceneLookup::OnClick(root, "board/key_" + name, [this, name] {
            FlowServices::PlayButtonSound();
            DesktopSettings::BeginCapture(name);
            Show();
        });
    }
    SceneLookup::OnClick(root, "board/resetKeys", [this] {
        FlowServices::PlayButtonSound();
        // Ends a waiting capture before the reset, so that no row is left showing "..."
        // afterwards.
        DesktopSettings::CancelCapture();
        DesktopSettings::ResetKeys();
        Show();
    });
    m_opened = root.Events().listen<Screens::Opened>([this](const std::string&) { Show(); });
    // A captured key arrives after the click handler has returned, so the rows are redrawn on this
    // event too.
    m_changed = EventBus::Global().listen<DesktopSettings::KeysChanged>([this] { Show(); });
    Show();
}

void KeyBoard::OnDisable() {
    // A capture never outlives the board that asked for it.
    DesktopSettings::CancelCapture();
}

std::string KeyBoard::KeysText(const std::vector<std::string>& keys) {
    // Two keys "W" and "Up" give "W / Up", a single key has no separator, and a control without
    // keys shows a dash.
    if (keys.empty()) return "-";
    std::string out;
    for (const std::string& k : keys) out += (out.empty() ? "" : " / ") + k;
    return out;
}

void KeyBoard::Show() {
    GameObject& root = gameObject();
    // Holds the name of the control waiting for a key. When it is empty it equals no name, so each
    // row shows its keys.
    const std::optional<std::string> capturing = DesktopSettings::Capturing();
    for (const DesktopSettings::Control& c : DesktopSettings::Controls())
        SetText(root, "board/key_" + c.name + "/Text",
                capturing == c.name ? "..." : KeysText(DesktopSettings::KeysOf(c.name)));
    SetText(root, "board/keyHint", capturing ? kPressText : kTapText);
}

// ---------------------------------------------------------------- PlayerBoard

void PlayerBoard::Awake() {
    m_opened = gameObject().Events().listen<Screens::Opened>([this](const std::string&) { Show(); });
    SceneLookup::OnClick(gameObject(), "board/settingsButton", [] { Screens::Open("mainUI/SettingBoard"); });
    Show();
}

void PlayerBoard::Show() {
    // The figures are a snapshot: this board does not listen for profile changes, so they stay as
    // drawn until the next Opened.
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    const HeroData& hero = profile.m_playerData;
    GameObject& root = gameObject();
    SetText(root, "board/name", hero.hero_name.empty() ? "指挥官" : hero.hero_name);
    SetText(root, "board/level", "等级 " + std::to_string(hero.hero_cur_level));
    // At the top level there is no next goal, so the fraction gives way to MAX. The cast keeps
    // decimals out of the text.
    SetText(root, "board/exp", hero.IsMaxLevel() ? "经验 MAX"
                                                 : "经验 " + std::to_string(hero.hero_cur_EXP) + "/" +
                                                       std::to_string(static_cast<int>(hero.hero_MaxEXP)));
    SetText(root, "board/vip", VipManage::Instance().GetIsBuyVip() ? "VIP 已开通" : "VIP 未开通");
    SetText(root, "board/kills", "击杀 " + std::to_string(profile.P_gameData.m_KillNum));
    SetText(root, "board/heads", "爆头 " + std::to_string(profile.P_gameData.m_HeadShootNum));
}

// ---------------------------------------------------------------- EnergyBoard

void EnergyBoard::Awake() {
    SceneLookup::OnClick(gameObject(), "board/buyButton", [] {
        FlowServices::PlayButtonSound();
        // The purchase is left to the manager's board. Once that board is gone, Update closes this
        // one.
        if (UIBuyEnergy* board = EnergyMgr::Instance().BuyBoard()) board->OnBuyClick();
    });
    m_opened = gameObject().Events().listen<Screens::Opened>([this](const std::string&) { Show(); });
    Show();
}

void EnergyBoard::Show() {
    const UIBuyEnergy* board = EnergyMgr::Instance().BuyBoard();
    // Without a manager's board there is nothing to draw; the old texts stay until Update closes
    // the screen.
    if (!board) return;
    GameObject& root = gameObject();
    SetText(root, "board/title", board->Title());
    SetText(root, "board/amount", "x" + std::to_string(board->Amount()));
    SetText(root, "board/tip", board->Tip());
    if (Image* icon = SceneLookup::GetBelow<Image>(root, "board/icon")) {
        static const Color kColors[] = {{0.36f, 0.75f, 0.92f, 1}, {0.91f, 0.77f, 0.28f, 1}, {0.24f, 0.62f, 0.35f, 1}};
        // The type is used directly as an index, so it has to be 0, 1 or 2; a new type needs its
        // own colour in the table.
        icon->SetColor(kColors[board->Type()]);
    }
}

void EnergyBoard::Update() {
    // The video paid out (or the board was closed in code): the manager's board is gone.
    if (!EnergyMgr::Instance().BuyBoard()) Screens::Close(gameObject());
}

void EnergyBoard::OnDisable() {
    // Hiding this board also ends the manager's one. Exists is asked first because at shutdown the
    // manager may already be gone, and the BuyBoard test makes this a no-op when Update closed the
    // screen for a board that had already ended.
    if (ProcessSingleton<EnergyMgr>::Exists() && EnergyMgr::Instance().BuyBoard()) EnergyMgr::Instance().CloseBuyBoard();
}

}  // namespace hl
