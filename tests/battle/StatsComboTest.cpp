// The kill combo: its 15-second window, the chain count passed on with each kill, the best
// combo kept, and the voice lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StatsFixture.h"
#include "arena/AudioMusicManager.h"
#include "arena/GameStatistics.h"
#include "battle/stats/CommboStatus.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "profile/SaveKeys.h"
#include "profile/SaveManager.h"

namespace hl::test {
namespace {

class StatsComboTest : public StatsFixture {
protected:
    void SetUp() override {
        StatsFixture::SetUp();
        // All three clip paths begin with the prefix that Voices() looks for.
        WriteTable("allAudio", "name,path,volume",
                   {"combo_1,audio/combo_1,1", "combo_3,audio/combo_3,1", "combo_4,audio/combo_4,1"});
        AudioMusicManager::Register();
        GameObject::Create("AudioMgr")->AddComponent<AudioMusicManager>();
        GameObject* go = GameObject::Create("combo");
        go->AddComponent<Image>();
        go->AddComponent<AudioSource>();
        GameObject::Create("comboText", go)->AddComponent<Text>();
        GameObject::Create("commboProgress", go)->AddComponent<Image>();
        // The combo component is added last, so its picture, sound source and both children exist
        // whenever it looks for them.
        combo_ = go->AddComponent<CommboStatus>();
        // Kill() sends the plain death event; this listens to the second event, which carries the
        // chain count as its last argument.
        chains_ = EventBus::Global().listen<ev::ENEMYDEAD_SHOW2>([this](EnemyModel&, int, int c) { sent_.push_back(c); });
        Frames(1);
    }

    // Voice lines started so far.
    static int Voices() {
        int n = 0;
        // The count runs over everything recorded so far, and rfind with position 0 tests whether
        // the path starts with the prefix.
        for (const auto& call : AudioSystem::Recorder()->calls())
            if (call.kind == RecordingAudioBackend::CallKind::Start && call.clip.rfind("audio/combo_", 0) == 0) ++n;
        return n;
    }

    CommboStatus* combo_ = nullptr;
    FakeEnemy enemy_;
    std::vector<int> sent_;
    // Declared after sent_, so it is destroyed first, while the vector its callback writes to
    // still exists.
    Subscription chains_;
};

TEST_F(StatsComboTest, AKillWithinTheWindowContinuesTheComboAndOneAfterItStartsOver) {
    struct Case {
        float gap;
        int second;
    };
    // A gap of 14 s lies inside the 15-second window and gives 2; a gap of 16 s lies outside and
    // starts again at 1.
    for (const Case c : {Case{14.0f, 2}, Case{16.0f, 1}}) {
        SCOPED_TRACE(c.gap);
        Kill(enemy_, 0);
        Seconds(c.gap);
        Kill(enemy_, 0);
        EXPECT_EQ(combo_->m_commboCount, c.second);
        EXPECT_EQ(sent_.back(), c.second);
        Seconds(16.0f);  // the window closes before the next case
        sent_.clear();
    }
    EXPECT_EQ(GameStatistics::GettMaxCommboCount(), 2);
}

TEST_F(StatsComboTest, HeadShotsInARowSendTheStreakThenABodyKillSendsTheCombo) {
    // The head shots send 1, 2, 3 as their streak and the body kill sends 4 as the combo. Streak
    // and combo run level up to here, so only the next head shot tells them apart: it sends 1
    // while the combo is 5.
    for (int head : {1, 1, 1, 0}) Kill(enemy_, head);
    EXPECT_EQ(sent_, (std::vector<int>{1, 2, 3, 4}));
    // A head shot after the body kill starts a new streak inside the same combo.
    Kill(enemy_, 1);
    EXPECT_EQ(sent_.back(), 1);
    EXPECT_EQ(combo_->m_commboCount, 5);
    EXPECT_EQ(TextAt(&combo_->gameObject(), "comboText"), "5");
}

TEST_F(StatsComboTest, TheClosingWindowHidesTheComboAndEmptiesTheBar) {
    Kill(enemy_, 0);
    Image* bar = At<Image>(&combo_->gameObject(), "commboProgress");
    EXPECT_FLOAT_EQ(bar->alpha(), 1.0f);
    Seconds(7.5f);
    // Half of the 15 seconds has passed, so the bar is half full.
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.01f);
    // Together with the first wait this makes 15.1 s, just past the window.
    Seconds(7.6f);
    EXPECT_FALSE(combo_->m_isCommboTimeStart);
    EXPECT_EQ(combo_->m_commboCount, 0);
    EXPECT_FLOAT_EQ(bar->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(At<Text>(&combo_->gameObject(), "comboText")->alpha(), 0.0f);
}

TEST_F(StatsComboTest, TheBestComboOfTheBattleIsSavedWhenItBeatsTheSavedOne) {
    prefs().SetString(SaveKeys::GameCommboNum, "3");
    Kill(enemy_, 0);
    Kill(enemy_, 0);
    // A combo of 2 leaves the saved 3 alone; the fourth kill is the first to beat it.
    EXPECT_EQ(SaveManager::Instance().loadCommboNum(), 3);
    Kill(enemy_, 0);
    Kill(enemy_, 0);
    EXPECT_EQ(SaveManager::Instance().loadCommboNum(), 4);
    EXPECT_EQ(GameStatistics::GettMaxCommboCount(), 4);
}

TEST_F(StatsComboTest, TheFirstKillHasNoVoiceLineAndLaterKillsHaveOneAboutHalfTheTime) {
    Kill(enemy_, 0);
    Frames(30);
    EXPECT_EQ(Voices(), 0);
    for (int i = 0; i < 200; ++i) {
        Kill(enemy_, 0);
        Frames(15);  // past the 0.25 s delay
    }
    // Around 100 lines are expected from 200 kills. The bounds are wide, more than five standard
    // deviations of a fair coin, so chance alone practically never fails the test.
    EXPECT_GT(Voices(), 60);
    EXPECT_LT(Voices(), 140);
}

}  // namespace
}  // namespace hl::test
