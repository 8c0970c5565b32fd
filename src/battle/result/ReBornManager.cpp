/*
 * Ends the player's death either with a revive board or with the fail event, and runs that board
 * from opening to closing. Open pauses the game, and RemoveSelf undoes the pause and marks the
 * board closed. Clicks and the end of the clock meet in ClickButton, while a video's answer comes
 * back through onVideo. Buying does not revive by itself: Update waits for the flag in
 * PopUpRequests, then closes the board and sends RESURGENCE.
 */
#include "battle/result/ReBornManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "arena/AudioMusicManager.h"
#include "arena/BattleEventMask.h"
#include "arena/TimeScale.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/ProcessState.h"
#include "platform/Time.h"
#include "platform/scene/PrefabCache.h"
#include "platform/services/Services.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveKeys.h"
#include "profile/shop/BuyManager.h"
#include "profile/shop/PopUpRequests.h"

namespace hl {

namespace {
void buttonSound() {
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->PlayEffectByID("UI_button");
}
}  // namespace

namespace {
// Belongs to the process and not to a board, so it can be set and read while no board exists. It
// keeps its value until SetReviveAllowed writes it again.
struct ReviveState {
    bool allowed = true;
};
ReviveState& reviveState() { return ProcessSingleton<ReviveState>::Instance(); }
}  // namespace

// Built for one digit: the zero before the number is fixed text, so seconds should stay within 0
// to 9.
std::string ReBornManager::ClockText(int seconds) { return "0 0 : 0 " + std::to_string(seconds) + " 自动关闭"; }

bool ReBornManager::ReviveAllowed() { return reviveState().allowed; }
void ReBornManager::SetReviveAllowed(bool allowed) { reviveState().allowed = allowed; }

// Rounds up, so a second that has begun to run still shows. The small tolerance hides float error:
// 8.00005 left gives 8, where a plain ceil would give 9. Below zero the result is 0.
int ReBornManager::secondsLeft() const { return std::max(0, static_cast<int>(std::ceil(m_clockLeft - 1e-4f))); }

ReBornManager* ReBornManager::OnPlayerDeathEnd(bool reviveAllowed, GameObject* parent) {
    if (reviveAllowed && GlobalData::Instance().m_curModeType == EN_MODETYPE::E_Adventure) return Open(parent);
    EventBus::Global().send<ev::POPFAILBOARD>();
    return nullptr;
}

ReBornManager* ReBornManager::Open(GameObject* parent) {
    GameObject* go = PrefabCache::Instantiate(kResourcePath, parent);
    ReBornManager* board = go ? go->GetComponent<ReBornManager>() : nullptr;
    if (go && !board) board = go->AddComponent<ReBornManager>();
    if (!board) {
        // Without its board the death still has to end somewhere.
        if (go) Destroy(go);
        EventBus::Global().send<ev::POPFAILBOARD>();
        return nullptr;
    }
    // Pausing waits until a board exists, because RemoveSelf is what resumes the game; on the
    // failure path above nothing would end the pause.
    PauseGameManager::Instance().PauseGame();
    return board;
}

Button* ReBornManager::button(std::string_view path) const {
    Transform* t = transform().Find(path);
    return t ? t->gameObject().GetComponent<Button>() : nullptr;
}

void ReBornManager::setShown(std::string_view path, bool shown) {
    if (Transform* t = transform().Find(path)) t->gameObject().SetActive(shown);
}

void ReBornManager::Awake() {
    // A save without this key counts as a first revive.
    m_first = Prefs::Instance().GetInt(SaveKeys::GameFirstReBorn, 0) == 0;
    setShown(kRebornButton, false);
    setShown(kFirstRebornButton, false);
    const auto setText = [this](std::string_view path, const std::string& text) {
        if (Transform* t = transform().Find(path))
            if (Text* label = t->gameObject().GetComponent<Text>()) label->text = text;
    };
    setText(kIntroText, std::string(kIntro));
    setShown(m_first ? kFirstRebornButton : kRebornButton, true);
    m_clockLeft = static_cast<float>(m_duringTime);
    setText(kClockText, ClockText(m_duringTime));
    BattleEventMask::HideEventMask(false, HideMaskType::E_commom);

    const std::pair<std::string_view, int> clicks[] = {
        {kFirstRebornButton, kFirstRevive}, {kRebornButton, kPaidRevive}, {kRefuseButton, kRefuse}};
    for (const auto& [path, kind] : clicks)
        if (Button* b = button(path)) b->onClick.AddListener([this, kind = kind] { ClickButton(kind); });
    m_onBuyState = EventBus::Global().listen<ev::BUYSTATE>([this] { SetBuyState(); });
}

void ReBornManager::OnDestroy() { m_onBuyState.reset(); }

void ReBornManager::ClickButton(int kind) {
    if (m_closed) return;
    buttonSound();
    switch (kind) {
        case kFirstRevive: {
            if (m_videoPending) return;
            m_videoPending = true;
            if (Button* b = button(kFirstRebornButton)) b->SetInteractable(false);
            // The answer may come after the board is gone, so the callback holds a Ref and checks
            // it instead of using this.
            const Ref<ReBornManager> self(this);
            Services::Ads().RequestRewardedVideo(std::string(kVideoPlacement), [self](AdOutcome outcome) {
                if (ReBornManager* board = self.get()) board->onVideo(outcome == AdOutcome::Completed);
            });
            break;
        }
        case kPaidRevive:
            if (Button* b = button(kRebornButton)) b->SetInteractable(false);
            // Set before GoodBuy, so the clock is already stopped while the purchase runs.
            // SetBuyState enables the button again but leaves this flag set.
            m_purchaseAsked = true;
            BuyManager::GetInstance().GoodBuy(EN_KindType::e_ReBornPre);
            BattleEventMask::HideEventMask(true, HideMaskType::E_commom);
            break;
        case kRefuse:
            PlayerDataManager::GetInstance().BattleOver();
            // The game resumes before the result event goes out. AfterReborn runs once Destroy has
            // been asked for, and it reads none of the board's fields.
            RemoveSelf();
            AfterReborn();
            PlayerDataManager::GetInstance().m_IsGameOver = true;
            break;
        default:
            break;
    }
}

void ReBornManager::onVideo(bool completed) {
    // Drops a repeated answer, and one that arrives after the player has refused.
    if (!m_videoPending || m_closed) return;
    m_videoPending = false;
    if (!completed) {
        // Nothing earned: the video can be tried again.
        if (Button* b = button(kFirstRebornButton)) b->SetInteractable(true);
        return;
    }
    BuyManager::GetInstance().GoodBuy(EN_KindType::e_CheapReborn);
    BattleEventMask::HideEventMask(true, HideMaskType::E_commom);
}

void ReBornManager::SetBuyState() {
    if (Button* b = button(kRebornButton)) b->SetInteractable(true);
}

void ReBornManager::RemoveSelf() {
    // Makes a second call harmless, so one PauseGame is matched by one ResumeGame.
    if (m_closed) return;
    m_closed = true;
    PauseGameManager::Instance().ResumeGame();
    Destroy(&gameObject());
}

void ReBornManager::AfterReborn() {
    Services::Analytics().Event(std::string(kFailAnalytics),
                                {{"level", std::to_string(GlobalData::Instance().m_levelNum)}});
    // Open checks no mode itself, so the mode picks the result board here.
    if (GlobalData::Instance().m_curModeType == EN_MODETYPE::E_Infinite)
        EventBus::Global().send<ev::ENDLESS_BOARD>();
    else
        EventBus::Global().send<ev::POPFAILBOARD>();
}

void ReBornManager::countDown() {
    if (m_videoPending || m_purchaseAsked) return;
    const int shown = secondsLeft();
    m_clockLeft -= Time::unscaledDeltaTime();
    const int left = secondsLeft();
    // The label is rewritten just when the whole second changes: 8.01 left shows 9, and a frame of
    // 0.016 s later 7.994 shows 8.
    if (left != shown)
        if (Transform* t = transform().Find(kClockText))
            if (Text* label = t->gameObject().GetComponent<Text>()) label->text = ClockText(left);
    if (left == 0) ClickButton(kRefuse);
}

void ReBornManager::Update() {
    if (m_closed) return;
    PopUpRequests& popUps = PopUpRequests::Current();
    // The grant is looked at before the clock, so a revive granted in the clock's last frame wins
    // over the automatic refusal.
    if (!popUps.IsReborn()) {
        countDown();
        return;
    }
    RemoveSelf();
    // Cleared here, or the next board would see the old grant and revive at once.
    popUps.SetReborn(false);
    // The player lives again only now that the revive is really granted.
    PlayerDataManager::GetInstance().m_IsGameOver = false;
    // Sent last, so listeners find the game resumed and m_IsGameOver already false.
    EventBus::Global().send<ev::RESURGENCE>();
}

}  // namespace hl
