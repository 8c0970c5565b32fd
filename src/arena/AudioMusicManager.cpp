/*
 * Plays effects and music by table name through AudioSource components. A play finds its clip in
 * the sound table, passes the silencing checks, multiplies the row's volume by the settings'
 * volume and starts a source. Looping plays are kept in m_pool, where a token from a rising
 * counter tells one play of a name from a later one. Awake provides the manager's two sources and
 * the event subscriptions, and Update keeps pitch and music volume in step with the time scale and
 * the settings.
 */
#include "arena/AudioMusicManager.h"

#include <algorithm>
#include <cmath>

#include "data/CSVReader.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Time.h"
#include "platform/TimerUtil.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/PrefabCache.h"
#include "profile/PlayerDataManager.h"

namespace hl {
namespace {
// The rows of allAudio, read once per process.
struct SoundTable {
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    std::map<std::string, float, std::less<>> volumes;

    SoundTable() {
        for (const data::CsvRowPtr& row : data::allAudio::Instance().DataList()) {
            const auto name = row->Find("name");
            if (!name || name->empty()) continue;
            const std::string key(*name);
            if (volumes.contains(key)) continue;  // the first row of a name stays, as in every table
            const auto volumeCell = row->Find("volume");
            const std::optional<float> volume = volumeCell ? data::ParseFloat(*volumeCell) : std::nullopt;
            if (!volume) LogSystem::Logger::Error("allAudio: sound \"" + key + "\" has no volume; playing it at 1");
            // A parsed volume is held to 0..1, so a cell of 1.5 gives 1 and one of -0.2 gives 0.
            volumes.emplace(key, volume ? std::clamp(*volume, 0.0f, 1.0f) : 1.0f);
            const auto path = row->Find("path");
            AudioClipPtr clip = path ? AudioSystem::LoadClip(*path) : nullptr;
            // The volume is already stored here, so a name whose clip fails to load still blocks
            // later rows of that name, and HasSound stays false for it.
            if (!clip) {
                LogSystem::Logger::Error("allAudio: sound \"" + key + "\": no clip at \"" + std::string(path.value_or("")) + "\"");
                continue;
            }
            clips.emplace(key, std::move(clip));
        }
    }
};

const SoundTable& sounds() { return ProcessSingleton<SoundTable>::Instance(); }

Ref<AudioMusicManager>& live() {
    static Ref<AudioMusicManager> r;
    return r;
}
}  // namespace

AudioMusicManager* AudioMusicManager::Instance() { return live().get(); }

void AudioMusicManager::Register() { ComponentRegistry::Register<AudioMusicManager>("AudioMusicManager"); }

AudioMusicManager* AudioMusicManager::Create() {
    if (AudioMusicManager* m = Instance()) return m;
    // Registered before the prefab is instantiated, because the prefab names the component by its
    // type string.
    Register();
    GameObject* go = PrefabCache::Instantiate(kResourcePath);
    if (!go) return nullptr;
    go->SetName(std::string(kObjectName));
    DontDestroyOnLoad(go);
    AudioMusicManager* m = go->GetComponent<AudioMusicManager>();
    if (!m) LogSystem::Logger::Error("resources/" + std::string(kResourcePath) + ".json has no AudioMusicManager");
    return m;
}

void AudioMusicManager::Awake() {
    if (AudioMusicManager* other = Instance(); other && other != this) {
        // A second copy (the title shown again) would double every sound; the first one stays.
        m_duplicate = true;
        Destroy(&gameObject());
        return;
    }
    live() = this;
    // Touching the table here loads the clips now instead of at the first play.
    sounds();
    std::vector<AudioSource*> own = gameObject().GetComponents<AudioSource>();
    while (own.size() < 2) own.push_back(gameObject().AddComponent<AudioSource>());
    // The first two sources in component order become the effect and the music source; the loop
    // above adds those the prefab lacks.
    m_effectSource = own[0];
    m_musicSource = own[1];
    m_lastPitch = pitchNow();
    EventBus& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::MUSIC>([this](bool closed) { SwitchMusic(closed); }));
    m_subs.push_back(bus.listen<ev::EFFECT>([this](bool closed) { SwitchEffect(closed); }));
    // The settings screen switches through the profile, which tells us this way.
    m_subs.push_back(bus.listen<PlayerDataManager::EffectSwitchEvent>([this](bool closed) { SwitchEffect(closed); }));
    m_subs.push_back(bus.listen<ev::MUSICSTOP>([this](bool stop) { onMusicStop(stop); }));
}

void AudioMusicManager::OnDestroy() {
    // The handlers capture a bare `this`, so they must not outlive the component.
    m_subs.clear();
    // A duplicate being destroyed must leave the first copy's registration in place.
    if (live().get() == this) live().reset();
}

bool AudioMusicManager::HasSound(std::string_view name) const { return sounds().clips.contains(name); }

