/*
 * Reads a battle's wave table, prepares a body for its rows and brings the rows out group by group
 * as enemies die. Start loads the first table; the player's arrival releases the first group, and
 * from then on the death event books the dead enemy, releases what the wave rules allow and checks
 * whether the table is done. A finished campaign table ends in the win road, a finished endless
 * one in another Init, whose table is loaded row by row at the next arrival. m_currentEnemyCount,
 * the index of the last released row, and the list m_enemys steer all of this.
 */
#include "battle/spawner/EnemyBornManager.h"

#include <algorithm>
#include <cmath>

#include "arena/BattleEventMask.h"
#include "arena/ColliderCache.h"
#include "arena/FlowLinks.h"
#include "arena/GameStatistics.h"
#include "arena/GameMode.h"
#include "arena/LevelLockManager.h"
#include "arena/SceneLookup.h"
#include "arena/StatsLinks.h"
#include "battle/flow/BattleRoads.h"
#include "battle/flow/GameModeManager.h"
#include "battle/rank/EndlessBattleUI.h"
#include "battle/result/BattleResultLinks.h"
#include "battle/result/SucessBoardManager2.h"
#include "battle/spawner/EnemyLevelTips.h"
#include "battle/stats/EndlessCalculation.h"
#include "combat/items/ThrowGrenades.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/ConfigManager.h"
#include "data/tables/Tables.h"
#include "enemies/boss/BossScene.h"
#include "enemies/model/EffectOnEnemy.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/model/ResoucesLoading.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Time.h"
#include "platform/TimerUtil.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/Variables.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/PrefabCache.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"

namespace hl {

namespace {

// Kept outside the component because the static Instance() and LastWave() are asked without a
// spawner at hand. lastWave goes back to 1 in Init and otherwise only rises.
struct SpawnerState {
    Ref<EnemyBornManager> instance;
    int lastWave = 1;
};
SpawnerState& state() { return ProcessSingleton<SpawnerState>::Instance(); }

// Limits the row keys that are tried for one endless level; rows numbered above it are not picked
// up.
constexpr int kEndlessRowsPerLevel = 20;

}  // namespace

// Bodies are pooled, so a live pointer is not enough. The entry holds the Life() number from when
// it was made, and once the body's number differs the entry yields null instead of passing a later
// enemy off as this one.
EnemyModel* EnemyBornManager::Entry::get() const {
    EnemyModel* e = model.get();
    return e && e->Life() == life ? e : nullptr;
}

EnemyBornManager* EnemyBornManager::Instance() { return state().instance.get(); }
int EnemyBornManager::LastWave() { return state().lastWave; }

bool EnemyBornManager::endless() const { return GlobalData::Instance().m_curModeType == EN_MODETYPE::E_Infinite; }
bool EnemyBornManager::guard() const { return CurrentGameMode() == E_MODE::GUARD; }

// A lost battle stays lost: no later death wins it or starts another endless wave.
bool EnemyBornManager::battleLost() const {
    if (PlayerDataManager::GetInstance().m_IsGameOver) return true;
    const GameModeManager* mode = GameModeManager::Current();
    return mode && (mode->outcome() == GameModeManager::Outcome::Lost || mode->outcome() == GameModeManager::Outcome::Ended);
}

// m_currentEnemyCount is an index and not a count: with 5 rows the table is out when it reaches 4.
// It is also 0 before any release, which is why m_released is tested too.
bool EnemyBornManager::allReleased() const { return m_released && m_currentEnemyCount >= m_table.size() - 1; }

IEnemyCache& EnemyBornManager::cache() {
    if (!m_cache) m_cache = ResoucesLoading::Instance();
    return *m_cache;
}

// ---------------------------------------------------------------------------- creation

void EnemyBornManager::Awake() {
    state().instance = Ref<EnemyBornManager>(this);
    if (PrefabCache::Instance().Fetch(kSceneUI)) {
        m_sceneUI = PrefabCache::Instantiate(kSceneUI);
        if (m_sceneUI) {
            m_sceneUI->SetName("sceneUI");
            if (!m_sceneUI->GetComponent<EnemyLevelTips>()) m_sceneUI->AddComponent<EnemyLevelTips>();
            BattleResultLinks::AttachBattleInterface(*m_sceneUI);
        }
    }
    GameModeManager::Init();
    if (endless() && !gameObject().GetComponent<EndlessCalculation>()) gameObject().AddComponent<EndlessCalculation>();
    // The endless score, wave banner and wave number, once the score counter is there to start.
    if (endless() && m_sceneUI) {
        Transform* canvas = m_sceneUI->transform().Find("Canvas");
        GameObject& holder = canvas ? canvas->gameObject() : *m_sceneUI;
        if (!holder.GetComponent<BattleUIManager>()) holder.AddComponent<BattleUIManager>()->AddInfiniteUI(holder);
        if (GameObject* board = SceneLookup::FindBelow(*m_sceneUI, "resultSucessImage2"); board && !board->GetComponent<EndlessResultBoard>())
            board->AddComponent<EndlessResultBoard>();
    }
    m_level_wave = 0;
    listen();
}

void EnemyBornManager::listen() {
    EventBus& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::ENEMYDEAD_Model>([this](EnemyModel& e) { EnemyDieEvent(e); }));
    m_subs.push_back(bus.listen<ev::ISLASTENMEY>([this] { return EventIsLastEnemy(); }));
    // Only the guard mode holds its enemies back for the guarded person, so only there does an
    // arrival have anyone to activate.
    if (guard()) m_subs.push_back(bus.listen<ev::PEOPLE_ARRIVED>([this] { ActiveEnemys(); }));
    m_subs.push_back(bus.listen<ev::ENEMY_TYPE_COUNT>([this](int type) { return GetEnemyCount(type); }));
    m_subs.push_back(bus.listen<ev::PLAYER_FIRST_ARRIVED>([this] { FirstArrived(); }));
    m_subs.push_back(bus.listen<ev::LEVEL1_GUID_OVER>([this] { showFade(); }));
    m_subs.push_back(bus.listen<ev::PLAYER_DOWN_ACTION>([this] { playerDownAction(); }));
    m_subs.push_back(bus.listen<FlowLinks::StopAllEnemys>([this] { StopAllEnemys(); }));
    m_subs.push_back(bus.listen<FlowLinks::EnemyObject>([](EnemyModel& e) { return &e.gameObject(); }));
    // SucessBoardManager2::CurrentLevelCount asks this, and the answer caps the row from which
    // each wave's coins are read.
    m_subs.push_back(bus.listen<StatsLinks::EndlessLevelCount>([this] { return m_level_count; }));
}

