/*
 * Checks the way of a sound from resource path to playing voice. ClipFile turns the path into a
 * file below the assets root, LoadWavClip converts that file to stereo float samples at the asked
 * rate, and SdlAudioBackend loads and starts clips by resource path on a device.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "frontend/audio/SdlAudioBackend.h"
#include "platform/Resources.h"

using namespace hl;
using namespace hl::gfx;

namespace {

class AudioClipTest : public testing::Test {
protected:
    void SetUp() override {
        // The root is global, so it is kept here and put back in TearDown for the tests that
        // follow.
        previous_ = Resources::Root();
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
    }
    void TearDown() override { Resources::SetRoot(previous_); }
    std::filesystem::path previous_;
};

}  // namespace

TEST_F(AudioClipTest, ClipPathsResolveBelowTheAssetsWithWavByDefault) {
    const std::string root = Resources::Root().string();
    EXPECT_EQ(ClipFile("sounds/UI_button"), root + "/sounds/UI_button.wav");
    EXPECT_EQ(ClipFile("sounds/theme.ogg"), root + "/sounds/theme.ogg");
    EXPECT_EQ(ClipFile("v1.2/shot"), root + "/v1.2/shot.wav") << "a dot in a folder is no extension";
    EXPECT_FALSE(ClipFile("../secret"));
    EXPECT_FALSE(ClipFile("/etc/passwd"));
}

TEST_F(AudioClipTest, AShippedSoundConvertsToStereoAtTheMixRateAndKeepsItsLength) {
    std::string error;
    const auto file = ClipFile("sounds/fight_bomb");
    ASSERT_TRUE(file);
    const PcmClipPtr clip = LoadWavClip(*file, 44100, &error);
    ASSERT_TRUE(clip) << error;
    // 1.2 s of mono at 22050 Hz, as the generator writes it.
    EXPECT_NEAR(static_cast<double>(clip->Frames()) / 44100.0, 1.2, 0.01);
    float peak = 0;
    // Samples are interleaved, left at 2i and right at 2i + 1, and a frame is one such pair: 1.2 s
    // gives about 52920 frames, twice the 26460 samples of the 22050 Hz source.
    for (std::size_t i = 0; i < clip->Frames(); ++i) {
        EXPECT_EQ(clip->samples[2 * i], clip->samples[2 * i + 1]) << "mono goes to both sides";
        peak = std::max(peak, std::fabs(clip->samples[2 * i]));
    }
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 1.0f);

    EXPECT_FALSE(LoadWavClip(Resources::Root().string() + "/tables/allAudio.csv", 44100, &error)) << "not a WAV";
    EXPECT_FALSE(error.empty());
}

TEST_F(AudioClipTest, TheBackendLoadsByResourcePathOnADevice) {
    // The hint must be set before Open to take effect, and is reset before the skip below so that
    // it does not leak into other tests.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string error;
    auto backend = SdlAudioBackend::Open(&error);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!backend) GTEST_SKIP() << "no audio device, not even SDL's dummy one: " << error;
    const auto length = backend->LoadClip("sounds/UI_button");
    ASSERT_TRUE(length);
    EXPECT_NEAR(*length, 0.06f, 0.005f);
    EXPECT_FALSE(backend->LoadClip("sounds/no_such_sound"));
    const VoiceId voice = backend->Start(AudioClip{"sounds/UI_button", *length}, VoiceSettings{});
    EXPECT_NE(voice, 0u);
    // A clip that never loaded still answers with a voice, one nobody hears.
    EXPECT_NE(backend->Start(AudioClip{"sounds/no_such_sound", 0}, VoiceSettings{}), 0u);
    // The voice is stopped before the clip it plays is released.
    backend->Stop(voice);
    backend->ReleaseClip("sounds/UI_button");
}
