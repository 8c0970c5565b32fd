#pragma once
// Mixes the playing voices into stereo float frames. Pure: the SDL device calls Mix from its
// thread under its own lock; tests call it directly and look at the samples.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/Vector3.h"
#include "platform/audio/AudioBackend.h"

namespace hl::gfx {

// A clip already at the mixer's rate: interleaved left/right samples in -1..1.
struct PcmClip {
    std::vector<float> samples;
    std::size_t Frames() const { return samples.size() / 2; }
};
using PcmClipPtr = std::shared_ptr<const PcmClip>;

class Mixer {
public:
    // Full volume up to this distance from the listener, then falling off as 1 / distance.
    static constexpr float kFullVolumeDistance = 5.0f;

    explicit Mixer(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 44100) {}
    int SampleRate() const { return rate_; }

    // Ids are never 0; an empty clip plays nothing and returns 0.
    VoiceId Start(PcmClipPtr clip, const VoiceSettings& settings);
    void Stop(VoiceId voice);
    void SetPaused(VoiceId voice, bool paused);
    void Change(VoiceId voice, const VoiceSettings& settings);
    void StopAll() { voices_.clear(); }

    // Where positional voices are heard from: the listener's place and its right-hand direction.
    void SetListener(const Vector3& position, const Vector3& right);

    // Writes `frames` stereo frames (2 x frames floats), clipped to -1..1. Voices that end are
    // dropped.
    void Mix(float* out, std::size_t frames);

    std::size_t VoiceCount() const { return voices_.size(); }
    bool Has(VoiceId voice) const { return voices_.count(voice) != 0; }

    // Left and right gains of a voice with these settings, as heard now.
    void Gains(const VoiceSettings& settings, float& left, float& right) const;

private:
    struct Voice {
        PcmClipPtr clip;
        VoiceSettings settings;
        double position = 0;  // in frames
        bool paused = false;
    };
    int rate_;
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    Vector3 listener_{};
    Vector3 listenerRight_{1, 0, 0};
};

}  // namespace hl::gfx
