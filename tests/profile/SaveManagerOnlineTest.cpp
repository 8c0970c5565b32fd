/*
 * Checks how play time turns into rewards: seconds fed through UpdateOnlineTime move the states of
 * a three-row table (60, 120 and 300 s) from 0 (waiting) to 1 (being timed) and 2 (reached), and
 * SetOnlineStates marks a claim with 3. The tests load before they feed time, and the table's row
 * count sets how many states there are. Progress lives in the SaveManager instance and in prefs,
 * so the persistence tests save, call Restart and load again.
 */
#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "profile/SaveManager.h"

namespace hl::test {
namespace {

class SaveManagerOnlineTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        WriteTable("online_time_reward", "ID,online_time_seconds", {"1,60", "2,120", "3,300"});
    }
    SaveManager& save() { return SaveManager::Instance(); }

    // Plays `seconds` of frames of `frame` seconds each.
    void Play(float seconds, float frame = 1.0f / 60.0f) {
        // Rounding in t can shift the number of frames by one, so the test keeps a margin: 61 s
        // passes the 60 s mark, and 60 s more gives about 121 and passes 120.
        for (float t = 0; t < seconds; t += frame) save().UpdateOnlineTime(frame);
    }
};

TEST_F(SaveManagerOnlineTest, RewardsAreTimedThenReachedInOrder) {
    save().LoadOnlineData();
    EXPECT_EQ(save().OnlineCondition(), (std::vector<float>{60, 120, 300}));
    save().UpdateOnlineTime(1.0f / 60.0f);
    EXPECT_EQ(save().OnlineStates(), (std::vector<int>{1, 0, 0}));

    Play(61.0f);
    EXPECT_EQ(save().OnlineStates(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(prefs().GetInt("OnlineStates_0"), 2);  // each change is written at once

    Play(60.0f);
    EXPECT_EQ(save().OnlineStates(), (std::vector<int>{2, 2, 1}));
}

TEST_F(SaveManagerOnlineTest, LongFrameOverAMinuteStillReachesTheReward) {
    save().LoadOnlineData();
    save().UpdateOnlineTime(59.5f);  // first frame: reward 0 is being timed
    save().UpdateOnlineTime(2.0f);   // 59.5 -> 61.5 jumps over the 60 s mark
    // A zero-length frame adds no time but gives the states another pass after the jump.
    save().UpdateOnlineTime(0.0f);
    EXPECT_EQ(save().OnlineStates()[0], 2);

    save().UpdateOnlineTime(250.0f);  // 61.5 -> 311.5 jumps over two thresholds at once
    save().UpdateOnlineTime(0.0f);
    EXPECT_EQ(save().OnlineStates(), (std::vector<int>{2, 2, 2}));
}

TEST_F(SaveManagerOnlineTest, ClaimedLastRewardStopsTheClock) {
    save().LoadOnlineData();
    save().UpdateOnlineTime(100.0f);
    // Claims index 2, the last reward, at 100 s although its threshold is 300: the clock stops
    // because of that state, not because of the time reached.
    save().SetOnlineStates(2, 3);
    const float before = save().OnlineTime();
    save().UpdateOnlineTime(5.0f);
    EXPECT_EQ(save().OnlineTime(), before);
}

TEST_F(SaveManagerOnlineTest, StatesAndTimeSurviveARestart) {
    save().LoadOnlineData();
    save().UpdateOnlineTime(70.0f);
    save().UpdateOnlineTime(0.0f);
    save().SetOnlineStates(0, 3);  // claimed on the reward screen
    save().SaveOnlineData();

    Restart();
    save().LoadOnlineData();
    EXPECT_EQ(save().OnlineStates(), (std::vector<int>{3, 1, 0}));
    EXPECT_FLOAT_EQ(save().OnlineTime(), 70.0f);
}

TEST_F(SaveManagerOnlineTest, ChangedRewardListStartsOverAtTheNextLoad) {
    save().LoadOnlineData();
    save().UpdateOnlineTime(130.0f);
    save().UpdateOnlineTime(0.0f);
    save().SaveOnlineData();
    ASSERT_EQ(save().OnlineStates(), (std::vector<int>{2, 2, 1}));

    // The stored count of 3 no longer matches the four rows, so states and time both go back to
    // zero instead of being carried over.
    WriteTable("online_time_reward", "ID,online_time_seconds", {"1,60", "2,120", "3,300", "4,600"});
    Restart();
    save().LoadOnlineData();
    EXPECT_EQ(save().OnlineStates(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(save().OnlineTime(), 0.0f);
    EXPECT_EQ(prefs().GetInt("OnlineCount"), 4);

    // Quitting without another save must not bring the old states back against the new count.
    Restart();
    save().LoadOnlineData();
    EXPECT_EQ(save().OnlineStates(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(SaveManagerOnlineTest, SavingBeforeLoadingKeepsTheStoredTime) {
    prefs().SetInt("OnlineCount", 3);
    prefs().SetFloat("OnlineCountDownTime", 42.0f);
    // Nothing has been loaded yet, so writing the manager's own time here would lose the stored
    // 42.
    save().SaveOnlineData();
    EXPECT_EQ(prefs().GetFloat("OnlineCountDownTime"), 42.0f);
    save().LoadOnlineData();
    EXPECT_EQ(save().OnlineTime(), 42.0f);
}

TEST_F(SaveManagerOnlineTest, UnchangedOrUnknownStateIsIgnored) {
    save().LoadOnlineData();
    // Reward 1 is already in state 0, while 7 and -1 lie outside the indexes 0 to 2.
    save().SetOnlineStates(1, 0);
    save().SetOnlineStates(7, 2);
    save().SetOnlineStates(-1, 2);
    EXPECT_EQ(save().OnlineStates(), (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace hl::test