void EnemyBornManager::Start() {
    if (endless()) {
        const int infinite = GlobalData::Instance().InfiniteLevelCount;
        // These are the values before the first wave; Init, called below, moves both on. With
        // InfiniteLevelCount 3 and 10 endless rows they start as 3 and 3, and the first table is
        // wave 4, level 4.
        m_level_wave = infinite;
        m_level_count = std::min(infinite, data::endless_level::Instance().num());
    }
    Init();
    LoadEnemys();
    // Set after loading because Init clears it. It tells FirstArrived that the bodies are ready,
    // so the first group can come out at once without the paced loading.
    m_tableLoaded = true;
    setUpItemButtons();
    // A campaign table that brought no enemy would be complete, and won, at the first arrival.
    if (!endless() && !anyEnemyLoaded()) {
        const std::string name = "level_" + std::to_string(GlobalData::Instance().m_levelNum);
        const std::string why = m_table.empty() ? name + " has no rows" : "no row of " + name + " brought an enemy";
        if (GameModeManager* mode = GameModeManager::Instance()) mode->Unplayable(why);
    }
}

bool EnemyBornManager::anyEnemyLoaded() const {
    // Keys begin with "enemy" or "people"; only the former count, so a table that brought nothing
    // but guarded persons is still unplayable.
    return std::any_of(m_allenemys.begin(), m_allenemys.end(),
                       [](const auto& kv) { return kv.first.rfind("enemy", 0) == 0 && kv.second.get(); });
}

// The tutorial may still lock the medical kit and the throw button.
void EnemyBornManager::setUpItemButtons() {
    const LevelLockManager& locks = LevelLockManager::Instance();
    LevelLockManager::setMedikitButton(!locks.GetInterfaceIsLock(LevelLockManager::btnId_Medikit));
    GameObject* item = m_sceneUI ? SceneLookup::FindBelow(*m_sceneUI, "item_1") : nullptr;
    if (!item) return;
    const bool locked = locks.GetInterfaceIsLock(LevelLockManager::btnId_bazooka);
    if (auto* control = item->GetComponent<ThrowGrenades>()) control->SetEnabled(!locked);
    // The locked button keeps its object active and is merely made unclickable and transparent.
    // Unlocked, its pictures are left as the scene has them.
    if (!locked) return;
    if (auto* button = item->GetComponent<Button>()) button->SetInteractable(false);
    for (const char* picture : {"Image", "item_progress"})
        if (auto* image = SceneLookup::GetBelow<Image>(*item, picture)) image->SetAlpha(0);
    if (auto* text = SceneLookup::GetBelow<Text>(*item, "Text")) text->SetAlpha(0);
}

// ---------------------------------------------------------------------------- a table begins

