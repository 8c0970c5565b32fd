/*
 * Drives a sound manager through the engine and reads the result from a recording audio backend,
 * so the tests compare started clips, volumes and pitches instead of real sound. The fixture
 * writes the sound table first and then starts the manager, because the table is read once and
 * kept. Game time moves only when a test steps frames, which is what delayed, counted and timed
 * plays wait for. Switches, pauses and the time scale live in global objects and events, so tests
 * change them there and then look at which voices still sound.
 */
#include <fstream>
#include <string>
#include <vector>

#include "arena/AudioMusicManager.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/SceneManager.h"
#include "profile/PlayerDataManager.h"
#include "profile/ProfileFixture.h"

using namespace hl;

namespace {
// One eighth is exact in binary, so 4 frames are exactly 0.5 s and 12 are exactly 1.5 s. The tests
// on delays and timed ends count on a limit falling on a known frame.
constexpr float kFrame = 0.125f;  // exact sums of game time
using Kind = RecordingAudioBackend::CallKind;

// Each test starts with one running manager and two spare sources on other objects, so that a play
// can be moved from one source to another.
class AudioMusicManagerTest : public test::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The last two rows are faulty on purpose: the path of "noclip" is marked missing in the
        // recorder, and the volume of "novolume" is not a number.
        WriteTable("allAudio", "name,path,volume",
                   {"UI_button,audio/ui_button,0.8", "fight_heart,audio/heart,0.5", "BG_in_music,audio/bg_in,0.6",
                    "fight_grenade_countdown,audio/countdown,1", "noclip,audio/missing,1", "novolume,audio/nv,abc"});
        Start();
    }

    // The manager on "AudioMgr" and two sources elsewhere, all past their Start.
    void Start() {
        // Clip length and missing clip are set before the manager exists, so they are in place
        // when it reads its table. The 0.5 s is what the counted play multiplies.
        rec().SetClipLength("audio/countdown", 0.5f);
        rec().SetMissing("audio/missing");
        AudioMusicManager::Register();
        GameObject* go = GameObject::Create("AudioMgr");
        mgr_ = go->AddComponent<AudioMusicManager>();
        a_ = GameObject::Create("a")->AddComponent<AudioSource>();
        b_ = GameObject::Create("b")->AddComponent<AudioSource>();
        Frames(1);
    }

    // Needs the recording backend to be the active one, since the pointer is dereferenced
    // unchecked.
    static RecordingAudioBackend& rec() { return *AudioSystem::Recorder(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Instance().Step(kFrame);
    }
    // The clips of the voices sounding now (started, not stopped, not paused).
    static std::vector<std::string> Sounding() {
        // One entry per voice, so a clip that sounds twice is listed twice, in the order of the
        // recorder's voices.
        std::vector<std::string> out;
        for (const auto& [id, v] : rec().voices())
            if (!v.paused) out.push_back(v.clip);
        return out;
    }
    // Searches from the newest call back, so stops or other calls after the start do not hide it.
    // It throws when nothing has started, as there is no call to refer to.
    static const RecordingAudioBackend::Call& LastStart() {
        for (auto it = rec().calls().rbegin(); it != rec().calls().rend(); ++it)
            if (it->kind == Kind::Start) return *it;
        throw std::logic_error("nothing started");
    }

public:
    // Public because the silence and undo functions of one test reach these through a reference to
    // this base class, which protected access would not allow from a derived test.
    AudioMusicManager* mgr_ = nullptr;
    AudioSource* a_ = nullptr;
    AudioSource* b_ = nullptr;
};
}  // namespace

TEST_F(AudioMusicManagerTest, TheSoundTableIsReadOncePerProcess) {
    EXPECT_TRUE(mgr_->HasSound("UI_button"));
    EXPECT_FALSE(mgr_->HasSound("noclip"));  // its clip could not be loaded
    WriteTable("allAudio", "name,path,volume", {"late,audio/late,1"});
    // The old manager has to be gone before the next one starts, since a second manager beside a
    // living one is destroyed. The frame lets the destruction happen.
    Destroy(&mgr_->gameObject());
    Frames(1);
    Start();
    EXPECT_FALSE(mgr_->HasSound("late"));
    EXPECT_TRUE(mgr_->HasSound("UI_button"));

    // Restart acts as a new process: the kept table is dropped, and the rows written above, still
    // on disk, are read at last.
    Restart();
    LogSystem::ScopedLogCapture log;
    Start();
    EXPECT_TRUE(mgr_->HasSound("late"));
    EXPECT_FALSE(mgr_->HasSound("UI_button"));
}

