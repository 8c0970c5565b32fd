/*
 * Turns battle events into a single outcome and runs the ending that belongs to it. Awake
 * registers the manager, resets the pause state and subscribes; from then on the handlers move
 * m_outcome away from Open. A win runs GameEnd and opens its board from Update, a loss reaches
 * ShowFailBoard through POPFAILBOARD, and an endless run closes with its own board. The flags
 * beside the outcome keep the ending steps from running twice when several events arrive for the
 * same battle.
 */
#include "battle/flow/GameModeManager.h"

#include <string>

#include "arena/BattleEventMask.h"
#include "arena/EnemyTypes.h"
#include "arena/FlowLinks.h"
#include "arena/GameMode.h"
#include "arena/SceneLookup.h"
#include "arena/TimeScale.h"
#include "battle/flow/BattleRoads.h"
#include "battle/flow/EndModes.h"
#include "battle/flow/FlowServices.h"
#include "battle/flow/LevelRules.h"
#include "battle/flow/PauseBoard.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/ConfigManager.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TimerUtil.h"
#include "platform/scene/PrefabCache.h"
#include "platform/ui/Widgets.h"
#include "platform/ProcessState.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "profile/GameReports.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"

namespace hl {

namespace {

constexpr int kActChapter = 13;  // activity statistic: a campaign win

struct ModeState {
    Ref<GameModeManager> current;
};
ModeState& state() { return ProcessSingleton<ModeState>::Instance(); }

bool endless() { return GlobalData::Instance().m_curModeType == EN_MODETYPE::E_Infinite; }

// The wave table being played: the level's in the campaign, the rebuilt endless one otherwise.
const data::CSVReader* waveTable() {
    if (endless()) return &data::endless_level_all2::Instance();
    // Level 12 reads the table "level_12". Callers check the result for null before using it.
    return data::ConfigManager::GetCsvData("level_" + std::to_string(GlobalData::Instance().m_levelNum));
}

void showFailMask() { BattleEventMask::HideEventMask(false, HideMaskType::E_commom); }

}  // namespace

std::string_view GameModeManager::ModeGoal(E_MODE mode) {
    switch (mode) {
        case E_MODE::BUST: return "阻止炸弹客：在炸弹爆炸前击毙他们";
        case E_MODE::SAVE_PEOPLE: return "解救人质：倒计时结束前击毙绑匪";
        case E_MODE::DARK_KILL: return "暗杀：用狙击镜找出目标，在他逃走前击毙";
        case E_MODE::GUARD: return "守护平民：保护他直到敌人全部被消灭";
        case E_MODE::BOSS: return "击败首领";
        default: return "消灭所有敌人";
    }
}

std::string_view GameModeManager::SuccessTitle(E_MODE mode) {
    switch (mode) {
        case E_MODE::BUST: return "炸弹已阻止";
        case E_MODE::SAVE_PEOPLE: return "人质获救";
        case E_MODE::DARK_KILL: return "暗杀成功";
        case E_MODE::GUARD: return "坚守成功";
        case E_MODE::BOSS: return "首领已击败";
        default: return "胜利";
    }
}

// None, PlayerDead and Unplayable all fall to the empty default; Unplayable gets its line in
// FailText instead.
std::string_view GameModeManager::LossText(LossCause cause) {
    switch (cause) {
        case LossCause::TimeUp: return "时间到了，任务失败";
        case LossCause::HostageDied: return "人质遇害，任务失败";
        case LossCause::GuardedDied: return "保护对象阵亡，任务失败";
        case LossCause::TargetEscaped: return "目标逃脱了，任务失败";
        case LossCause::BombExploded: return "炸弹爆炸了，任务失败";
        case LossCause::NoKill: return "没有击杀任何敌人，关卡未完成";
        default: return {};
    }
}

std::string GameModeManager::FailText() const {
    // This cause needs its own branch because its line carries the reason handed over at run time,
    // which a fixed text cannot hold.
    if (m_lossCause == LossCause::Unplayable) return "这一关无法进行：" + m_unplayable;
    return std::string(LossText(m_lossCause));
}

GameModeManager* GameModeManager::Current() { return state().current.get(); }

GameModeManager* GameModeManager::Instance() {
    if (GameModeManager* m = Current()) return m;
    return SceneLookup::Single<GameModeManager>(kObjectName);
}

void GameModeManager::Init() {
    // The battle's manager exists from the moment its mode is set.
    Instance();
    // Endless sets NONE explicitly, so a mode left from an earlier campaign battle cannot steer
    // the mode checks.
    SetCurrentGameMode(endless() ? E_MODE::NONE
                                 : static_cast<E_MODE>(LevelRules::LevelMode(GlobalData::Instance().m_levelNum)));
}

bool GameModeManager::HavePeople() {
    const E_MODE m = CurrentGameMode();
    return m == E_MODE::SAVE_PEOPLE || m == E_MODE::GUARD;
}

int GameModeManager::GetLevelTarget(int enemyType) {
    if (CurrentGameMode() != E_MODE::DARK_KILL) return 0;
    const data::CSVReader* table = waveTable();
    if (!table) return 0;
    const auto& enemies = data::enemy::Instance();
    int count = 0;
    for (const data::CsvRowPtr& row : table->DataList()) {
        const auto id = row->Find("enemy_ID");
        // Rows are counted, not distinct enemies: an enemy named in three rows adds three. A row
        // with no enemy_ID cell, or with -1 in it, adds nothing.
        if (id && *id != "-1" && enemies.getIntById(*id, "enemy_type") == enemyType) ++count;
    }
    return count;
}

int GameModeManager::GetKidnapId(std::string_view enemyKey) {
    std::string key(enemyKey);
    // The 5 is the length of "enemy". A key without that word is looked up unchanged.
    if (const auto at = key.find("enemy"); at != std::string::npos) key.erase(at, 5);
    const data::CSVReader* table = waveTable();
    return table ? table->getIntById(key, "kidnap_ID") : -1;
}

bool GameModeManager::campaign() const { return !endless(); }

void GameModeManager::Awake() {
    // Registered first, so that anything asking for Instance during the rest of Awake finds this
    // manager.
    state().current = Ref<GameModeManager>(this);
    GlobalData::Instance().m_curScene = std::string(kPlayScene);
    // Whatever the last battle left paused or slowed, this one starts at normal speed.
    PauseGameManager::Instance().ResetAll();
    if (!GetComponent<RsetScene>()) gameObject().AddComponent<RsetScene>();
    attachBattleUi();
    listen();
}

// Tries again in case the battle interface could not be found during Awake; the component checks
// keep a second pass from adding anything twice.
void GameModeManager::Start() { attachBattleUi(); }

void GameModeManager::attachBattleUi() {
    GameObject* ui = SceneLookup::FindPath(kBattleUi);
    if (!ui) return;
    if (!ui->GetComponent<BattleEventMask>()) ui->AddComponent<BattleEventMask>();
    if (!ui->GetComponent<PauseBoard>()) ui->AddComponent<PauseBoard>();
}

// The handlers capture this, so their subscriptions are kept in m_subs and cleared in OnDestroy;
// otherwise an event could reach a destroyed manager.
void GameModeManager::listen() {
    EventBus& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::GAMESUCESS_MODE>([this](EnemyModel& e) { EventGameSucessMode(&e); }));
    m_subs.push_back(bus.listen<ev::GAMEFAIL_MODE>([this](EnemyModel& e) {
        // The handler works on the scene object rather than the model, so the bus is asked for it;
        // no answer becomes null, which the handler accepts.
        EventGameFailMode(EventBus::Global().ask<FlowLinks::EnemyObject>(e).value_or(nullptr));
    }));
    m_subs.push_back(bus.listen<ev::GAMEFAIL_NODEAD>([this] { EventGameFall(); }));
    m_subs.push_back(bus.listen<ev::POPSUCESSBOARD>([this] { ShowSucessBoard(); }));
    m_subs.push_back(bus.listen<ev::POPFAILBOARD>([this] { ShowFailBoard(); }));
    m_subs.push_back(bus.listen<ev::DISABLE_BATTLEUI>([this](bool disable) { DisableBattleUI(disable); }));
    m_subs.push_back(bus.listen<ev::ENDLESS_BOARD>([this] { ShowEndLessBoard(); }));
    m_subs.push_back(bus.listen<ev::PLAYER_FIRST_ARRIVED>([this] { showBanner(); }));
    // A bomb that went off kills everyone near it: the wave it empties is no win.
    m_subs.push_back(bus.listen<ev::NO_REBORN>([this] {
        if (CurrentGameMode() == E_MODE::BUST) m_bombWentOff = true;
    }));
}