void EnemyBornManager::Init() {
    m_allenemys.clear();
    m_waveCount.clear();
    m_enemys.clear();
    m_peoples.clear();
    state().lastWave = 1;
    m_currentEnemyCount = 0;
    m_groupOpen = false;
    // Until the next arrival sets this again, releaseNext, advanceWhileEmpty and checkComplete all
    // do nothing, so a table that was just read can neither run on nor be completed.
    m_released = false;
    m_completed = false;
    m_peopleArrived = false;
    m_tableLoaded = false;
    m_pacing = false;

    GlobalData& global = GlobalData::Instance();
    if (endless()) {
        // Stored before the increment, so the global and the save hold the number before the wave
        // about to be played: entering with m_level_wave 3 stores 3 and then plays wave 4.
        global.InfiniteLevelCount = m_level_wave;
        SaveManager::Instance().SaveMaxInfinite(m_level_wave);
        m_level_wave += 1;
        const int n = data::endless_level::Instance().num();
        const int old = m_level_count;
        // Past the last row the level swings between the last two while m_level_wave keeps rising.
        // With n = 10 the levels go 8, 9, 10, 9, 10 and so on.
        m_level_count = old == n ? n - 1 : std::min(old + 1, n);
        rebuildEndlessTable();
        readTable(&data::endless_level_all2::Instance(), "endless_level_all2 (endless level " + std::to_string(m_level_count) + ")");
    } else {
        const std::string name = "level_" + std::to_string(global.m_levelNum);
        readTable(data::ConfigManager::GetCsvData(name), name);
    }
    EventBus::Global().send<ev::NEWLEVEL>();
    GetWaveCount();
}

void EnemyBornManager::readTable(const data::CSVReader* table, const std::string& name) {
    m_levelData = table;
    m_table = WaveTable::Read(table, name);
    // Problems are logged and do not stop the battle; it goes on with the rows that could be read,
    // and Start deals with a campaign table that brings no enemy.
    for (const std::string& problem : m_table.problems) LogSystem::Logger::Error(problem);
}

// Fills endless_level_all2 with the rows of one level: for level 3 the keys "3_1" to "3_20" are
// looked up and missing ones passed over. The rows are copied, so a change to them leaves
// endless_level_all as it was. The dictionary is refreshed last because the list beneath it has
// been replaced.
void EnemyBornManager::rebuildEndlessTable() {
    auto& all2 = data::endless_level_all2::Instance();
    const auto& all = data::endless_level_all::Instance();
    all2.DataList().clear();
    for (int k = 1; k <= kEndlessRowsPerLevel; ++k) {
        const std::string key = std::to_string(m_level_count) + "_" + std::to_string(k);
        const auto it = all.Datadic().find(key);
        if (it != all.Datadic().end()) all2.DataList().push_back(std::make_shared<data::CsvRow>(*it->second));
    }
    all2.RefreshDataDic();
}

void EnemyBornManager::GetWaveCount() {
    // Waves without rows get a 0 up to the wave of the last row. Rows of waves 1, 1, 2 and 4 give
    // the counts 2, 1, 0 and 1, so waveCount(3) is 0 and not the -1 of an unknown wave.
    for (int w = m_table.empty() ? 0 : m_table.rows.back().wave; w >= 1; --w) m_waveCount[w] = 0;
    for (const WaveRow& r : m_table.rows) m_waveCount[r.wave] += 1;
}

int EnemyBornManager::waveCount(int wave) const {
    const auto it = m_waveCount.find(wave);
    return it == m_waveCount.end() ? -1 : it->second;
}

// ---------------------------------------------------------------------------- loading

void EnemyBornManager::LoadEnemys() {
    for (int i = 0; i < m_table.size(); ++i) LoadOneEnemy(i);
}

void EnemyBornManager::LoadOneEnemy(int index) {
    const WaveRow& row = m_table.rows[index];
    // The row stays in the table without a body. AddEnemy later finds nothing under its key, logs
    // that and lets the release go on.
    if (!row.hasEnemy()) {
        LogSystem::Logger::Error("can not find enemy in level_" + std::to_string(GlobalData::Instance().m_levelNum) +
                                 " ID=" + row.key);
        return;
    }
    // SetEnemyData has to come before setScriptedBoss, which reads the m_guidBlood1 it writes. The
    // life number is noted for this use of the body, and the behavior tree is enabled only once
    // the data is in place. A second row with the same key would replace the first one's entry.
    const auto keep = [&](EnemyModel* e, const std::string& prefix) {
        if (!e) return;
        SetEnemyData(row.key, prefix, *e);
        if (prefix == "enemy") setScriptedBoss(*e);
        m_allenemys[prefix + row.key] = Entry{Ref<EnemyModel>(e), e->Life()};
        if (BehaviorTree* tree = e->GetBehaviorTree()) tree->EnableBehavior();
    };
    keep(cache().GetAndSetEnemy(row.enemy_ID), "enemy");
    if (GameModeManager::HavePeople() && row.hasPerson()) {
        // The person is its own enemy row when pm_ID names one; a copy of the row's enemy otherwise.
        const bool ownRow = data::enemy::Instance().hasId(row.pm_ID);
        keep(cache().GetAndSetEnemy(ownRow ? row.pm_ID : row.enemy_ID), "people");
    }
}

