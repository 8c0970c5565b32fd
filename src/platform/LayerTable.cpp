/*
 * Turns layer definitions into an array of names indexed by layer number, where an empty string
 * marks a free number. JSON text is checked for shape and flattened to pairs, and the pairs then
 * pass through one set of rules, so tables built from code and from a file obey the same ones. A
 * broken rule throws, so no half-built table reaches a caller.
 */
#include "platform/LayerTable.h"

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "platform/ProcessState.h"
#include "platform/Resources.h"

namespace hl {

namespace {

[[noreturn]] void Fail(std::string_view source, const std::string& what) {
    throw LayerTableError(std::string(source) + ": " + what);
}

// Loads and parses in its constructor, so an instance that exists holds a complete table; a
// missing or bad file throws instead.
struct ProjectLayers {
    LayerTable table;
    ProjectLayers() {
        auto text = Resources::LoadText(LayerTable::kProjectPath);
        if (!text) {
            Fail(LayerTable::kProjectPath, "missing (assets root " + Resources::Root().string() + ")");
        }
        table = LayerTable::Parse(*text, LayerTable::kProjectPath);
    }
};

}  // namespace

LayerTable LayerTable::FromEntries(const std::vector<std::pair<std::string, int>>& entries,
                                   std::string_view source) {
    LayerTable t;
    t.source_ = source;
    for (const auto& [name, number] : entries) {
        // An empty name would make a taken number look free.
        if (name.empty()) Fail(source, "a layer has an empty name");
        if (number < 0 || number >= kLayerCount) {
            Fail(source, "layer \"" + name + "\" has number " + std::to_string(number) + ", outside 0..31");
        }
        if (name == kDefaultName) {
            if (number != 0) Fail(source, "layer \"Default\" must be 0, not " + std::to_string(number));
        } else if (number < kFirstCustomLayer) {
            Fail(source, "layer \"" + name + "\" has number " + std::to_string(number) +
                             "; layers other than Default start at " + std::to_string(kFirstCustomLayer));
        }
        // Searches the part built so far, so the later of two equal names is refused, even when
        // both give the same number.
        if (t.Find(name)) Fail(source, "layer \"" + name + "\" is listed twice");
        if (!t.names_[number].empty()) {
            Fail(source, "layers \"" + t.names_[number] + "\" and \"" + name + "\" share number " +
                             std::to_string(number));
        }
        t.names_[number] = name;
    }
    // The rules above let only Default take 0, so a mismatch here means the slot is still empty.
    if (t.names_[0] != kDefaultName) Fail(source, "layer \"Default\" (0) is missing");
    return t;
}

LayerTable LayerTable::Parse(std::string_view json, std::string_view source) {
    std::string error;
    const auto parsed = ParseJson(json, source, &error);
    // Thrown as it stands, because the parser's message already begins with the source.
    if (!parsed) throw LayerTableError(error);
    const nlohmann::json& doc = *parsed;
    const auto it = doc.find("layers");
    if (!doc.is_object() || it == doc.end() || !it->is_array()) Fail(source, "needs a \"layers\" array");
    std::vector<std::pair<std::string, int>> entries;
    for (const auto& e : *it) {
        const auto name = e.find("name");
        const auto number = e.find("number");
        if (!e.is_object() || name == e.end() || !name->is_string() || number == e.end() ||
            !number->is_number_integer()) {
            Fail(source, "each layer needs a text \"name\" and an integer \"number\": " + PrintableText(e.dump(), 60));
        }
        // The range is checked at 64 bits, before narrowing: 4294967302 cut to 32 bits would pass
        // as layer 6.
        const auto n = number->get<std::int64_t>();
        if (n < 0 || n >= kLayerCount) {
            Fail(source, "layer \"" + name->get<std::string>() + "\" has number " + std::to_string(n) +
                             ", outside 0..31");
        }
        entries.emplace_back(name->get<std::string>(), static_cast<int>(n));
    }
    return FromEntries(entries, source);
}

const LayerTable& LayerTable::Project() { return ProcessSingleton<ProjectLayers>::Instance().table; }

std::optional<int> LayerTable::Find(std::string_view name) const {
    for (int i = 0; i < kLayerCount; ++i) {
        // Skipping free slots keeps a search for an empty name from matching the first unused
        // number.
        if (!names_[i].empty() && names_[i] == name) return i;
    }
    return std::nullopt;
}

int LayerTable::NameToLayer(std::string_view name) const {
    if (auto n = Find(name)) return *n;
    // Lists the existing names in number order, so the error shows what could have been meant.
    std::string known;
    for (const auto& n : names_) {
        if (n.empty()) continue;
        known += known.empty() ? "" : ", ";
        known += n;
    }
    Fail(source_, "no layer named \"" + std::string(name) + "\" (layers: " + known + ")");
}

std::string_view LayerTable::LayerToName(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return {};
    // The view points into this table and must not outlive it.
    return names_[layer];
}

}  // namespace hl
