#pragma once
// What every loader target shares: a quiet log, the shipped assets as the resources root (so a
// prefab copy or a task name resolves as it does in the game), and a fact check that aborts.
#include <cstdlib>
#include <string_view>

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

}  // namespace hl::fuzz