// A campaign enemy with a hit-point line in its tutorial row plays the scripted boss; a reused
// body keeps nothing of an earlier battle's script.
void EnemyBornManager::setScriptedBoss(EnemyModel& enemy) {
    if (endless()) return;
    if (auto* old = enemy.GetComponent<LevelBoosAk>()) Destroy(old);
    // -1 is what SetEnemyData leaves when no hit-point line was read, so such an enemy gets no
    // script.
    if (enemy.m_guidBlood1 == -1) return;
    enemy.gameObject().AddComponent<LevelBoosAk>()->setBlood(enemy.m_guidBlood1, enemy.m_guidBlood1_guide);
}

void EnemyBornManager::SetEnemyData(const std::string& rowKey, const std::string& prefix, EnemyModel& enemy) {
    enemy.ID = prefix + rowKey;
    // Reset first because the body may come from the cache, and the returns below leave these
    // fields untouched for endless battles and for modes other than adventure.
    enemy.m_arrived = enemy.m_killed = enemy.m_guidfire = "-1";
    enemy.m_guideKilled = enemy.m_guidBlood1 = enemy.m_guidBlood1_guide = -1;
    const std::string plainName = GetLevelId() + "_" + enemy.ID;
    if (endless()) {
        enemy.gameObject().SetName(plainName);
        return;
    }
    if (GlobalData::Instance().m_curModeType != EN_MODETYPE::E_Adventure) return;
    const auto& guide = data::levelGuide::Instance();
    // The key uses the bare row key, so a row's enemy and its person read the same guide row: row
    // "5" of level 3 is "3_5" for both. Their fallback names still differ, "3_enemy5" and
    // "3_people5".
    const std::string key = std::to_string(GlobalData::Instance().m_levelNum) + "_" + rowKey;
    const auto text = [&](std::string_view col) { return guide.getById(key, col).value_or("-1"); };
    const std::string name = text("enemyname");
    enemy.gameObject().SetName(name == "-1" ? plainName : name);
    enemy.m_arrived = text("arrived");
    enemy.m_killed = text("killed");
    enemy.m_guidfire = text("fire");
    enemy.m_guidBlood1 = guide.getIntById(key, "blood1");
    enemy.m_guideKilled = guide.getIntById(key, "guideKilled");
    enemy.m_guidBlood1_guide = guide.getIntById(key, "blood1_guide");
}

// The first table was loaded at the start; a later endless one is loaded now, a row at a time.
// An arrival while the table is out (or on its way) changes nothing.
void EnemyBornManager::FirstArrived() {
    if (m_released || m_pacing) return;
    m_first = false;
    if (m_tableLoaded)
        AddNextCount();
    else
        startPaced();
}

// ---------------------------------------------------------------------------- releases

void EnemyBornManager::AddNextCount() {
    // Must be set before the two calls at the end, which return at once without it. An empty table
    // skips the release and goes straight to checkComplete, with no dead enemy to name.
    m_released = true;
    if (!m_table.empty()) releaseGroup();
    advanceWhileEmpty();
    checkComplete(nullptr);
}

// Brings out the row at m_currentEnemyCount and the rows of the same group behind it. The live cap
// is tested between rows, so at least one row is handled per call. If a group of five meets a cap
// of 3 and each row adds one living enemy, rows 0 to 2 come out, the index stays at 2 and
// m_groupOpen makes a later death go on with row 3.
void EnemyBornManager::releaseGroup() {
    m_groupOpen = false;
    for (;;) {
        const int i = m_currentEnemyCount;
        AddEnemy(i);
        if (GameModeManager::HavePeople()) AddPeople(i);
        if (i + 1 >= m_table.size() || !m_table.rows[i + 1].sameGroup(m_table.rows[i])) break;
        if (aliveCount() >= m_liveCap) {
            m_groupOpen = true;
            break;
        }
        m_currentEnemyCount += 1;
    }
}

