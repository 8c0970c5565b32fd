/*
 * Counts whole seconds of game time, and on a limited level also takes them off the minute and
 * second shown. Awake resets the statistics and subscribes, Start reads the limit, and Update
 * calls tick and through it show, which declares the loss at zero. m_running says the clock was
 * started and stays set after Stop, while m_stopped only ends the ticking, so the time spent can
 * still be stored once the battle is decided.
 */
#include "battle/stats/PlayTimeCount.h"

#include <string>

#include "arena/GameStatistics.h"
#include "battle/result/BattleResultLinks.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"

namespace hl {

std::string PlayTimeCount::Format(int minute, int second) {
    return std::to_string(minute) + (second < 10 ? " : 0" : " : ") + std::to_string(second);
}

int PlayTimeCount::LevelTime(int level) {
    const int t = data::level::Instance().getIntById(std::to_string(level), "time");
    return t > 0 ? t : 0;
}

void PlayTimeCount::Awake() {
    BattleResultLinks::Install();
    GameStatistics::ResetData();
    m_text = gameObject().GetComponentInChildren<Text>(true);
    EventBus& bus = EventBus::Global();
    // A GAME_END arriving after GAMESUCESS still stores the time, since sendCostTime does not look
    // at m_stopped.
    m_subs.push_back(bus.listen<ev::GAME_END>([this] {
        sendCostTime();
        Stop();
    }));
    m_subs.push_back(bus.listen<ev::GAMESUCESS>([this] { Stop(); }));
    m_subs.push_back(bus.listen<ev::GAMEFAIL_NODEAD>([this] { Stop(); }));
    m_subs.push_back(bus.listen<ev::POPFAILBOARD>([this] { Stop(); }));
}

void PlayTimeCount::OnDestroy() { m_subs.clear(); }

void PlayTimeCount::hideText() {
    Text* t = m_text.get();
    if (!t) return;
    // The clock may sit on its own text: then only the text goes, the clock keeps counting.
    if (&t->gameObject() == &gameObject())
        t->SetEnabled(false);
    else
        t->gameObject().SetActive(false);
}

void PlayTimeCount::Start() {
    m_time = Time::time();
    const GlobalData& g = GlobalData::Instance();
    // Endless battles leave m_running false: Update does nothing and no cost time is written.
    if (g.m_curModeType == EN_MODETYPE::E_Infinite) {
        hideText();
        return;
    }
    m_running = true;
    maxTime = LevelTime(g.m_levelNum);
    m_limited = maxTime > 0;
    // A limit of 125 seconds becomes minute 2 and second 5.
    minute = maxTime / 60;
    second = maxTime % 60;
    if (!m_limited) {
        hideText();
        return;
    }
    show();
}

void PlayTimeCount::Update() {
    if (!m_running || m_stopped) return;
    // After the player's death (until a revive clears it) the battle waits for its board.
    if (PlayerDataManager::GetInstance().m_IsGameOver) {
        // Moves the reference along while the player is dead; otherwise a revive would be followed
        // by a rapid run of ticks for the time spent waiting.
        m_time = Time::time();
        return;
    }
    // Frame times add up in float steps; a hair short of the second still counts as reaching it.
    if (Time::time() + 1e-4 < m_time + 1.0) return;
    // Adds one second rather than taking the current time, so the fraction is kept. After a 2.5
    // second frame, two ticks follow on successive frames and half a second carries over.
    m_time += 1.0;
    tick();
}

void PlayTimeCount::tick() {
    ++m_elapsed;
    if (!m_limited) return;
    // Borrows from the minutes: 2 : 00 becomes 1 : 59.
    if (second == 0) {
        second = 59;
        minute -= 1;
    } else {
        second -= 1;
    }
    show();
}

void PlayTimeCount::show() {
    if (Text* t = m_text.get()) t->text = Format(minute, second);
    if (minute <= 0 && second <= 0) {
        // The clock is stopped before the event goes out, so the listeners already find it decided
        // and the loss is sent once.
        Stop();
        EventBus::Global().send<ev::GAMEFAIL_NODEAD>();
    }
}

void PlayTimeCount::sendCostTime() {
    if (m_running) GameStatistics::setCostTime(m_elapsed);
}

}  // namespace hl
