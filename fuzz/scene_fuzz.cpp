// Any bytes as a scene file: read and prepared the way the scene manager does it before
// building, every failure one printable message naming the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl;
    fuzz::QuietEngine();
    fuzz::GameComponents();
    const std::string source = "scenes/Fuzz.json";
    const auto doc = fuzz::ParseOrRefuse(data, size, source);
    if (!doc) return 0;
    if (!doc->is_object()) return 0;
    const auto objects = doc->find("objects");
    if (objects == doc->end()) return 0;
    std::vector<std::unique_ptr<PreparedObject>> roots;
    try {
        ObjectPreparer preparer(source);
        preparer.Begin(*objects, roots);
        while (preparer.Step(7)) {
        }
        fuzz::Require(preparer.preparedCount() >= roots.size());
    } catch (const SceneFormatError& e) {
        fuzz::Require(std::string_view(e.what()).find(".json") != std::string_view::npos);
    }
    return 0;
}
