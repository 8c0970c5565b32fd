#pragma once
// The sound manager on the persistent object "AudioMgr". The sounds of the table allAudio (name,
// path, volume) are read once per process; sounds are played by name on the manager's own source
// or on a source the caller gives. Looping plays join a pool, one entry per sound name, which the
// stop, pause and clear operations work on. Nothing plays while sound effects are switched off
// (GlobalData m_isCloseEffect) or paused; music has its own switch (m_isCloseMusic). The pitch
// of effects follows the time scale.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/audio/AudioSource.h"

namespace hl {

class AudioMusicManager : public Component {
public:
    static constexpr std::string_view kObjectName = "AudioMgr";
    static constexpr std::string_view kResourcePath = "actor/common/AudioMgr";
    static constexpr std::string_view kMissingSound = "sound not Add to AudioMgr:";

    // The live manager; null when there is none.
    static AudioMusicManager* Instance();
    // The title's step: the manager made from its prefab, named "AudioMgr" and kept across scene
    // changes. Returns the live one when it exists already; null when the prefab cannot be made.
    static AudioMusicManager* Create();
    // The type name "AudioMusicManager" for scene and prefab files.
    static void Register();

    // On the manager's own source, over whatever it plays.
    void PlayEffectByID(std::string_view name);
    // On `source`, replacing its clip; nothing when the source's object is inactive. A looping
    // play joins the pool under the sound's name.
    void PlayEffectByID(std::string_view name, AudioSource* source, float delay = 0.0f, bool loop = false);
    // Loops the sound on `source` for `times` plays of it, or for `seconds`, then stops it.
    void PlayEffectByIDSpecityTimes(std::string_view name, AudioSource* source, int times);
    void PlayEffectByIDSpecityTime(std::string_view name, AudioSource* source, float seconds);
    // Stops the pooled play of that sound and takes it out of the pool.
    void StopEffectByID(std::string_view name);
    bool CheckIsPlayingEffect(std::string_view name) const;
    // Pauses the manager's source and every pooled play; new plays are silent until recovered.
    void PauseAllEffect();
    // Ends the pause; the plays resume unless effects are switched off.
    void RecoverAllEffect();
    // Stops every pooled play and empties the pool (leaving a battle).
    void ClearPool();

    // Background music on the manager's second source, looping.
    void PlayMusic(std::string_view name);
    void StopMusic();
    // The player's switches, also reached by the "Music" and "Effect" events (flag = closed) and
    // by the profile's switches ("MusicStop" and its effect switch event).
    void SwitchMusic(bool closed);
    void SwitchEffect(bool closed);

    bool HasSound(std::string_view name) const;
    bool paused() const { return m_isPause; }
    std::size_t poolSize() const { return m_pool.size(); }
    AudioSource* effectSource() const { return m_effectSource.get(); }
    AudioSource* musicSource() const { return m_musicSource.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct PoolEntry {
        Ref<AudioSource> source;
        AudioClipPtr clip;
        std::uint64_t token = 0;
    };
    // The clip of a table sound; warns and gives null when the table has none.
    AudioClipPtr lookup(std::string_view name) const;
    float volumeOf(std::string_view name) const;
    // The playing music's volume with the settings' music volume over it.
    float musicVolume() const;
    bool silent() const;
    // The pitch for effects now: the time scale, but normal speed while the game stands still,
    // so a paused game's boards and buttons are heard (and a play at pitch 0 would never end).
    static float pitchNow();
    // A pooled play that still owns its source.
    bool owns(const PoolEntry& e) const;
    std::uint64_t join(std::string_view name, AudioSource* source, const AudioClipPtr& clip);
    void playCounted(std::string_view name, AudioSource* source, float seconds);
    void pauseEffects(bool paused);
    void startMusic();
    void onMusicStop(bool stop);

    Ref<AudioSource> m_effectSource;
    Ref<AudioSource> m_musicSource;
    std::map<std::string, PoolEntry, std::less<>> m_pool;
    std::uint64_t m_nextToken = 0;
    bool m_isPause = false;
    std::string m_musicName;
    bool m_musicStopped = false;
    float m_lastPitch = 1.0f;
    bool m_duplicate = false;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