// The level's goal, once, when the fight begins.
void GameModeManager::showBanner() {
    if (!campaign() || m_bannerShown || m_outcome != Outcome::Open) return;
    // Set before the canvas and prefab are checked, so a banner that cannot be built is not tried
    // again on a later arrival.
    m_bannerShown = true;
    GameObject* canvas = SceneLookup::FindPath(std::string(kBattleUi) + "/Canvas");
    if (!canvas || !PrefabCache::Instance().Fetch(kBannerPrefab)) return;
    GameObject* banner = PrefabCache::Instantiate(kBannerPrefab, canvas);
    if (!banner) return;
    banner->SetName(std::string(kBannerName));
    // The banner's pieces start see-through (the endless one fades them in).
    if (Image* bg = SceneLookup::GetBelow<Image>(*banner, "nextLevelBg")) bg->SetAlpha(0.6f);
    if (Text* text = SceneLookup::GetBelow<Text>(*banner, "nextLevelT")) {
        text->text = std::string(ModeGoal(CurrentGameMode()));
        text->SetAlpha(1.0f);
    }
    banner->SetActive(true);
    // The banner can be gone before its 3 seconds are over, so the timer reaches it through a Ref.
    const Ref<GameObject> shown(banner);
    TimerUtil::In(kBannerStay, TimerCall(this, "ModeBanner", [shown] {
                      if (GameObject* b = shown.get()) b->SetActive(false);
                  }));
}

