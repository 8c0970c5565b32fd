// Any bytes as a behaviour tree, with every enemy task registered as in a battle.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "enemies/ai/EnemyTask.h"
#include "platform/bt/TreeLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl;
    fuzz::QuietEngine();
    static const bool registered = (RegisterEnemyAi(), true);
    (void)registered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TreeLoadResult r = TreeLoader::Parse(text, "trees/Fuzz.json");
    if (!r) {
        fuzz::Require(r.error.starts_with("trees/Fuzz.json"));
        return 0;
    }
    // A loaded tree has a state to start in.
    fuzz::Require(!r.tree->stateNames().empty());
    for (const auto& name : r.tree->stateNames()) fuzz::Require(r.tree->StateIndex(name) >= 0);
    return 0;
}