AudioClipPtr AudioMusicManager::lookup(std::string_view name) const {
    const auto& clips = sounds().clips;
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    LogSystem::Logger::Warning(std::string(kMissingSound) + std::string(name));
    return nullptr;
}

float AudioMusicManager::volumeOf(std::string_view name) const {
    const auto& v = sounds().volumes;
    auto it = v.find(name);
    return it == v.end() ? 1.0f : it->second;
}

float AudioMusicManager::musicVolume() const { return volumeOf(m_musicName) * GlobalData::Instance().m_musicVolume; }

bool AudioMusicManager::silent() const { return m_duplicate || m_isPause || GlobalData::Instance().m_isCloseEffect; }

float AudioMusicManager::pitchNow() {
    const float s = Time::timeScale();
    return s > 0.0f ? s : 1.0f;
}

// False once the source is gone or carries another clip. Stop, pause and pitch changes ask this
// first, so they leave alone a sound that someone else has since put on the source.
bool AudioMusicManager::owns(const PoolEntry& e) const {
    const AudioSource* s = e.source.get();
    return s && s->clip() == e.clip;
}

void AudioMusicManager::PlayEffectByID(std::string_view name) {
    // Looked up before the silence check, so a wrong name is warned about even while effects are
    // off.
    const AudioClipPtr clip = lookup(name);
    AudioSource* src = m_effectSource.get();
    if (!clip || silent() || !src) return;
    src->SetPitch(pitchNow());
    // A row volume of 0.5 under a settings volume of 0.8 plays at 0.4.
    src->PlayOneShot(clip, volumeOf(name) * GlobalData::Instance().m_effectVolume);
}

void AudioMusicManager::PlayEffectByID(std::string_view name, AudioSource* source, float delay, bool loop) {
    if (!source || !source->gameObject().activeInHierarchy()) return;
    const AudioClipPtr clip = lookup(name);
    if (!clip || silent()) return;
    source->SetClip(clip);
    source->SetVolume(volumeOf(name) * GlobalData::Instance().m_effectVolume);
    source->SetPitch(pitchNow());
    source->SetLoop(loop);
    source->PlayDelayed(delay);
    if (loop) {
        join(name, source, clip);
    } else {
        // Searched by source, not by name, because the play just started replaced whatever loop
        // the source carried.
        const Ref<AudioSource> ref(source);
        std::erase_if(m_pool, [&](const auto& kv) { return kv.second.source == ref; });  // its loop is over
    }
}

// Makes `source` the pooled play of `name` and returns its token. Each call issues a new token,
// even for the same name on the same source, so a timer set for an earlier play can tell that it
// is out of date.
std::uint64_t AudioMusicManager::join(std::string_view name, AudioSource* source, const AudioClipPtr& clip) {
    const Ref<AudioSource> ref(source);
    // One source plays one clip: an entry of another name on it is over.
    std::erase_if(m_pool, [&](const auto& kv) { return kv.second.source == ref && kv.first != name; });
    auto it = m_pool.find(name);
    if (it == m_pool.end()) {
        it = m_pool.emplace(std::string(name), PoolEntry{}).first;
    } else if (it->second.source != ref && owns(it->second)) {
        // One entry per name: the play it replaces would otherwise loop on out of reach.
        it->second.source->Stop();
    }
    it->second = {ref, clip, ++m_nextToken};
    return m_nextToken;
}

// PlayEffectByID reports no result, so success is read from the token counter, which only join
// raises. With the counter at 7, a play that started holds 8, while an entry left from an earlier
// play holds 7 or less and gets no timer.
void AudioMusicManager::playCounted(std::string_view name, AudioSource* source, float seconds) {
    const std::uint64_t before = m_nextToken;
    PlayEffectByID(name, source, 0.0f, true);
    auto it = m_pool.find(name);
    if (it == m_pool.end() || it->second.token <= before) return;  // not played
    const std::uint64_t token = it->second.token;
    const Ref<AudioMusicManager> self(this);
    // The timer keeps its own copy of the name, since the caller's view may be gone when it fires.
    // It stops the play only if the token still matches, so the same sound started again in the
    // meantime plays on.
    TimerUtil::In(seconds, TimerCall("StopEffectByID", [self, key = std::string(name), token] {
        AudioMusicManager* m = self.get();
        if (!m) return;
        auto e = m->m_pool.find(key);
        if (e != m->m_pool.end() && e->second.token == token) m->StopEffectByID(key);
    }));
}

void AudioMusicManager::PlayEffectByIDSpecityTimes(std::string_view name, AudioSource* source, int times) {
    if (times < 1) return;
    const auto& clips = sounds().clips;
    const auto it = clips.find(name);
    // Three plays of a 2-second clip give 6 seconds. An unknown name passes 0 but gets no timer:
    // the call is made so that the lookup warns, and playCounted then finds no new token.
    playCounted(name, source, it == clips.end() ? 0.0f : static_cast<float>(times) * it->second->length);
}

