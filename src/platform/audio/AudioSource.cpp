/*
 * Plays one main voice and a list of one-shots through the installed backend while keeping the
 * play positions itself. Setters store a value and push it to the started voices. Update counts
 * down a delayed start, moves each voice on by unscaled time times pitch, and stops a voice that
 * reaches its clip's length. Voice id 0 marks a main clip still waiting, which the backend does
 * not know about yet.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/FieldReader.h"

namespace hl {

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>("AudioSource"); }

void AudioSource::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    std::string path;
    if (r.Read("clip", path)) {
        clip_ = AudioSystem::LoadClip(path);
        if (!clip_) throw FieldError("field \"clip\": no sound clip \"" + path + "\"");
    }
    float f = 0;
    // Volume and pitch go through their setters so that scene values get the same limits as
    // runtime ones.
    if (r.Read("volume", f)) SetVolume(f);
    if (r.Read("pitch", f)) SetPitch(f);
    r.Read("loop", loop_);
    r.Read("mute", mute_);
    r.Read("spatial", spatial_);
    r.Read("playOnAwake", playOnAwake);
}

VoiceSettings AudioSource::settingsFor(const Voice& v, bool loop) const {
    VoiceSettings s;
    s.volume = mute_ ? 0.0f : volume_ * v.volumeScale;
    s.pitch = pitch_;
    s.loop = loop;
    s.spatial = spatial_;
    if (spatial_) s.position = transform().position();
    return s;
}

void AudioSource::startVoice(Voice& v) {
    v.position = 0;
    v.delay = 0;
    v.startFrame = Time::frameCount();
    // Only the main voice can loop, and it is recognised by its address. A voice started while the
    // source is paused is paused at once and waits for UnPause.
    v.id = AudioSystem::Backend().Start(*v.clip, settingsFor(v, &v == &main_ && loop_));
    if (paused_) AudioSystem::Backend().SetPaused(v.id, true);
}

void AudioSource::stopVoice(Voice& v) {
    if (v.has && v.id != 0) AudioSystem::Backend().Stop(v.id);
    // The reset also drops the voice's hold on its clip, which lets ReleaseUnusedClips free it.
    v = Voice{};
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    stopVoice(main_);
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) {
    // A NaN or infinite volume keeps the old value, whereas SetPitch turns such input, and
    // negatives, into 0.
    volume_ = std::isfinite(v) ? Mathf::Clamp01(v) : volume_;
    pushSettings();
}

void AudioSource::SetPitch(float p) {
    pitch_ = std::isfinite(p) && p > 0.0f ? p : 0.0f;
    pushSettings();
}

void AudioSource::SetLoop(bool on) {
    loop_ = on;
    pushSettings();
}

void AudioSource::SetMute(bool on) {
    mute_ = on;
    pushSettings();
}

void AudioSource::SetSpatial(bool on) {
    spatial_ = on;
    pushSettings();
}

void AudioSource::pushSettings() {
    AudioBackend& b = AudioSystem::Backend();
    if (main_.has && main_.id != 0) b.Change(main_.id, settingsFor(main_, loop_));
    for (const Voice& v : oneShots_) b.Change(v.id, settingsFor(v, false));
}

void AudioSource::Play() {
    stopVoice(main_);
    paused_ = false;
    if (!clip_ || !isActiveAndEnabled()) return;
    main_.has = true;
    main_.clip = clip_;
    startVoice(main_);
}

void AudioSource::PlayDelayed(float seconds) {
    // Written as a negated test so that NaN also falls through to an immediate Play.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return Play();
    stopVoice(main_);
    paused_ = false;
    if (!clip_ || !isActiveAndEnabled()) return;
    main_.has = true;
    main_.clip = clip_;
    main_.delay = seconds;
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    Voice v;
    v.has = true;
    v.clip = clip;
    v.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f;
    // Stored before it starts, so that startVoice writes the id into the list's element and later
    // calls can reach it.
    oneShots_.push_back(std::move(v));
    startVoice(oneShots_.back());
}

void AudioSource::Stop() {
    stopVoice(main_);
    for (Voice& v : oneShots_) stopVoice(v);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    AudioBackend& b = AudioSystem::Backend();
    if (main_.has && main_.id != 0) b.SetPaused(main_.id, true);
    for (const Voice& v : oneShots_) b.SetPaused(v.id, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioBackend& b = AudioSystem::Backend();
    if (main_.has && main_.id != 0) b.SetPaused(main_.id, false);
    for (const Voice& v : oneShots_) b.SetPaused(v.id, false);
}

bool AudioSource::advance(Voice& v, bool loop, float dt) {
    // The current frame's delta covers time before the voice began, so counting it would end the
    // clip early.
    if (v.startFrame == Time::frameCount()) return true;  // started this frame: nothing played yet
    v.position += dt * pitch_;
    const float length = v.clip->length;
    if (v.position < length) return true;
    if (loop) {
        // Keeps the overshoot: at length 2, position 2.5 wraps to 0.5. A zero length skips fmod,
        // which would give NaN.
        v.position = length > 0 ? std::fmod(v.position, length) : 0.0f;
        return true;
    }
    stopVoice(v);
    return false;
}

void AudioSource::Update() {
    if (paused_) return;
    const float dt = Time::unscaledDeltaTime();
    if (main_.has) {
        if (main_.id == 0) {
            // With a delay of 0.05 and frames of 0.02 seconds, the voice starts on the third
            // Update.
            main_.delay -= dt;
            if (main_.delay <= 0) startVoice(main_);
        } else {
            advance(main_, loop_, dt);
        }
    }
    std::erase_if(oneShots_, [&](Voice& v) { return !advance(v, false, dt); });
    if (spatial_) {
        const Vector3 p = transform().position();
        if (!(p == lastPosition_)) {
            lastPosition_ = p;
            pushSettings();
        }
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace hl
