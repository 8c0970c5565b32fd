#pragma once
// A sound source on an object: one main clip (Play, loop, pause) plus any number of one-shots
// over it. Play positions advance in real time times the pitch, so a source at pitch 0 holds
// still. A source that is disabled or whose object goes inactive stops.
//
// Fields in scene files: "clip" (resource path), "volume", "pitch", "loop", "mute", "spatial",
// "playOnAwake".
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioBackend.h"

namespace hl {

class AudioSource : public Component {
public:
    const AudioClipPtr& clip() const { return clip_; }
    // Stops the main clip when it changes.
    void SetClip(AudioClipPtr clip);

    float volume() const { return volume_; }
    void SetVolume(float v);  // 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // 0 or more
    bool loop() const { return loop_; }
    void SetLoop(bool on);
    bool mute() const { return mute_; }
    void SetMute(bool on);
    bool spatial() const { return spatial_; }
    void SetSpatial(bool on);
    bool playOnAwake = false;

    // Starts the main clip from its beginning; nothing while the source is not active and enabled.
    void Play();
    // Starts it after `seconds` of real time (counted only while not paused).
    void PlayDelayed(float seconds);
    // Plays a clip once over whatever is playing, at volume x volumeScale.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // The main clip is playing or waiting for its delay, and not paused.
    bool isPlaying() const { return main_.has && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the main clip.
    float time() const { return main_.has ? main_.position : 0.0f; }
    std::size_t oneShotCount() const { return oneShots_.size(); }

    void Deserialize(const nlohmann::json& fields) override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Voice {
        bool has = false;
        VoiceId id = 0;  // 0 while waiting for a delay
        AudioClipPtr clip;
        float position = 0;
        float volumeScale = 1;
        float delay = 0;
        int startFrame = 0;
    };
    VoiceSettings settingsFor(const Voice& v, bool loop) const;
    void startVoice(Voice& v);
    // False when the voice ended.
    bool advance(Voice& v, bool loop, float dt);
    void pushSettings();
    void stopVoice(Voice& v);

    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool spatial_ = false;
    bool paused_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
    Vector3 lastPosition_;
};

// Registers "AudioSource" for scene files.
void RegisterAudioComponents();

}  // namespace hl