void EnemyBornManager::AddEnemy(int index) {
    if (PlayerDataManager::GetInstance().m_IsGameOver) return;
    const WaveRow& row = m_table.rows[index];
    state().lastWave = std::max(state().lastWave, row.wave);
    // Lowered even when no body turns up below. Otherwise the wave would seem to have a row still
    // to come, and releaseNext could hold back the next wave for it.
    m_waveCount[row.wave] -= 1;
    EnemyModel* enemy = find("enemy" + row.key);
    if (!enemy) {
        LogSystem::Logger::Error("can not find currentEnemyCount id=" + row.key);
        return;
    }
    enemy->spawn_pos = row.spawn_pos;
    enemy->attack_pos = row.attack_pos;
    enemy->m_wave = row.wave;
    place(*enemy, row.spawn_pos);
    // Kept on the enemy because in guard mode the activation may come later, from ActiveEnemys,
    // which needs this row's delay.
    enemy->m_delayActive = row.spawn_delay;
    // In the guard mode the enemies wait for the guarded person, unless it is there already.
    if (!guard() || m_peopleArrived) ActiveEnemy(*enemy, row.spawn_delay);
    // Listed at once, before the delay is over, so an enemy still waiting to be activated already
    // counts as living and holds back the completion of the table.
    m_enemys.push_back(Entry{Ref<EnemyModel>(enemy), enemy->Life()});
}

void EnemyBornManager::AddPeople(int index) {
    const WaveRow& row = m_table.rows[index];
    EnemyModel* person = find("people" + row.key);
    // Most rows may have no person, so nothing is logged. A person is activated without waiting
    // for an arrival and goes into m_peoples, which checkComplete does not look at: a living
    // person does not hold up the end of the table.
    if (!person) return;
    person->spawn_pos = row.pm_spawn;
    person->m_wave = row.wave;
    person->attack_pos = row.pm_move;
    place(*person, row.pm_spawn);
    ActiveEnemy(*person, row.pm_delay);
    m_peoples.push_back(Entry{Ref<EnemyModel>(person), person->Life()});
}

void EnemyBornManager::place(EnemyModel& enemy, int spawnPos) {
    GameObject* born = BornPoint();
    GameObject* point = born ? SceneLookup::FindBelow(*born, "spawnPoint_" + std::to_string(spawnPos)) : nullptr;
    // Without a point the body stays where it is, but the caller still activates and lists it, so
    // the battle can go on.
    if (!point) {
        LogSystem::Logger::Error("can not find spawnPoint_" + std::to_string(spawnPos));
        return;
    }
    const Vector3 at = point->transform().position();
    // Bodies that start inside each other are pushed apart by every physics step after; so a
    // point still taken gives the first free place on rings around it.
    const auto taken = [&](const Vector3& p) {
        for (const auto* list : {&m_enemys, &m_peoples}) {
            for (const Entry& entry : *list) {
                const EnemyModel* other = entry.get();
                if (!other || other == &enemy || other->IsDead()) continue;
                const Vector3 d = other->transform().position() - p;
                // Height is ignored. Neighbouring places on the first ring are exactly one spacing
                // apart, six of them on a circle of that radius, so without the 0.99 a rounding
                // error could make a free place look taken.
                if (d.x * d.x + d.z * d.z < kSpawnSpacing * kSpawnSpacing * 0.99f) return true;
            }
        }
        return false;
    };
    // A place beside the point must be floor the enemies walk on, with a walk back to the point:
    // never inside a wall or behind one.
    const auto walkable = [&](Vector3& p) {
        if (!NavMesh::IsBuilt()) return true;
        const auto hit = NavMesh::SamplePosition(p, 0.3f);
        if (!hit) return false;
        std::vector<Vector3> corners;
        // A path of two corners is a straight walk. More corners mean that it bends round
        // something, so the place may lie behind a wall even though the path is complete.
        if (NavMesh::CalculatePath(at, hit->position, corners) != NavMeshPathStatus::PathComplete || corners.size() > 2)
            return false;
        p = Vector3{hit->position.x, at.y, hit->position.z};
        return true;
    };
    Vector3 spot = at;
    bool found = !taken(at);
    // The rings have 6, 12, 18 and 24 places, 60 in all, tried from the nearest ring outwards. If
    // none will do, spot is still the point itself and the bodies overlap there.
    for (int ring = 1; !found && ring <= 4; ++ring) {
        const int slots = 6 * ring;
        for (int k = 0; k < slots && !found; ++k) {
            const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(slots);
            Vector3 p = at + Vector3{std::cos(angle), 0, std::sin(angle)} * (kSpawnSpacing * static_cast<float>(ring));
            if (!taken(p) && walkable(p)) {
                spot = p;
                found = true;
            }
        }
    }
    enemy.transform().SetPositionAndRotation(spot, point->transform().rotation());
}

void EnemyBornManager::ActiveEnemy(EnemyModel& enemy, float delay) {
    // The timer holds an entry and not a pointer: should the body die and be handed out again
    // during the delay, get() yields null and the new enemy is not activated early. Game over is
    // tested when the timer fires, for the same delay.
    const Entry entry{Ref<EnemyModel>(&enemy), enemy.Life()};
    TimerUtil::In(delay, TimerCall(this, "ActiveEnemy", [entry] {
                      if (PlayerDataManager::GetInstance().m_IsGameOver) return;
                      if (EnemyModel* e = entry.get(); e && !e->IsDead()) e->Activate();
                  }));
}

