#pragma once
// The project's physics layers: names to numbers 0..31, read once from settings/layers.json.
// Layer L is bit L of a layer mask and of the physics filter group. Default is 0; every other
// layer takes a number from 6 up, since bits 1..5 are the physics library's own filter groups.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hl {

// A layer table that cannot be used, or a layer name it does not have. Raised at start-up.
class LayerTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LayerTable {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kFirstCustomLayer = 6;
    static constexpr std::string_view kDefaultName = "Default";
    static constexpr std::string_view kProjectPath = "settings/layers.json";

    // Builds a table from (name, number) pairs; source names the origin in error messages.
    static LayerTable FromEntries(const std::vector<std::pair<std::string, int>>& entries,
                                  std::string_view source = "layer table");
    // Parses {"layers": [{"name": "Default", "number": 0}, ...]}.
    static LayerTable Parse(std::string_view json, std::string_view source = kProjectPath);
    // The project's table from the assets, loaded on first use; dropped by resetProcessState().
    static const LayerTable& Project();

    std::optional<int> Find(std::string_view name) const;
    // The number of a layer that must exist; an unknown name throws LayerTableError.
    int NameToLayer(std::string_view name) const;
    // Empty when no layer has that number.
    std::string_view LayerToName(int layer) const;

    const std::string& source() const { return source_; }

private:
    std::string names_[kLayerCount];
    std::string source_;
};

}  // namespace hl
