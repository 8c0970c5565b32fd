// Any bytes as a scene file: read and prepared the way the scene manager does it before
// building, every failure one printable message naming the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "battle/RegisterGameComponents.h"
#include "platform/JsonText.h"
#include "platform/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl;
    fuzz::QuietEngine();
    static const bool registered = (RegisterGameComponents(), true);
    (void)registered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string source = "scenes/Fuzz.json";
    std::string error;
    const auto doc = ParseJson(text, source, &error);
    if (!doc) {
        fuzz::Require(error.starts_with(source) && fuzz::Printable(error));
        return 0;
    }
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