void AudioMusicManager::PlayEffectByIDSpecityTime(std::string_view name, AudioSource* source, float seconds) {
    // The negated comparison also refuses NaN, which a plain `seconds <= 0` test would let
    // through; isfinite then refuses infinity.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    playCounted(name, source, seconds);
}

void AudioMusicManager::StopEffectByID(std::string_view name) {
    auto it = m_pool.find(name);
    if (it == m_pool.end()) return;
    // The entry is erased either way, but the source is stopped only while it still carries the
    // pooled clip.
    if (owns(it->second)) it->second.source->Stop();
    m_pool.erase(it);
}

bool AudioMusicManager::CheckIsPlayingEffect(std::string_view name) const {
    auto it = m_pool.find(name);
    return it != m_pool.end() && owns(it->second) && it->second.source->isPlaying();
}

void AudioMusicManager::pauseEffects(bool paused) {
    auto apply = [paused](AudioSource* s) {
        if (!s) return;
        if (paused)
            s->Pause();
        else
            s->UnPause();
    };
    apply(m_effectSource.get());
    for (const auto& [name, e] : m_pool)
        if (owns(e)) apply(e.source.get());
}

void AudioMusicManager::PauseAllEffect() {
    m_isPause = true;
    pauseEffects(true);
}

void AudioMusicManager::RecoverAllEffect() {
    m_isPause = false;
    // Pause and effect switch are independent reasons for silence, and sources resume only when
    // neither holds. Ending a pause with effects off leaves them paused until SwitchEffect(false),
    // which in turn checks m_isPause.
    if (!GlobalData::Instance().m_isCloseEffect) pauseEffects(false);
}

void AudioMusicManager::ClearPool() {
    for (const auto& [name, e] : m_pool)
        if (owns(e)) e.source->Stop();
    m_pool.clear();
}

void AudioMusicManager::SwitchEffect(bool closed) {
    GlobalData::Instance().m_isCloseEffect = closed;
    if (closed)
        pauseEffects(true);
    else if (!m_isPause)
        pauseEffects(false);
}

void AudioMusicManager::startMusic() {
    AudioSource* src = m_musicSource.get();
    if (!src || m_musicName.empty()) return;
    const AudioClipPtr clip = lookup(m_musicName);
    if (!clip) return;
    // Asking again for the music already running lets it play on instead of starting over.
    if (src->clip() == clip && src->isPlaying()) return;
    src->SetClip(clip);
    src->SetVolume(musicVolume());
    src->SetLoop(true);
    src->Play();
}

void AudioMusicManager::PlayMusic(std::string_view name) {
    if (m_duplicate) return;
    // The name is kept even while music is switched off, so that SwitchMusic(false) can start it
    // later.
    m_musicName = std::string(name);
    // A new request lifts an earlier MUSICSTOP.
    m_musicStopped = false;
    if (GlobalData::Instance().m_isCloseMusic) {
        lookup(name);  // still tell a wrong name
        return;
    }
    startMusic();
}

void AudioMusicManager::StopMusic() {
    // Clearing the name makes the stop last: startMusic returns on an empty name, so neither the
    // switch nor the MUSICSTOP event brings the old music back.
    m_musicName.clear();
    if (AudioSource* src = m_musicSource.get()) src->Stop();
}

// Keeps m_musicName, so switching on again restarts the same music, unless a MUSICSTOP is still in
// force.
void AudioMusicManager::SwitchMusic(bool closed) {
    GlobalData::Instance().m_isCloseMusic = closed;
    if (closed) {
        if (AudioSource* src = m_musicSource.get()) src->Stop();
    } else if (!m_musicStopped) {
        startMusic();
    }
}

void AudioMusicManager::onMusicStop(bool stop) {
    // Remembered even while music is switched off, because SwitchMusic consults it later.
    m_musicStopped = stop;
    if (stop) {
        if (AudioSource* src = m_musicSource.get()) src->Stop();
    } else if (!GlobalData::Instance().m_isCloseMusic) {
        startMusic();
    }
}

void AudioMusicManager::Update() {
    // Only entries with a dead source are swept here. One whose source merely carries another clip
    // may stay, and owns() keeps it without effect.
    std::erase_if(m_pool, [](const auto& kv) { return !kv.second.source.alive(); });
    // A volume changed in the settings is heard at once.
    if (AudioSource* music = m_musicSource.get(); music && !m_musicName.empty() && music->volume() != musicVolume())
        music->SetVolume(musicVolume());
    const float p = pitchNow();
    // Exact comparison is fine, as both values come from pitchNow. A time scale going from 1 to 0
    // changes nothing here, since both give pitch 1.
    if (p == m_lastPitch) return;
    m_lastPitch = p;
    if (AudioSource* s = m_effectSource.get()) s->SetPitch(p);
    for (const auto& [name, e] : m_pool)
        if (owns(e)) e.source->SetPitch(p);
}

}  // namespace hl