TEST_F(AudioMusicManagerTest, FaultyRowsAreReportedWhenTheTableIsRead) {
    // SetUp has already read the table and reported these rows, so only a restart makes the
    // reading happen inside the log capture.
    Restart();
    LogSystem::ScopedLogCapture log;
    Start();
    EXPECT_TRUE(log.contains("allAudio: sound \"noclip\": no clip at \"audio/missing\""));
    EXPECT_TRUE(log.contains("allAudio: sound \"novolume\" has no volume; playing it at 1"));
    // An unreadable volume does not drop the sound, unlike a missing clip: the row stays playable
    // at full volume.
    mgr_->PlayEffectByID("novolume");
    EXPECT_EQ(LastStart().settings.volume, 1.0f);
}

TEST_F(AudioMusicManagerTest, ASoundPlaysOnTheOwnSourceAtTheTableVolumeAndTheTimeScale) {
    Time::SetTimeScale(0.5f);
    mgr_->PlayEffectByID("UI_button");
    mgr_->PlayEffectByID("UI_button");  // over the first
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"audio/ui_button", "audio/ui_button"}));
    EXPECT_EQ(LastStart().settings.volume, 0.8f);
    EXPECT_EQ(LastStart().settings.pitch, 0.5f);
    // Both plays are one-shots on the same source, so the second adds a voice and does not cut the
    // first.
    EXPECT_EQ(mgr_->effectSource()->oneShotCount(), 2u);

    // A stopped game still hears its boards and buttons.
    Time::SetTimeScale(0.0f);
    mgr_->PlayEffectByID("UI_button");
    // The pitch follows the time scale except at 0, where 1 is used, because a voice at pitch 0
    // would not advance.
    EXPECT_EQ(LastStart().settings.pitch, 1.0f);
}

TEST_F(AudioMusicManagerTest, AnUnknownNameIsWarnedAboutAndPlaysNothing) {
    LogSystem::ScopedLogCapture log;
    mgr_->PlayEffectByID("nope");
    mgr_->PlayEffectByID("nope", a_, 0.0f, true);
    mgr_->PlayEffectByIDSpecityTimes("nope", a_, 2);
    // One warning for each of the three ways to play. The looping and the counted call must also
    // leave no pool entry for a name that has no sound.
    EXPECT_EQ(log.count("sound not Add to AudioMgr:nope"), 3);
    EXPECT_EQ(log.records().front().level, LogSystem::LogLevel::Warning);
    EXPECT_TRUE(rec().Started().empty());
    EXPECT_EQ(mgr_->poolSize(), 0u);
}

TEST_F(AudioMusicManagerTest, NothingPlaysWhileEffectsAreOffOrPausedOrOnAnInactiveSource) {
    // Plain function pointers, so the lambdas capture nothing and get the fixture as their
    // argument.
    struct Case {
        const char* what;
        void (*silence)(AudioMusicManagerTest&);
        void (*undo)(AudioMusicManagerTest&);
    };
    const Case cases[] = {
        {"effects switched off", [](auto&) { GlobalData::Instance().m_isCloseEffect = true; },
         [](auto&) { GlobalData::Instance().m_isCloseEffect = false; }},
        {"paused", [](auto& t) { t.mgr_->PauseAllEffect(); }, [](auto& t) { t.mgr_->RecoverAllEffect(); }},
        {"source inactive", [](auto& t) { t.a_->gameObject().SetActive(false); },
         [](auto& t) { t.a_->gameObject().SetActive(true); }},
    };
    // The cases share one manager, so each undo has to restore sound fully. Otherwise the next
    // case would be silent for the wrong reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.silence(*this);
        mgr_->PlayEffectByID("fight_heart", a_, 0.0f, true);
        mgr_->PlayEffectByIDSpecityTime("fight_heart", a_, 1.0f);
        mgr_->PlayEffectByID("UI_button", a_);
        // The recorder keeps starts from the whole test, so this also shows that a play refused in
        // an earlier case was not kept and started after its undo.
        EXPECT_TRUE(rec().Started().empty());
        EXPECT_EQ(mgr_->poolSize(), 0u);
        c.undo(*this);
    }
    // The delay of 0.25 s is two frames: silent after the first, started by the second. That this
    // is the only start on record shows that refused plays stay refused.
    mgr_->PlayEffectByID("UI_button", a_, 0.25f);  // on a given source, after a delay
    Frames(1);
    EXPECT_TRUE(rec().Started().empty());
    Frames(1);
    EXPECT_EQ(rec().Started(), (std::vector<std::string>{"audio/ui_button"}));
}