void GameModeManager::OnDestroy() {
    m_subs.clear();
    // Another manager may have registered itself since, and its entry must stay.
    if (state().current.get() == this) state().current.reset();
}

void GameModeManager::EventGameSucessMode(EnemyModel*) {
    // An endless run is never won; it ends by death or from the pause board.
    if (!campaign() || m_outcome != Outcome::Open) return;
    // The bomb's own failure follows a second later.
    if (m_bombWentOff) return;
    // Outside DARK_KILL the counter keeps its own total, 1 by default, so the first success wins.
    // In DARK_KILL, four rows of the escaping type ask for four successes, and a count of 0 is
    // raised to 1 by SetTotalCount.
    EndModeS1* counter = EndModeS1::Instance();
    if (CurrentGameMode() == E_MODE::DARK_KILL)
        counter->SetTotalCount(GetLevelTarget(static_cast<int>(E_ENEMY_TYPE::ESCAPEENMEY)));
    // The callback sets Won before GAMESUCESS goes out, so handlers of that event already see a
    // decided battle. The KillAllEnemy in GameEnd also comes after it, and success or failure
    // events from those deaths find the outcome no longer Open.
    const bool won = counter->SetModel([this] { m_outcome = Outcome::Won; });
    if (won) GameEnd();
}

void GameModeManager::EventGameFailMode(GameObject* person) {
    if (!campaign() || m_outcome != Outcome::Open) return;
    switch (CurrentGameMode()) {
        case E_MODE::BUST:
            // The cause must be recorded before the send: EventGameFall handles that event and
            // would otherwise put TimeUp in as the first cause.
            lose(LossCause::BombExploded);
            EventBus::Global().send<ev::GAMEFAIL_NODEAD>();
            break;
        case E_MODE::SAVE_PEOPLE:
        case E_MODE::GUARD:
            // The battle is Lost as soon as the close-up starts, so a kill during its look time
            // cannot win it. The failure board follows when the close-up ends and sends
            // GAMEFAIL_NODEAD.
            lose(CurrentGameMode() == E_MODE::GUARD ? LossCause::GuardedDied : LossCause::HostageDied);
            EndModeF1::Instance()->SetModel(person);
            break;
        case E_MODE::DARK_KILL:
            // Escapes below the total leave the battle open; only the one that starts the close-up
            // loses it.
            if (EndModeF2::Instance()->SetModel(person)) lose(LossCause::TargetEscaped);
            break;
        default:
            break;
    }
}

// Carries out a loss, whether it comes from a close-up's end, a bomb, the time limit or a direct
// call. An outcome of Lost does not stop it, because the causes are recorded before it runs;
// m_failHandled is what blocks a second pass.
void GameModeManager::EventGameFall() {
    if (m_outcome == Outcome::Won || m_outcome == Outcome::Ended || m_failHandled || m_failBoardShown) return;
    m_failHandled = true;
    // Without a mode's own cause it is the time limit.
    lose(LossCause::TimeUp);
    PlayerDataManager::GetInstance().m_IsGameOver = true;
    EventBus& bus = EventBus::Global();
    bus.send<FlowLinks::StopAllEnemys>();
    DisableBattleUI(true);
    bus.send<ev::SETPLAYERHP>();
    showFailMask();
    // Sent after the enemies are stopped and the controls hidden, because ShowFailBoard answers it
    // by pausing the game.
    bus.send<ev::POPFAILBOARD>();
}

