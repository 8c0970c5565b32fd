// Any bytes as a battle scene, read by the asset check's outline reader with the shipped
// prefabs beside it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "data/catalogue/SceneOutline.h"

namespace {

// A scratch assets folder: the fuzzed scene file and a link to the shipped resources.
const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "holdline-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        const std::filesystem::path root = pattern;
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directory_symlink(std::filesystem::path(HOLDLINE_ASSETS_DIR) / "resources",
                                                  root / "resources");
        return root;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl;
    fuzz::QuietEngine();
    const auto& root = scratch();
    {
        std::ofstream out(root / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    const auto outline = data::SceneOutline::Read(root, "Fuzz", error);
    if (!outline) {
        fuzz::Require(error.find(".json") != std::string::npos);
        return 0;
    }
    // Children always come after their parent in the list.
    const auto& nodes = outline->nodes();
    for (size_t i = 0; i < nodes.size(); ++i)
        for (int child : nodes[i].children) fuzz::Require(child > static_cast<int>(i) && child < static_cast<int>(nodes.size()));
    return 0;
}
