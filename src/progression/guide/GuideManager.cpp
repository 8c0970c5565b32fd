#include "progression/guide/GuideManager.h"

#include <algorithm>
#include <array>

#include "arena/AudioMusicManager.h"
#include "arena/LevelLockManager.h"
#include "arena/TimeScale.h"
#include "combat/camera/Joystick.h"
#include "combat/closeup/CloseUpManager.h"
#include "data/EventName.h"
#include "data/FunctionSwitch.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "enemies/boss/BossScene.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/scene/PrefabCache.h"
#include "progression/guide/GuideEffects.h"
#include "platform/input/Input.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widgets.h"
#include "profile/GameReports.h"
#include "profile/shop/AddObjectManager.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "profile/shop/BuyManager.h"
#include "profile/shop/GuideLinks.h"
#include "profile/shop/KindsInfo.h"

namespace hl {

namespace {
constexpr int kCampaignLevels = 30;

int cellInt(const data::guide& t, int idx, std::string_view col, int fallback = -1) {
    return t.getInt(idx, col).value_or(fallback);
}
float cellFloat(const data::guide& t, int idx, std::string_view col) { return t.getFloat(idx, col).value_or(0.0f); }
std::string cellText(const data::guide& t, int idx, std::string_view col) { return t.get(idx, col).value_or("-1"); }

// The close-up objects by `camera_object`; 2 is the crate, shown only while it stands.
const char* closeUpName(int object) {
    switch (object) {
        case 1: return "grenderGuid";
        case 2: return "Pf_Crate01_Guide";
        case 3: return "sniperGuid";
        case 4: return "curerGuid";
        case 5: return "rockerGuid";
        default: return nullptr;
    }
}

// The level-15 tip's trial weapon: what the shop's M4A1 goods row grants.
int trialWeapon() {
    const data::goods& g = data::goods::Instance();
    const std::string row = std::to_string(static_cast<int>(EN_KindType::e_M4A1));
    if (g.getIntById(row, "object_type_1") != static_cast<int>(EN_ObjectType::ObjectWeapen)) return -1;
    return g.getIntById(row, "object_ID_1");
}

void grantWeapon(int id) {
    if (id <= 0) return;
    AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectWeapen, id, 1});
}

// Whether a finger put on the control now reaches it, or something drawn over it (another
// screen, a board) takes the touch.
bool reachable(const GameObject& control) {
    if (!UISystem::Exists()) return true;
    const Vector2 c = RectTransform::CanvasRectOf(control).center();
    const UISystem::Hit hit = UISystem::Instance().Raycast(c);
    if (!hit.object) return true;
    for (const Transform* t = &hit.object->transform(); t; t = t->parent())
        if (&t->gameObject() == &control) return true;
    if (hit.handler && &hit.handler->gameObject() == &control) return true;
    return false;
}

Joystick* sceneJoystick() {
    GameObject* go = GameObject::Find("joyStickControl", true);
    return go ? go->GetComponentInChildren<Joystick>(true) : nullptr;
}
}  // namespace

std::string GuideControlName(int button) {
    static const std::array<const char*, 52> names = {
        "",                                                                      // 0
        "SceneButton", "level_1", "battleStart", "itemBattleButton", "joystickImage",  // 1-5
        "fireButton", "crouchButton", "addBulletButton", "itemChooseBoard_4/buy", "rightDirection",
        "leftDirection", "itemChooseBoard_2/buy", "item_2", "CrouchCrosshair", "level_2",
        "level_3", "level_4", "level_5", "rightButton", "level_6",
        "level_7", "item_3", "item_1", "wp_change_button_1", "Imagefuc1",
        "Imagefuc5", "Imagefuc2", "weaponInfoPanel/upgrade", "BackBtn", "Icon3",
        "AWP_Buy_Icon", "BackBtn", "equip_0", "upgradeButton", "BackBtn",
        "resultSucessImage/ok", "resultFailImage/exit", "shopSure", "itemChooseBoard_2/buy", "itemChooseBoard_3/buy",
        "itemChooseBoard_1/buy", "pauseButton", "resumeGame", "difficult", "partInfo/buttonGrid/upgradeButton",
        "aimSwitch", "BigSkill", "ReloadSpecialBullet", "Imagefuc4", "",           // 46-50
        "exitButtonFirst"};
    if (button < 1 || button >= static_cast<int>(names.size())) return {};
    return names[size_t(button)];
}

// The frame hook is not removed here: at the process's exit the engine may already be gone. The
// hook holds a weak token instead and does nothing once this manager is dropped.
GuideManager::~GuideManager() = default;

