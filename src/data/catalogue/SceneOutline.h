#pragma once
// A scene file read as a tree of names, tags and component entries, without building anything:
// enough to tell whether the names the level tables give are there. Prefab copies are expanded
// from the resources folder with their name, tag and active flag replaced, as the loader does.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace hl::data {

struct OutlineNode {
    std::string name;
    std::string tag = "Untagged";
    std::vector<nlohmann::json> components;  // each with its "type"
    std::vector<int> children;               // indices into SceneOutline::nodes()

    // The entry of the first component of that type; null when there is none.
    const nlohmann::json* component(std::string_view type) const;
};

class SceneOutline {
public:
    // assets/scenes/<name>.json; nullopt with `error` set when the file is missing or is not a
    // scene (bad JSON, a bad entry, a prefab that cannot be read).
    static std::optional<SceneOutline> Read(const std::filesystem::path& assetsDir, std::string_view name,
                                            std::string& error);

    const std::vector<OutlineNode>& nodes() const { return nodes_; }
    // The first object of that name anywhere, in file order (parents before their children).
    const OutlineNode* findAnywhere(std::string_view name) const;
    const OutlineNode* child(const OutlineNode& parent, std::string_view name) const;
    // Every object below `parent`, at any depth, in file order.
    std::vector<const OutlineNode*> descendants(const OutlineNode& parent) const;
    bool anyComponent(std::string_view type) const;

private:
    std::vector<OutlineNode> nodes_;
    friend class OutlineBuilder;
};

}  // namespace hl::data