TEST_F(AudioMusicManagerTest, TheLoopingPoolHoldsOnePlayPerName) {
    mgr_->PlayEffectByID("fight_heart", a_, 0.0f, true);
    EXPECT_TRUE(mgr_->CheckIsPlayingEffect("fight_heart"));
    // The pool is keyed by the sound's name and not by the source, so a play on another source
    // stops the first one and the size stays 1.
    mgr_->PlayEffectByID("fight_heart", b_, 0.0f, true);  // replaces the play on a
    EXPECT_EQ(mgr_->poolSize(), 1u);
    EXPECT_FALSE(a_->isPlaying());
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"audio/heart"}));
    mgr_->StopEffectByID("fight_heart");
    EXPECT_FALSE(mgr_->CheckIsPlayingEffect("fight_heart"));
    EXPECT_TRUE(Sounding().empty());

    mgr_->PlayEffectByID("fight_heart", a_, 0.0f, true);
    mgr_->PlayEffectByID("UI_button", a_);  // a plain play takes the source over
    EXPECT_FALSE(mgr_->CheckIsPlayingEffect("fight_heart"));
    EXPECT_EQ(mgr_->poolSize(), 0u);

    // This loop takes the source over from the button sound started on it above, so the one button
    // voice left at the end is the one on the manager's own source.
    mgr_->PlayEffectByID("fight_heart", a_, 0.0f, true);
    mgr_->PlayEffectByID("fight_grenade_countdown", b_, 0.0f, true);
    mgr_->PlayEffectByID("UI_button");
    mgr_->ClearPool();
    EXPECT_EQ(mgr_->poolSize(), 0u);
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"audio/ui_button"}));  // not a pooled play
}

TEST_F(AudioMusicManagerTest, PauseAndRecoverWorkOnTheOwnSourceAndThePool) {
    mgr_->PlayEffectByID("fight_heart", a_, 0.0f, true);
    mgr_->PlayEffectByID("UI_button");
    mgr_->PauseAllEffect();
    EXPECT_TRUE(Sounding().empty());
    // A paused loop does not count as playing, yet it is kept: recovering brings back both it and
    // the one-shot.
    EXPECT_FALSE(mgr_->CheckIsPlayingEffect("fight_heart"));
    mgr_->RecoverAllEffect();
    EXPECT_EQ(Sounding().size(), 2u);

    // The "Effect" event is the player's switch: off pauses, and the pause panel's recover
    // does not bring them back while it is off.
    EventBus::Global().send<ev::EFFECT>(true);
    EXPECT_TRUE(GlobalData::Instance().m_isCloseEffect);
    EXPECT_TRUE(Sounding().empty());
    mgr_->PauseAllEffect();
    mgr_->RecoverAllEffect();
    EXPECT_TRUE(Sounding().empty());
    EventBus::Global().send<ev::EFFECT>(false);
    EXPECT_EQ(Sounding().size(), 2u);

    // The settings screen goes through the profile, which announces the new switch.
    GlobalData::Instance().m_isCloseEffect = true;
    // The flag is written before this event is sent, whereas ev::EFFECT is sent alone and changes
    // the flag itself.
    EventBus::Global().send<PlayerDataManager::EffectSwitchEvent>(true);
    EXPECT_TRUE(Sounding().empty());
    GlobalData::Instance().m_isCloseEffect = false;
    EventBus::Global().send<PlayerDataManager::EffectSwitchEvent>(false);
    EXPECT_EQ(Sounding().size(), 2u);
}