GuideManager& GuideManager::Instance() {
    GuideManager& g = ProcessSingleton<GuideManager>::Instance();
    if (!g.m_inited) g.InitData();
    return g;
}

void GuideManager::loadRows() {
    m_steps.clear();
    const data::guide& t = data::guide::Instance();
    for (int i = 0; i < t.num(); ++i) {
        GuideStep s;
        s.id = cellInt(t, i, "ID");
        s.order = cellInt(t, i, "guide_order");
        s.stepInGroup = cellInt(t, i, "guide_step");
        s.level = cellInt(t, i, "level");
        s.levelOut = cellInt(t, i, "level_out");
        s.start = cellInt(t, i, "conditions_start");
        s.finish = cellInt(t, i, "conditions_finish");
        if (const auto parts = t.getArrayById(std::to_string(s.id), "together"))
            for (const std::string& p : *parts) s.together.push_back(std::atoi(p.c_str()));
        s.skip = cellInt(t, i, "skip");
        s.skipNext = cellInt(t, i, "skipNext");
        s.pause = cellInt(t, i, "pause", 0);
        s.masking = cellInt(t, i, "masking", 0);
        s.startUI = cellInt(t, i, "start_UI");
        s.unlockUI = cellInt(t, i, "unlock_UI");
        s.button = cellInt(t, i, "button");
        s.finger = cellInt(t, i, "finger", 0);
        s.fingerCtrl = cellInt(t, i, "finger_ctrl", 0);
        s.fingerX = cellFloat(t, i, "finger_X");
        s.fingerY = cellFloat(t, i, "finger_Y");
        s.dialog = cellInt(t, i, "dialog");
        s.dialogX = cellFloat(t, i, "dialog_X");
        s.dialogY = cellFloat(t, i, "dialog_Y");
        s.word = cellText(t, i, "guide_word");
        s.camera = cellInt(t, i, "camera", 0);
        s.cameraObject = cellInt(t, i, "camera_object");
        s.cameraWord = cellText(t, i, "camera_word");
        s.god = cellText(t, i, "god_state") == "1";
        s.goodsId = cellInt(t, i, "goods_ID");
        s.wpnId = cellInt(t, i, "wpn_ID");
        s.diamonds = cellInt(t, i, "send_diamond");
        s.music = cellText(t, i, "musicId");
        m_steps.push_back(std::move(s));
    }
}

void GuideManager::InitData() {
    m_inited = true;
    if (!FunctionSwitch::Instance().m_isGuide) return;
    loadRows();
    SaveManager& save = SaveManager::Instance();
    // The debug start goes to the debug step only where the table has it: past the last row the
    // tutorial would be over, which is no way to try its steps.
    if (s_debug && row(kDebugStep)) save.saveGuide(1, kDebugStep);
    m_guideStep = save.loadGuide(1);
    const GuideStep* s = current();
    m_guideOrder = s ? s->order : -1;
    EventBus& bus = EventBus::Global();
    m_onStart = bus.listen<ev::GUIDE_START>([this](int code) { GuideStart(code); });
    m_onFinish = bus.listen<ev::GUIDE_FINISH>([this](int code) { GuideFinish(code); });
    // Only while a step of this level is due: the control locks read it, and a finished tutorial
    // locks nothing.
    m_answerStep = bus.listen<GuideLinks::CurrentStep>([this]() -> std::optional<int> {
        if (!Running() || !isForGuideLevel()) return std::nullopt;
        return m_guideStep;
    });
    m_answerRunning = bus.listen<IsGuideRunning>([this]() { return m_isGuideing; });
    m_answerTap = bus.listen<GuideLinks::HintState>([this]() {
        if (!m_overlay.exists || m_overlay.covered || !m_view.get()) return GuideLinks::Hint::None;
        return TakesTap() ? GuideLinks::Hint::TakesTap : GuideLinks::Hint::Reading;
    });
    m_onReplay = bus.listen<GuideLinks::ReplayTutorial>([this] { Replay(); });
    // The screens report a guided action done; the group skips read the stored flag.
    m_onModeDone = bus.listen<GameReports::GuideModeStatus>([](int kind) { GuideLinks::SetGuideModeStatus(kind); });
    // A step's weapon, and the level-15 tip's trial rifle, are the player's for real.
    m_onAward = bus.listen<ev::SENDGUIDEAWARD_IntInt>([](int kind, int weapon) {
        if (kind == 1) grantWeapon(weapon);
    });
    m_onTrial = bus.listen<ev::SENDGUIDEAWARD_Int>([](int kind) {
        if (kind == kTrialAward) grantWeapon(trialWeapon());
    });
}

