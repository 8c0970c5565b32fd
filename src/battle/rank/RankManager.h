#pragma once
// The weekly ranking of the endless mode: the player against five rivals drawn from the score
// bands of `ranking_list`, the rank reward of the player's place, and the score stages of
// `endless_reward`. Everything is local; every change is saved at once.
//
// Bands run from the best scores down: band b covers [player_points1, player_points2) of row b,
// and the last band catches every score from 0. Rival i (0-4) is drawn from band i + 1.
//
// The list is six entries sorted by week score, highest first; equal scores keep the rivals in
// band order and put the player after them, so the player's place (and with it the claimable
// rank reward) is the same on every refresh.
#include <optional>
#include <string>
#include <vector>

#include "data/GameDefine.h"
#include "platform/EventBus.h"
#include "platform/Random.h"
#include "profile/SaveRecords.h"

namespace hl {

class RankManager {
public:
    static constexpr int EnemyRankCount = 5;
    // The band-1 and band-5 prizes while their weapon is not owned.
    static constexpr int kTopPrize = 10100;
    static constexpr int kTopPrizeWeapon = 1306;
    static constexpr int kFifthPrize = 10500;
    static constexpr int kFifthPrizeWeapon = 1106;
    static constexpr int kListSize = EnemyRankCount + 1;

    struct ListEntry {
        RankData data;
        bool isPlayer = false;
        int band = 0;  // rivals: the band they were drawn from (1-5); the player: 0
    };

    static RankManager& Instance();
    RankManager();

    // Start-up (the title): the bands, the stored ranking or a new one, and the stages the week
    // score already reached.
    void Init();
    bool initialised() const { return m_initialised; }

    // A finished run's score: only a score above the week score changes anything. True when it did.
    bool SetPlayerScore(int score);
    // The weekly reset: week score 0, new rivals, rank rewards and stages drawn afresh. The sign-in's
    // weekly trigger (WeeklyReset) runs it once in each new week, by the date.
    void Reset();

    int GetCsvID(int score) const;
    int GetRank(int score) const;
    static std::vector<ObjectInfo> GetReward(int rewardId);

    void RefreshRankAward(int index);
    // Marks rank reward `index` (1-based) claimed when it is claimable; true when it did.
    bool GetRankAward(int index);
    std::vector<ObjectInfo> QueryRankAward(int band) const;
    void RefreshPowerStage(int score);
    // Marks the claimable stages of that score claimed; true when one was.
    bool GetPowerStage(int point);

    // Claims grant the reward and mark it claimed in one write to the store: a game killed at any
    // moment has either both or neither. They answer what was granted (empty: nothing claimable).
    std::vector<ObjectInfo> ClaimRankAward(int index);
    std::vector<ObjectInfo> ClaimPowerStage(int point);

    void RandomPlayerName();
    std::string ComposeName() const;
    void Save();

    // The six entries in list order (see above).
    std::vector<ListEntry> SortedList() const;
    // The player's place in SortedList (1-6).
    int PlayerPosition() const;
    // The rank reward the player's place gives: the place, or the band when the rank is past 5.
    int PlayerAwardIndex() const;
    // The screen's refresh: the rank reward of the player's place becomes claimable, the others not.
    void RefreshListAwards();

    RankData PlayerRankData;
    std::vector<RankData> EnemyRankDatas;
    std::vector<ST_RANKAWARD> RankAwards;
    std::vector<ST_POWERSTAGE> PowerStages;
    std::vector<int> m_arrayMinScore;
    std::vector<int> m_arrayMaxScore;

private:
    void LoadConfigScore();
    void CreateEnemy();
    void ResetRankAward();
    void ResetPowerStage();
    void saveAwards();
    void saveStages();
    ST_RANKAWARD* award(int index);

    bool m_initialised = false;
    mutable Random m_random;
    Subscription m_onScore;
};

}  // namespace hl
