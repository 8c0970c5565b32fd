/*
 * Holds the process-wide backend and a cache of clips keyed by path. LoadClip asks the backend
 * only on a cache miss, and ReleaseUnusedClips empties out what is no longer in use.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/ProcessState.h"

namespace hl {

AudioSystem::AudioSystem() : backend_(std::make_shared<RecordingAudioBackend>()) {}

AudioSystem& AudioSystem::Instance() { return ProcessSingleton<AudioSystem>::Instance(); }

AudioBackend& AudioSystem::Backend() { return *Instance().backend_; }

void AudioSystem::Install(std::shared_ptr<AudioBackend> backend) {
    Instance().backend_ = backend ? std::move(backend) : std::make_shared<RecordingAudioBackend>();
}

RecordingAudioBackend* AudioSystem::Recorder() { return dynamic_cast<RecordingAudioBackend*>(&Backend()); }

AudioClipPtr AudioSystem::LoadClip(std::string_view path) {
    AudioSystem& a = Instance();
    if (auto it = a.clips_.find(path); it != a.clips_.end()) return it->second;
    std::optional<float> length = a.backend_->LoadClip(path);
    // Failures are not cached, so the next request for this path asks the backend again.
    if (!length) return nullptr;
    auto clip = std::make_shared<const AudioClip>(AudioClip{std::string(path), *length > 0 ? *length : 0.0f});
    a.clips_.emplace(clip->path, clip);
    return clip;
}

std::size_t AudioSystem::ReleaseUnusedClips() {
    std::size_t n = 0;
    for (auto it = clips_.begin(); it != clips_.end();) {
        // A count of 1 means only the cache holds the clip; a source or voice using it keeps the
        // count higher.
        if (it->second.use_count() == 1) {
            // Must come before the erase, which destroys the key passed here.
            backend_->ReleaseClip(it->first);
            it = clips_.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

}  // namespace hl
