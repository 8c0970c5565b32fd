/*
 * Checks the build switches that FunctionSwitch reads from the BUILD_CONFIG and GAME_CONFIG
 * tables. The tests write CSV text through the fixture and then compare the fields of
 * FunctionSwitch::Instance(). The instance keeps what it read first, so a test that needs new
 * table contents to be seen must call resetProcessState() before it asks again.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/CsvFixture.h"
#include "data/FunctionSwitch.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"

namespace hl {
namespace {

class FunctionSwitchTest : public data::test::CsvFixture {};

TEST_F(FunctionSwitchTest, ReadsRowZeroOfBothSwitchTables) {
    // Row zero is the third line, after the description and the column names. The second data row
    // differs in every cell, so reading the wrong row would fail.
    WriteTable("BUILD_CONFIG", "d\nisGuide,sdk,REPORT_SERVER,GAME_ID\n1,3,https://report.example,77\n0,9,x,y\n");
    WriteTable("GAME_CONFIG", "d\ngameversion\n1.4.2\n9.9.9\n");
    const FunctionSwitch& s = FunctionSwitch::Instance();
    EXPECT_EQ(s.VERSION, "1.4.2");
    EXPECT_TRUE(s.m_isGuide);
    EXPECT_EQ(s.SDK, 3);
    EXPECT_EQ(s.REPORT_SERVER, "https://report.example");
    EXPECT_EQ(s.GAME_ID, "77");
    EXPECT_EQ(s.CRASH_APPID, "");  // no column: left empty
    EXPECT_EQ(FunctionSwitch::PLATFORM(), "Android");
}

struct GuideCase {
    const char* cell;
    bool guide;
};

TEST_F(FunctionSwitchTest, GuideIsOnOnlyAboveZero) {
    const GuideCase cases[] = {{"1", true}, {"2", true}, {"0", false}, {"-1", false}, {"abc", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        // Without this the instance built for the previous cell would answer again and the table
        // written below would go unread.
        resetProcessState();
        WriteTable("BUILD_CONFIG", std::string("d\nisGuide,sdk\n") + c.cell + ",0\n");
        LogSystem::ScopedLogCapture quiet;
        EXPECT_EQ(FunctionSwitch::Instance().m_isGuide, c.guide);
    }
}

TEST_F(FunctionSwitchTest, SetOnceUntilTheProcessStateIsReset) {
    LogSystem::ScopedLogCapture quiet;  // no BUILD_CONFIG here
    WriteTable("GAME_CONFIG", "d\ngameversion\n1.0\n");
    EXPECT_EQ(FunctionSwitch::Instance().VERSION, "1.0");
    WriteTable("GAME_CONFIG", "d\ngameversion\n2.0\n");
    EXPECT_EQ(FunctionSwitch::Instance().VERSION, "1.0");
    resetProcessState();
    EXPECT_EQ(FunctionSwitch::Instance().VERSION, "2.0");
}

TEST_F(FunctionSwitchTest, MissingTablesLeaveEverythingOff) {
    LogSystem::ScopedLogCapture log;
    const FunctionSwitch& s = FunctionSwitch::Instance();
    EXPECT_EQ(s.VERSION, "");
    EXPECT_FALSE(s.m_isGuide);
    EXPECT_EQ(s.SDK, 0);
    EXPECT_FALSE(log.records().empty()) << "a build without its switch table is reported";
}

}  // namespace
}  // namespace hl
