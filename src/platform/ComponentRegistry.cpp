/*
 * Keeps a process-wide map from component names to factories, which creation and lookup by name
 * read.
 */
#include "platform/ComponentRegistry.h"

#include <map>

#include "platform/Component.h"

namespace hl {
namespace {
// Built on first use, so registering works however early it happens. std::less<> allows lookup by
// string_view without making a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> m;
    return m;
}
}  // namespace

bool ComponentRegistry::RegisterFactory(std::string name, Factory factory) {
    if (name.empty() || !factory) return false;
    // emplace leaves an existing entry alone and reports false.
    return factories().emplace(std::move(name), std::move(factory)).second;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = factories().find(name);
    return it == factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return factories().find(name) != factories().end(); }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, f] : factories()) out.push_back(name);
    return out;
}

}  // namespace hl
