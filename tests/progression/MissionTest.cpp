// Missions measured from the game's counters: chains, the daily list and its new day, the sort,
// and claims that grant once, only when done, the network-timed ones only at the right time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProgressionFixture.h"
#include "progression/MissionManager.h"

namespace hl::test {
namespace {

// Measures missions against the game's counters and checks the lists shown and the rewards paid.
// The table tests write mission rows, start a profile, raise counters through the save manager,
// then refresh a list or claim. The lists are refreshed before they are read, because the tests
// change counters and taken flags outside the mission manager. Claims need no refresh: they are
// expected to judge by the counters as they stand. Gold, diamonds or energy noted beforehand show
// exactly what was paid.
constexpr const char* kHeader =
    "mission_ID,mission_name,mission_describe,mission_type,mission_main_type,mission_complete,"
    "mission_complete_type,mission_complete_number,mission_reward_type1,mission_reward_ID1,mission_reward_number1,"
    "mission_reward_type2,mission_reward_ID2,mission_reward_number2,mission_reward_type3,mission_reward_ID3,"
    "mission_reward_number3";

// id, kind (1 daily, 2 main line), chain or pin, condition, condition type, target, gold reward.
std::string Row(int id, int kind, int type, int cond, int condType, int target, int gold) {
    // Fills the first of three reward slots with type 2, gold, and leaves the six cells of the
    // other two empty. Row(1, 2, 1, 5, 2, 1, 10) gives 1,m1,desc 1,2,1,5,2,1,2,0,10 followed by
    // six commas, 17 columns in all.
    return std::to_string(id) + ",m" + std::to_string(id) + ",desc " + std::to_string(id) + "," + std::to_string(kind) +
           "," + std::to_string(type) + "," + std::to_string(cond) + "," + std::to_string(condType) + "," +
           std::to_string(target) + ",2,0," + std::to_string(gold) + ",,,,,,";
}

class MissionTest : public ProgressionFixture {
protected:
    void Missions(const std::vector<std::string>& rows) { WriteRows("mission", kHeader, rows); }
    static MissionManager& missions() { return MissionManager::Instance(); }
    static std::vector<int> Ids(const std::vector<STR_MissionContent>& list) {
        std::vector<int> ids;
        for (const auto& m : list) ids.push_back(m.id);
        return ids;
    }
    static std::vector<EN_missionState> States(const std::vector<STR_MissionContent>& list) {
        std::vector<EN_missionState> s;
        for (const auto& m : list) s.push_back(m.state);
        return s;
    }
    // Sets the taken flag directly: no check that the mission is done, and no reward. It puts a
    // mission in the taken state without touching the player's gold.
    static void Take(int id) { SaveManager::Instance().saveMissionAwardDataById(id, true); }
    // A day later at the same hour, started again as the title does.
    void NextDay() {
        // A whole day forward changes the date but not the hour. The restart then loads the
        // profile again under the new date.
        clock().AdvanceSeconds(24 * 3600);
        RestartGame();
    }
    // Dereferences the lookup unchecked, so the ID must be one the table holds. Tests that restart
    // call it again afterwards rather than keep the old reference.
    static const STR_MissionContent& Mission(int id) { return *missions().FindMission(id); }
};

using S = EN_missionState;

TEST_F(MissionTest, ChainShowsItsFirstUntakenRowThenItsLastTakenOneSortedLast) {
    // Chain 1: three rows on battles won; chain 2: one row nobody can finish yet.
    Missions({Row(1, 2, 1, 5, 2, 1, 10), Row(2, 2, 1, 5, 2, 2, 20), Row(3, 2, 1, 5, 2, 3, 30),
              Row(4, 2, 2, 5, 2, 99, 40)});
    StartProfile();
    // Three wins meet the targets 1, 2 and 3 of the first chain at once, so which row shows
    // depends on the taken flags alone.
    for (int i = 0; i < 3; ++i) SaveManager::Instance().saveSuccessNum();
    missions().RefreshCurrentMainMission();
    EXPECT_EQ(Ids(missions().MainList()), (std::vector<int>{1, 4}));

    Take(1);
    missions().RefreshCurrentMainMission();
    EXPECT_EQ(Ids(missions().MainList()), (std::vector<int>{2, 4}));
    EXPECT_EQ(States(missions().MainList()), (std::vector<S>{S::e_completeUnGet, S::e_unComplete}));

    Take(2);
    Take(3);
    missions().RefreshCurrentMainMission();
    // With its rows all taken, chain 1 shows its last one, 3, and a taken row sorts behind the
    // unfinished 4.
    EXPECT_EQ(Ids(missions().MainList()), (std::vector<int>{4, 3}));
    EXPECT_EQ(States(missions().MainList()), (std::vector<S>{S::e_unComplete, S::e_alreadyGet}));
}

TEST_F(MissionTest, MainLineThatDoesNotStartAtChainOneShowsNothing) {
    // The main line rows sit in chains 2 and 3 with no chain 1. Row 3 is a daily mission and shows
    // that the gap empties the main list alone.
    Missions({Row(1, 2, 2, 5, 2, 1, 10), Row(2, 2, 3, 5, 2, 1, 10), Row(3, 1, 0, 102, 2, 1, 10)});
    StartProfile();
    missions().RefreshCurrentMission(0);
    EXPECT_TRUE(missions().MainList().empty());
    EXPECT_EQ(Ids(missions().DailyList()), (std::vector<int>{3}));
}

TEST_F(MissionTest, NineWeaponsOfTenShowAsNineOfTenOnlyForACountingGoal) {
    // The rows differ in chain and in condition type: 2 counts towards the target, 1 does not.
    // Both measure nine weapons, but just the first shows it as text.
    Missions({Row(1, 2, 1, 1, 2, 10, 10), Row(2, 2, 2, 1, 1, 10, 10)});
    StartProfile();
    WeaponDataManager& w = WeaponDataManager::Instance();
    for (int id : {1101, 1102, 1103, 1201, 1202, 1203, 1301, 1302, 1303}) w.weaponUnLock(id);
    // The count has to be exactly nine; a starting weapon outside this list would break the 9/10
    // below.
    ASSERT_EQ(w.getWeaponHaveNum(), 9);
    missions().RefreshCurrentMainMission();
    ASSERT_EQ(missions().MainList().size(), 2u);
    for (const auto& m : missions().MainList()) {
        EXPECT_EQ(m.state, S::e_unComplete);
        EXPECT_EQ(m.condition.conditionCurrentNum, 9);
        EXPECT_EQ(m.ProgressText(), m.id == 1 ? "9/10" : "") << m.id;
    }
}

TEST_F(MissionTest, ChaptersReachedCountFromTheHighestLevel) {
    Missions({Row(1, 2, 1, 7, 2, 1, 10)});
    StartProfile();
    struct Case {
        int level;  // highest level reached in that difficulty (0: only level 1 open)
        int general, difficult;
    };
    // The expected values rise by one for every five levels passed: (11 - 1) / 5 is 2 and (40 - 1)
    // / 5 is 7. Levels above 40 count for the second difficulty from its own start, so 46 is its
    // level 6 and gives 1, while the first stays at 7.
    const Case cases[] = {{1, 0, 0}, {5, 0, 0}, {6, 1, 0}, {10, 1, 0}, {11, 2, 0}, {40, 7, 0}, {46, 7, 1}, {80, 7, 7}};
    SaveManager& save = SaveManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Lower levels get status 2 and the highest gets 1. The save is not cleared between cases,
        // so they must stay in rising order.
        for (int l = 1; l <= c.level; ++l) save.saveLevelStatus(l, l == c.level ? 1 : 2);
        EXPECT_EQ(MissionDataManager::GetMissionConditionNumById(7), c.general);
        EXPECT_EQ(MissionDataManager::GetMissionConditionNumById(8), c.difficult);
    }
}

TEST_F(MissionTest, EveryCounterFeedsItsCondition) {
    Missions({Row(1, 1, 0, 102, 2, 1, 10)});
    StartProfile();
    SaveManager& save = SaveManager::Instance();
    save.addWeaponUpNum(4);
    save.addEquipUpNum(5);
    save.saveSuccessNum();
    save.saveSuccessNum();
    save.saveVIPPresent();
    PlayerDataManager::GetInstance().P_gameData.m_HeadShootNum = 17;
    // The order matters: the entries line up with conditions 102 to 108.
    const DailyDataType daily[] = {DailyDataType::e_fightLevel, DailyDataType::e_useBuff, DailyDataType::e_headShoot,
                                   DailyDataType::e_killNum,    DailyDataType::e_weaponUp, DailyDataType::e_equipUp,
                                   DailyDataType::e_useItem};
    // Each daily counter gets its own value, 10 to 16, so a condition reading the wrong one fails
    // instead of matching by chance.
    for (int i = 0; i < 7; ++i) save.addDailyDataByType(daily[i], 10 + i);
    struct Case {
        int cond, value;
    };
    // Condition 4 is compared with the hero's level as it stands rather than a fixed number. The
    // last five IDs, a negative one among them, must give 0 and not fail.
    const Case cases[] = {{2, 4},    {3, 5},    {4, PlayerDataManager::GetInstance().m_playerData.hero_cur_level},
                          {5, 2},    {6, 17},   {101, 1},
                          {102, 10}, {103, 11}, {104, 12},
                          {105, 13}, {106, 14}, {107, 15},
                          {108, 16}, {0, 0},    {9, 0},
                          {100, 0},  {112, 0},  {-5, 0}};
    for (const Case& c : cases) EXPECT_EQ(MissionDataManager::GetMissionConditionNumById(c.cond), c.value) << c.cond;
}

TEST_F(MissionTest, YesterdaysTakenDailyMissionIsOpenAgainUntilTodaysCounterReachesIt) {
    Missions({Row(1, 1, 0, 105, 2, 5, 100)});
    StartProfile();
    SaveManager::Instance().addDailyDataByType(DailyDataType::e_killNum, 5);
    const int before = Gold();
    // Claimed without a refresh: five kills meet the target of 5, and the claim has to see that by
    // itself.
    EXPECT_EQ(missions().ReceiveAward(Mission(1)), MissionClaim::Granted);
    EXPECT_EQ(Gold(), before + 100);
    missions().RefreshCurrentDailyMission();
    EXPECT_EQ(missions().DailyList()[0].state, S::e_alreadyGet);

    NextDay();
    missions().RefreshCurrentDailyMission();
    // The new day clears both the taken flag and the kill counter. If the flag alone were cleared,
    // yesterday's five kills would pay a second time.
    EXPECT_EQ(missions().DailyList()[0].state, S::e_unComplete);
    EXPECT_EQ(missions().DailyList()[0].ProgressText(), "0/5");
    // NotDone rather than AlreadyTaken: yesterday's claim no longer counts, but today's kills are
    // still missing.
    EXPECT_EQ(missions().ReceiveAward(Mission(1)), MissionClaim::NotDone);
    SaveManager::Instance().addDailyDataByType(DailyDataType::e_killNum, 5);
    EXPECT_TRUE(missions().IsAnyMissionCompleteNotGetByType(1));
    EXPECT_EQ(missions().ReceiveAward(Mission(1)), MissionClaim::Granted);
    EXPECT_EQ(Gold(), before + 200);
}

TEST_F(MissionTest, PinnedDailyMissionComesFirstEvenWhenTaken) {
    // 6 pinned (taken), 1 and 3 waiting, 2 and 5 not done, 4 taken.
    Missions({Row(1, 1, 0, 102, 2, 1, 10), Row(2, 1, 0, 105, 2, 9, 10), Row(3, 1, 0, 102, 2, 1, 10),
              Row(4, 1, 0, 102, 2, 1, 10), Row(5, 1, 0, 104, 2, 9, 10), Row(6, 1, 1, 102, 2, 1, 10)});
    StartProfile();
    // One fight completes the four rows on condition 102, which are 1, 3, 4 and 6. Rows 2 and 5
    // count other things and stay unfinished.
    SaveManager::Instance().addDailyDataByType(DailyDataType::e_fightLevel, 1);
    Take(4);
    Take(6);
    missions().RefreshCurrentDailyMission();
    EXPECT_EQ(Ids(missions().DailyList()), (std::vector<int>{6, 1, 3, 2, 5, 4}));
    // The same order on every refresh: equal keys keep the id order.
    for (int i = 0; i < 3; ++i) {
        missions().RefreshCurrentDailyMission();
        EXPECT_EQ(Ids(missions().DailyList()), (std::vector<int>{6, 1, 3, 2, 5, 4}));
    }
}

TEST_F(MissionTest, SortOrderIsStrict) {
    STR_MissionContent a, b;
    a.missionType = b.missionType = EN_MissionType::e_daily;
    a.id = 1;
    b.id = 2;
    a.state = b.state = S::e_unComplete;
    // std::sort needs a strict order. An element that compares less than itself breaks that
    // requirement, and the sort may then run outside the list.
    EXPECT_FALSE(a < a);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    // A large list of equal keys sorts without fault and by id.
    std::vector<STR_MissionContent> list(200, a);
    // IDs run from 200 down to 1, so the sort has to reverse the whole list and cannot pass by
    // leaving it alone.
    for (int i = 0; i < 200; ++i) list[i].id = 200 - i;
    std::sort(list.begin(), list.end());
    for (int i = 0; i < 200; ++i) EXPECT_EQ(list[i].id, i + 1);
}

TEST_F(MissionTest, RewardIsGrantedOnlyFromDoneAndOnlyOnce) {
    Missions({Row(1, 2, 1, 5, 2, 1, 250), Row(2, 2, 2, 5, 2, 2, 250)});
    StartProfile();
    const int before = Gold();
    // Not done: whatever the caller's copy says, nothing is granted.
    STR_MissionContent forged = Mission(1);
    // Changes a copy, not the manager's own mission. The claim must measure the condition again
    // instead of trusting the state handed in.
    forged.state = S::e_completeUnGet;
    EXPECT_EQ(missions().ReceiveAward(forged), MissionClaim::NotDone);
    EXPECT_EQ(Gold(), before);
    EXPECT_FALSE(MissionManager::IsMissionAwardGet(1));

    // One win meets mission 1's target of 1 but not mission 2's target of 2.
    SaveManager::Instance().saveSuccessNum();
    EXPECT_TRUE(missions().IsAnyMissionCompleteNotGetByType(2));
    EXPECT_EQ(missions().ReceiveAward(Mission(1)), MissionClaim::Granted);
    EXPECT_EQ(missions().ReceiveAward(Mission(1)), MissionClaim::AlreadyTaken);
    EXPECT_EQ(Gold(), before + 250);
    // Type 0 asks about both kinds. Mission 1 is taken and mission 2 is still one win short, so
    // nothing waits.
    EXPECT_FALSE(missions().IsAnyMissionCompleteNotGetByType(0));

    RestartGame();
    // The gold and the taken flag must both survive the restart. If the flag were lost, the same
    // win could be claimed again.
    EXPECT_EQ(Gold(), before + 250);
    EXPECT_TRUE(MissionManager::IsMissionAwardGet(1));
    EXPECT_EQ(missions().ReceiveAward(Mission(1)), MissionClaim::AlreadyTaken);
    EXPECT_EQ(Gold(), before + 250);
}

TEST_F(MissionTest, EmptyRewardEntriesGrantNothing) {
    // Written out by hand to show the empty cells: the first slot pays 40 gold, the other two have
    // no type, ID or number.
    Missions({"1,m,d,2,1,5,2,0,2,0,40,,,,,,"});
    StartProfile();
    const STR_MissionContent& m = Mission(1);
    // Empty slots stay in the list as entries of -1, so the claim has to pass over them rather
    // than rely on a shorter list.
    ASSERT_EQ(m.objList.size(), 3u);
    EXPECT_EQ(m.objList[1].objectNum, -1);
    EXPECT_EQ(m.objList[2].objectId, -1);
    const int before = Gold(), gems = Diamonds();
    EXPECT_EQ(missions().ReceiveAward(m), MissionClaim::Granted);
    EXPECT_EQ(Gold(), before + 40);
    EXPECT_EQ(Diamonds(), gems);
}

// Adds two daily missions whose claims need a network time: an energy task with a time window and
// a daily VIP reward. The setup puts the device clock at 12:30, inside the window, before the
// profile starts, and then spends all energy, so that whatever is there later came from the claim.
class EnergyMissionTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        // Task 0 (12:00-14:00) pays 20 energy.
        Missions({"1,m,d,1,0,109,1,1,5,0,20,,,,,,", "2,vip,d,1,1,101,1,1,1,0,30,,,,,,"});
        clock().Set(DateTime{2026, 3, 10, 12, 30, 0, 0});
        StartProfile();
        EnergyMgr::Instance().OnCheckTime();
        EnergyMgr::Instance().UseEnergy(EnergyMgr::Instance().CurEnergy());
    }
};

