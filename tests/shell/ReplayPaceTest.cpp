/*
 * Checks how fast a recorded battle is played back and how a recording's header is read.
 * ReplayPace is asked once per shown frame how many battle frames to run, and keeps speed, pause
 * and pending steps between calls, so the order of the calls matters. ParseRecording turns the
 * header line into launch options and the lines after it into replay entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/Replay.h"

namespace hl::app {
namespace {

// Adds up the answers for a run of shown frames; the pace is taken by reference, so its state
// carries on into the next call.
int FramesOver(ReplayPace& pace, int shown) {
    int n = 0;
    for (int i = 0; i < shown; ++i) n += pace.Frames();
    return n;
}

TEST(ReplayPace, PlaysAtItsSpeedStopsWhenPausedAndStepsOneFrame) {
    ReplayPace pace;
    EXPECT_EQ(pace.Describe(), "1x");
    EXPECT_EQ(FramesOver(pace, 60), 60);
    pace.Slower();
    pace.Slower();
    EXPECT_EQ(pace.Describe(), "1/4x");
    EXPECT_EQ(FramesOver(pace, 60), 15) << "a quarter: one battle frame every four shown";
    pace.Slower();
    EXPECT_EQ(pace.Speed(), 0.25f) << "no slower than a quarter";
    // More presses than needed, to show that the speed stops at 8x: 10 shown frames then give 80
    // battle frames.
    for (int i = 0; i < 10; ++i) pace.Faster();
    EXPECT_EQ(pace.Describe(), "8x");
    EXPECT_EQ(FramesOver(pace, 10), 80);

    pace.TogglePause();
    EXPECT_EQ(pace.Describe(), "8x, paused");
    EXPECT_EQ(FramesOver(pace, 30), 0);
    pace.StepOnce();
    EXPECT_EQ(FramesOver(pace, 30), 1) << "one frame for one step, however many are shown";
    pace.TogglePause();
    // The answer below is 8, not 9, so a step asked for while running is dropped rather than
    // added.
    pace.StepOnce();  // running: a step asks for nothing more
    EXPECT_EQ(FramesOver(pace, 1), 8);
}

TEST(ParseRecording, ReadsTheBattleAndSeedFromTheHeader) {
    std::string error;
    auto o = ParseRecording("# holdline-sim --level 12 --seed 99\n# input log\n5 press Fire\n", &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->level, 12);
    EXPECT_EQ(o->seed, 99u);
    EXPECT_FALSE(o->bot);
    ASSERT_TRUE(o->replay);
    EXPECT_EQ(o->replay->entries.size(), 1u);
    o = ParseRecording("# holdline-sim --endless --start-wave 4 --seed 2\r\n", &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->endless);
    EXPECT_EQ(o->startWave, 4);
    // No header at all, a level below 1, an unknown option and an option without its value.
    for (const char* bad : {"", "# holdline-sim --level 0 --seed 1\n", "# holdline-sim --level 3 --speed 2\n",
                            "# holdline-sim --level\n"})
        EXPECT_FALSE(ParseRecording(bad, &error)) << bad;
}

}  // namespace
}  // namespace hl::app