void EnemyBornManager::ActiveEnemys() {
    // Enemies released from now on are activated directly by AddEnemy. Those already waiting start
    // their own delay now, counted from the arrival and not from their release.
    m_peopleArrived = true;
    for (const Entry& entry : m_enemys)
        if (EnemyModel* e = entry.get(); e && !e->Loaded()) ActiveEnemy(*e, e->m_delayActive);
}

int EnemyBornManager::livingOfWave(int wave) const {
    return static_cast<int>(std::count_if(m_enemys.begin(), m_enemys.end(), [wave](const Entry& entry) {
        const EnemyModel* e = entry.get();
        return e && e->m_wave == wave;
    }));
}

// Lets out at most one group, or more of an open one, after a death. A new group waits until the
// wave before it has no more than enemy_number enemies living and no more than that many rows
// unreleased. For a row of wave 3 with enemy_number 2, three living enemies of wave 2 hold it back
// and two let it go.
bool EnemyBornManager::releaseNext() {
    if (!m_released) return false;
    const int next = m_currentEnemyCount + 1;
    if (next >= m_table.size()) return false;
    if (aliveCount() >= m_liveCap) return false;
    // An open group met the wave condition when its first rows came out, so only the live cap
    // decides about the rest.
    if (m_groupOpen) {
        m_currentEnemyCount = next;
        releaseGroup();
        return true;
    }
    const WaveRow& row = m_table.rows[next];
    const int n = row.enemy_number;
    const int w = row.wave;
    const int alive = livingOfWave(w - 1);
    // Wave 1 asks for wave 0, which has no count; its -1 is raised to 0 so that it reads as
    // nothing left to release.
    const int unreleased = std::max(waveCount(w - 1), 0);
    if (alive > n || unreleased > n) return false;
    m_currentEnemyCount = next;
    releaseGroup();
    return true;
}

// With m_enemys empty no enemy's death can trigger the next release, so the battle would stand
// still. Groups are therefore let out without the enemy_number test until one brings an enemy or
// the table ends; a group whose bodies are all missing is passed over this way.
void EnemyBornManager::advanceWhileEmpty() {
    while (m_released && m_enemys.empty() && m_currentEnemyCount + 1 < m_table.size()) {
        m_currentEnemyCount += 1;
        releaseGroup();
    }
}

void EnemyBornManager::EnemyDieEvent(EnemyModel& enemy) {
    const auto same = [&](const Entry& entry) { return entry.get() == &enemy; };
    const auto inEnemys = std::find_if(m_enemys.begin(), m_enemys.end(), same);
    const auto inPeoples = std::find_if(m_peoples.begin(), m_peoples.end(), same);
    // This also makes a repeated death report harmless, since the first one took the entry out of
    // its list.
    if (inEnemys == m_enemys.end() && inPeoples == m_peoples.end()) return;  // not released, or booked
    if (inEnemys != m_enemys.end()) m_enemys.erase(inEnemys);
    if (inPeoples != m_peoples.end()) m_peoples.erase(inPeoples);
    // The enemy has left its list and gone back to the cache before anything is released, so the
    // counts in releaseNext no longer include it. checkComplete comes last, because the two calls
    // before it may have brought out new enemies.
    cache().AddModelCache(enemy);
    releaseNext();
    advanceWhileEmpty();
    checkComplete(&enemy);
}

void EnemyBornManager::checkComplete(EnemyModel* lastDead) {
    if (m_completed || !m_enemys.empty() || !m_released) return;
    // An empty table has no last row to reach, so it counts as complete as soon as it is released.
    if (!m_table.empty() && !allReleased()) return;
    if (battleLost()) return;
    // Set before complete() runs, so that nothing set off by the winning events can complete the
    // same table again. Init clears it for the next endless table.
    m_completed = true;
    complete(lastDead);
}

void EnemyBornManager::complete(EnemyModel* lastDead) {
    if (endless()) {
        BattleEventMask::HideEventMask(false, HideMaskType::E_commom);
        TimerUtil::In(kEndlessPause, TimerCall(this, "Init", [this] {
                          // The player can still lose during the pause, so the test is made again
                          // when the timer fires. Init only reads the next table; its bodies are
                          // loaded after the next PLAYER_FIRST_ARRIVED.
                          if (!battleLost()) Init();
                      }));
        return;
    }
    // A campaign level is never won without a kill.
    if (GameStatistics::GetKillEnemyCount() == 0) {
        if (GameModeManager* mode = GameModeManager::Current()) mode->EndedWithoutKill();
        return;
    }
    // The event carries a reference to the enemy that fell last. When the table was completed by
    // AddNextCount there is none, so the mode is called directly with null.
    if (lastDead) {
        EventBus::Global().send<ev::GAMESUCESS_MODE>(*lastDead);
    } else if (GameModeManager* mode = GameModeManager::Current()) {
        mode->EventGameSucessMode(nullptr);
    }
}