const GuideStep* GuideManager::row(int id) const {
    if (id < 1 || id > static_cast<int>(m_steps.size())) return nullptr;
    return &m_steps[size_t(id - 1)];
}

bool GuideManager::isForGuideLevel() const {
    const GuideStep* s = current();
    if (!s) return false;
    const std::vector<int> states = SaveManager::Instance().loadLevelStatus();
    int furthest = -1;
    for (int k = 1; k <= kCampaignLevels && k <= static_cast<int>(states.size()); ++k)
        if (states[size_t(k - 1)] != 0) furthest = k;
    if (furthest < 0) LogSystem::Logger::Error("关卡存档错误");
    if (s->levelOut != -1 && s->levelOut > furthest) return false;
    if (s->level != -1 && s->level > GlobalData::Instance().m_levelNum) return false;
    return true;
}

bool GuideManager::GetIsShowGuide(int code) {
    const GuideStep* s = current();
    if (!s) return false;
    if (s->stepInGroup > 1 || s->together.empty()) return s->start == code;
    for (const GuideStep& r : m_steps) {
        if (r.level != s->level || r.start != code) continue;
        const bool listed = r.order == s->order || std::find(s->together.begin(), s->together.end(), r.order) != s->together.end();
        if (!listed) continue;
        m_guideStep = r.id;
        return true;
    }
    return false;
}

void GuideManager::GuideStart(int code) {
    if (!Running()) return;
    const bool forLevel = isForGuideLevel();
    if (forLevel) GuideSkip(current()->skip);
    if (m_isGuideing || !GetIsShowGuide(code) || (!forLevel && !s_debug)) return;
    const GuideStep& s = *current();
    m_isGuideing = true;
    if (s.music != "-1" && !s.music.empty()) {
        if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->PlayEffectByID(s.music);
    }
    if (s.god) PlayerDataManager::GetInstance().m_gameState = E_GameState::E_God;
    if (s.startUI != -1) LevelLockManager::Instance().unLockUIButton(s.startUI);
    createGuide();
}

void GuideManager::createGuide() {
    if (m_overlay.exists && m_overlay.step >= m_guideStep) return;
    const GuideStep& s = *current();
    m_overlay = Overlay{};
    m_overlay.exists = true;
    m_overlay.step = m_guideStep;
    m_overlay.shownAt = Time::realtimeSinceStartup();
    if (s.pause == 1) {
        if (Joystick* joy = sceneJoystick(); joy && joy->m_isShowButton) {
            joy->m_isShowButton = false;
            m_overlay.frozeJoystick = true;
        }
    }
    m_overlay.masked = s.masking == 1;
    if (s.button != -1) {
        m_overlay.control = GuideControlName(s.button);
        GameObject* go = m_overlay.control.empty() ? nullptr : GameObject::Find(m_overlay.control, true);
        if (go && !go->activeInHierarchy()) go = nullptr;  // a hidden control is no control to point at
        m_overlay.controlFound = go != nullptr;
        if (!go) {
            // The text still shows and a tap goes on: a mask over a control nobody can reach
            // would leave the screen blocked.
            LogSystem::Logger::Error("Get m_Highlightbutton Fialed!!!!");
            m_overlay.masked = false;
        }
    }
    updateCovered();
    if (s.camera == 1) startCloseUp(s);
    if (s.pause == 1 && s.finish != kTapFinish) {
        PauseGameManager::Instance().PauseGame();
        m_overlay.pausedByMe = true;
    }
    showView();
    // The engine may have been replaced since the last step (a new start): hook the one running.
    if (Engine::Exists() && m_hookEngine != &Engine::Instance()) {
        m_hookEngine = &Engine::Instance();
        m_hookEngine->AddHook(Engine::Phase::Update, [this, alive = std::weak_ptr<int>(m_alive)] {
            if (alive.lock()) Tick();
        });
    }
}

void GuideManager::startCloseUp(const GuideStep& s) {
    const char* name = closeUpName(s.cameraObject);
    GameObject* target = name ? GameObject::Find(name) : nullptr;  // a destroyed crate is inactive
    GameObject* rig = GameObject::Find("CloseUpManager", true);
    CloseUpManager* closeUp = rig ? rig->GetComponent<CloseUpManager>() : nullptr;
    if (!target || !closeUp) return;
    PlayerDataManager::GetInstance().m_gameState = E_GameState::E_God;
    closeUp->StartCloseUp(target, m_guideStep);
    m_overlay.closeUp = true;
}

