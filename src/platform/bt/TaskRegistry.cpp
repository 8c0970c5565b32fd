/*
 * Keeps the table of task types that tree files can name and turns JSON literals into typed
 * variable values. Add guards the table against clashing names, and Find and Names read it.
 * ParseLiteral picks the accepted JSON form by the wanted type and hands back either a value or
 * nothing plus an error text. The small parse helpers return an empty optional on a mismatch, so a
 * bad entry refuses the whole literal.
 */
#include "platform/bt/TaskRegistry.h"

#include <array>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace hl {
namespace {
using nlohmann::ordered_json;

// Reserved names: Add refuses a task that uses one. A new composite type needs its name here too,
// or a task could take it.
constexpr std::array<std::string_view, 9> kBuiltInNodes = {
    "Sequence", "Selector", "Parallel", "RandomSelector", "Inverter",
    "Repeater", "UntilSuccess", "UntilFailure", "ForceSuccess",
};

// A local static is created on first use, so registration works even during static initialisation
// of other files. The transparent std::less<> allows lookup by string_view without building a
// string.
std::map<std::string, bt::TaskInfo, std::less<>>& tasks() {
    static std::map<std::string, bt::TaskInfo, std::less<>> m;
    return m;
}

std::optional<Vector3> parsePoint(const ordered_json& j) {
    // Exactly three numbers; whole numbers such as [1, 0, 2] are fine, as they count as numbers
    // too.
    if (!j.is_array() || j.size() != 3) return std::nullopt;
    for (const auto& c : j)
        if (!c.is_number()) return std::nullopt;
    return Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

// Takes only JSON integers: 3.0 is refused although it is whole, and so is 2147483648, one above
// the largest 32-bit int.
std::optional<int> parseInt(const ordered_json& j) {
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    }
    if (j.is_number_unsigned() && j.get<unsigned long long>() <= unsigned(std::numeric_limits<int>::max()))
        return static_cast<int>(j.get<unsigned long long>());
    return std::nullopt;
}

// Shared by the three map types; parseValue returns an optional, and `what` names the expected
// values in the error text. An empty object gives an empty map.
template <class V, class F>
std::optional<VarValue> parseMap(const ordered_json& j, F&& parseValue, std::string& error, std::string_view what) {
    if (!j.is_object()) {
        error = "expects an object of " + std::string(what);
        return std::nullopt;
    }
    OrderedMap<std::string, V> out;
    // ordered_json yields the keys in file order and OrderedMap keeps it, so the order written in
    // the file is the order in which the map is later walked.
    for (const auto& [k, v] : j.items()) {
        auto parsed = parseValue(v);
        if (!parsed) {
            error = "entry '" + k + "' expects " + std::string(what);
            return std::nullopt;
        }
        out.Set(k, *parsed);
    }
    return VarValue(std::move(out));
}
}  // namespace

namespace bt {

// The JSON type has to fit, with no conversion from text: "5" is not an int and 1 is not a bool.
// `error` is written only on failure.
std::optional<VarValue> ParseLiteral(const ordered_json& j, VarType type, std::string& error) {
    auto fail = [&error](std::string what) -> std::optional<VarValue> {
        error = std::move(what);
        return std::nullopt;
    };
    switch (type) {
        case VarType::Int:
            if (auto v = parseInt(j)) return VarValue(*v);
            return fail("expects an int");
        case VarType::Float:
            if (j.is_number()) return VarValue(j.get<float>());
            return fail("expects a number");
        case VarType::Bool:
            if (j.is_boolean()) return VarValue(j.get<bool>());
            return fail("expects true or false");
        case VarType::Text:
            if (j.is_string()) return VarValue(j.get<std::string>());
            return fail("expects a text");
        case VarType::Point:
            if (auto p = parsePoint(j)) return VarValue(*p);
            return fail("expects a point [x, y, z]");
        case VarType::Rotation: {
            // The length decides the form: four numbers are a quaternion, three are Euler angles.
            // Four entries with a non-number among them fall through to parsePoint, which refuses
            // them by size, and so reach the error below.
            if (j.is_array() && j.size() == 4) {
                bool numbers = true;
                for (const auto& c : j) numbers = numbers && c.is_number();
                if (numbers)
                    return VarValue(Quaternion(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                                               j[3].get<float>())
                                        .Normalized());
            }
            if (auto e = parsePoint(j)) return VarValue(Quaternion::Euler(*e));
            return fail("expects a rotation [x, y, z, w] or Euler angles [x, y, z]");
        }
        case VarType::Object:
            // A file cannot name an object here, so null is the one accepted literal and gives an
            // empty reference.
            if (j.is_null()) return VarValue(Ref<GameObject>());
            return fail("an object variable starts empty (null)");
        case VarType::PointList: {
            if (!j.is_array()) return fail("expects a list of points");
            PointList out;
            for (const auto& e : j) {
                auto p = parsePoint(e);
                // One bad point refuses the whole list, while an empty list is valid.
                if (!p) return fail("expects a list of points [x, y, z]");
                out.push_back(*p);
            }
            return VarValue(std::move(out));
        }
        case VarType::TextList: {
            if (!j.is_array()) return fail("expects a list of texts");
            TextList out;
            for (const auto& e : j) {
                if (!e.is_string()) return fail("expects a list of texts");
                out.push_back(e.get<std::string>());
            }
            return VarValue(std::move(out));
        }
        case VarType::TextIntMap:
            return parseMap<int>(j, [](const ordered_json& v) { return parseInt(v); }, error, "ints");
        case VarType::TextFloatMap:
            return parseMap<float>(
                j, [](const ordered_json& v) { return v.is_number() ? std::optional<float>(v.get<float>()) : std::nullopt; },
                error, "numbers");
        case VarType::TextTextMap:
            return parseMap<std::string>(
                j,
                [](const ordered_json& v) {
                    return v.is_string() ? std::optional<std::string>(v.get<std::string>()) : std::nullopt;
                },
                error, "texts");
        case VarType::Custom:
            return fail("a custom value takes no literal");
    }
    // Each case above returns, so only a value outside the listed types gets here.
    return fail("unknown type");
}

}  // namespace bt

bool TaskRegistry::IsBuiltInNodeType(std::string_view name) {
    for (std::string_view b : kBuiltInNodes)
        if (b == name) return true;
    return false;
}

// The first registration of a name wins; a later one returns false and leaves it untouched. Empty,
// reserved and taken names are refused without a log line, a repeated field name with one.
bool TaskRegistry::Add(bt::TaskInfo info) {
    if (info.name.empty() || IsBuiltInNodeType(info.name) || tasks().count(info.name)) return false;
    for (std::size_t i = 0; i < info.fields.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (info.fields[i].name == info.fields[k].name) {
                LogSystem::Logger::Error("TaskRegistry: " + info.name + " describes field " + info.fields[i].name +
                                         " twice");
                return false;
            }
    // The key is a separate copy, because info itself is moved into the table in the same call.
    std::string name = info.name;
    return tasks().emplace(std::move(name), std::move(info)).second;
}

// Null for an unknown name. The pointer stays valid as more tasks are added, since std::map does
// not move its entries and nothing here removes one.
const bt::TaskInfo* TaskRegistry::Find(std::string_view name) {
    auto it = tasks().find(name);
    return it == tasks().end() ? nullptr : &it->second;
}

std::vector<std::string> TaskRegistry::Names() {
    std::vector<std::string> out;
    // The names come out in the map's sorted order, not in the order of registration.
    for (const auto& [name, info] : tasks()) out.push_back(name);
    return out;
}

}  // namespace hl
