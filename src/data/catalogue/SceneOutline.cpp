/*
 * Reads a scene's JSON into one flat vector of nodes linked by child indices, opening each named
 * prefab file and expanding it in place. Read parses the scene and hands its object list to the
 * builder, which appends depth first, so a parent sits before its children and the lookups can
 * scan in file order. The builder throws on bad input, and Read turns that into an error text and
 * drops the half-built outline. The pointers the lookups return lead into the node vector and last
 * no longer than it does.
 */
#include "data/catalogue/SceneOutline.h"

#include <algorithm>
#include <functional>

#include "data/catalogue/TableLint.h"
#include "platform/JsonText.h"
#include "platform/scene/SceneLoader.h"

namespace hl::data {

namespace {
// Below the resources folder: no absolute path, no climbing out.
bool isResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash yields an empty last part: "a/"
    // gives "a", then "", and is refused.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}
// As deep as the loader lets prefabs nest.
constexpr std::size_t kMaxPrefabNesting = 16;
}  // namespace

// Entries without a string "type" are passed over, not treated as errors.
const nlohmann::json* OutlineNode::component(std::string_view type) const {
    for (const auto& c : components) {
        auto t = c.find("type");
        if (t != c.end() && t->is_string() && t->get_ref<const std::string&>() == type) return &c;
    }
    return nullptr;
}

// Fills the outline's private nodes as its friend. One builder serves one outline.
class OutlineBuilder {
public:
    OutlineBuilder(const std::filesystem::path& assetsDir, SceneOutline& out) : assets_(assetsDir), out_(out) {}

    // Throws SceneFormatError.
    void list(const nlohmann::json& entries, const std::string& source) {
        if (!entries.is_array()) throw SceneFormatError(source + ": \"objects\" must be a list of objects");
        for (const auto& e : entries) entry(e, -1, source);
    }

private:
    // Returns the node's index, not a reference, because adding children can reallocate the
    // vector. Parent -1 marks a root, which no child list holds.
    int entry(const nlohmann::json& e, int parent, const std::string& source) {
        if (!e.is_object()) throw SceneFormatError(source + ": an object entry must be a JSON object");
        int index = -1;
        if (auto p = e.find("prefab"); p != e.end()) {
            if (!p->is_string()) throw SceneFormatError(source + ": \"prefab\" must be a resource path");
            // An entry with "prefab" takes its components and children from the prefab file; its
            // own such keys are not read.
            index = prefabCopy(p->get<std::string>(), parent, source);
        } else {
            // The node is added before its children, which gives the parents-first order
            // findAnywhere relies on.
            index = add(parent);
            if (auto c = e.find("components"); c != e.end()) {
                if (!c->is_array()) throw SceneFormatError(source + ": \"components\" must be a list");
                for (const auto& comp : *c) out_.nodes_[index].components.push_back(comp);
            }
            if (auto kids = e.find("children"); kids != e.end()) {
                if (!kids->is_array()) throw SceneFormatError(source + ": \"children\" must be a list");
                for (const auto& kid : *kids) entry(kid, index, source);
            }
        }
        // A copy's own name and tag win over the prefab's.
        OutlineNode& node = out_.nodes_[index];
        // The node reference is taken only now, after the recursion, since an earlier one could
        // dangle once nodes_ has grown.
        if (auto n = e.find("name"); n != e.end() && n->is_string()) node.name = n->get<std::string>();
        if (auto t = e.find("tag"); t != e.end() && t->is_string()) node.tag = t->get<std::string>();
        return index;
    }

    // The prefab file holds a single object entry, not a list. It goes back through entry, so
    // prefabs may contain prefabs.
    int prefabCopy(const std::string& path, int parent, const std::string& source) {
        if (std::find(chain_.begin(), chain_.end(), path) != chain_.end())
            throw SceneFormatError(source + ": prefab \"" + path + "\" contains itself");
        const std::string prefabSource = "resources/" + path + ".json";
        // Tested before the file is read, so a path with ".." opens nothing.
        if (!isResourcePath(path)) throw SceneFormatError(source + ": \"" + path + "\" is not a resource path");
        const auto text = ReadWholeFile(assets_ / prefabSource);
        if (!text) throw SceneFormatError(source + ": prefab \"" + path + "\": no file " + prefabSource);
        // With 16 prefabs already open, a 17th level is refused.
        if (chain_.size() >= kMaxPrefabNesting)
            throw SceneFormatError(source + ": prefabs nested more than " + std::to_string(kMaxPrefabNesting) + " deep");
        std::string error;
        const auto doc = ParseJson(*text, prefabSource, &error);
        if (!doc) throw SceneFormatError(error);
        // The chain holds just the prefabs now being expanded, so two copies side by side are fine
        // and only a nested one counts as a cycle. A throw skips the pop, but the builder is
        // discarded with it.
        chain_.push_back(path);
        const int index = entry(*doc, parent, prefabSource);
        chain_.pop_back();
        return index;
    }

    int add(int parent) {
        out_.nodes_.push_back({});
        const int index = static_cast<int>(out_.nodes_.size()) - 1;
        out_.nodes_[index].name = "GameObject";
        if (parent >= 0) out_.nodes_[parent].children.push_back(index);
        return index;
    }

    std::filesystem::path assets_;
    SceneOutline& out_;
    // Resource paths of the open prefabs, outermost first.
    std::vector<std::string> chain_;
};

std::optional<SceneOutline> SceneOutline::Read(const std::filesystem::path& assetsDir, std::string_view name,
                                               std::string& error) {
    const std::string source = "scenes/" + std::string(name) + ".json";
    const auto text = ReadWholeFile(assetsDir / source);
    if (!text) {
        error = source + ": no such scene file";
        return std::nullopt;
    }
    const auto doc = ParseJson(*text, source, &error);
    if (!doc) return std::nullopt;
    try {
        // The contains test must come first: indexing a const JSON object by a missing key is
        // undefined.
        if (!doc->is_object() || !doc->contains("objects"))
            throw SceneFormatError(source + ": a scene is {\"objects\": [...]}");
        SceneOutline outline;
        OutlineBuilder(assetsDir, outline).list((*doc)["objects"], source);
        return outline;
    } catch (const SceneFormatError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        // Other exceptions are labelled with the scene file, even when they arose inside a prefab.
        error = source + ": " + PrintableText(e.what(), 160);
    }
    return std::nullopt;
}

const OutlineNode* SceneOutline::findAnywhere(std::string_view name) const {
    for (const auto& n : nodes_)
        if (n.name == name) return &n;
    return nullptr;
}

// Looks at direct children only; the first of equal names wins. The parent must come from this
// outline, as its indices refer to these nodes.
const OutlineNode* SceneOutline::child(const OutlineNode& parent, std::string_view name) const {
    for (int i : parent.children)
        if (nodes_[i].name == name) return &nodes_[i];
    return nullptr;
}

// The parent itself is left out. With children B (holding C) and D, the result is B, C, D.
std::vector<const OutlineNode*> SceneOutline::descendants(const OutlineNode& parent) const {
    std::vector<const OutlineNode*> out;
    std::function<void(const OutlineNode&)> walk = [&](const OutlineNode& n) {
        for (int i : n.children) {
            out.push_back(&nodes_[i]);
            walk(nodes_[i]);
        }
    };
    walk(parent);
    return out;
}

bool SceneOutline::anyComponent(std::string_view type) const {
    return std::any_of(nodes_.begin(), nodes_.end(), [&](const OutlineNode& n) { return n.component(type); });
}

}  // namespace hl::data