// ---------------------------------------------------------------------------- paced loading

void EnemyBornManager::startPaced() {
    m_pacing = true;
    m_pacedRow = 0;
    m_pacedFrameWaited = false;
    m_pacedWait = 0;
}

void EnemyBornManager::Update() {
    if (m_pacing) tickPaced();
}

// One frame, the row, 0.1 s of game time; after the last row the first group comes out.
void EnemyBornManager::tickPaced() {
    // Tested before a row is touched, so an empty table ends here on the first tick. m_tableLoaded
    // is set just as Start does for the first table.
    if (m_pacedRow >= m_table.size()) {
        m_pacing = false;
        m_tableLoaded = true;
        AddNextCount();
        return;
    }
    if (!m_pacedFrameWaited) {
        m_pacedFrameWaited = true;
        return;
    }
    // A wait of 0 means that this row is not loaded yet; loading it sets the gap, and the
    // following frames count that down before the index moves on. Twenty rows thus take at least 2
    // s.
    if (m_pacedWait <= 0) {
        LoadOneEnemy(m_pacedRow);
        m_pacedWait = kPacedGap;
        return;
    }
    m_pacedWait -= Time::deltaTime();
    if (m_pacedWait > 0) return;
    m_pacedRow += 1;
    m_pacedFrameWaited = false;
    m_pacedWait = 0;
}

// ---------------------------------------------------------------------------- queries

EnemyModel* EnemyBornManager::find(const std::string& key) const {
    // Null stands for two cases: no such key, or a body that has since moved on to another life.
    const auto it = m_allenemys.find(key);
    return it == m_allenemys.end() ? nullptr : it->second.get();
}

EnemyModel* EnemyBornManager::GetEnemy(std::string_view rowKey) const { return find("enemy" + std::string(rowKey)); }
EnemyModel* EnemyBornManager::GetPeople(std::string_view rowKey) const { return find("people" + std::string(rowKey)); }

// The returned list is a member that the next call clears and refills, so a caller that wants to
// keep it must copy it. Enemies released but not yet loaded are left out.
const std::vector<Transform*>& EnemyBornManager::GetActiveEnemys() {
    m_activeEnemys.clear();
    for (const Entry& entry : m_enemys)
        if (EnemyModel* e = entry.get(); e && e->Loaded() && e->Enemy_CurrentHp() > 0 && !e->IsDead())
            m_activeEnemys.push_back(&e->transform());
    return m_activeEnemys;
}

// Counts released enemies including those still waiting for their activation, so it can be higher
// than the size of GetActiveEnemys.
int EnemyBornManager::GetAvtiveEnemyCount() const { return static_cast<int>(m_enemys.size()); }

// Goes through all prepared bodies, so enemies not yet released count too, and so do guarded
// persons of that type.
int EnemyBornManager::GetEnemyCount(int enemyType) const {
    int n = 0;
    for (const auto& [key, entry] : m_allenemys)
        if (const EnemyModel* e = entry.get(); e && e->enemy_type == enemyType && e->Enemy_CurrentHp() > 0 && !e->IsDead())
            ++n;
    return n;
}

// More than a question: answering true also sends DISABLE_BATTLEUI. The last enemy must still be
// in m_enemys, so this has to be asked before its death is booked by EnemyDieEvent.
bool EnemyBornManager::EventIsLastEnemy() {
    if (endless()) return false;
    if (m_enemys.size() != 1 || !allReleased()) return false;
    EventBus::Global().send<ev::DISABLE_BATTLEUI>(true);
    return true;
}

std::string EnemyBornManager::GetLevelId() const {
    return std::to_string(endless() ? m_level_count : GlobalData::Instance().m_levelNum);
}

GameObject* EnemyBornManager::Blindage() {
    // Looked up by name on first use and then held; while the reference is empty, each call
    // searches again. BornPoint and Joy work the same way.
    if (!m_blindage) m_blindage = Ref<GameObject>(GameObject::Find("blindage", true));
    return m_blindage.get();
}
GameObject* EnemyBornManager::BornPoint() {
    if (!m_bornPoint) m_bornPoint = Ref<GameObject>(GameObject::Find("bornPoint", true));
    return m_bornPoint.get();
}
GameObject* EnemyBornManager::Joy() {
    if (!m_joy) m_joy = Ref<GameObject>(GameObject::Find("joyStickControl", true));
    return m_joy.get();
}

void EnemyBornManager::showLuckBagUi(bool shown) {
    if (!m_sceneUI) return;
    if (GameObject* bag = SceneLookup::FindBelow(*m_sceneUI, "luckBag")) bag->SetActive(shown);
}

