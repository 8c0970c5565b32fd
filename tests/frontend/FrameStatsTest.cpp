/*
 * Feeds known frame times to FrameStats and checks the sliding averages, then the text that
 * DebugOverlay builds from them. Frames go in as seconds and come out as milliseconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frontend/text/DebugOverlay.h"
#include "frontend/text/FrameStats.h"

using namespace hl::gfx;

TEST(FrameStats, AveragesOverTheLastFramesOnly) {
    // A window of three frames; before the first one the averages are 0, not a division by zero.
    FrameStats stats(3);
    EXPECT_EQ(stats.AverageMs(), 0);
    EXPECT_EQ(stats.Fps(), 0);

    stats.AddFrame(0.010);
    stats.AddFrame(0.020);
    EXPECT_NEAR(stats.AverageMs(), 15, 1e-9);
    EXPECT_NEAR(stats.MaxMs(), 20, 1e-9);

    stats.AddFrame(0.030);
    stats.AddFrame(0.040);  // pushes out the 10 ms frame
    EXPECT_EQ(stats.Count(), 3u);
    // (20 + 30 + 40) / 3 = 30, and the rate follows from this average, not from the last frame.
    EXPECT_NEAR(stats.AverageMs(), 30, 1e-9);
    EXPECT_NEAR(stats.MaxMs(), 40, 1e-9);
    EXPECT_NEAR(stats.LastMs(), 40, 1e-9);
    EXPECT_NEAR(stats.Fps(), 1000.0 / 30, 1e-9);

    // Negative, NaN and infinite times are dropped whole: neither the average nor the last frame
    // changes.
    for (double bad : {-0.01, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        stats.AddFrame(bad);
    EXPECT_NEAR(stats.AverageMs(), 30, 1e-9);
    EXPECT_NEAR(stats.LastMs(), 40, 1e-9);
}

TEST(DebugOverlay, ShowsTheTimingLineThenTheFedLines) {
    FrameStats stats;
    stats.AddFrame(0.0125);
    DebugOverlay overlay;
    // 0.0125 s is 12.5 ms, and 1000 / 12.5 gives 80 fps.
    EXPECT_EQ(overlay.Lines(stats), std::vector<std::string>{"frame 12.50 ms (avg 12.50, max 12.50) 80.0 fps"});

    int calls = 0;
    overlay.SetLinesSource([&](std::vector<std::string>& lines) {
        ++calls;
        lines.push_back("EnemyDead x" + std::to_string(calls));
    });
    EXPECT_EQ(overlay.Lines(stats).back(), "EnemyDead x1");
    const auto second = overlay.Lines(stats);  // fed afresh each frame, not accumulated
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1], "EnemyDead x2");
}
