/*
 * Keeps the local weekly ranking: the player's scores, five drawn rivals, the rank rewards and the
 * score stages. Init loads the bands first, because ranks and rivals are worked out from them,
 * then the stored records, and creates what is absent. Scores come in through the SubmitScore
 * event to SetPlayerScore, which updates rank and stages and saves. Rewards move from UnComplete
 * to Complete to GetAward; the Claim methods collect the objects, mark the reward and grant it
 * inside one Prefs batch.
 */
#include "battle/rank/RankManager.h"

#include <algorithm>
#include <climits>

#include "arena/StatsLinks.h"
#include "data/tables/Tables.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ProcessState.h"
#include "platform/Random.h"
#include "profile/SaveManager.h"
#include "profile/shop/AddObjectManager.h"
#include "weapons/WeaponDataManager.h"

namespace hl {

namespace {

constexpr std::string_view kFallbackName = "指挥官";

// Draws a reward id between reward_ID1 and reward_ID2, both included: 5 and 8 give Range(5, 9). A
// second id below the first counts as the first, and the cap at INT_MAX - 1 keeps last + 1 from
// overflowing. A first id of -1 means no reward and uses up no draw.
int rollReward(Random& random, const data::CSVReader& table, int id) {
    const int first = table.getIntById(id, "reward_ID1");
    if (first == -1) return -1;
    const int last = std::max(first, std::min(table.getIntById(id, "reward_ID2"), INT_MAX - 1));
    return random.Range(first, last + 1);
}

// The ranking's own stream of draws, from the run's seed.
constexpr std::uint64_t kRankStream = 0x52414E4Bu;

// The save store draws the first week's rewards from the run's generator; the battle's draws go
// on from where they were, so a seed plays the same battle whether or not the ranking was set up
// on the way. The ranking's own draws (rivals, names, later weeks' rewards) have a stream of
// their own.
class KeepBattleDraws {
public:
    // Copies the global generator on entry and puts the copy back at scope end, on early exits
    // too. Copying the guard is forbidden because a second one would restore the state again at a
    // later time.
    KeepBattleDraws() : saved_(Random::Global()) {}
    ~KeepBattleDraws() { Random::Global() = saved_; }
    KeepBattleDraws(const KeepBattleDraws&) = delete;
    KeepBattleDraws& operator=(const KeepBattleDraws&) = delete;

private:
    Random saved_;
};

bool owns(int weaponId) { return !WeaponDataManager::Instance().IsNoHaveGunById(weaponId); }

}  // namespace

RankManager& RankManager::Instance() { return ProcessSingleton<RankManager>::Instance(); }

// Mixing the seed with a constant gives the ranking a repeatable sequence that differs from the
// battle's, and drawing from it leaves the global generator alone.
RankManager::RankManager() : m_random(Random::Global().seed() ^ kRankStream) {
    m_onScore = EventBus::Global().listen<StatsLinks::SubmitScore>([this](int score) { SetPlayerScore(score); });
}

// ---------------------------------------------------------------- bands and ranks

void RankManager::LoadConfigScore() {
    // Index i holds band i + 1. With six rows, ids 1 to 5 fill indices 0 to 4 and index 5 keeps
    // its zeros.
    const auto& table = data::ranking_list::Instance();
    const int n = table.num();
    m_arrayMinScore.assign(static_cast<size_t>(n), 0);
    m_arrayMaxScore.assign(static_cast<size_t>(n), 0);
    // The last band stays at 0: it catches every score.
    for (int id = 1; id < n; ++id) {
        m_arrayMinScore[static_cast<size_t>(id - 1)] = table.getIntById(id, "player_points1");
        m_arrayMaxScore[static_cast<size_t>(id - 1)] = table.getIntById(id, "player_points2");
    }
}

int RankManager::GetCsvID(int score) const {
    // The bands run from the best scores down, so the first minimum the score reaches is its
    // highest band. The result is 0 when the table is empty or the score is negative, and callers
    // have to expect that.
    for (size_t i = 0; i < m_arrayMinScore.size(); ++i)
        if (m_arrayMinScore[i] <= score) return static_cast<int>(i) + 1;
    return 0;
}

int RankManager::GetRank(int score) const {
    const int band = GetCsvID(score);
    if (band <= 0) return 1;
    const auto& table = data::ranking_list::Instance();
    // Starts at the band's worst rank and gains one place for each full step above the band's
    // minimum. With a worst rank of 100, a step of 10, a minimum of 500 and a score of 537, the
    // result is 100 - 3 = 97. A step of 0 is skipped to avoid dividing by it, and the rank never
    // goes below 1.
    int rank = table.getIntById(band, "points_ranking2");
    const int step = table.getIntById(band, "ranking_points");
    if (step > 0) rank -= (score - m_arrayMinScore[static_cast<size_t>(band - 1)]) / step;
    return rank < 2 ? 1 : rank;
}

// Reads the numbered columns reward_type1, reward_ID1, reward_number1 and so on, up to reward_nub.
// An id of -1 or one absent from the table gives an empty list.
std::vector<ObjectInfo> RankManager::GetReward(int rewardId) {
    std::vector<ObjectInfo> list;
    const auto& table = data::reward::Instance();
    if (rewardId == -1 || !table.hasId(std::to_string(rewardId))) return list;
    const int n = table.getIntById(rewardId, "reward_nub");
    for (int j = 1; j <= n; ++j) {
        const std::string k = std::to_string(j);
        ObjectInfo info;
        info.objectType = static_cast<EN_ObjectType>(table.getIntById(rewardId, "reward_type" + k));
        info.objectId = table.getIntById(rewardId, "reward_ID" + k);
        info.objectNum = table.getIntById(rewardId, "reward_number" + k);
        list.push_back(info);
    }
    return list;
}

// ---------------------------------------------------------------- names and rivals

std::string RankManager::ComposeName() const {
    const auto& names = data::name::Instance();
    // Rows 1 to (count - 2) are drawn; the table check asks for at least three rows.
    const int last = names.num() - 2;
    if (last < 1) {
        LogSystem::Logger::Error("RankManager: the name table has fewer than 3 rows");
        return std::string(kFallbackName);
    }
    // Given name and surname take separate draws in separate statements, which fixes their order;
    // joined in one expression the order would be up to the compiler, and the same seed could give
    // other names.
    const auto draw = [&] { return m_random.Range(1, last + 1); };
    const bool man = m_random.Value() >= 0.3f;
    std::string given = names.getById(draw(), man ? "name_man" : "name_woman").value_or("-1");
    std::string surname = names.getById(draw(), "surname_single").value_or("-1");
    return given + "·" + surname;
}

void RankManager::CreateEnemy() {
    EnemyRankDatas.assign(EnemyRankCount, RankData{});
    for (int i = 0; i < EnemyRankCount; ++i) {
        RankData& r = EnemyRankDatas[static_cast<size_t>(i)];
        r.m_nikeName = ComposeName();
        const size_t band = static_cast<size_t>(i);
        // The table check asks for six bands; with fewer, the missing ones score 0.
        const int low = band < m_arrayMinScore.size() ? m_arrayMinScore[band] : 0;
        const int high = band < m_arrayMaxScore.size() ? m_arrayMaxScore[band] : 0;
        // The upper bound is left out here, unlike in rollReward: a score equal to player_points2
        // would already belong to the next better band. The rank is then worked out from the score
        // just drawn.
        r.m_weekScore = m_random.Range(low, high);
        r.m_recodeScore = r.m_weekScore;
        r.m_rank = GetRank(r.m_weekScore);
    }
}

void RankManager::RandomPlayerName() {
    PlayerRankData.m_nikeName = ComposeName();
    SaveManager::Instance().SaveRankData(PlayerRankData);
}

// ---------------------------------------------------------------- start-up and the week

void RankManager::Init() {
    // Has to be created before the first load, since the store may draw from the global generator
    // while loading.
    const KeepBattleDraws keep;
    LoadConfigScore();
    SaveManager& save = SaveManager::Instance();
    PlayerRankData = save.LoadRankData();
    // An empty name marks a player without a stored ranking, so the name and the first rank are
    // made here. GetRank relies on LoadConfigScore having run.
    if (PlayerRankData.m_nikeName.empty()) {
        PlayerRankData.m_nikeName = ComposeName();
        PlayerRankData.m_rank = GetRank(PlayerRankData.m_weekScore);
    }
    EnemyRankDatas = save.LoadArrayRank(EnemyRankCount);
    if (EnemyRankDatas.empty()) CreateEnemy();
    RankAwards = save.LoadRankAward(owns);
    PowerStages = save.LoadPowerStage();
    // Completes stages that the loaded week score already reaches. It changes the states without
    // saving, because the Save below writes everything at once.
    for (ST_POWERSTAGE& s : PowerStages)
        if (s.m_point <= PlayerRankData.m_weekScore && s.m_state == int(EN_AWARDSTATE::e_UnComplete))
            s.m_state = int(EN_AWARDSTATE::e_Complete);
    Save();
    m_initialised = true;
}

// Init has to have run, since GetRank and CreateEnemy read the band arrays. The batch groups all
// the writes of the reset. m_recodeScore is left alone, so the best score outlives the week.
void RankManager::Reset() {
    Prefs::Batch batch(Prefs::Instance());
    PlayerRankData.m_weekScore = 0;
    PlayerRankData.m_rank = GetRank(0);
    CreateEnemy();
    ResetRankAward();
    ResetPowerStage();
    // Has to follow ResetPowerStage, which sets every stage to UnComplete; a stage that asks for 0
    // points is claimable again at once.
    RefreshPowerStage(0);
    Save();
}

void RankManager::ResetRankAward() {
    const auto& table = data::ranking_list::Instance();
    for (ST_RANKAWARD& a : RankAwards) {
        a.m_state = int(EN_AWARDSTATE::e_UnComplete);
        // Each entry is rolled whatever the player owns, and the fixed prizes replace the result
        // afterwards. Ownership therefore doesn't shift the draws that follow.
        a.m_rewardID = rollReward(m_random, table, a.m_rank);
        if (a.m_rewardID == -1) a.m_state = int(EN_AWARDSTATE::e_Null);
    }
    if (!RankAwards.empty() && !owns(kTopPrizeWeapon)) RankAwards[0].m_rewardID = kTopPrize;
    if (RankAwards.size() > 4 && !owns(kFifthPrizeWeapon)) RankAwards[4].m_rewardID = kFifthPrize;
}

void RankManager::ResetPowerStage() {
    const auto& table = data::endless_reward::Instance();
    for (ST_POWERSTAGE& s : PowerStages) {
        s.m_state = int(EN_AWARDSTATE::e_UnComplete);
        s.m_rewardID = rollReward(m_random, table, s.m_id);
    }
}

// ---------------------------------------------------------------- scores

bool RankManager::SetPlayerScore(int score) {
    // A run that ends before the title set the ranking up must not save an empty one over it.
    if (!m_initialised) Init();
    if (score <= PlayerRankData.m_weekScore) return false;
    Prefs::Batch batch(Prefs::Instance());
    PlayerRankData.m_weekScore = score;
    // The record only rises. With a week score of 300 and a record of 900, a run of 500 sets the
    // week to 500 and leaves the record at 900.
    PlayerRankData.m_recodeScore = std::max(PlayerRankData.m_recodeScore, score);
    PlayerRankData.m_rank = GetRank(PlayerRankData.m_recodeScore);
    RefreshPowerStage(PlayerRankData.m_weekScore);
    Save();
    return true;
}

void RankManager::RefreshPowerStage(int score) {
    // Moves stages only from UnComplete to Complete, so a claimed stage stays claimed however
    // often this runs.
    for (ST_POWERSTAGE& s : PowerStages)
        if (s.m_point <= score && s.m_state == int(EN_AWARDSTATE::e_UnComplete)) s.m_state = int(EN_AWARDSTATE::e_Complete);
    saveStages();
}

bool RankManager::GetPowerStage(int point) {
    bool any = false;
    for (ST_POWERSTAGE& s : PowerStages)
        if (s.m_point == point && s.m_state == int(EN_AWARDSTATE::e_Complete)) {
            s.m_state = int(EN_AWARDSTATE::e_GetAward);
            any = true;
        }
    saveStages();
    return any;
}

std::vector<ObjectInfo> RankManager::ClaimPowerStage(int point) {
    std::vector<ObjectInfo> granted;
    // The rewards are collected before GetPowerStage, which turns Complete into GetAward; after it
    // this loop would find nothing. Stages sharing the same point value are claimed together.
    for (const ST_POWERSTAGE& s : PowerStages)
        if (s.m_point == point && s.m_state == int(EN_AWARDSTATE::e_Complete)) {
            const auto list = GetReward(s.m_rewardID);
            granted.insert(granted.end(), list.begin(), list.end());
        }
    Prefs::Batch batch(Prefs::Instance());
    if (!GetPowerStage(point)) return {};
    AddObjectManager::Instance().AddObjectByObjectInfoList(granted);
    return granted;
}

// ---------------------------------------------------------------- rank rewards

ST_RANKAWARD* RankManager::award(int index) {
    return index >= 1 && index <= static_cast<int>(RankAwards.size()) ? &RankAwards[static_cast<size_t>(index - 1)]
                                                                       : nullptr;
}

// Makes `index` the one claimable reward. Entries without a reward stay e_Null, a reward already
// claimed at `index` stays claimed, and the other entries become UnComplete. An index outside the
// list therefore leaves none claimable.
void RankManager::RefreshRankAward(int index) {
    for (size_t i = 0; i < RankAwards.size(); ++i) {
        ST_RANKAWARD& a = RankAwards[i];
        if (a.m_state == int(EN_AWARDSTATE::e_Null)) continue;
        if (static_cast<int>(i) + 1 != index)
            a.m_state = int(EN_AWARDSTATE::e_UnComplete);
        else if (a.m_state != int(EN_AWARDSTATE::e_GetAward))
            a.m_state = int(EN_AWARDSTATE::e_Complete);
    }
    saveAwards();
}

bool RankManager::GetRankAward(int index) {
    ST_RANKAWARD* a = award(index);
    const bool claimable = a && a->m_rewardID != -1 && a->m_state == int(EN_AWARDSTATE::e_Complete);
    if (claimable) a->m_state = int(EN_AWARDSTATE::e_GetAward);
    saveAwards();
    return claimable;
}

std::vector<ObjectInfo> RankManager::ClaimRankAward(int index) {
    const ST_RANKAWARD* a = award(index);
    if (!a) return {};
    const auto granted = GetReward(a->m_rewardID);
    Prefs::Batch batch(Prefs::Instance());
    // The state is checked and changed here, before anything is granted, so a second call for the
    // same claimed reward returns empty.
    if (!GetRankAward(index)) return {};
    AddObjectManager::Instance().AddObjectByObjectInfoList(granted);
    return granted;
}

// Looks up by the entry's own m_rank and ignores its state, so it answers for rewards that can't
// be claimed yet.
std::vector<ObjectInfo> RankManager::QueryRankAward(int band) const {
    for (const ST_RANKAWARD& a : RankAwards)
        if (a.m_rank == band) return GetReward(a.m_rewardID);
    return {};
}

// ---------------------------------------------------------------- the list

std::vector<RankManager::ListEntry> RankManager::SortedList() const {
    std::vector<ListEntry> list;
    for (size_t i = 0; i < EnemyRankDatas.size(); ++i) list.push_back({EnemyRankDatas[i], false, static_cast<int>(i) + 1});
    list.push_back({PlayerRankData, true, 0});
    // Rivals first in band order, so a stable sort leaves equal scores in that order.
    std::stable_sort(list.begin(), list.end(),
                     [](const ListEntry& a, const ListEntry& b) { return a.data.m_weekScore > b.data.m_weekScore; });
    return list;
}

int RankManager::PlayerPosition() const {
    const auto list = SortedList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].isPlayer) return static_cast<int>(i) + 1;
    return static_cast<int>(list.size());
}

int RankManager::PlayerAwardIndex() const {
    // A rank past 5 takes the reward of the score's band instead of the place in the list.
    // RankItem::UpdateUI applies the same rule to choose its row's reward, so the two have to
    // change together.
    if (PlayerRankData.m_rank > EnemyRankCount) return GetCsvID(PlayerRankData.m_weekScore);
    return PlayerPosition();
}

void RankManager::RefreshListAwards() { RefreshRankAward(PlayerAwardIndex()); }

// ---------------------------------------------------------------- saving

void RankManager::saveAwards() { SaveManager::Instance().SaveRankAward(RankAwards); }
void RankManager::saveStages() { SaveManager::Instance().SavePowerStage(PowerStages); }

void RankManager::Save() {
    // Groups the four records into one write. Reset and SetPlayerScore already hold a batch when
    // they call this, so batches nest.
    Prefs::Batch batch(Prefs::Instance());
    SaveManager& save = SaveManager::Instance();
    save.SaveRankData(PlayerRankData);
    save.SaveArrayRank(EnemyRankDatas);
    saveAwards();
    saveStages();
}

}  // namespace hl
