/*
 * Plays clips through an SDL audio device. LoadClip decodes a file and caches its samples under
 * the path, Start gives cached samples to the mixer as a voice, and SDL's audio thread enters
 * through Callback to have the mixer fill its buffer. Calls that change voices or the listener
 * hold DeviceLock against that thread; clips_ is not touched by the callback. A clip has to be
 * loaded before Start for it to be heard.
 */
#include "frontend/audio/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/Resources.h"

namespace hl::gfx {

namespace {

// Shared by the device and the mixer; LoadClip converts files to it, so a pitch of 1 needs no
// resampling in Mix.
constexpr int kRate = 44100;

// Holds the device's lock for a scope: the mixer is shared with the audio thread.
class DeviceLock {
public:
    // SDL holds this same lock while the callback runs, so a scope with it cannot overlap a Mix.
    // Keep such scopes short, or the sound stutters.
    explicit DeviceLock(unsigned device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    unsigned device_;
};

}  // namespace

std::optional<std::string> ClipFile(std::string_view path) {
    std::string rel(path);
    const auto slash = rel.find_last_of('/');
    const auto dot = rel.find_last_of('.');
    // Only a dot in the last path component counts as an extension: "sfx/shot" and "pack.v2/shot"
    // get ".wav", "sfx/shot.ogg" stays as it is.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) rel += ".wav";
    const auto file = Resources::Resolve(rel);
    if (!file) return std::nullopt;
    return file->string();
}

PcmClipPtr LoadWavClip(const std::string& file, int sampleRate, std::string* error) {
    SDL_AudioSpec desc;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &desc, &buffer, &length)) {
        if (error) *error = file + ": " + SDL_GetError();
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // SDL returns 0 when no conversion is needed and 1 when one is, so only a negative result is a
    // failure.
    if (SDL_BuildAudioCVT(&cvt, desc.format, desc.channels, desc.freq, AUDIO_F32SYS, 2, sampleRate) < 0) {
        if (error) *error = file + ": " + SDL_GetError();
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest stage. 16-bit mono turned
    // into float stereo at the same rate already grows fourfold, from 2 to 8 bytes a frame.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        if (error) *error = file + ": " + SDL_GetError();
        return nullptr;
    }
    // len_cvt is filled in by SDL_ConvertAudio, so data that needed no conversion keeps its own
    // length.
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    auto clip = std::make_shared<PcmClip>();
    clip->samples.resize(static_cast<std::size_t>(bytes) / sizeof(float));
    std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(float));
    // A last float without a partner is no frame; dropping it keeps the size at twice Frames().
    if (clip->samples.size() % 2) clip->samples.pop_back();
    return clip;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("audio: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    // The callback's user data is set once the backend exists; the device starts paused.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(0, kRate));
    // SDL keeps this raw pointer, so the backend must stay at its address until the device is
    // closed.
    want.userdata = backend.get();
    // The final 0 allows no changes: SDL converts for the hardware if it differs, so the callback
    // can count on stereo float at kRate.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (error) *error = std::string("audio device: ") + SDL_GetError();
        return nullptr;  // the backend's destructor lets go of the audio subsystem
    }
    backend->device_ = device;
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

// Closing the device ends the callbacks before mixer_ is destroyed. device_ is still 0 when Open
// failed to get a device.
SdlAudioBackend::~SdlAudioBackend() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // A stereo float frame takes 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
    backend->mixer_.Mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

// Returns the clip's length in seconds, for example 1.5 for 66150 frames at 44100. A path already
// in clips_ is answered without reading the file again.
std::optional<float> SdlAudioBackend::LoadClip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end())
        return static_cast<float>(it->second->Frames()) / static_cast<float>(mixer_.SampleRate());
    const auto file = ClipFile(path);
    if (!file) return std::nullopt;
    std::string error;
    PcmClipPtr clip = LoadWavClip(*file, mixer_.SampleRate(), &error);
    if (!clip) return std::nullopt;
    // Taken before the move below, which leaves clip null.
    const float seconds = static_cast<float>(clip->Frames()) / static_cast<float>(mixer_.SampleRate());
    clips_.emplace(std::string(path), std::move(clip));
    return seconds;
}

void SdlAudioBackend::ReleaseClip(std::string_view path) {
    // Voices still playing keep their own reference to the samples.
    if (auto it = clips_.find(path); it != clips_.end()) clips_.erase(it);
}

// Finds the samples before locking, so the audio thread waits only for the voice to be added.
VoiceId SdlAudioBackend::Start(const AudioClip& clip, const VoiceSettings& settings) {
    auto it = clips_.find(clip.path);
    PcmClipPtr pcm = it != clips_.end() ? it->second : nullptr;
    DeviceLock lock(device_);
    // A path not in clips_ arrives here as null and yields 0. The replacement carries one silent
    // frame because Mixer::Start refuses a clip with none.
    const VoiceId id = mixer_.Start(std::move(pcm), settings);
    // The interface promises an id; a clip without samples gets one that is simply never heard.
    return id != 0 ? id : mixer_.Start(std::make_shared<PcmClip>(PcmClip{{0.0f, 0.0f}}), {0, 1, false, false, {}});
}

void SdlAudioBackend::Stop(VoiceId voice) {
    DeviceLock lock(device_);
    mixer_.Stop(voice);
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    DeviceLock lock(device_);
    mixer_.SetPaused(voice, paused);
}

void SdlAudioBackend::Change(VoiceId voice, const VoiceSettings& settings) {
    DeviceLock lock(device_);
    mixer_.Change(voice, settings);
}

void SdlAudioBackend::SetListener(const Vector3& position, const Vector3& right) {
    DeviceLock lock(device_);
    mixer_.SetListener(position, right);
}

// A paused device stops asking for samples, so voices keep their positions and carry on from
// there. Their own paused flags are left alone.
void SdlAudioBackend::SetDevicePaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

}  // namespace hl::gfx