// ---------------------------------------------------------------------------- commands

void EnemyBornManager::StopAllEnemys() {
    // Uses the map of all bodies and not m_enemys, so loaded persons are stopped as well.
    for (const auto& [key, entry] : m_allenemys)
        if (EnemyModel* e = entry.get(); e && e->Loaded()) e->Stop();
}

void EnemyBornManager::SetActiveEnemyStatu(int status) {
    for (const Entry& entry : m_enemys) {
        EnemyModel* e = entry.get();
        if (!e || !e->Loaded() || e->Enemy_CurrentHp() <= 0 || e->enemy_type == static_cast<int>(E_ENEMY_TYPE::KINGSHIELD))
            continue;
        // The component is added before the event goes out on the enemy's own bus, so that it is
        // there when the status is sent.
        if (!e->GetComponent<EffectOnEnemy>()) e->gameObject().AddComponent<EffectOnEnemy>();
        e->gameObject().Events().send<ev::ENEMY_EFFECT_INVICCIBLE>(*e, status);
    }
}

void EnemyBornManager::playerDownAction() {
    EventBus& bus = EventBus::Global();
    bus.send<ev::GIVEUPFIRE>();
    BattleEventMask::HideEventMask(false, HideMaskType::E_commom);
    bus.send<ev::CROUCH>(true);
}

void EnemyBornManager::showFade() {
    static constexpr std::string_view kFadeSystem = "items/fadeSystem";
    // A second call while the fade stands, or a prefab that cannot be fetched, skips the picture
    // and ends the escape at once, so the level does not hang on a missing effect.
    if (m_fade || !PrefabCache::Instance().Fetch(kFadeSystem)) {
        escapeEnd();
        return;
    }
    m_fade = PrefabCache::Instantiate(kFadeSystem);
    Image* image = m_fade ? SceneLookup::GetBelow<Image>(*m_fade, "fadeCanvas/fadeImage") : nullptr;
    Text* text = m_fade ? SceneLookup::GetBelow<Text>(*m_fade, "fadeCanvas/fadeImage/Text") : nullptr;
    if (!image) {
        escapeEnd();
        return;
    }
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Fade(
        image, [image] { return image->color(); }, [image](const Color& c) { image->SetColor(c); }, 1.0f, 2.0f));
    if (text)
        s.Append(Tweens::Text(text, [text](const std::string& t) { text->text = t; }, std::string(kFadeText), 2.0f));
    // The steps run one after another: the level ends after the image has faded in and, where
    // there is a text, after that has been written out.
    s.AppendCallback([this] { escapeEnd(); });
    s.SetTarget(&gameObject());
}

// The king got away and the player held the line: the level is won, so the chase goes on in the
// next level. (Back to the level screen, as it was, left level 1 unwon and level 2 locked.)
void EnemyBornManager::escapeEnd() {
    Destroy(m_fade);
    m_fade = nullptr;
    if (GameModeManager* mode = GameModeManager::Current()) {
        // This win does not pass through checkComplete: enemies may still be listed, and no kill
        // is asked for here.
        mode->EventGameSucessMode(nullptr);
        return;
    }
    RsetScene::DirectorReturn();
}

// ---------------------------------------------------------------------------- teardown

void EnemyBornManager::OnDestroy() { teardown(); }

void EnemyBornManager::teardown() {
    // Everything below runs once, however often teardown is called.
    if (m_tornDown) return;
    m_tornDown = true;
    ColliderCache::Instance().Clear();
    for (const auto& [key, entry] : m_allenemys) {
        EnemyModel* e = entry.get();
        if (!e || e->IsDestroying()) continue;
        e->Stop();
        e->Disappear();
        // cache() would turn to ResoucesLoading::Instance() if none was held, so it is called only
        // when a cache is already there.
        if (m_cache || ResoucesLoading::Current()) cache().AddModelCache(*e);
    }
    // Neither call names an owner, so they reach beyond this spawner's own timers and tweens. Many
    // of those hold a pointer to it, among them the endless pause and the end of the fade.
    TimerUtil::CancelAll();
    Tweens::KillAll();
    // The list is a global behavior tree variable and does not go with this component; left
    // filled, its claimed points would still be there for the next battle.
    if (PointList* claimed = GlobalVariables().Find<PointList>("m_allNextTarget")) claimed->clear();
    if (m_cache || ResoucesLoading::Current()) cache().RemoveAllDespawn();
    m_allenemys.clear();
    m_waveCount.clear();
    m_enemys.clear();
    m_peoples.clear();
    m_subs.clear();
}

void RegisterSpawnerComponents() {
    ComponentRegistry::Register<EnemyBornManager>("EnemyBornManager");
    ComponentRegistry::Register<EnemyLevelTips>("EnemyLevelTips");
}

}  // namespace hl