void GameModeManager::ShowSucessBoard() {
    if (m_outcome != Outcome::Won || m_successShown) return;
    m_successShown = true;
    FlowServices::RequestNativeInterstitialAd2();
    SaveManager& save = SaveManager::Instance();
    save.saveSuccessNum();
    save.addDailyDataByType(DailyDataType::e_fightLevel, 1);
    // GameEnd is also called by EventGameSucessMode; whichever call comes first does the work and
    // m_gameEnded turns the other away.
    GameEnd();
    GameReports::StatisticsData(kActChapter, 1);
    // Asked for on frame 100, the board opens in Update on frame 101 at the earliest.
    m_showSuccessAt = Time::frameCount() + 1;
}

void GameModeManager::ShowFailBoard() {
    if (m_outcome == Outcome::Won || m_outcome == Outcome::Ended || m_failBoardShown) return;
    // This flag also closes EventGameFall, so a GAMEFAIL_NODEAD arriving after the board has
    // opened changes nothing.
    m_failBoardShown = true;
    // PlayerDead sticks only when the board was opened with no cause recorded; lose keeps an
    // earlier one.
    lose(LossCause::PlayerDead);
    FlowServices::RequestNativeInterstitialAd2();
    PauseGameManager::Instance().PauseGame();
    // A level that could not be fought was no attempt.
    if (m_lossCause == LossCause::Unplayable) return;
    SaveManager& save = SaveManager::Instance();
    save.saveFailNum();
    save.SaveTodayFaileNum(1, true);
    save.addDailyDataByType(DailyDataType::e_fightLevel, 1);
}

// The first cause stays: a close-up's end or the board that follows adds none.
void GameModeManager::lose(LossCause cause) {
    m_outcome = Outcome::Lost;
    if (m_lossCause == LossCause::None) m_lossCause = cause;
}

void GameModeManager::Unplayable(const std::string& why) {
    if (m_outcome != Outcome::Open) return;
    LogSystem::Logger::Error("level " + std::to_string(GlobalData::Instance().m_levelNum) + " cannot be fought: " + why);
    m_unplayable = why;
    // Recorded before EventGameFall so that TimeUp cannot take its place, and so that
    // ShowFailBoard can recognise the cause and return before the failure counts are saved.
    lose(LossCause::Unplayable);
    EventGameFall();
}

void GameModeManager::EndedWithoutKill() {
    // A bomb's blast is the bomb's failure, which follows.
    if (!campaign() || m_outcome != Outcome::Open || m_bombWentOff) return;
    LogSystem::Logger::Warning("GameModeManager: level " + std::to_string(GlobalData::Instance().m_levelNum) +
                               " ended without a kill; it is not won");
    lose(LossCause::NoKill);
    EventGameFall();
}

void GameModeManager::ShowEndLessBoard() {
    if (m_outcome == Outcome::Won || m_outcome == Outcome::Ended || m_failBoardShown) return;
    // Set before GameEnd, so failure events raised while the enemies are being removed find the
    // run already over and open no failure board.
    m_outcome = Outcome::Ended;
    GameEnd();
    SceneLookup::SetActive(kEndlessBoardPath, true);
}

void GameModeManager::GameEnd() {
    if (m_gameEnded) return;
    // Set before the sends, so a handler that leads back here returns at once instead of ending
    // the battle again.
    m_gameEnded = true;
    EventBus& bus = EventBus::Global();
    bus.send<FlowLinks::KillAllEnemy>();
    bus.send<FlowLinks::StopAllEnemys>();
    DisableBattleUI(true);
    showFailMask();
    bus.send<ev::SETPLAYERHP>();
    bus.send<ev::GAME_END>();
}

void GameModeManager::DisableBattleUI(bool disable) {
    // The event carries the opposite sense of the parameter: disabling sends false.
    EventBus::Global().send<ev::OPENSNIPEGLASS>(!disable);
    SceneLookup::SetActive(kJoystickPath, !disable);
}

void GameModeManager::Update() {
    // A negative value means no board is waiting. The test is "at or past" the frame, so the board
    // still opens if Update did not run on that exact one.
    if (m_showSuccessAt >= 0 && Time::frameCount() >= m_showSuccessAt) {
        m_showSuccessAt = -1;
        SceneLookup::SetActive(kSuccessBoardPath, true);
        if (GameObject* title = SceneLookup::FindPath(kSuccessTitlePath))
            if (Text* text = title->GetComponent<Text>()) text->text = std::string(SuccessTitle(CurrentGameMode()));
    }
}

}  // namespace hl
