// Any bytes as an animator controller: a controller or one message naming the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/anim/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl;
    fuzz::QuietEngine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto c = AnimatorController::Parse(text, "controllers/fuzz.json", &error);
    if (!c) {
        fuzz::Require(error.starts_with("controllers/fuzz.json"));
        return 0;
    }
    fuzz::Require(error.empty());
    // What a loaded controller promises the animator: a default state that exists and states
    // found by their own names.
    const auto& layers = c->layers();
    fuzz::Require(!layers.empty());
    for (size_t i = 0; i < layers.size(); ++i) {
        const auto& layer = layers[i];
        fuzz::Require(layer.defaultState >= 0 && layer.defaultState < static_cast<int>(layer.states.size()));
        for (const auto& state : layer.states) {
            fuzz::Require(c->FindState(static_cast<int>(i), state.name) >= 0);
            fuzz::Require(state.length > 0);
        }
    }
    return 0;
}
