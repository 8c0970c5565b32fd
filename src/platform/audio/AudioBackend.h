#pragma once
// What plays sound: clips by resource path and voices started, stopped, paused and changed. The
// headless build records the calls (tests assert what played); the desktop plays through SDL.
// AudioSource components keep the play position themselves, so both agree on when a clip ends.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector3.h"

namespace hl {

struct AudioClip {
    std::string path;  // resource path, also the clip's name
    float length = 0;  // seconds at pitch 1
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

struct VoiceSettings {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool spatial = false;  // positional: heard from `position`
    Vector3 position;
    bool operator==(const VoiceSettings&) const = default;
};

using VoiceId = std::uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // The clip's length in seconds; nullopt when there is no such clip.
    virtual std::optional<float> LoadClip(std::string_view path) = 0;
    virtual void ReleaseClip(std::string_view path) = 0;
    // Starts the clip from its beginning. Ids are never 0.
    virtual VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) = 0;
    // Unknown or ended voices are ignored by all of these.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
};

// The headless backend: every clip path loads (with the default length unless told otherwise),
// nothing is heard, every call is written down with its frame number.
class RecordingAudioBackend final : public AudioBackend {
public:
    enum class CallKind { Start, Stop, Pause, Resume, Change };
    struct Call {
        CallKind kind;
        VoiceId voice;
        std::string clip;
        VoiceSettings settings;  // as of this call
        int frame;
    };
    struct Voice {
        std::string clip;
        VoiceSettings settings;
        bool paused = false;
    };

    std::optional<float> LoadClip(std::string_view path) override;
    void ReleaseClip(std::string_view path) override;
    VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Change(VoiceId voice, const VoiceSettings& settings) override;

    void SetClipLength(std::string_view path, float seconds) { lengths_[std::string(path)] = seconds; }
    void SetMissing(std::string_view path) { lengths_[std::string(path)] = std::nullopt; }
    float defaultLength = 1.0f;

    const std::vector<Call>& calls() const { return calls_; }
    // The clips of every Start so far, in order.
    std::vector<std::string> Started() const;
    // Voices started and not stopped, by id.
    const std::map<VoiceId, Voice>& voices() const { return voices_; }
    // Some voice of that clip is running and not paused.
    bool IsPlaying(std::string_view clip) const;
    const std::vector<std::string>& released() const { return released_; }
    void ClearCalls() { calls_.clear(); }

private:
    void note(CallKind kind, VoiceId voice, const Voice& v);

    std::map<std::string, std::optional<float>, std::less<>> lengths_;
    std::vector<Call> calls_;
    std::map<VoiceId, Voice> voices_;
    std::vector<std::string> released_;
    VoiceId next_ = 1;
};

}  // namespace hl