void GuideManager::showView() {
    // Its own object on its own canvas, not a board: Esc and back buttons close boards, and the
    // hint must stay until its step ends. A scene change drops it; the next frame makes it again.
    if (m_view.get() || !Engine::Exists() || !PrefabCache::Instance().Fetch(GuideEffectManager::kResource)) return;
    m_view = Ref<GameObject>(PrefabCache::Instantiate(GuideEffectManager::kResource));
}

void GuideManager::Tick() {
    if (m_overlay.exists) showView();
    updateCovered();
    acceptIfDue();
    if (!m_overlay.exists || !m_overlay.touchAccepted) return;
    // The overlay covers the screen: a finger put down anywhere is its tap, from the desktop,
    // the bot, a replay or a script alike.
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) {
            Tap();
            return;
        }
}

void GuideManager::updateCovered() {
    if (!m_overlay.exists || !m_overlay.controlFound) return;
    GameObject* control = GameObject::Find(m_overlay.control, true);
    if (!control || !control->activeInHierarchy()) {
        // Gone or hidden since (a screen closed, a lock): the text shows and a tap goes on.
        m_overlay.controlFound = false;
        m_overlay.masked = false;
        m_overlay.covered = false;
        return;
    }
    // Only a shaded step needs its control reached: the shade takes every other touch.
    m_overlay.covered = m_overlay.masked && !reachable(*control);
    // The hint waits, unseen, until the player can reach the control; its tap delay starts then.
    if (m_overlay.covered && !m_overlay.touchAccepted) m_overlay.shownAt = Time::realtimeSinceStartup();
}

void GuideManager::acceptIfDue() {
    if (!m_overlay.exists || m_overlay.touchAccepted || m_overlay.covered) return;
    const GuideStep* s = row(m_overlay.step);
    const bool tapStep = s && (s->finish == kTapFinish || !m_overlay.controlFound);
    if (!tapStep) return;
    if (Time::realtimeSinceStartup() - m_overlay.shownAt + 1e-9 < kTapDelay) return;
    m_overlay.touchAccepted = true;
    if (s->pause == 1 && !m_overlay.pausedByMe) {
        PauseGameManager::Instance().PauseGame();
        m_overlay.pausedByMe = true;
    }
}

bool GuideManager::TakesTap() const {
    if (!m_overlay.exists || !m_overlay.touchAccepted || !m_view.get()) return false;
    const GuideStep* s = row(m_overlay.step);
    return s && (s->finish == kTapFinish || !m_overlay.controlFound);
}

void GuideManager::Tap() {
    acceptIfDue();
    if (!m_overlay.exists || !m_overlay.touchAccepted) return;
    const GuideStep* s = row(m_overlay.step);
    if (s && s->finish != kTapFinish && !m_overlay.controlFound && s->button != -1) {
        GuideFinish(s->finish);
        return;
    }
    EventBus::Global().send<ev::GUIDE_FINISH>(kTapFinish);
}

void GuideManager::closeOverlay() {
    if (!m_overlay.exists) return;
    if (GameObject* shown = m_view.get()) Destroy(shown);
    m_view = {};
    if (m_overlay.pausedByMe) PauseGameManager::Instance().ResumeGame();
    if (m_overlay.frozeJoystick)
        if (Joystick* joy = sceneJoystick()) joy->m_isShowButton = true;
    m_overlay = Overlay{};
}

void GuideManager::GuideFinish(int code) {
    const GuideStep* s = current();
    if (!s) return;
    if (s->finish != code) {
        if (code == kBattleLoading) battleStarts();
        if (code == kWonLevelReturn) wonLevelLeft();
        return;
    }
    m_isGuideing = false;
    if (s->wpnId != -1) EventBus::Global().send<ev::SENDGUIDEAWARD_IntInt>(1, s->wpnId);
    if (s->diamonds != -1 && s->diamonds > 0) PlayerDataManager::GetInstance().DiamondsChange(s->diamonds);
    closeOverlay();
    GuideNext();
}

void GuideManager::battleStarts() {
    // A step left shown by the last battle would keep every other step out; the fight starts
    // again at the lesson it was saved at.
    closeOverlay();
    m_isGuideing = false;
    returnGuide();
    if (const GuideStep* s = current()) m_guideOrder = s->order;
}

