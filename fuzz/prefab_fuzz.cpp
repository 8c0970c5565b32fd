// Any bytes as a prefab file: one object entry, read and prepared as an instance would be.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl;
    fuzz::QuietEngine();
    fuzz::GameComponents();
    const std::string source = "resources/fuzz/Fuzz.json";
    const auto doc = fuzz::ParseOrRefuse(data, size, source);
    if (!doc) return 0;
    if (!doc->is_object()) return 0;
    try {
        const auto obj = ObjectPreparer(source, {"fuzz/Fuzz"}).Prepare(*doc);
        fuzz::Require(obj != nullptr);
    } catch (const SceneFormatError& e) {
        fuzz::Require(std::string_view(e.what()).find(".json") != std::string_view::npos);
    }
    return 0;
}
