/*
 * Runs the covert mode's scan from two sides that meet through the global event bus. Each
 * EnemyScan turns sight events into a timed scan and a stored verdict, and finds the one display
 * by asking the bus, which ScanEnemyUI answers with its object. The display holds no verdict of
 * its own: its bar fills in Update beside the enemy's timer, both over kScanTime. Refresh, called
 * from outside, brings the display in line with death, scope and shooting.
 */
#include "enemies/targeting/ScanEnemyUI.h"

#include <algorithm>

#include "arena/GameMode.h"
#include "battle/flow/GameModeManager.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "enemies/model/EnemyModel.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"

namespace hl {
namespace {
constexpr int kSniper = 2;
}

// ---------------------------------------------------------------------------- display

void ScanEnemyUI::Awake() {
    EventBus& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::ENEMYDEAD_Model>([this](EnemyModel&) {
        const int living = EventBus::Global().ask<ev::ENEMY_TYPE_COUNT>(kTargetType).value_or(0);
        // Kills are derived from the living count, not added up, so a repeated death event cannot
        // count twice. With a total of 3 and 2 living, the text reads 1/3.
        m_current = m_total - living;
        writeCount();
    }));
    m_subs.push_back(bus.listen<ev::SCANENEMYTYPE>([this] { return &gameObject(); }));
}

void ScanEnemyUI::OnDestroy() { m_subs.clear(); }

GameObject* ScanEnemyUI::child(const char* path) const {
    Transform* t = transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void ScanEnemyUI::show(const char* path, bool shown) const {
    if (GameObject* go = child(path)) go->SetActive(shown);
}

void ScanEnemyUI::Start() {
    if (GameObject* bar = child("Scaning/progressBar")) {
        m_bar = bar->GetComponent<RectTransform>();
        // The full width has to be read before stopBar sets the bar's width to 0; fill and
        // progress are both measured against it.
        if (m_bar) m_fullWidth = m_bar->sizeDelta.x;
    }
    stopBar();  // the first scan starts from an empty bar, not the full one of the layout
    for (const char* path : {"Scaning", "NotTarget", "Target", "EscapeWarning", "TargetKillNum"}) show(path, false);
    m_total = GameModeManager::GetLevelTarget(kTargetType);
    m_current = 0;
    writeCount();
}

void ScanEnemyUI::writeCount() {
    if (GameObject* go = child("TargetKillNum/TextKillNum"))
        if (auto* text = go->GetComponent<Text>()) text->text = std::to_string(m_current) + "/" + std::to_string(m_total);
}

void ScanEnemyUI::stopBar() {
    m_running = false;
    if (m_bar) m_bar->sizeDelta.x = 0;
}

float ScanEnemyUI::progress() const { return m_bar && m_fullWidth > 0 ? m_bar->sizeDelta.x / m_fullWidth : 0.0f; }

void ScanEnemyUI::ShowScanUI(EN_ScanState state) {
    switch (state) {
        case EN_ScanState::T_None:
        case EN_ScanState::T_Dead:
            stopBar();
            for (const char* path : {"Scaning", "NotTarget", "Target"}) show(path, false);
            break;
        case EN_ScanState::T_Scaning:
            // The bar is not emptied here, so repeated calls during one scan let it go on filling.
            // The other states empty it.
            m_running = true;
            show("Scaning", true);
            show("NotTarget", false);
            show("Target", false);
            break;
        case EN_ScanState::T_NotTarget:
        case EN_ScanState::T_Target:
            stopBar();
            show("Scaning", false);
            show("NotTarget", state == EN_ScanState::T_NotTarget);
            show("Target", state == EN_ScanState::T_Target);
            break;
    }
}

void ScanEnemyUI::Update() {
    if (!m_running || !m_bar) return;
    // With a full width of 200 and a frame of 0.1 s the bar grows by 10, and it stops at the full
    // width.
    m_bar->sizeDelta.x = std::min(m_fullWidth, m_bar->sizeDelta.x + m_fullWidth * Time::deltaTime() / kScanTime);
}

void ScanEnemyUI::ShowWarning(bool shown) { show("EscapeWarning", shown); }
void ScanEnemyUI::ShowKillNum(bool shown) { show("TargetKillNum", shown); }

// ---------------------------------------------------------------------------- one enemy's scan

void EnemyScan::Awake() {
    m_subs.push_back(gameObject().Events().listen<ev::SIGHTENEMY>([this](int aimed) { OnSight(aimed); }));
}

void EnemyScan::OnDestroy() {
    m_subs.clear();
    // The pending callback captures this, so it must not outlive the component.
    if (m_pending) TimerUtil::Cancel(m_pending);
}

EnemyModel* EnemyScan::enemy() const { return gameObject().GetComponentInParent<EnemyModel>(true); }

ScanEnemyUI* EnemyScan::display() {
    GameObject* node = EventBus::Global().ask<ev::SCANENEMYTYPE>().value_or(nullptr);
    return node ? node->GetComponent<ScanEnemyUI>() : nullptr;
}

bool EnemyScan::scoping() {
    PlayerData* player = EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr);
    return player && player->m_IsFirst && player->GetCurWeapon().wpn_type == kSniper;
}

