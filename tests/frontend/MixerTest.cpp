/*
 * Drives the audio mixer without a sound device: clips are built in memory, started as voices and
 * mixed into a plain buffer of interleaved stereo floats. A ramp clip shows which source frame was
 * read, a constant clip shows how voices add up. Each Mix call moves the voices on, so the
 * expected values depend on the calls before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frontend/audio/Mixer.h"

using namespace hl;
using namespace hl::gfx;

namespace {

// Frame i holds i / 1000 on both sides, so a sample tells which frame it came from.
PcmClipPtr Ramp(std::size_t frames) {
    auto clip = std::make_shared<PcmClip>();
    for (std::size_t i = 0; i < frames; ++i) clip->samples.insert(clip->samples.end(), {i / 1000.0f, i / 1000.0f});
    return clip;
}

PcmClipPtr Constant(std::size_t frames, float v) {
    auto clip = std::make_shared<PcmClip>();
    clip->samples.assign(frames * 2, v);
    return clip;
}

std::vector<float> Mix(Mixer& m, std::size_t frames) {
    // Prefilled with a value no clip contains, so a sample the mixer leaves unwritten shows up.
    std::vector<float> out(frames * 2, -9.0f);
    m.Mix(out.data(), frames);
    return out;
}

VoiceSettings Settings(float volume = 1, float pitch = 1, bool loop = false) {
    VoiceSettings s;
    s.volume = volume;
    s.pitch = pitch;
    s.loop = loop;
    return s;
}

}  // namespace

TEST(Mixer, PlaysAtVolumeAndPitchUntilTheClipEnds) {
    Mixer m(44100);
    const VoiceId v = m.Start(Ramp(100), Settings(0.5f));
    ASSERT_NE(v, 0u);
    auto out = Mix(m, 40);
    EXPECT_FLOAT_EQ(out[0], 0);
    // Frame 10 holds 0.010, halved by the volume.
    EXPECT_FLOAT_EQ(out[2 * 10], 0.005f);
    EXPECT_FLOAT_EQ(out[2 * 10 + 1], 0.005f);
    EXPECT_TRUE(m.Has(v));

    // Twice the pitch skips every other frame and reaches the end sooner.
    m.Change(v, Settings(1, 2));
    out = Mix(m, 40);
    EXPECT_FLOAT_EQ(out[0], 0.040f);
    // The first mix stopped at frame 40. At double pitch, output 29 reads 40 + 58 = 98, and output
    // 30 would need frame 100 of a clip ending at 99.
    EXPECT_FLOAT_EQ(out[2 * 29], 0.098f);
    EXPECT_FLOAT_EQ(out[2 * 30], 0) << "silence after the last frame";
    EXPECT_FALSE(m.Has(v)) << "an ended voice is dropped";
}

TEST(Mixer, LoopsPausesAndStops) {
    Mixer m(44100);
    const VoiceId loop = m.Start(Ramp(10), Settings(1, 1, true));
    auto out = Mix(m, 25);
    EXPECT_FLOAT_EQ(out[2 * 9], 0.009f);
    EXPECT_FLOAT_EQ(out[2 * 10], 0);
    // Output 24 is in the third pass over 10 frames, at frame 4.
    EXPECT_FLOAT_EQ(out[2 * 24], 0.004f);

    m.SetPaused(loop, true);
    out = Mix(m, 5);
    for (float s : out) EXPECT_EQ(s, 0);
    m.SetPaused(loop, false);
    // 25 frames leave the loop at position 5, and the paused mix must not move it.
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.005f) << "resumes where it paused";

    m.Stop(loop);
    EXPECT_EQ(m.VoiceCount(), 0u);
    EXPECT_EQ(Mix(m, 1)[0], 0);
    EXPECT_EQ(m.Start(std::make_shared<PcmClip>(), Settings()), 0u) << "an empty clip plays nothing";
}

TEST(Mixer, VoicesAddUpAndClip) {
    Mixer m(44100);
    m.Start(Constant(8, 0.3f), Settings());
    m.Start(Constant(8, 0.3f), Settings());
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.6f);
    m.Start(Constant(8, 0.9f), Settings());
    // The sum is 0.3 + 0.3 + 0.9 = 1.5, limited to 1.
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 1.0f);
}

TEST(Mixer, PositionalVoicesPanAndFadeWithDistance) {
    Mixer m(44100);
    m.SetListener({0, 0, 0}, {1, 0, 0});
    struct Case {
        Vector3 at;
        float left, right;
    };
    // Volume is full up to a distance of 5 and then falls as 5 / distance: 20 away gives 0.25.
    // Panning keeps the power constant, with 1 per side at the centre and the square root of 2 on
    // one side, so 10 to the right gives 1.41421 * 0.5.
    const Case cases[] = {
        {{0, 0, 3}, 1, 1},          // ahead, near: both sides at full volume
        {{-3, 0, 0}, 1.41421f, 0},  // hard left
        {{10, 0, 0}, 0, 0.70711f},  // hard right, twice the full-volume distance away
        {{0, 0, -20}, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        VoiceSettings s = Settings();
        s.spatial = true;
        s.position = c.at;
        float l = 0, r = 0;
        m.Gains(s, l, r);
        EXPECT_NEAR(l, c.left, 1e-4) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(r, c.right, 1e-4) << c.at.x << "," << c.at.z;
    }
}
