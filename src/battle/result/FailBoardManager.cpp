/*
 * Shows the failure board when a level is lost and runs its buttons. FailBoardHost waits for the
 * fail event, makes the board from its layout and sees that it carries a FailBoardManager. That
 * manager hooks the buttons in Awake and Start, and unhooks them in OnDestroy. The equip, weapon
 * and shop exits raise a flag in Globaldata before asking for the main scene.
 */
#include "battle/result/FailBoardManager.h"

#include "arena/AudioMusicManager.h"
#include "arena/SceneLookup.h"
#include "battle/flow/BattleRoads.h"
#include "battle/flow/GameModeManager.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/PrefabCache.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace hl {

// Null when the object is absent or has no Button, so callers test the result and a layout may
// leave buttons out.
Button* FailBoardManager::button(std::string_view name) const {
    Transform* t = transform().FindDeep(name);
    return t ? t->gameObject().GetComponent<Button>() : nullptr;
}

void FailBoardManager::Awake() {
    const std::pair<std::string_view, void (FailBoardManager::*)()> exits[] = {
        {kEquipButton, &FailBoardManager::GotoEquip},
        {kWeaponButton, &FailBoardManager::GotoWeapon},
        {kShopButton, &FailBoardManager::GotoShop}};
    // `fn = fn` copies the member pointer into the listener, which outlives the loop. The returned
    // id is kept with the button because removal needs both.
    for (const auto& [name, fn] : exits)
        if (Button* b = button(name)) m_hooks.push_back({b, b->onClick.AddListener([this, fn = fn] { (this->*fn)(); })});
}

void FailBoardManager::Start() {
    // Retry and back are the flow's roads; bound here unless the layout bound them already.
    const std::pair<std::string_view, void (*)()> roads[] = {
        {kRetryButton, [] { RsetScene::ReSetScene(); }}, {kBackButton, [] { RsetScene::ReturnChoose(); }}};
    // A button that already has a listener is left alone, so one press doesn't take the road
    // twice.
    for (const auto& [name, road] : roads)
        if (Button* b = button(name); b && b->onClick.listenerCount() == 0)
            m_hooks.push_back({b, b->onClick.AddListener([road = road] { road(); })});

    EventBus::Global().send<ev::MUSICSTOP>(true);
    AudioSource* own = GetComponent<AudioSource>();
    if (!own) own = gameObject().AddComponent<AudioSource>();
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->PlayEffectByID("BG_fail", own);
}

void FailBoardManager::OnEnable() {
    const GlobalData& g = GlobalData::Instance();
    // Only adventure levels from 1 up to, but not including, kEquipFromLevel lock the equip
    // button. Setting it both ways on each enable also unlocks it again.
    const bool early = g.m_curModeType == EN_MODETYPE::E_Adventure && g.m_levelNum >= 1 && g.m_levelNum < kEquipFromLevel;
    if (Button* b = button(kEquipButton)) b->SetInteractable(!early);
    // The line below the title says what lost the level (the board's own when the player fell).
    if (const GameModeManager* mode = GameModeManager::Current())
        if (const std::string why = mode->FailText(); !why.empty())
            if (Text* text = SceneLookup::GetBelow<Text>(gameObject(), kFailText)) text->text = why;
}

void FailBoardManager::OnDestroy() {
    // The listeners from Awake capture this board and must not outlive it. A button that is
    // already gone yields null and is skipped.
    for (const Hook& h : m_hooks)
        if (Button* b = h.button.get()) b->onClick.RemoveListener(h.id);
    m_hooks.clear();
}

void FailBoardManager::GotoEquip() { leave(kEquipButton, GlobalData::Instance().m_exitToEquip); }
void FailBoardManager::GotoWeapon() { leave(kWeaponButton, GlobalData::Instance().m_exitToWeapon); }
void FailBoardManager::GotoShop() { leave(kShopButton, GlobalData::Instance().m_exitToShop); }

// `exitFlag` refers straight into GlobalData and is set before the scene change is requested.
// Disabling the pressed button stops a second press from repeating the exit.
void FailBoardManager::leave(std::string_view pressed, bool& exitFlag) {
    exitFlag = true;
    if (Button* b = button(pressed)) b->SetInteractable(false);
    ReturnMainScene();
}

void FailBoardManager::ReturnMainScene() {
    RsetScene::ReturnMainScene();
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->PlayEffectByID("UI_button");
}

GameObject* FailBoardHost::board() const { return m_board.get(); }

void FailBoardHost::Awake() {
    m_onFail = EventBus::Global().listen<ev::POPFAILBOARD>([this] { ShowFailBoard(); });
}

void FailBoardHost::OnDestroy() { m_onFail.reset(); }

void FailBoardHost::ShowFailBoard() {
    // Marked before the layout is loaded, so each host tries only once: later fail events do
    // nothing, even if loading failed.
    if (m_created) return;
    m_created = true;
    GameObject* board = PrefabCache::Instantiate(FailBoardManager::kResourcePath, &gameObject());
    if (!board) return;
    if (!board->GetComponent<FailBoardManager>()) board->AddComponent<FailBoardManager>();
    board->transform().SetLocalPosition(Vector3::zero());
    board->transform().SetLocalScale(Vector3::one());
    // Set after the local position, so for a board with a rect the offset from its anchors has the
    // last word.
    if (RectTransform* rt = board->GetComponent<RectTransform>()) rt->anchoredPosition = Vector2{0, 0};
    m_board = board;
}

}  // namespace hl
