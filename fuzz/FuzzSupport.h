#pragma once
// What every loader target shares: a quiet log, the shipped assets as the resources root (so a
// prefab copy or a task name resolves as it does in the game), and a fact check that aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "battle/RegisterGameComponents.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace hl::fuzz {

inline void Require(bool fact) {
    if (!fact) std::abort();
}

// Once per process.
inline void QuietEngine() {
    static const bool once = [] {
        LogSystem::Logger::EnableLog = false;
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
        return true;
    }();
    (void)once;
}

// A message fit for a player or a log: printable ASCII only.
inline bool Printable(std::string_view text) {
    for (char c : text)
        if (c < 0x20 || c >= 0x7f) return false;
    return true;
}

// The input as JSON the way every loader reads it, or nullopt after checking the refusal names
// the file in printable bytes.
inline std::optional<nlohmann::json> ParseOrRefuse(const uint8_t* data, size_t size, const std::string& source) {
    std::string error;
    auto doc = ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), source, &error);
    if (!doc) Require(error.starts_with(source) && Printable(error));
    return doc;
}

// Every component the scenes and prefabs may name, registered once.
inline void GameComponents() {
    static const bool once = (RegisterGameComponents(), true);
    (void)once;
}

}  // namespace hl::fuzz
