/*
 * Stores variables by name, each with a current and a declared value, and maps type names to types
 * for the built-in set and for registered custom types. Slots sit in a vector in declaration
 * order, and index_ maps each name to its position there. Slots are only appended or cleared as a
 * whole, so a position stays valid until Clear.
 */
#include "platform/bt/Variables.h"

#include <array>
#include <map>

#include "platform/ProcessState.h"

namespace hl {
namespace {
// The position is the VarType value, as with "point" at 4 for VarType::Point; the assert below
// checks the count but not the order.
constexpr std::array<std::string_view, 12> kBuiltInNames = {
    "int", "float", "bool", "text", "point", "rotation", "object",
    "pointList", "textList", "textIntMap", "textFloatMap", "textTextMap",
};
static_assert(std::variant_size_v<VarValue> == kBuiltInNames.size() + 1, "a type name per built-in type");

using CustomFactories = std::map<std::string, std::function<std::unique_ptr<CustomValue>()>, std::less<>>;
// A function-local static is built on first use, so registrations made during static
// initialisation work in whatever order they run.
CustomFactories& customFactories() {
    static CustomFactories m;
    return m;
}

struct GlobalVariableSet {
    Variables vars;
};
}  // namespace

std::string_view VarTypeName(VarType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kBuiltInNames.size() ? kBuiltInNames[i] : std::string_view("custom");
}

std::optional<VarType> VarTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kBuiltInNames.size(); ++i)
        if (kBuiltInNames[i] == name) return static_cast<VarType>(i);
    if (customFactories().count(name)) return VarType::Custom;
    return std::nullopt;
}

bool RegisterCustomVarTypeFactory(std::string name, std::function<std::unique_ptr<CustomValue>()> make) {
    if (name.empty() || !make) return false;
    for (std::string_view b : kBuiltInNames)
        if (b == name) return false;
    return customFactories().emplace(std::move(name), std::move(make)).second;
}

std::optional<CustomBox> MakeCustomValue(std::string_view typeName) {
    auto it = customFactories().find(typeName);
    if (it == customFactories().end()) return std::nullopt;
    return CustomBox(it->first, it->second());
}

// Custom types all share one variant index, so they are told apart by type name. When a repeat is
// accepted its initial is dropped too, so a reset still goes back to the first one.
bool Variables::Declare(std::string name, VarValue initial) {
    if (const int i = IndexOf(name); i >= 0) {
        const VarValue& have = slots_[i].value;
        if (have.index() != initial.index()) return false;
        if (const auto* box = std::get_if<CustomBox>(&have))
            return box->typeName() == std::get<CustomBox>(initial).typeName();
        return true;
    }
    // The order matters: name is copied here before it is moved, and size() is the new slot's
    // position only before push_back.
    index_.emplace(name, static_cast<int>(slots_.size()));
    VarValue value = initial;
    slots_.push_back({std::move(name), std::move(value), std::move(initial)});
    return true;
}

int Variables::IndexOf(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? -1 : it->second;
}

std::optional<VarType> Variables::TypeOf(std::string_view name) const {
    const int i = IndexOf(name);
    if (i < 0) return std::nullopt;
    // Qualified because the member TypeOf hides the free function.
    return hl::TypeOf(slots_[i].value);
}

std::string Variables::TypeNameOf(std::string_view name) const {
    const int i = IndexOf(name);
    if (i < 0) return {};
    if (const auto* box = std::get_if<CustomBox>(&slots_[i].value)) return box->typeName();
    return std::string(VarTypeName(hl::TypeOf(slots_[i].value)));
}

std::vector<std::string> Variables::Names() const {
    std::vector<std::string> out;
    out.reserve(slots_.size());
    for (const Slot& s : slots_) out.push_back(s.name);
    return out;
}

void Variables::ResetToDefaults() {
    // CustomBox copies deeply, so later changes to value leave initial as declared.
    for (Slot& s : slots_) s.value = s.initial;
}

bool Variables::ResetToDefault(std::string_view name) {
    const int i = IndexOf(name);
    if (i < 0) return false;
    slots_[i].value = slots_[i].initial;
    return true;
}

void Variables::Clear() {
    slots_.clear();
    index_.clear();
}

Variables& GlobalVariables() { return ProcessSingleton<GlobalVariableSet>::Instance().vars; }

}  // namespace hl
