/*
 * Stands in for real sound output by keeping a table of live voices and a log of calls. Start adds
 * a voice, Stop removes it, and the pause and settings calls edit it in between. Calls that find
 * no voice or change nothing leave no log entry.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/Time.h"

namespace hl {

std::optional<float> RecordingAudioBackend::LoadClip(std::string_view path) {
    if (path.empty()) return std::nullopt;
    auto it = lengths_.find(path);
    // A stored nullopt marks the path as missing, so the load fails; a path with no entry gets
    // defaultLength.
    return it == lengths_.end() ? std::optional<float>(defaultLength) : it->second;
}

void RecordingAudioBackend::ReleaseClip(std::string_view path) { released_.emplace_back(path); }

void RecordingAudioBackend::note(CallKind kind, VoiceId voice, const Voice& v) {
    calls_.push_back({kind, voice, v.clip, v.settings, Time::frameCount()});
}

VoiceId RecordingAudioBackend::Start(const AudioClip& clip, const VoiceSettings& settings) {
    const VoiceId id = next_++;
    Voice& v = voices_[id] = Voice{clip.path, settings, false};
    note(CallKind::Start, id, v);
    return id;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Logged before the erase, because note copies the clip and settings out of the voice.
    note(CallKind::Stop, voice, it->second);
    voices_.erase(it);
}

void RecordingAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused == paused) return;
    it->second.paused = paused;
    note(paused ? CallKind::Pause : CallKind::Resume, voice, it->second);
}

void RecordingAudioBackend::Change(VoiceId voice, const VoiceSettings& settings) {
    auto it = voices_.find(voice);
    // AudioSource pushes settings to all its started voices at once, so the unchanged ones are
    // dropped here.
    if (it == voices_.end() || it->second.settings == settings) return;
    it->second.settings = settings;
    note(CallKind::Change, voice, it->second);
}

std::vector<std::string> RecordingAudioBackend::Started() const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.kind == CallKind::Start) out.push_back(c.clip);
    return out;
}

bool RecordingAudioBackend::IsPlaying(std::string_view clip) const {
    for (const auto& [id, v] : voices_)
        if (v.clip == clip && !v.paused) return true;
    return false;
}

}  // namespace hl
