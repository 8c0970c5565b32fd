/*
 * Checks how two owners share the game's time scale: a counter of pauses, which forces it to 0
 * while above 0, and a slow-motion factor, which applies when nothing is paused. The process state
 * is reset around each test, because both owners are singletons and would carry their values over.
 */
#include <gtest/gtest.h>

#include "arena/TimeScale.h"
#include "platform/ProcessState.h"
#include "platform/Time.h"

using namespace hl;

namespace {

class PauseTest : public ::testing::Test {
protected:
    void SetUp() override { resetProcessState(); }
    void TearDown() override { resetProcessState(); }
    static PauseGameManager& pause() { return PauseGameManager::Instance(); }
    static TimeScaleOwner& scale() { return TimeScaleOwner::Instance(); }
};

TEST_F(PauseTest, CounterPausesUntilTheLastResume) {
    // (calls, count after, time scale after): '+' pause, '-' resume.
    struct Case {
        const char* calls;
        int count;
        float timeScale;
    };
    // An extra resume stops at 0 instead of going negative: "+---" ends at 0, and in "--+" the one
    // pause still counts to 1. A negative count would have swallowed that pause.
    const Case cases[] = {
        {"+", 1, 0.0f},   {"++-", 1, 0.0f}, {"++--", 0, 1.0f},
        {"+---", 0, 1.0f}, {"--+", 1, 0.0f}, {"-", 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        pause().ResetAll();
        for (const char* p = c.calls; *p; ++p) *p == '+' ? pause().PauseGame() : pause().ResumeGame();
        EXPECT_EQ(pause().count(), c.count);
        EXPECT_EQ(Time::timeScale(), c.timeScale);
    }
}

TEST_F(PauseTest, PauseOverridesSlowMotionAndHandsItBack) {
    scale().SetSlowMotion(0.01f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    pause().PauseGame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    scale().SetSlowMotion(0.2f);  // the close-up moves on while the board is open
    EXPECT_EQ(Time::timeScale(), 0.0f) << "a close-up must not unpause the game";
    pause().ResumeGame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    // Both values are refused and the factor stays 0.2, so leaving slow motion takes
    // ClearSlowMotion().
    scale().SetSlowMotion(0.0f);
    scale().SetSlowMotion(-1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f) << "no factor at or below 0";
    scale().ClearSlowMotion();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PauseTest, ResetAllClearsPausesAndSlowMotion) {
    pause().PauseGame();
    pause().PauseGame();
    scale().SetSlowMotion(0.01f);
    pause().ResetAll();
    EXPECT_EQ(pause().count(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    pause().PauseGame();
    pause().ResumeGame();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "a later pair works as before";
}

}  // namespace