TEST_F(EnergyMissionTest, EnergyTaskPaysOnlyInsideItsWindowOnTheDevicesDate) {
    struct Case {
        DateTime net;
        MissionClaim expected;
    };
    // Each refusal breaks one thing: an hour past the window, the right hour a day late, and the
    // right day and hour in another year. The last shows that the year is compared too.
    const Case refused[] = {
        {DateTime{2026, 3, 10, 15, 0, 0, 0}, MissionClaim::WrongTime},
        {DateTime{2026, 3, 11, 12, 30, 0, 0}, MissionClaim::WrongTime},
        {DateTime{2025, 3, 10, 12, 30, 0, 0}, MissionClaim::WrongTime},
    };
    const STR_MissionContent& m = Mission(1);
    // The plain claim does not fall back on the device clock, although it stands inside the
    // window. It asks for a network time and pays nothing.
    EXPECT_EQ(missions().ReceiveAward(m), MissionClaim::NeedsNetworkTime);
    for (const Case& c : refused) EXPECT_EQ(missions().ReceiveAwardAt(m, true, c.net), c.expected);
    // The time passed is right, but false as the second argument refuses it all the same.
    EXPECT_EQ(missions().ReceiveAwardAt(m, false, clock().Now()), MissionClaim::WrongTime);
    EXPECT_EQ(EnergyMgr::Instance().CurEnergy(), 0);

    EXPECT_EQ(missions().ReceiveAwardAt(m, true, DateTime{2026, 3, 10, 13, 0, 0, 0}), MissionClaim::Granted);
    EXPECT_EQ(EnergyMgr::Instance().CurEnergy(), 20);
    // The claim also marks the energy manager's own task as taken, so the two records agree.
    EXPECT_EQ(EnergyMgr::Instance().TaskState(EN_TASKENERGY::Morning), EnergyMgr::kTaskTaken);
    // 13:05 is still inside the window, so the refusal comes from the taken mark and not from the
    // time.
    EXPECT_EQ(missions().ReceiveAwardAt(m, true, DateTime{2026, 3, 10, 13, 5, 0, 0}), MissionClaim::AlreadyTaken);
    EXPECT_EQ(EnergyMgr::Instance().CurEnergy(), 20);
    missions().RefreshCurrentDailyMission();
    EXPECT_EQ(missions().FindMission(1)->id, 1);
}

