/*
 * Checks how GlobalData scales drop and experience amounts by its ratios, and that a process reset
 * brings back its starting values. The object is shared by the whole process, so the fixture
 * resets it on both sides of a test: earlier tests cannot colour the result and changed ratios do
 * not leak out.
 */
#include <gtest/gtest.h>

#include <climits>

#include "data/GlobalData.h"
#include "platform/ProcessState.h"

using namespace hl;

namespace {

class GlobalDataTest : public ::testing::Test {
protected:
    void SetUp() override { resetProcessState(); }
    void TearDown() override { resetProcessState(); }
};

TEST_F(GlobalDataTest, DropAndExpCountsFloorTheProductOfTheWrittenDecimals) {
    struct Case {
        float ratio;
        int amount;
        int expected;
    };
    const Case cases[] = {
        {1.0f, 3, 3},
        {1.5f, 3, 4},     // floor of 4.5
        {1.15f, 20, 23},  // 22.9999995 when the float is widened to double
        {0.7f, 10, 7},
        {1.06f, 50, 53},  // 52.99999 in float arithmetic
        {0.29f, 100, 29},
        {2.0f, 0, 0},
        {0.5f, 1, 0},
    };
    auto& g = GlobalData::Instance();
    for (const auto& c : cases) {
        g.m_dropRatio = c.ratio;
        g.m_expRatio = c.ratio;
        EXPECT_EQ(g.GetDropCount(c.amount), c.expected) << c.ratio << " x " << c.amount;
        EXPECT_EQ(g.GetExpCount(static_cast<float>(c.amount)), static_cast<float>(c.expected))
            << c.amount << " x " << c.ratio;
    }
    g.m_expRatio = 1.0f;
    // A fraction in the amount is floored as well: 7.9 x 1 gives 7.
    EXPECT_EQ(g.GetExpCount(7.9f), 7.0f);
    g.m_dropRatio = 1.15f;
    // 1.15 x 2000000000 is 2300000000, which is more than an int can hold (2147483647).
    EXPECT_EQ(g.GetDropCount(2000000000), INT_MAX) << "clamped, not wrapped";
}

TEST_F(GlobalDataTest, ResetRestoresInitialValues) {
    auto& g = GlobalData::Instance();
    g.m_curModeType = EN_MODETYPE::E_Infinite;
    g.m_firstLogin = false;
    g.m_isSimple = false;
    g.m_dropRatio = 3.0f;
    g.m_nextScene = "MenuScene";
    g.m_levelNum = 12;
    resetProcessState();

    // Fetched again, so the checks do not depend on g still being valid after the reset.
    const auto& fresh = GlobalData::Instance();
    EXPECT_EQ(fresh.m_curModeType, EN_MODETYPE::E_Adventure);
    EXPECT_TRUE(fresh.m_firstLogin);
    EXPECT_TRUE(fresh.m_isSimple);
    EXPECT_EQ(fresh.m_dropRatio, 1.0f);
    EXPECT_EQ(fresh.m_nextScene, "");
    EXPECT_EQ(fresh.m_levelNum, 0);
    EXPECT_EQ(fresh.GetDropCount(3), 3);
}

}  // namespace
