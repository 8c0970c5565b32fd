/*
 * Keeps a table of voices and adds them up into one stereo buffer. Start, Stop, SetPaused and
 * Change only edit the table; Mix asks Gains for a sounding voice's two factors once per call,
 * steps through its clip and drops it at the end. A changed setting or listener is therefore heard
 * from the next Mix on. Nothing here locks, so threads sharing a mixer must take turns.
 */
#include "frontend/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace hl::gfx {

VoiceId Mixer::Start(PcmClipPtr clip, const VoiceSettings& settings) {
    if (!clip || clip->Frames() == 0) return 0;
    const VoiceId id = next_++;
    voices_[id] = Voice{std::move(clip), settings, 0, false};
    return id;
}

// An unknown or already ended id is ignored, as in SetPaused and Change.
void Mixer::Stop(VoiceId voice) { voices_.erase(voice); }

void Mixer::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void Mixer::Change(VoiceId voice, const VoiceSettings& settings) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings = settings;
}

void Mixer::SetListener(const Vector3& position, const Vector3& right) {
    listener_ = position;
    const float len = right.Magnitude();
    // A near-zero vector has no direction to normalise, so +x takes its place.
    listenerRight_ = len > 1e-6f ? right / len : Vector3{1, 0, 0};
}

void Mixer::Gains(const VoiceSettings& s, float& left, float& right) const {
    float volume = std::clamp(s.volume, 0.0f, 1.0f);
    float pan = 0;  // -1 left .. 1 right
    if (s.spatial) {
        const Vector3 to = s.position - listener_;
        const float distance = to.Magnitude();
        // At distance 20 the factor is 5 / 20 = 0.25; at 5 it would be 1, so there is no jump at
        // the edge.
        if (distance > kFullVolumeDistance) volume *= kFullVolumeDistance / distance;
        // A voice right at the listener has no direction and stays centred.
        if (distance > 1e-4f) pan = std::clamp(Vector3::Dot(to / distance, listenerRight_), -1.0f, 1.0f);
    }
    // Equal power: a centred voice is as loud as one hard to a side.
    const float angle = (pan + 1) * 0.25f * 3.14159265f;
    // With pan 0 both factors come to 1; with pan 1 left falls to 0 and right rises to about
    // 1.414.
    left = volume * std::cos(angle) * 1.41421356f;
    right = volume * std::sin(angle) * 1.41421356f;
    if (!s.spatial) left = right = volume;
}

void Mixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const std::size_t length = v.clip->Frames();
        // A pitch of 0 or less holds the voice where it is, like a pause, without ending it.
        const float step = std::max(0.0f, v.settings.pitch);
        bool ended = false;
        if (!v.paused && step > 0) {
            float gl, gr;
            Gains(v.settings, gl, gr);
            const float* pcm = v.clip->samples.data();
            for (std::size_t f = 0; f < frames; ++f) {
                if (v.position >= static_cast<double>(length)) {
                    if (!v.settings.loop) {
                        ended = true;
                        break;
                    }
                    // Keeps the overshoot so that loops stay in time: position 101.5 in a clip of
                    // 100 frames goes on at 1.5.
                    v.position = std::fmod(v.position, static_cast<double>(length));
                }
                // Linear interpolation between neighbours; the last frame leads back to the first
                // of a loop, or to silence.
                const auto i = static_cast<std::size_t>(v.position);
                // Position 10.25 takes 0.75 of frame 10 and 0.25 of frame 11.
                const float t = static_cast<float>(v.position - static_cast<double>(i));
                // Without a loop the last frame is its own neighbour, which also keeps the index
                // inside the clip.
                const std::size_t j = i + 1 < length ? i + 1 : (v.settings.loop ? 0 : i);
                const float l = pcm[i * 2] + (pcm[j * 2] - pcm[i * 2]) * t;
                const float r = pcm[i * 2 + 1] + (pcm[j * 2 + 1] - pcm[i * 2 + 1]) * t;
                out[f * 2] += l * gl;
                out[f * 2 + 1] += r * gr;
                v.position += step;
            }
            // A clip that runs out exactly with the buffer is dropped now, not on the next call.
            if (!ended && !v.settings.loop && v.position >= static_cast<double>(length)) ended = true;
        }
        it = ended ? voices_.erase(it) : std::next(it);
    }
    // Clamped only after the last voice is added, as voices may cancel each other out.
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace hl::gfx
