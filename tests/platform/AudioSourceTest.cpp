/*
 * Plays clips through one AudioSource on a recording backend and compares what the source reports
 * with the calls and voices the backend saw. SetUp creates the speaker and gives it the 1 s shot;
 * each test then commands the source, lets time pass with Frames and reads rec(). Playing time
 * moves in those frames, so durations are counted in steps of 0.125 s.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

using namespace hl;
using hl::test::EngineTest;

namespace {
// Frames of 1/8 s and clips of whole seconds keep every sum exact.
constexpr float kFrame = 0.125f;
using Kind = RecordingAudioBackend::CallKind;

class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both lengths are whole frames: 1 s is 8 steps of 0.125 s and 0.5 s is 4, the counts
        // expected below.
        rec().SetClipLength("sfx/shot", 1.0f);
        rec().SetClipLength("sfx/beep", 0.5f);
        go_ = GameObject::Create("speaker");
        src_ = go_->AddComponent<AudioSource>();
        src_->SetClip(AudioSystem::LoadClip("sfx/shot"));
        Step(1, kFrame);  // Start has run: the source takes part in frames
    }
    static RecordingAudioBackend& rec() { return *AudioSystem::Recorder(); }
    static void Frames(int n) { Step(n, kFrame); }
    // How many frames it keeps playing after Play.
    int FramesPlaying() {
        int n = 0;
        // The cap of 100 turns a source that never stops into a wrong count instead of a hang.
        while (src_->isPlaying() && n < 100) {
            Frames(1);
            ++n;
        }
        return n;
    }

    GameObject* go_ = nullptr;
    AudioSource* src_ = nullptr;
};
}  // namespace

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOverThePitch) {
    struct Case {
        float pitch;
        int frames;
    };
    // The 1 s clip at pitch 2 lasts 0.5 s, or 4 frames; at 0.5 it lasts 2 s, or 16.
    for (const Case c : {Case{1, 8}, Case{2, 4}, Case{0.5f, 16}}) {
        SCOPED_TRACE(c.pitch);
        rec().ClearCalls();
        src_->SetPitch(c.pitch);
        src_->SetVolume(0.5f);
        src_->Play();
        // Pitch and volume set while idle send no call of their own; they travel in the Start.
        ASSERT_EQ(rec().calls().size(), 1u);
        EXPECT_EQ(rec().calls()[0].kind, Kind::Start);
        EXPECT_EQ(rec().calls()[0].clip, "sfx/shot");
        EXPECT_EQ(rec().calls()[0].settings.volume, 0.5f);
        EXPECT_EQ(rec().calls()[0].settings.pitch, c.pitch);
        EXPECT_EQ(FramesPlaying(), c.frames);
        EXPECT_EQ(rec().calls().back().kind, Kind::Stop);
        EXPECT_TRUE(rec().voices().empty());
    }
}

TEST_F(AudioSourceTest, ALoopWrapsAndPlaysOnUntilStopped) {
    src_->SetLoop(true);
    src_->Play();
    Frames(20);  // 2.5 s of a 1 s clip
    EXPECT_TRUE(src_->isPlaying());
    // 2.5 s less two whole passes leaves 0.5 s.
    EXPECT_FLOAT_EQ(src_->time(), 0.5f);
    EXPECT_TRUE(rec().calls()[0].settings.loop);
    src_->Stop();
    EXPECT_FALSE(src_->isPlaying());
    EXPECT_TRUE(rec().voices().empty());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndADelayCountsOnlyWhileRunning) {
    src_->PlayDelayed(0.5f);
    EXPECT_TRUE(src_->isPlaying());  // waiting counts as playing
    // Two frames use 0.25 s of the delay, the ten paused ones none, so two more finish it.
    Frames(2);
    src_->Pause();
    Frames(10);
    src_->UnPause();
    EXPECT_EQ(rec().Started(), (std::vector<std::string>{}));
    Frames(2);
    ASSERT_EQ(rec().Started(), (std::vector<std::string>{"sfx/shot"}));
    Frames(4);
    src_->Pause();
    EXPECT_FALSE(src_->isPlaying());
    EXPECT_FLOAT_EQ(src_->time(), 0.5f);
    EXPECT_EQ(rec().calls().back().kind, Kind::Pause);
    Frames(10);
    EXPECT_FLOAT_EQ(src_->time(), 0.5f);
    src_->UnPause();
    // The clip was held at 0.5 s, so half of it, 4 frames, is left.
    EXPECT_EQ(FramesPlaying(), 4);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
    src_->Play();
    src_->PlayOneShot(AudioSystem::LoadClip("sfx/beep"), 0.5f);
    src_->PlayOneShot(AudioSystem::LoadClip("sfx/beep"));
    EXPECT_EQ(rec().voices().size(), 3u);
    // Call 0 is the shot, so call 1 is the first beep with its own volume.
    EXPECT_EQ(rec().calls()[1].settings.volume, 0.5f);
    Frames(4);  // the beeps are done, the shot is not
    EXPECT_EQ(src_->oneShotCount(), 0u);
    EXPECT_TRUE(src_->isPlaying());
    src_->PlayOneShot(AudioSystem::LoadClip("sfx/beep"));
    src_->Stop();  // everything
    EXPECT_TRUE(rec().voices().empty());
}

TEST_F(AudioSourceTest, ASourceOnAnInactiveObjectIsSilent) {
    src_->SetLoop(true);
    src_->Play();
    go_->SetActive(false);
    EXPECT_FALSE(src_->isPlaying());
    EXPECT_TRUE(rec().voices().empty());
    src_->Play();
    src_->PlayOneShot(src_->clip());
    EXPECT_TRUE(rec().voices().empty());

    src_->playOnAwake = true;
    go_->SetActive(true);
    EXPECT_TRUE(src_->isPlaying());
}

TEST_F(AudioSourceTest, ChangesWhilePlayingReachTheBackend) {
    src_->SetSpatial(true);
    src_->Play();
    src_->SetVolume(0.25f);
    EXPECT_EQ(rec().voices().begin()->second.settings.volume, 0.25f);
    src_->SetMute(true);
    EXPECT_EQ(rec().voices().begin()->second.settings.volume, 0.0f);
    go_->transform().SetPosition({3, 0, 4});
    // Volume and mute show up at once, but the position is checked after a frame has run.
    Frames(1);
    EXPECT_EQ(rec().voices().begin()->second.settings.position, (Vector3{3, 0, 4}));
    // Out-of-range values are clamped: 7 becomes 1, and a negative pitch becomes 0.
    src_->SetVolume(7.0f);
    EXPECT_EQ(src_->volume(), 1.0f);
    src_->SetPitch(-1.0f);
    EXPECT_EQ(src_->pitch(), 0.0f);
}
