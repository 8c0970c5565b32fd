// Any bytes as an input script: reading must neither crash nor trip a sanitizer, and what it
// accepts must keep to the script's limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/InputScript.h"

namespace {

void require(bool fact) {
    if (!fact) std::abort();
}

bool InCanvas(hl::Vector2 p) { return p.x >= 0 && p.y >= 0 && p.x < 1280 && p.y < 720; }

// A name, or names joined by '/', the last of them known.
bool KnownPath(const std::string& path, const hl::app::NameCheck& known) {
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) return false;
    return known(std::string_view(path).substr(path.rfind('/') + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl::app;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A few names exist; the rest are unknown.
    const NameCheck known = [](std::string_view n) { return n == "startButton" || n == "SceneButton"; };
    ScriptError error;
    const auto script = ParseInputScript(text, known, &error);
    if (!script) {
        require(error.line >= 1 && !error.message.empty());
        return 0;
    }
    int lastLine = 0;
    for (const ScriptStep& s : script->steps) {
        require(s.line > lastLine);
        lastLine = s.line;
        switch (s.kind) {
            case ScriptStep::Kind::Tap:
            case ScriptStep::Kind::See: require(KnownPath(s.name, known)); break;
            case ScriptStep::Kind::TapAt: require(InCanvas(s.from)); break;
            case ScriptStep::Kind::Drag: require(InCanvas(s.from) && InCanvas(s.to)); [[fallthrough]];
            case ScriptStep::Kind::Wait:
            case ScriptStep::Kind::Key: require(s.frames >= 1 && s.frames <= kMaxStepFrames); break;
            case ScriptStep::Kind::Shot: require(!s.name.empty()); break;
        }
    }
    return 0;
}
