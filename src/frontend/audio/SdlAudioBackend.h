#pragma once
// The desktop's sound: clips are WAV files below the assets root (a path without an extension
// gets ".wav"), converted once to the device's format and mixed by Mixer on SDL's audio thread.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <SDL2/SDL.h>

#include "frontend/audio/Mixer.h"
#include "platform/audio/AudioBackend.h"

namespace hl::gfx {

// Reads a WAV file and converts it to interleaved stereo float at `sampleRate`; null with a
// reason when the file is missing or not a WAV SDL can read.
PcmClipPtr LoadWavClip(const std::string& file, int sampleRate, std::string* error);

class SdlAudioBackend final : public AudioBackend {
public:
    // Null with a reason when SDL has no audio device to open (no sound card, no server).
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::optional<float> LoadClip(std::string_view path) override;
    void ReleaseClip(std::string_view path) override;
    VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Change(VoiceId voice, const VoiceSettings& settings) override;

    void SetListener(const Vector3& position, const Vector3& right);
    // Silences everything while the window is in the background.
    void SetDevicePaused(bool paused);
    int SampleRate() const { return mixer_.SampleRate(); }

private:
    SdlAudioBackend(unsigned device, int rate) : device_(device), mixer_(rate) {}
    static void Callback(void* self, Uint8* stream, int bytes);

    unsigned device_ = 0;
    Mixer mixer_;
    std::map<std::string, PcmClipPtr, std::less<>> clips_;
};

// A file below the assets root for a clip path; empty when it climbs out of the root.
std::optional<std::string> ClipFile(std::string_view path);

}  // namespace hl::gfx