void EnemyScan::OnSight(int aimed) {
    // Outside the covert mode the aim is only recorded; no scan starts.
    if (CurrentGameMode() != E_MODE::DARK_KILL) {
        m_aim = aimed;
        return;
    }
    if (!scoping()) {
        m_aim = 0;
        return;
    }
    m_aim = aimed;
    const bool on = aimed == 1;
    ScanEnemyUI* ui = display();
    // A verdict is final until Reset: looking away hides it but keeps the state, and aiming again
    // shows it at once without a second scan.
    if (m_state == EN_ScanState::T_NotTarget || m_state == EN_ScanState::T_Target || m_state == EN_ScanState::T_Dead) {
        if (ui) ui->ShowScanUI(on ? m_state : EN_ScanState::T_None);
        return;
    }
    if (ui) ui->ShowScanUI(on ? EN_ScanState::T_Scaning : EN_ScanState::T_None);
    // Repeated aim events during a scan must not start a second timer, which the state check
    // prevents.
    if (on && !m_scanned && m_state != EN_ScanState::T_Scaning) {
        m_state = EN_ScanState::T_Scaning;
        m_pending = TimerUtil::In(ScanEnemyUI::kScanTime, TimerCall(this, "m_ScanTime", [this] { complete(); }));
    } else if (!on) {
        m_state = EN_ScanState::T_None;
        // Looking away throws the progress away: after 1.5 s of aiming, the next attempt needs the
        // full 2 s again.
        if (m_pending) TimerUtil::Cancel(m_pending);
        m_pending = 0;
    }
}

void EnemyScan::Reset() {
    // Without the cancel, a scan begun in the previous life would give its verdict on the new one.
    if (m_pending) TimerUtil::Cancel(m_pending);
    m_pending = 0;
    m_state = EN_ScanState::T_None;
    m_scanned = false;
    m_aim = 0;
}

void EnemyScan::complete() {
    m_pending = 0;
    m_scanned = true;
    const EnemyModel* e = enemy();
    // An enemy that cannot be found is judged not a target.
    m_state = e && e->enemy_type == ScanEnemyUI::kTargetType ? EN_ScanState::T_Target : EN_ScanState::T_NotTarget;
    // The verdict is kept even if the aim is lost by now, but shown only to a player still aiming.
    if (ScanEnemyUI* ui = display(); ui && m_aim == 1) ui->ShowScanUI(m_state);
}

bool EnemyScan::Refresh() {
    ScanEnemyUI* ui = display();
    const EnemyModel* e = enemy();
    const bool scope = scoping();
    if (ui) ui->ShowKillNum(!scope);
    if (e && e->IsDead()) {
        m_state = EN_ScanState::T_Dead;
        if (ui) {
            ui->ShowScanUI(EN_ScanState::T_None);
            // Only a dead target takes the escape warning down; the death of a look-alike leaves
            // it as it is.
            if (e->enemy_type == ScanEnemyUI::kTargetType) ui->ShowWarning(false);
        }
        return false;
    }
    if (ui && e && e->enemy_type == ScanEnemyUI::kTargetType && PlayerDataManager::GetInstance().m_IsPlayerShoot)
        ui->ShowWarning(true);
    if (!m_scanned) return false;
    if (ui && !scope) ui->ShowScanUI(EN_ScanState::T_None);
    // Once scanned, a living enemy gives true with or without the scope; the scope decides only
    // what the display shows.
    return true;
}

}  // namespace hl
