#pragma once
// The installed audio backend and the clips loaded through it. Process-wide; until something
// else is installed the backend is a RecordingAudioBackend, so a headless run is silent.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.h"

namespace hl {

class AudioSystem {
public:
    AudioSystem();
    static AudioSystem& Instance();

    static AudioBackend& Backend();
    // Null installs a fresh recorder. Install before anything plays: voices started on the old
    // backend are not moved over.
    static void Install(std::shared_ptr<AudioBackend> backend);
    // The backend when it is the recorder, else null.
    static RecordingAudioBackend* Recorder();

    // The clip at that resource path, loaded once and shared; null when the backend has none.
    static AudioClipPtr LoadClip(std::string_view path);
    // Drops the clips nobody holds any more and tells the backend; how many went.
    std::size_t ReleaseUnusedClips();
    bool IsLoaded(std::string_view path) const { return clips_.find(path) != clips_.end(); }

private:
    std::shared_ptr<AudioBackend> backend_;
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

}  // namespace hl