void GuideManager::wonLevelLeft() {
    const GuideStep* s = current();
    if (!s || s->level == -1 || s->level > GlobalData::Instance().m_levelNum) return;
    // Lessons the fight never called for are left behind with it: the menu's steps follow.
    closeOverlay();
    m_isGuideing = false;
    const int next = GetNextLevelCurrentID();
    m_guideStep = next != -1 ? next : static_cast<int>(m_steps.size()) + 1;
    if (const GuideStep* n = current()) m_guideOrder = n->order;
    SaveManager::Instance().saveGuide(1, m_guideStep);
}

void GuideManager::GuideNext() {
    SaveGuide();
    ++m_guideStep;
    if (const GuideStep* n = current(); n && n->start == 1) EventBus::Global().send<ev::GUIDE_START>(1);
}

void GuideManager::SaveGuide() {
    const GuideStep* next = row(m_guideStep + 1);
    // Past the last row the tutorial is over: that is saved too, so it does not start again.
    const int o = next ? next->order : -2;
    const int previous = m_guideOrder;
    m_guideOrder = o;
    if (o != previous) SaveManager::Instance().saveGuide(1, m_guideStep + 1);
}

void GuideManager::skipNext() {
    const GuideStep* s = current();
    if (!s) return;
    if (s->skipNext == 50) {
        m_guideStep = kLevelJumpStep;
        for (int c = 1; c <= 4; ++c) LevelLockManager::Instance().unLockUIButton(c);
    } else if (s->skipNext == 1) {
        GuideNext();
    }
}

bool GuideManager::GuideSkip(int kind) {
    bool done = false;
    switch (kind) {
        case 1: done = GuideLinks::GetGuideModeStatus(2); break;
        case 2: done = GuideLinks::GetGuideModeStatus(1); break;
        case 3: done = GuideLinks::GetGuideModeStatus(3); break;
        case 4: done = BuyManager::Instance().IsHavedByKindId(static_cast<EN_KindType>(9)); break;
        case 5: done = BuyManager::Instance().IsHavedByKindId(static_cast<EN_KindType>(14)); break;
        default: return false;
    }
    if (!done) return false;
    const int next = GetNextOrderCurrentID();
    m_guideStep = next != -1 ? next : static_cast<int>(m_steps.size()) + 1;
    if (const GuideStep* s = current()) m_guideOrder = s->order;
    SaveManager::Instance().saveGuide(1, m_guideStep);
    return true;
}

void GuideManager::HideGuide() { closeOverlay(); }

void GuideManager::jumpTo(int step) {
    closeOverlay();
    m_isGuideing = false;
    m_guideStep = step;
    const GuideStep* s = current();
    m_guideOrder = s ? s->order : -2;
    SaveManager::Instance().saveGuide(1, step);
}

void GuideManager::Replay() { jumpTo(1); }

void GuideManager::SkipAll() { jumpTo(static_cast<int>(m_steps.size()) + 1); }

void GuideManager::returnGuide() { m_guideStep = SaveManager::Instance().loadGuide(1); }

bool GuideManager::isShowActivity() const {
    if (!FunctionSwitch::Instance().m_isGuide) return true;
    return m_guideStep > 2;
}

bool GuideManager::getIsLevel() const {
    const GuideStep* s = current();
    return s && (s->level == -1 || s->level == GlobalData::Instance().m_levelNum);
}

int GuideManager::GetCurrentIDByLevel() const {
    const GuideStep* s = current();
    return s ? s->level : -1;
}

int GuideManager::GetNextOrderCurrentID() const {
    const GuideStep* s = current();
    if (!s) return -1;
    for (const GuideStep& r : m_steps)
        if (r.order == s->order + 1) return r.id;
    return -1;
}

int GuideManager::GetCurrentOrderCurrentID() const {
    const GuideStep* s = current();
    if (!s) return -1;
    for (const GuideStep& r : m_steps)
        if (r.order == s->order) return r.id;
    return -1;
}

int GuideManager::GetNextLevelCurrentID() const {
    const GuideStep* s = current();
    if (!s) return -1;
    for (const GuideStep& r : m_steps)
        if (r.id > s->id && r.level != s->level) return r.id;
    return -1;
}

int GuideManager::getCurrentLevelItemID() const {
    const int level = GlobalData::Instance().m_levelNum;
    int item = -1;
    for (const GuideStep& r : m_steps)
        if (r.level == level) item = r.goodsId;
    return item;
}

int GuideManager::getLastItemID() const {
    const GuideStep* prev = row(m_guideStep - 1);
    return prev && prev->level == GlobalData::Instance().m_levelNum ? prev->goodsId : -1;
}

bool GuideManager::isMoreTogether() const {
    const GuideStep* s = current();
    return s && !s->together.empty();
}

}  // namespace hl