TEST_F(AudioMusicManagerTest, CountedAndTimedPlaysStopOnTime) {
    // Three plays of 0.5 s make 1.5 s, or 12 frames: after 11 frames (1.375 s) it still plays, and
    // the twelfth ends it.
    mgr_->PlayEffectByIDSpecityTimes("fight_grenade_countdown", a_, 3);  // 3 x 0.5 s
    Frames(11);
    EXPECT_TRUE(mgr_->CheckIsPlayingEffect("fight_grenade_countdown"));
    Frames(1);
    EXPECT_FALSE(mgr_->CheckIsPlayingEffect("fight_grenade_countdown"));
    EXPECT_EQ(mgr_->poolSize(), 0u);
    EXPECT_TRUE(Sounding().empty());

    // A newer play of the sound is not cut by the earlier one's end.
    mgr_->PlayEffectByIDSpecityTime("fight_heart", a_, 1.0f);
    Frames(4);
    // Replaces the timed play halfway, at 0.5 s. The 8 frames after it reach 1.5 s, well past the
    // 1.0 s at which the first play was due to end.
    mgr_->PlayEffectByID("fight_heart", a_, 0.0f, true);
    Frames(8);
    EXPECT_TRUE(mgr_->CheckIsPlayingEffect("fight_heart"));

    // A game that stands still holds the timed end back.
    mgr_->PlayEffectByIDSpecityTime("fight_grenade_countdown", b_, 0.5f);
    Time::SetTimeScale(0.0f);
    // Ten frames at scale 0 add no game time, so the 0.5 s are still to run. The five frames at
    // scale 1 below add 0.625 s and pass the end.
    Frames(10);
    EXPECT_TRUE(mgr_->CheckIsPlayingEffect("fight_grenade_countdown"));
    Time::SetTimeScale(1.0f);
    Frames(5);
    EXPECT_FALSE(mgr_->CheckIsPlayingEffect("fight_grenade_countdown"));
}

TEST_F(AudioMusicManagerTest, PooledPlaysFollowTheTimeScale) {
    mgr_->PlayEffectByID("fight_heart", a_, 0.0f, true);
    Time::SetTimeScale(0.2f);
    Frames(1);
    // The loop is the only voice, so the first one is the right one. Its pitch is changed while it
    // sounds, without a new start.
    EXPECT_FLOAT_EQ(rec().voices().begin()->second.settings.pitch, 0.2f);
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(rec().voices().begin()->second.settings.pitch, 1.0f);
}

TEST_F(AudioMusicManagerTest, MusicFollowsItsSwitchAndTheStopEvent) {
    mgr_->PlayMusic("BG_in_music");
    EXPECT_EQ(LastStart().clip, "audio/bg_in");
    EXPECT_TRUE(LastStart().settings.loop);
    EXPECT_EQ(LastStart().settings.volume, 0.6f);
    EventBus::Global().send<ev::MUSICSTOP>(true);  // a result board opened
    EXPECT_TRUE(Sounding().empty());
    EventBus::Global().send<ev::MUSICSTOP>(false);
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"audio/bg_in"}));

    EventBus::Global().send<ev::MUSIC>(true);
    EXPECT_TRUE(GlobalData::Instance().m_isCloseMusic);
    EXPECT_TRUE(Sounding().empty());
    mgr_->PlayMusic("BG_in_music");
    EXPECT_TRUE(Sounding().empty());
    EventBus::Global().send<ev::MUSIC>(false);
    // Exactly one voice returns, so the PlayMusic call made while the switch was off has not left
    // a second one behind.
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"audio/bg_in"}));
    // Music is apart from effects.
    mgr_->PauseAllEffect();
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"audio/bg_in"}));
}

TEST_F(AudioMusicManagerTest, TheTitlesManagerSurvivesSceneChangesAndStaysTheOnlyOne) {
    // Removes the manager made by SetUp. Create returns a living manager if there is one, so the
    // prefab would otherwise not be used.
    Restart();
    std::filesystem::create_directories(AssetsRoot() / "resources/actor/common");
    std::filesystem::create_directories(AssetsRoot() / "scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Create reads it.
    std::ofstream(AssetsRoot() / "resources/actor/common/AudioMgr.json")
        << R"({"name": "soundManager", "components": [{"type": "AudioMusicManager"}, {"type": "AudioSource"}]})";
    std::ofstream(AssetsRoot() / "scenes/MenuScene.json") << R"({"objects": [{"name": "menu"}]})";

    AudioMusicManager* m = AudioMusicManager::Create();
    ASSERT_NE(m, nullptr);
    // The object's name is not the one in the prefab, which says "soundManager".
    EXPECT_EQ(m->gameObject().name(), "AudioMgr");
    // The prefab has one AudioSource, so effects and music can only be apart if the manager sees
    // to another source.
    EXPECT_NE(m->effectSource(), m->musicSource());
    ASSERT_EQ(SceneManager::LoadScene("MenuScene").status, SceneLoadStatus::Loaded);
    EXPECT_EQ(AudioMusicManager::Instance(), m);
    EXPECT_EQ(AudioMusicManager::Create(), m);

    GameObject* second = GameObject::Create("another");
    second->AddComponent<AudioMusicManager>();
    // A Ref turns false once its object is destroyed, so it can be tested after the frame in which
    // the surplus manager goes away, when the raw pointer can no longer be used.
    Ref<GameObject> secondRef(second);
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AudioMusicManager::Instance(), m);
}