TEST_F(EnergyMissionTest, DailyVipRewardOncePerNetworkDate) {
    // Meets condition 101. It is saved once and still counts after the day changes below.
    SaveManager::Instance().saveVIPPresent();
    const int gems = Diamonds();
    const DateTime today{2026, 3, 10, 12, 30, 0, 0};
    EXPECT_EQ(missions().ReceiveAward(Mission(2)), MissionClaim::NeedsNetworkTime);
    EXPECT_EQ(missions().ReceiveAwardAt(Mission(2), true, today), MissionClaim::Granted);
    EXPECT_EQ(Diamonds(), gems + 30);
    EXPECT_EQ(missions().ReceiveAwardAt(Mission(2), true, today), MissionClaim::AlreadyTaken);

    // The next day the flag is cleared, but a network date not after the stored one still refuses.
    NextDay();
    // The device has moved to the 11th while the network still says the 10th, so moving the device
    // clock forward earns nothing.
    EXPECT_EQ(missions().ReceiveAwardAt(Mission(2), true, today), MissionClaim::AlreadyTaken);
    // Dates are compared, not elapsed hours: 9:00 on the 11th is less than a full day after 12:30
    // on the 10th and still pays.
    EXPECT_EQ(missions().ReceiveAwardAt(Mission(2), true, DateTime{2026, 3, 11, 9, 0, 0, 0}), MissionClaim::Granted);
    EXPECT_EQ(Diamonds(), gems + 60);
}

}  // namespace
}  // namespace hl::test
