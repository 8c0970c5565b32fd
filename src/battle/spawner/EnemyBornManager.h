#pragma once
// The battle's wave spawner: every row of the wave table becomes an enemy (made or reused) when
// the battle loads, hidden; the player's first arrival releases the first group, and each death
// may release the next group once few enough of the wave before are left. When every row is out
// and every released enemy is dead the campaign level is won, or the endless mode moves on to
// its next wave. It is also the battle's registry of enemies for the other parts.
//
// A battle is never left waiting for a death that cannot come: a group whose enemies are all
// missing is passed over at once, an empty table (or one without enemies) is complete at the first
// arrival (a campaign table that brings no enemy at all is no battle: the mode manager ends it
// unplayed), a later group of the guard mode comes out active once the guarded person has arrived,
// and a second group inside wave 1 comes at the first death. Completion is reported once per
// table, and never once the battle is lost.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/spawner/WaveTable.h"
#include "data/GameSetting.h"
#include "data/tables/Tables.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class EnemyModel;
class IEnemyCache;
class Transform;

namespace data {
class CSVReader;
}

class EnemyBornManager final : public Component {
public:
    static constexpr std::string_view kObjectName = "EnemyBornManager";
    static constexpr std::string_view kSceneUI = "battleui/sceneUI";
    static constexpr float kEndlessPause = 2.0f;
    static constexpr float kPacedGap = 0.1f;
    static constexpr std::string_view kFadeText = "盾王逃脱，继续追击!";

    static EnemyBornManager* Instance();
    static int LastWave();

    // Where enemies come from; the battle's resource loader unless set before the first frame.
    void SetEnemyCache(IEnemyCache* cache) { m_cache = cache; }
    // At most this many released enemies live at once (GameSetting::MAX_ALIVE_ENEMIES unless
    // set): the rest of a bigger group comes out one by one as places free up.
    void SetLiveEnemyCap(int cap) { m_liveCap = cap < 1 ? 1 : cap; }
    int liveEnemyCap() const { return m_liveCap; }
    // Released enemies stand this far apart around a spawn point another one still occupies.
    static constexpr float kSpawnSpacing = 1.2f;

    // ---------------------------------------------------------------- queries
    EnemyModel* GetEnemy(std::string_view rowKey) const;
    EnemyModel* GetPeople(std::string_view rowKey) const;
    // Released enemies that are activated and alive (refilled on every call).
    const std::vector<Transform*>& GetActiveEnemys();
    // Released enemies not yet dead, activated or still waiting.
    int GetAvtiveEnemyCount() const;
    // Loaded enemies and persons of that type with hit points above 0 and not dead (a close-up
    // kills without taking hit points).
    int GetEnemyCount(int enemyType) const;
    bool EventIsLastEnemy();
    // The per-level settings the battle's parts read by GetLevelId (covers, centre, cannons,
    // barrier hit points, explosion factor): endless_level in the endless mode, level otherwise.
    const data::CSVReader* GetLevelData() const {
        if (endless()) return &data::endless_level::Instance();
        return &data::level::Instance();
    }
    std::string GetLevelId() const;
    GameObject* Blindage();
    GameObject* BornPoint();
    GameObject* Joy();
    void showLuckBagUi(bool shown);

    // ---------------------------------------------------------------- commands
    void StopAllEnemys();
    void SetActiveEnemyStatu(int state);
    void Init();
    void LoadEnemys();
    void FirstArrived();
    void AddNextCount();
    void EnemyDieEvent(EnemyModel& enemy);
    void ActiveEnemys();
    void playerDownAction();
    void showFade();
    void escapeEnd();

    // ---------------------------------------------------------------- state (for the tests and HUD)
    const WaveTable& waveTable() const { return m_table; }
    int currentEnemyCount() const { return m_currentEnemyCount; }
    // Rows released so far (their enemies may since have died).
    int releasedRows() const { return m_released ? std::min(m_currentEnemyCount + 1, m_table.size()) : 0; }
    int waveCount(int wave) const;
    int aliveCount() const { return static_cast<int>(m_enemys.size()); }
    int peopleCount() const { return static_cast<int>(m_peoples.size()); }
    bool completed() const { return m_completed; }
    int levelWave() const { return m_level_wave; }
    int levelCount() const { return m_level_count; }
    bool pacing() const { return m_pacing; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Entry {
        Ref<EnemyModel> model;
        std::uint32_t life = 0;
        EnemyModel* get() const;
    };

    bool endless() const;
    bool guard() const;
    bool battleLost() const;
    bool allReleased() const;
    bool anyEnemyLoaded() const;
    IEnemyCache& cache();
    void listen();
    void readTable(const data::CSVReader* table, const std::string& name);
    void rebuildEndlessTable();
    void GetWaveCount();
    void LoadOneEnemy(int index);
    void SetEnemyData(const std::string& rowKey, const std::string& prefix, EnemyModel& enemy);
    void setScriptedBoss(EnemyModel& enemy);
    void AddEnemy(int index);
    void AddPeople(int index);
    void ActiveEnemy(EnemyModel& enemy, float delay);
    void place(EnemyModel& enemy, int spawnPos);
    // The release rule at a death; true when a group came out.
    bool releaseNext();
    // Nothing alive and rows left: nothing could ever release them, so they come now.
    void advanceWhileEmpty();
    // The group starting at m_currentEnemyCount; m_currentEnemyCount ends on its last row
    // released, which is short of the group's end while the cap holds the rest back.
    void releaseGroup();
    void checkComplete(EnemyModel* lastDead);
    void complete(EnemyModel* lastDead);
    void startPaced();
    void tickPaced();
    void teardown();
    void setUpItemButtons();
    int livingOfWave(int wave) const;
    EnemyModel* find(const std::string& key) const;

    IEnemyCache* m_cache = nullptr;
    GameObject* m_sceneUI = nullptr;
    GameObject* m_fade = nullptr;
    std::map<std::string, Entry> m_allenemys;
    std::map<int, int> m_waveCount;
    std::vector<Entry> m_enemys;
    std::vector<Entry> m_peoples;
    int m_currentEnemyCount = 0;
    int m_liveCap = GameSetting::MAX_ALIVE_ENEMIES;
    bool m_groupOpen = false;  // rows of the last group still wait for a place below the cap
    const data::CSVReader* m_levelData = nullptr;
    WaveTable m_table;
    int m_level_wave = 0;
    int m_level_count = 0;
    std::vector<Transform*> m_activeEnemys;
    Ref<GameObject> m_blindage;
    Ref<GameObject> m_bornPoint;
    Ref<GameObject> m_joy;
    bool m_first = true;
    bool m_released = false;  // the first group is out
    bool m_completed = false;
    bool m_peopleArrived = false;
    bool m_tableLoaded = false;
    bool m_tornDown = false;
    // The paced loader of later endless waves.
    bool m_pacing = false;
    int m_pacedRow = 0;
    bool m_pacedFrameWaited = false;
    float m_pacedWait = 0;
    std::vector<Subscription> m_subs;
};

void RegisterSpawnerComponents();

}  // namespace hl
