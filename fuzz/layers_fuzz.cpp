// Any bytes as the layer table: a table whose names and numbers map both ways, or one error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/LayerTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl;
    fuzz::QuietEngine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const LayerTable t = LayerTable::Parse(text, "settings/layers.json");
        fuzz::Require(t.Find("Default") == 0);
        for (int i = 0; i < LayerTable::kLayerCount; ++i) {
            const std::string_view name = t.LayerToName(i);
            if (!name.empty()) fuzz::Require(t.Find(name) == i);
        }
    } catch (const LayerTableError& e) {
        fuzz::Require(std::string_view(e.what()).starts_with("settings/layers.json"));
    }
    return 0;
}
